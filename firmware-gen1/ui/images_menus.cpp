// The menus' row pictures, the main menu's key pictures and the stick-mode picture: the
// outlines both generations share, drawn at this generation's size (20 x 20: inside a row and
// inside the frame of a marked soft key), and the pictures of the groups only this
// generation's main menu shows.
#include "ui/images.h"

#include "ui/menushapes.h"

namespace {

using namespace menushapes;

// The menu outlines are laid out on 28 x 28.
constexpr float kRow = 20.0f / 28;

// A model from above: fuselage, wing and tailplane.
constexpr float kZetaNose[] = {11, 6, 14, 1, 17, 6};
constexpr Shape sZeta[] = {poly(kZetaNose), rect(11, 6, 17, 25), rect(1, 10, 27, 15), rect(7, 21, 21, 25)};
// A helicopter from the side under its rotor, with a tuning slider below.
constexpr Shape sHeliTuning[] = {rect(2, 2, 26, 4),    rect(12.5f, 4, 15.5f, 8), circle(11, 13, 6),
                                 rect(11, 11, 26, 14), rect(23, 7, 26, 14),     rect(2, 22, 26, 24),
                                 rect(15, 19, 19, 27)};
// Three sliders at different heights.
constexpr Shape sFineTuning[] = {rect(5, 3, 7, 25),   rect(2, 15, 10, 20), rect(13, 3, 15, 25),
                                 rect(10, 6, 18, 11), rect(21, 3, 23, 25), rect(18, 11, 26, 16)};
// An open-ended spanner.
constexpr Shape sAdvanced[] = {line(4, 24, 16, 12, 5), circle(19, 9, 8), circle(19, 9, 4, true),
                               line(19, 9, 27, 1, 5, true)};
// A radio with its aerial, loudspeaker and scale.
constexpr Shape sRadio[] = {line(5, 10, 22, 2, 2),   rect(2, 10, 26, 26), rect(4, 12, 24, 24, true),
                            circle(10, 18, 4.5f),    circle(10, 18, 2, true), rect(17, 14, 22, 16),
                            rect(17, 19, 22, 21)};

// The two sticks in their gimbals, below the stick names of the top row and above those of the
// bottom row: a ring, the cross of the axes and the knob.
constexpr Shape sStick[] = {circle(70, 62, 37),       circle(70, 62, 34, true), line(70, 30, 70, 94, 2),
                            line(38, 62, 102, 62, 2), circle(70, 62, 7),        circle(236, 62, 37),
                            circle(236, 62, 34, true), line(236, 30, 236, 94, 2), line(204, 62, 268, 62, 2),
                            circle(236, 62, 7)};

auto pZeta = draw<20, 20, 8>(sZeta, kRow);
auto pHeliTuning = draw<20, 20, 8>(sHeliTuning, kRow);
auto pFineTuning = draw<20, 20, 8>(sFineTuning, kRow);
auto pAdvanced = draw<20, 20, 8>(sAdvanced, kRow);
auto pRadio = draw<20, 20, 8>(sRadio, kRow);
#define DRAW_MENU_PICTURE(name, outline) auto p##name = draw<20, 20, 8>(outline, kRow);
KORVAN_MENU_PICTURES(DRAW_MENU_PICTURE)
#undef DRAW_MENU_PICTURE
auto pFolderLink = draw<20, 20, 8>(sFolderLink, kRow);
auto pKey = draw<20, 20, 8>(sKey);
auto pStick = draw<306, 104, 8>(sStick);

}  // namespace

namespace Images {
KORVAN_MENU_PICTURES(KORVAN_MENU_PICTURE_IMAGE)
const Image Zeta = image(pZeta);
const Image HeliTuning = image(pHeliTuning);
const Image FineTuning = image(pFineTuning);
const Image Advanced = image(pAdvanced);
const Image Radio = image(pRadio);
const Image FolderLinkIcon = image(pFolderLink);
const Image Key = image(pKey);
const Image Stick = image(pStick);
}  // namespace Images
