/*
 * Resolves colour roles through the profile in effect, and keeps the picture caches and layered
 * icons that the screens draw. SetColorProfile fills THEME with pointers into the constant table
 * on its first call and then moves CurrentProfile; the lookups by index, id or name see an empty
 * list before that. The pictures are cached by path, each scaled or blended copy derived from the
 * loaded one and dropped when the path changes. Icons with role colours ask GetColor at each draw,
 * so they follow a profile change without being rebuilt.
 */
#include "ui/theme.h"

#include <strings.h>

#include "runtime/fwstring.h"
#include "runtime/locale.h"
#include "runtime/settingshooks.h"
#include "ui/display.h"
#include "ui/font.h"

namespace {

// A profile with this nameKind holds a message id in name; getProfileNames reads a name of another
// kind as a pointer.
constexpr uint32_t kMessageName = 1;

}  // namespace

// Columns of the table: roles 0 to 16.
const ColorProfile COLOR_PROFILES[kColorProfileCount] = {
    {13, 0, 747, kMessageName,  // Blue
     {0xFFFFF1E0, 0xFF000000, 0xFFBE0F00, 0xFFFFFFFF, 0xFFFFFFFF, 0xFF000000, 0xFFFFFFFF,
      0x50000000, 0xFF0000FF, 0xFFFFFFFF, 0xFF035AFF, 0xFFFFFFFF, 0xFFFFFFFF, 0xFFBE0F00,
      0xFFBE0F00, 0xFFF88800, 0x00000000}},
    {14, 0, 751, kMessageName,  // Dark Blue
     {0xFF2F2F2F, 0xFFFFFFFF, 0xFFD25C2C, 0xFFFFFFFF, 0xFF4A4A4A, 0xFFFFFFFF, 0xFF4A4A4A,
      0x50FFFFFF, 0xFF8140FF, 0xFFFFFFFF, 0xFFE9CAC5, 0xFF4A4A4A, 0xFF4A4A4A, 0xFFD25C2C,
      0xFFFFFFFF, 0xFFFFFFFF, 0x00000000}},
    {17, 0, 748, kMessageName,  // Green
     {0xFFC0DEC6, 0xFF000000, 0xFF028D32, 0xFFFFFFFF, 0xFFFFFFFF, 0xFF000000, 0xFFFFFFFF,
      0x50000000, 0xFF1E2F9D, 0xFFFFFFFF, 0xFF035AFF, 0xFFFFFFFF, 0xFFFFFFFF, 0xFF00AC21,
      0xFF000000, 0xFF000000, 0x00000000}},
    {18, 0, 752, kMessageName,  // Dark Green
     {0xFF2F2F2F, 0xFFFFFFFF, 0xFF00AC21, 0xFFFFFFFF, 0xFF4A4A4A, 0xFFFFFFFF, 0xFF4A4A4A,
      0x50FFFFFF, 0xFF8140FF, 0xFFFFFFFF, 0xFF63FF7E, 0xFF4A4A4A, 0xFF4A4A4A, 0xFF00AC21,
      0xFFFFFFFF, 0xFFFFFFFF, 0x00000000}},
    {15, 0, 749, kMessageName,  // Red
     {0xFFCDCDF5, 0xFF000000, 0xFF536DFD, 0xFFFFFFFF, 0xFFFFFFFF, 0xFF000000, 0xFFFFFFFF,
      0x50000000, 0xFF1B11DB, 0xFFFFFFFF, 0xFF0E06A9, 0xFFFFFFFF, 0xFFFFFFFF, 0xFF536DFD,
      0xFF000000, 0xFF000000, 0x00000000}},
    {16, 0, 753, kMessageName,  // Dark Red
     {0xFF2F2F2F, 0xFFFFFFFF, 0xFF536DFD, 0xFFFFFFFF, 0xFF4A4A4A, 0xFFFFFFFF, 0xFF4A4A4A,
      0x50FFFFFF, 0xFF8140FF, 0xFFFFFFFF, 0xFF7178FF, 0xFF4A4A4A, 0xFF4A4A4A, 0xFF536DFD,
      0xFFFFFFFF, 0xFFFFFFFF, 0x00000000}},
    {19, 0, 754, kMessageName,  // Orange
     {0xFF9FE1FF, 0xFF000000, 0xFF2B5EEC, 0xFFFFFFFF, 0xFFFFFFFF, 0xFF000000, 0xFFFFFFFF,
      0x50000000, 0xFFFE5A3D, 0xFFFFFFFF, 0xFF000000, 0xFFFFFFFF, 0xFFFFFFFF, 0xFF3092F4,
      0xFF000000, 0xFF000000, 0x00000000}},
    {20, 0, 755, kMessageName,  // Dark Orange
     {0xFF2F2F2F, 0xFFFFFFFF, 0xFF3092F4, 0xFFFFFFFF, 0xFF4A4A4A, 0xFFFFFFFF, 0xFF4A4A4A,
      0x50FFFFFF, 0xFF8140FF, 0xFFFFFFFF, 0xFF9FE1FF, 0xFF4A4A4A, 0xFF4A4A4A, 0xFF3092F4,
      0xFFFFFFFF, 0xFFFFFFFF, 0x00000000}},
    {21, 0, 756, kMessageName,  // Gray
     {0xFF7E7E7E, 0xFF000000, 0xFF383838, 0xFFFFFFFF, 0xFFFFFFFF, 0xFF000000, 0xFFFFFFFF,
      0x50000000, 0xFF0000FF, 0xFFFFFFFF, 0xFF000000, 0xFFFFFFFF, 0xFFFFFFFF, 0xFF383838,
      0xFF000000, 0xFF000000, 0x00000000}},
    {22, 0, 757, kMessageName,  // Dark
     {0xFF2F2F2F, 0xFFFFFFFF, 0xFF909090, 0xFFFFFFFF, 0xFF4A4A4A, 0xFFFFFFFF, 0xFF4A4A4A,
      0x50000000, 0xFF8140FF, 0xFFFFFFFF, 0xFFE9CAC5, 0xFF4A4A4A, 0xFF4A4A4A, 0xFF909090,
      0xFFFFFFFF, 0xFFFFFFFF, 0x00000000}},
};

Theme THEME;
// Starts on the first table entry, so GetColor has a profile to read before SetColorProfile is
// called.
const ColorProfile* CurrentProfile = &COLOR_PROFILES[0];

Theme::~Theme() { clear(); }

// Empties the lists but leaves CurrentProfile alone, which points into the constant table and
// stays valid. With loaded at 0 the next setColorProfile builds the list again.
void Theme::clear() {
  // Records are never allocated by the theme in this program (owned stays 0).
  loaded = 0;
  current = -1;
  profiles.setSize(0);
  names.setSize(0);
  profiles.flags &= uint8_t(~VF_ALLOC_FAILED);
  names.flags &= uint8_t(~VF_ALLOC_FAILED);
}

ColorProfile* Theme::setColorProfile(uint8_t id) {
  if (!loaded) {
    clear();
    owned = 0;
    // The list holds the table's own records with const cast away, so nothing may write through
    // these pointers.
    for (const ColorProfile& p : COLOR_PROFILES) profiles.append(const_cast<ColorProfile*>(&p));
    loaded = 1;
  }
  // Set before the search, so that current agrees with the fallback to the first record. Id 17
  // gives index 2, while an id that is not in the table leaves 0.
  current = 0;
  if (profiles.count == 0) return nullptr;
  for (int i = 0; i < profiles.count; ++i) {
    if (profiles[i]->id == id) {
      current = i;
      return profiles[i];
    }
  }
  return profiles[0];
}

// The list is refilled on every call, which is how the names follow a change of language. It is
// one shared vector: an array handed out by an earlier GetColorProfileNames must not be used after
// another call.
Vector<const char*>& Theme::getProfileNames() {
  names.setSize(0);
  for (int i = 0; i < profiles.count; ++i) {
    const ColorProfile* p = profiles[i];
    if (p->nameKind == kMessageName)
      names.append(locale.get(LocaleMessages(p->name)).data);
    else
      names.append(reinterpret_cast<const char*>(uintptr_t(p->name)));
  }
  return names;
}

const ColorProfile* SetColorProfile(uint8_t id) {
  const ColorProfile* p = THEME.setColorProfile(id);
  // With an empty list the colours in use stay as they were.
  if (p) CurrentProfile = p;
  return p;
}

// The range check also covers roles that VectorIcon::draw casts from the low bits of a part's
// colour. A role outside the table gives 0, which has no alpha.
uint32_t GetColor(ColorRole role) {
  return role < COLOR_ROLE_COUNT ? CurrentProfile->colors[role] : 0;
}

const ColorProfile* GetColorProfile(int index) {
  if (index < 0 || index >= THEME.profiles.count) return nullptr;
  return THEME.profiles[unsigned(index)];
}

// Gives -1 for an unknown id, where setColorProfile would fall back to the first record;
// GetColorIndexInEffect turns that -1 into 0.
int GetColorIndexOf(uint8_t id) {
  for (int i = 0; i < THEME.profiles.count; ++i)
    if (THEME.profiles[unsigned(i)]->id == id) return i;
  return -1;
}

int GetColorIndexInEffect(uint8_t id) {
  const int index = GetColorIndexOf(id);
  return index < 0 ? 0 : index;
}

int GetColorProfileNames(const char* const** names) {
  Vector<const char*>& list = THEME.getProfileNames();
  if (names) *names = list.data;
  return list.count;
}

// --- picture caches ---------------------------------------------------------------------

namespace {

String ModelImagePath;
// Slot 0 holds the picture as loaded, slots 1 and 2 the scaled copies, made when first asked for.
// All three belong to ModelImagePath.
Media::MediaImage ModelImages[3];
String BgImagePath;
Media::MediaImage BgImage;
// BgImage blended over a plain colour (see GetBgImageOver) and what it was blended with.
Media::MediaImage BgOver;
uint32_t BgOverColor = 0;
uint8_t BgOverOpacity = 0;

// Paths that differ only in case count as the same picture, and a null string as an empty one.
bool samePath(const String& a, const String& b) {
  return strcasecmp(a.data ? a.data : "", b.data ? b.data : "") == 0;
}

}  // namespace

// Returns a cache slot and never null; a picture that could not be loaded shows by its null
// pixels. The slot's content lasts until another path is asked for.
Media::MediaImage* GetModelImage(const String& path, uint8_t size) {
  if (!samePath(path, ModelImagePath)) {
    // The path is stored before loading and kept when loading fails, so a bad file is tried once
    // and not at every redraw.
    ModelImagePath.assign(path);
    for (Media::MediaImage& image : ModelImages) image.reset();
    Media::MediaImage::createImageFromFile(&ModelImages[0], path.data);
  }
  if (size == 0) return &ModelImages[0];
  // Sizes other than 0 and 2 are served from slot 1.
  const int slot = size == 2 ? 2 : 1;
  const uint32_t w = slot == 2 ? 215 : 225, h = slot == 2 ? 101 : 182;
  Media::MediaImage& target = ModelImages[slot];
  // Either the copy exists already or there is nothing to scale; in the second case the caller
  // gets the empty slot.
  if (target.pixels || !ModelImages[0].pixels) return &target;
  // The smaller copy is scaled from the medium one when that exists, which leaves fewer pixels to
  // read than the loaded picture.
  const Media::MediaImage& source =
      slot == 2 && ModelImages[1].pixels ? ModelImages[1] : ModelImages[0];
  source.getResized(&target, w, h, Media::Fit);
  return &target;
}

Media::MediaImage* GetBgImage(const String& path) {
  if (samePath(path, BgImagePath)) return &BgImage;
  BgImagePath.assign(path);
  BgImage.reset();
  // The blended copy has to go with its source. GetBgImageOver compares only colour and opacity,
  // so it would otherwise return the previous picture's blend.
  BgOver.reset();
  Media::MediaImage loaded;
  Media::MediaImage::createImageFromFile(&loaded, path.data);
  if (loaded.pixels) {
    loaded.getResized(&BgImage, 480, 440, Media::Fill);
    // A 32-bit picture loses its alpha in place, with white as the colour given for it. A nonzero
    // result drops the picture, so that no half-converted one is shown.
    if (BgImage.depth == 32 && BgImage.removeAlpha(&BgImage, 0xFFFFFFFF) != 0) BgImage.reset();
  }
  return &BgImage;
}

// The order matters: GetBgImage runs first because it discards the blend when the path has
// changed, and only then is the cached copy compared. The result is owned by the cache.
Media::MediaImage* GetBgImageOver(const String& path, uint32_t color, uint8_t opacity) {
  Media::MediaImage* picture = GetBgImage(path);
  if (!picture->pixels || picture->depth != 24) return nullptr;
  // Alpha is masked off before the comparison, so colours that differ only in alpha share one
  // copy.
  const uint32_t rgb = color & 0xFFFFFF;
  if (BgOver.pixels && BgOverColor == rgb && BgOverOpacity == opacity) return &BgOver;
  BgOver.createImage(picture->width, picture->height, 24);
  if (!BgOver.pixels) return nullptr;
  // The screen's blend, (new * a + old * (255 - a)) / 255 a channel, as a table per channel;
  // the picture's bytes are blue, green, red.
  uint8_t blended[3][256];
  const unsigned keep = 255u - opacity;
  for (int channel = 0; channel < 3; ++channel) {
    // The colour has blue in bits 16 to 23 and red in the lowest byte, the reverse of the channel
    // order here, hence the shift of 16 for channel 0 and 0 for channel 2.
    const unsigned under = (rgb >> (8 * (2 - channel))) & 0xFF;
    // At opacity 51 a picture byte of 100 over 224 gives (100 * 51 + 224 * 204) / 255 = 199.
    // Opacity 255 keeps the picture and 0 gives the plain colour; the result cannot exceed 255.
    for (unsigned v = 0; v < 256; ++v) blended[channel][v] = uint8_t((v * opacity + under * keep) / 255);
  }
  const size_t pixels = size_t(picture->width) * picture->height;
  const uint8_t* in = picture->pixels;
  uint8_t* out = BgOver.pixels;
  // Both pictures are walked as one packed run of three bytes a pixel, without padding at the row
  // ends.
  for (size_t i = 0; i < pixels; ++i, in += 3, out += 3) {
    out[0] = blended[0][in[0]];
    out[1] = blended[1][in[1]];
    out[2] = blended[2][in[2]];
  }
  BgOverColor = rgb;
  BgOverOpacity = opacity;
  return &BgOver;
}

// The paths are cleared together with the pictures; with a path left in place, the next request
// for it would count as cached and return an empty picture.
void ResetThemeImages() {
  ModelImagePath.clear();
  BgImagePath.clear();
  for (Media::MediaImage& image : ModelImages) image.reset();
  BgImage.reset();
  BgOver.reset();
}

// --- vector icons -------------------------------------------------------------------------

namespace {

constexpr uint32_t kRoles = 0x80000000;
using Part = VectorIcon::Part;

// The part arrays of the icons.
namespace parts {

// Parts are listed in drawing order, later ones painting over earlier ones. Here the first glyph
// fills the icon, and the two smaller ones are moved up and down from the centre by a third of the
// space their size leaves.
constexpr Part id_model[] = {{0x02, 0xFF035AFF, 0xFF035AFF, 1000, 0, 0},
                             {0x03, 0xFFFFFFFF, 0xFFFFFFFF, 600, 0, -333},
                             {0x04, 0xA0FFFFFF, 0xA0FFFFFF, 500, 0, 333}};
constexpr Part id_finetuning[] = {{0x02, 0xFF1EBC55, 0xFF1EBC55, 1000, 0, 0},
                                  {0x05, 0xFFFFFFFF, 0xFFFFFFFF, 1000, 0, 0}};
constexpr Part id_advancedproperties[] = {{0x02, 0xFF0C5DBC, 0xFF0C5DBC, 1000, 0, 0},
                                          {0x06, 0xFFFFFFFF, 0xFFFFFFFF, 600, 0, 0}};
constexpr Part id_timerssensors[] = {{0x02, 0xFFE8BF4F, 0xFFE8BF4F, 1000, 0, 0},
                                     {0x07, 0xFFFFFFFF, 0xFFFFFFFF, 600, 0, 0}};
constexpr Part id_apps[] = {{0x02, 0xFF5FBE00, 0xFF5FBE00, 1000, 0, 0},
                            {0x08, 0xFFFFFFFF, 0xFFFFFFFF, 600, 0, 0}};
constexpr Part id_system[] = {{0x02, 0xFF8E6FDC, 0xFF8E6FDC, 1000, 0, 0},
                              {0x09, 0xFFFFFFFF, 0xFFFFFFFF, 600, 0, 0}};
constexpr Part id_signal_full[] = {{0x0A, 0xFFFFFFFF, 0xFFFFFFFF, 1000, 0, 0}};
constexpr Part id_signal_medium[] = {{0x0B, 0xFFFFFFFF, 0xFFFFFFFF, 1000, 0, 0}};
constexpr Part id_signal_low[] = {{0x0C, 0xFFFFFFFF, 0xFFFFFFFF, 1000, 0, 0}};
constexpr Part id_signal_none[] = {{0x0D, 0xFFFFFFFF, 0xFFFFFFFF, 1000, 0, 0}};
constexpr Part id_tx_module_check[] = {{0x0E, 0xFFFFFFFF, 0xFFFFFFFF, 1000, 0, 0}};
constexpr Part id_tx_module_cross[] = {{0x0F, 0xFFFFFFFF, 0xFFFFFFFF, 1000, 0, 0}};
// The glyph of the cross again, at about half its opacity.
constexpr Part id_tx_module_inactive[] = {{0x0F, 0x80FFFFFF, 0x80FFFFFF, 1000, 0, 0}};
constexpr Part id_battery[] = {{kRoles | 0x10, 0xFF000000 | COLOR_BATTERY,
                                0xFF000000 | COLOR_BATTERY, 1000, 0, 0}};
constexpr Part id_lock_locked[] = {
    {kRoles | 0x12, 0x66000000 | COLOR_TEXT, 0x66000000 | COLOR_TEXT, 570, 0, -260},
    {kRoles | 0x11, 0xFF000000 | COLOR_ALARM, 0xFF000000 | COLOR_ALARM, 860, 0, 1700}};
// The same glyphs as the locked icon, with the first one raised and the second in another role. At
// size 100 the first part is 57 pixels, leaving 43, so its shift goes from -11 to -23 pixels.
constexpr Part id_lock_unlocked[] = {
    {kRoles | 0x12, 0x66000000 | COLOR_TEXT, 0x66000000 | COLOR_TEXT, 570, 0, -540},
    {kRoles | 0x11, 0xFF000000 | COLOR_STATUS_ICON, 0xFF000000 | COLOR_STATUS_ICON, 860, 0,
     1700}};
constexpr Part id_bt_rune[] = {{kRoles | 0x13, 0xFF000000 | COLOR_STATUS_ICON,
                                0xFF000000 | COLOR_STATUS_ICON, 1000, 0, 0}};
constexpr Part id_bt_logo[] = {
    {kRoles | 0x14, 0xFF000000 | COLOR_TEXT, 0xFF000000 | COLOR_TEXT, 1000, 0, 0}};
constexpr Part id_heli_wizard[] = {{0x02, 0xFFD077B6, 0xFFD077B6, 1000, 0, 0},
                                   {0x15, 0xFFFFFFFF, 0xFFFFFFFF, 700, 0, 0}};
constexpr Part id_wifi_signal_full[] = {{kRoles | 0x16, 0xFF000000 | COLOR_STATUS_ICON,
                                         0xFF000000 | COLOR_STATUS_ICON, 1000, 0, 0}};

}  // namespace parts

// Takes the part count from the array type, so adding a part to an icon needs no second edit.
template <size_t N>
constexpr VectorIcon::Entry entry(const Part (&parts)[N]) {
  return {parts, uint32_t(N)};
}

}  // namespace

// Indexed by VectorIconId, so the order must match that enum. Entry 0 stands for id_none and has
// no parts, which makes draw return at once.
const VectorIcon::Entry VectorIcon::iconList[kIconCount + 1] = {
    {nullptr, 0},
    entry(parts::id_model),
    entry(parts::id_finetuning),
    entry(parts::id_advancedproperties),
    entry(parts::id_timerssensors),
    entry(parts::id_apps),
    entry(parts::id_system),
    entry(parts::id_signal_full),
    entry(parts::id_signal_medium),
    entry(parts::id_signal_low),
    entry(parts::id_signal_none),
    entry(parts::id_tx_module_check),
    entry(parts::id_tx_module_cross),
    entry(parts::id_tx_module_inactive),
    entry(parts::id_battery),
    entry(parts::id_lock_locked),
    entry(parts::id_lock_unlocked),
    entry(parts::id_bt_rune),
    entry(parts::id_bt_logo),
    entry(parts::id_heli_wizard),
    entry(parts::id_wifi_signal_full),
};

void VectorIcon::draw(DisplayAdapter* surface, int x, int y, int size, bool highlighted) const {
  if (!surface || icon < 0 || icon > kIconCount || !iconList[icon].parts) return;
  // Current_Color is shared by all drawing, so it is put back at the end; the skips inside the
  // loop use continue and still reach that line.
  const uint32_t saved = Current_Color;
  const Entry& e = iconList[icon];
  for (uint32_t i = 0; i < e.count; ++i) {
    const Part& p = e.parts[i];
    // At size 48 a part of 600 becomes 28 pixels, leaving d = 20 and a centring offset w = 10. A y
    // of -333 then adds -6, and 333 adds 6.
    const int c = p.size * size / 1000;
    uint32_t color = highlighted ? p.highlighted : p.color;
    // The role supplies blue, green and red while the part keeps its own alpha: 0x66000000 |
    // COLOR_TEXT with black text becomes 0x66000000.
    if (p.glyph & kRoles)
      color = (GetColor(ColorRole(color & 0xFFFFFF)) & 0xFFFFFF) | (color & 0xFF000000);
    if (c <= 0) continue;
    // The mask removes the role flag, leaving the character code in the icon font.
    const FontGlyph g = Font::getUtfChar(p.glyph & 0x0FFFFFFF, Font::FACE_ICONS, unsigned(c));
    // A glyph that is not available is left out and the other parts are still drawn.
    if (!g.bitmap) continue;
    const int d = size - c;
    const int w = d ? d / 2 : 0;
    Current_Color = color;
    // g.left and g.top lead from the glyph's origin to the corner of its bitmap, so the offsets
    // before them position the origin.
    surface->drawBitmap(g.bitmap, x + g.left + w + p.x * d / 1000, y + w + p.y * d / 1000 - g.top,
                        g.width, g.rows, uint8_t(255), 8);
  }
  Current_Color = saved;
}

namespace {
// The settings' colour profile is the one the screens draw with.
void showColorProfile(uint8_t id) { SetColorProfile(id); }
// The comma expression installs the hook during static initialisation; the constant exists only to
// give that assignment a place to run.
const bool colorProfileHooked = (SettingsHooks::colorProfileChanged = showColorProfile, true);
}  // namespace
