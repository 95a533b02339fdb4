// Colour profiles and theme: every colour is asked for by role, so that switching the profile
// recolours every screen; the model and background picture caches; icons of the icon font.
#pragma once

#include <stdint.h>

#include "runtime/media.h"
#include "runtime/vector.h"

class DisplayAdapter;
class String;

enum ColorRole : uint32_t {
  COLOR_BACKGROUND = 0,
  COLOR_TEXT = 1,
  COLOR_ACCENT = 2,
  COLOR_FOCUS_TEXT = 3,
  COLOR_PANEL = 4,
  COLOR_ROW_TEXT = 5,
  COLOR_ROW = 6,
  COLOR_DISABLED = 7,
  COLOR_ALARM = 8,
  COLOR_SELECTION_TEXT = 9,
  COLOR_SELECTION = 10,
  COLOR_SELECTION_KEY_TEXT = 11,
  COLOR_SOFTKEY = 12,
  COLOR_SOFTKEY_TEXT = 13,
  COLOR_STATUS_ICON = 14,
  COLOR_BATTERY = 15,
  COLOR_RESERVED = 16,
  COLOR_ROLE_COUNT = 17,
};

// One colour profile (22 words). Colours are AABBGGRR.
struct ColorProfile {
  uint32_t id;
  uint32_t reserved;
  uint64_t name;      // a language message id (nameKind 1) or a pointer to a C string
  uint32_t nameKind;  // 1 = message id
  uint32_t colors[COLOR_ROLE_COUNT];
};

constexpr int kColorProfileCount = 10;
extern const ColorProfile COLOR_PROFILES[kColorProfileCount];

// The list of profiles with the active one.
class Theme {
public:
  uint8_t loaded = 0;
  uint8_t owned = 0;  // records allocated by the theme (never in this program)
  int32_t current = -1;
  Vector<ColorProfile*> profiles;
  Vector<const char*> names;

  Theme() {}
  ~Theme();
  Theme(const Theme&) = delete;
  Theme& operator=(const Theme&) = delete;

  // Builds the list on first use; the record with the id, else the first one; null when empty.
  ColorProfile* setColorProfile(uint8_t id);
  // The profile names in list order, in the current language.
  Vector<const char*>& getProfileNames();
  void clear();
};

extern Theme THEME;
extern const ColorProfile* CurrentProfile;

const ColorProfile* SetColorProfile(uint8_t id);
uint32_t GetColor(ColorRole role);
const ColorProfile* GetColorProfile(int index);
int GetColorIndexOf(uint8_t id);
// The list index of the profile that the id puts in effect: its own, or the first profile
// that a search for an unknown id falls back to (0 also for an empty list).
int GetColorIndexInEffect(uint8_t id);
// Number of names; *names points at one C string a profile, in list order.
int GetColorProfileNames(const char* const** names);

// The model picture: size 0 as loaded, 1 scaled to 225 x 182, 2 to 215 x 101 (both Fit).
Media::MediaImage* GetModelImage(const String& path, uint8_t size);
// The background picture at 480 x 440 (Fill), without alpha.
Media::MediaImage* GetBgImage(const String& path);
// The background picture blended at `opacity` over the plain colour (AABBGGRR, alpha unused)
// as the screen blends it: an opaque copy, made again when the picture, the colour or the
// opacity changes. Null without a 24-bit picture or without memory for the copy.
Media::MediaImage* GetBgImageOver(const String& path, uint32_t color, uint8_t opacity);
// Forgets the cached pictures (tests; the program keeps them for its lifetime).
void ResetThemeImages();

// An icon made of glyphs of the icon font, drawn at any size.
class VectorIcon {
public:
  static constexpr int kIconCount = 20;
  struct Part {
    uint32_t glyph;  // bit 31: the colours are roles (low 24 bits) with an alpha byte
    uint32_t color;
    uint32_t highlighted;
    int32_t size;  // thousandths of the icon size
    int32_t x;     // thousandths of the size difference
    int32_t y;
  };
  struct Entry {
    const Part* parts;
    uint32_t count;
  };
  static const Entry iconList[kIconCount + 1];

  int32_t icon;

  explicit VectorIcon(int32_t number = 0) : icon(number) {}
  // Draws the icon of `size` pixels with its top-left corner at (x, y) of the surface.
  void draw(DisplayAdapter* surface, int x, int y, int size, bool highlighted) const;
};

enum VectorIconId : int32_t {
  id_none = 0,
  id_model = 1,
  id_finetuning = 2,
  id_advancedproperties = 3,
  id_timerssensors = 4,
  id_apps = 5,
  id_system = 6,
  id_signal_full = 7,
  id_signal_medium = 8,
  id_signal_low = 9,
  id_signal_none = 10,
  id_tx_module_check = 11,
  id_tx_module_cross = 12,
  id_tx_module_inactive = 13,
  id_battery = 14,
  id_lock_locked = 15,
  id_lock_unlocked = 16,
  id_bt_rune = 17,
  id_bt_logo = 18,
  id_heli_wizard = 19,
  id_wifi_signal_full = 20,
};
