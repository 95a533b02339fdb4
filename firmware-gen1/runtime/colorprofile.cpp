/*
 * Holds the fixed colour table and the index of the active profile. Drawing code asks for a colour
 * by role, and the word comes from the active row, so changing the index recolours whatever is
 * drawn next.
 */
#include "runtime/colorprofile.h"

// Words 0xBBGGRR made opaque.
#define C(x) (0xFF000000u | 0x##x##u)
// C(453CF0) becomes 0xFF453CF0: opaque, blue 45, green 3C, red F0, which is a red. The row number
// is the profile number, so reordering rows changes what a saved number selects.
const uint32_t COLOR_PROFILES[kColorProfiles][kColorRoles] = {
    {C(FFFFFF), C(000000), C(000000), C(FFFFFF), C(0000FF), C(FFFFFF), C(AAAAAA), C(FFFFFF), C(666666), C(000000)},  // 0
    {C(FFFFFF), C(000000), C(453CF0), C(FFFFFF), C(1B11DB), C(FFFFFF), C(B5B1FD), C(FFFFFF), C(0E06A9), C(FFFFFF)},  // 1
    {C(FFFFFF), C(000000), C(327416), C(FFFFFF), C(1E2F9D), C(FFFFFF), C(C5F0B3), C(FFFFFF), C(00581B), C(FFFFFF)},  // 2
    {C(FFFFFF), C(000000), C(6A301E), C(FFFFFF), C(1E279D), C(FFFFFF), C(D6B6AC), C(FFFFFF), C(501C0C), C(FFFFFF)},  // 3
    {C(E7FDFF), C(000000), C(2DC0FB), C(000000), C(FE5A3D), C(FFFFFF), C(76F1FF), C(FFFFFF), C(177FF5), C(FFFFFF)},  // 4
    {C(FFFFFF), C(000000), C(4A1984), C(FFFFFF), C(1E2F9D), C(FFFFFF), C(CEB7EB), C(FFFFFF), C(300464), C(FFFFFF)},  // 5
    {C(FFFFFF), C(000000), C(631EE9), C(FFFFFF), C(FF1F65), C(FFFFFF), C(B18FF4), C(FFFFFF), C(4F0E88), C(FFFFFF)},  // 6
    {C(F45E1C), C(FFFFFF), C(207CFD), C(FFFFFF), C(0000FF), C(FFFFFF), C(A93D08), C(57230A), C(57230A), C(FFFFFF)},  // 7
    {C(CCFFFF), C(000000), C(1C1AE3), C(CCFFFF), C(260080), C(FFFFFF), C(76D9FE), C(3C8DFD), C(2600BD), C(FFFFFF)},  // 8
    {C(000000), C(FFFFFF), C(3643F4), C(FFFFFF), C(53C800), C(FFFFFF), C(1C1CB7), C(2F2FD3), C(9A9AEF), C(000000)},  // 9
    {C(000000), C(FFFFFF), C(B5513F), C(FFFFFF), C(8140FF), C(FFFFFF), C(7E231A), C(9F3F30), C(E9CAC5), C(000000)},  // 10
    {C(000000), C(FFFFFF), C(50AF4C), C(FFFFFF), C(4417FF), C(FFFFFF), C(205E1B), C(3C8E38), C(C9E6C8), C(000000)},  // 11
    {C(FFFFFF), C(000000), C(2DB1FF), C(FFFFFF), C(0091E4), C(FFFFFF), C(AFE1FF), C(FFFFFF), C(0775AF), C(FFFFFF)},  // 12
};
#undef C

// Must stay in the order of the rows above: name 7, "Blue&Orange", belongs to row 7.
const char* const COLOR_PROFILENAMES[kColorProfiles] = {
    "Black&White", "Light Red",  "Light Green", "Light Blue", "Light Yellow",
    "Light Violet", "Light Pink", "Blue&Orange", "Warm Red",   "Dark Red",
    "Dark Indigo",  "Dark Green", "Light Orange"};

uint8_t CurrentColorProfile = 0;

// This check keeps the index inside the table; GetColor does not test it again, so code writing
// the variable directly must stay below 13.
void SetColorProfile(uint8_t n) { CurrentColorProfile = n < kColorProfiles ? n : 0; }

uint8_t GetColorProfile() { return CurrentColorProfile; }

// Role 12, for example, gives the text colour of role 1.
uint32_t GetColor(ColorRole role) { return COLOR_PROFILES[CurrentColorProfile][role < kColorRoles ? role : 1]; }
