// The colour profiles of the first-generation screens: 13 profiles of 10 colour roles.
#pragma once

#include <stdint.h>

// 0 background, 1 text and frames, 2 focus bar and focus frames, 3 text on the focus bar,
// 4 background of an edited or selected value (also warning text), 5 text on role 4,
// 6 separators and focused gauge background, 7 spare, 8 gauge bars and curves, 9 spare.
typedef uint8_t ColorRole;

constexpr int kColorProfiles = 13;
constexpr int kColorRoles = 10;

// Colour words 0xAABBGGRR, all opaque.
extern const uint32_t COLOR_PROFILES[kColorProfiles][kColorRoles];

// Selects profile n; 13 or more selects profile 0.
void SetColorProfile(uint8_t n);
uint8_t GetColorProfile();
// The word of a role (0 to 9) in the selected profile; role 1 for a role past 9.
uint32_t GetColor(ColorRole role);
