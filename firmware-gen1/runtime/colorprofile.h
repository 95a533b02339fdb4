// The colour profiles of the first-generation screens: 13 profiles of 10 colour roles.
#pragma once

#include <stdint.h>

#include "runtime/media.h"

// 0 background, 1 text and frames, 2 focus bar and focus frames, 3 text on the focus bar,
// 4 background of an edited or selected value (also warning text), 5 text on role 4,
// 6 separators and focused gauge background, 7 spare, 8 gauge bars and curves, 9 spare.
typedef uint8_t ColorRole;

constexpr int kColorProfiles = 13;
constexpr int kColorRoles = 10;

// The profiles' names for the profile pickers, in profile order (fixed English texts).
extern const char* const COLOR_PROFILENAMES[kColorProfiles];

// Colour words 0xAABBGGRR, all opaque.
extern const uint32_t COLOR_PROFILES[kColorProfiles][kColorRoles];

// The active profile, 0 until one is selected.
extern uint8_t CurrentColorProfile;

// Selects profile n; 13 or more selects profile 0.
void SetColorProfile(uint8_t n);
uint8_t GetColorProfile();
// The word of a role (0 to 9) in the selected profile; role 1 for a role past 9.
uint32_t GetColor(ColorRole role);

// The screen's background picture of a path, fitted inside 320 x 240 (aspect ratio and alpha
// kept). Loaded only when the path differs (without regard to case) from the last one asked
// for; empty (no pixels) when that file gave no picture.
Media::MediaImage* GetBgImage(const String& path);
extern Media::MediaImage BgImage;
extern String BgImagePath;

// The model's picture of a path: kind 0 as decoded, 2 fitted inside 42 x 28, any other kind
// fitted inside 150 x 90. Decoded once per path, each size made on first use.
Media::MediaImage* GetModelImage(const String& path, uint8_t kind);
extern Media::MediaImage ModelImages[3];
extern String ModelImagePath;

// Frees the cached pictures and forgets their paths.
void ResetPictureCache();
