/*
 * Describes icons as lists of simple shapes, turns them into pictures of fixed size, and publishes
 * them as Image constants and under names that start with a colon. The path is the same for an
 * icon drawn here: outline points, a Shape array, a draw<> picture and an Image made from it. The
 * table FormImages then gives many of these images a text name, and getInternalImage looks a name
 * up in it. The order of definitions matters, because each stage uses the one above it.
 */
#include "ui/images.h"

#include <string.h>

#include "ui/images_sources.h"
#include "ui/imageshapes.h"
#include "ui/menushapes.h"

namespace {

using namespace imageshapes;
using namespace menushapes;

// Shared outlines.
constexpr float kSpeaker[] = {1, 6, 5, 6, 10, 1, 10, 15, 5, 10, 1, 10};
// Points are x, y pairs on the canvas given later to draw<>, with y growing downwards. On the 22 x
// 22 canvas kRight is kLeft mirrored, x becoming 22 - x: 15 turns into 7 and 5 into 17.
constexpr float kLeft[] = {15, 3, 15, 19, 5, 11};
constexpr float kRight[] = {7, 3, 7, 19, 17, 11};
// This is kLeft with x and y swapped, and kDown mirrors it by 22 - y, so a change to one arrow has
// to be carried through the other three.
constexpr float kUp[] = {3, 15, 19, 15, 11, 5};
constexpr float kDown[] = {3, 7, 19, 7, 11, 17};
// The two triangles of the hourglass share the point 8, 7, the middle of the 16 x 14 canvas.
constexpr float kHourTop[] = {2, 0, 14, 0, 8, 7};
constexpr float kHourBottom[] = {8, 7, 14, 14, 2, 14};
// Symmetric about x = 31.5, half of the 63 wide canvas: a point at 61 on the right has its partner
// at 63 - 61 = 2 on the left.
constexpr float kAircraft[] = {31.5f, 2,  35, 8,  35, 22, 61, 30, 61, 35, 35, 32, 35, 44,
                               43,    50, 43, 53, 31.5f, 50, 20, 53, 20, 50, 28, 44, 28, 32,
                               2,     35, 2,  30, 28, 22, 28, 8};
constexpr float kBackspace[] = {0, 10, 8, 1, 26, 1, 26, 19, 8, 19};
// The second triangle is the first moved right by 15, so the tip of one touches the base of the
// next at x = 17. The backward pair mirrors both on the 34 wide canvas.
constexpr float kForward1[] = {2, 2, 2, 21, 17, 11.5f};
constexpr float kForward2[] = {17, 2, 17, 21, 32, 11.5f};
constexpr float kBackward1[] = {17, 2, 17, 21, 2, 11.5f};
constexpr float kBackward2[] = {32, 2, 32, 21, 17, 11.5f};
constexpr float kPencilTip[] = {1, 15, 2, 10, 6, 14};

constexpr Shape sReproOff[] = {poly(kSpeaker)};
constexpr Shape sLeft[] = {poly(kLeft)};
constexpr Shape sRight[] = {poly(kRight)};
constexpr Shape sUp[] = {poly(kUp)};
constexpr Shape sDown[] = {poly(kDown)};
// The two strokes meet at 6, 11, which forms the corner of the tick.
constexpr Shape sConfirmSmall[] = {line(2, 7, 6, 11, 3), line(6, 11, 14, 2, 3)};
constexpr Shape sEdit[] = {line(4, 12, 13, 3, 4), poly(kPencilTip), line(11, 1, 15, 5, 2, true)};
// Three rows 8 apart; a dot's centre lies in the middle of its bar, as with y = 6 between 4 and 8.
constexpr Shape sListBig[] = {circle(5, 6, 2.5f), rect(10, 4, 30, 8),   circle(5, 14, 2.5f),
                              rect(10, 12, 30, 16), circle(5, 22, 2.5f), rect(10, 20, 30, 24)};
constexpr Shape sRejectSmall[] = {line(2.5f, 2.5f, 11.5f, 11.5f, 3), line(2.5f, 11.5f, 11.5f, 2.5f, 3)};
constexpr Shape sWaitSmall[] = {poly(kHourTop), poly(kHourBottom), rect(1, 0, 15, 1),
                                rect(1, 13, 15, 14)};
constexpr Shape sListIcon[] = {rect(1, 2, 14, 4), rect(1, 6.5f, 14, 8.5f), rect(1, 11, 14, 13)};
// A transmitter: case and two sticks, then its antenna or switches.
#define TRANSMITTER_CASE                                                                     \
  circle(12, 24, 8), circle(55, 24, 8), circle(12, 48, 6), circle(55, 48, 6),                \
      rect(4, 24, 63, 48), rect(12, 16, 55, 54), circle(19, 36, 8, true),                    \
      circle(48, 36, 8, true), circle(19, 36, 3), circle(48, 36, 3)
// The antenna stands at 33.5, the middle of the 67 wide canvas, and its knob of radius 2.5 at y =
// 2.5 just reaches the top edge.
constexpr Shape sModelGeneral[] = {
    TRANSMITTER_CASE, line(33.5f, 16, 33.5f, 2, 3), circle(33.5f, 2.5f, 2.5f)};
// The same case with a display window and two outward leaning switches. The window is cut out
// first and the bar inside it drawn afterwards; the other way round, the cut would remove the bar.
constexpr Shape sModelGeneralSorel[] = {
    TRANSMITTER_CASE, rect(29, 26, 38, 46, true), rect(31, 28, 36, 33),
    line(10, 16, 6, 6, 3), line(57, 16, 61, 6, 3)};
#undef TRANSMITTER_CASE
constexpr Shape sModelAircraft[] = {poly(kAircraft)};
// Two circles of radius 12 joined by a rectangle form a rounded body from x = 10 to 52, the same
// span as the skid below it. The window is cut last, out of the finished body.
constexpr Shape sModelHeli[] = {
    circle(22, 30, 12), rect(22, 18, 40, 42), circle(40, 30, 12), rect(40, 27, 68, 33),
    rect(64, 20, 69, 36), rect(4, 10, 66, 13), rect(29, 13, 33, 18), rect(10, 50, 52, 53),
    line(22, 42, 20, 50, 3), line(40, 42, 42, 50, 3), circle(24, 28, 5, true)};
// A rotor is a disc of radius 11 with a hole of 8, which leaves a ring 3 wide. The arms follow the
// holes in the list, so they run unbroken to the rotor centres and cross in the hub at 31.5, 28.
constexpr Shape sModelCopter[] = {
    circle(13, 12, 11), circle(13, 12, 8, true), circle(50, 12, 11), circle(50, 12, 8, true),
    circle(13, 44, 11), circle(13, 44, 8, true), circle(50, 44, 11), circle(50, 44, 8, true),
    line(13, 12, 50, 44, 4), line(50, 12, 13, 44, 4), circle(31.5f, 28, 8)};
// A servo with its arm (the source lists).
constexpr Shape sServos[] = {rect(2, 8, 18, 17), rect(0, 10, 20, 12), circle(7, 8, 3), line(7, 8, 13, 2, 2.5f)};
constexpr Shape sRec[] = {circle(7, 7, 6)};
constexpr Shape sStopSmall[] = {rect(2, 2, 12, 12)};
// A ring whose upper right quarter is cut away. The arrow head comes after the cut, so that it is
// not removed with the quarter.
constexpr Shape sRefresh[] = {circle(10, 11, 8), circle(10, 11, 5.5f, true), rect(10, 0, 20, 11, true),
                              poly(kRefreshHead)};
// Three sliders 6.5 apart, with each knob centred on its rail: y = 11.5 for the rail from 10.5 to
// 12.5.
constexpr Shape sOptions[] = {rect(2, 4, 23, 6),   circle(8, 5, 3.5f),  rect(2, 10.5f, 23, 12.5f),
                              circle(17, 11.5f, 3.5f), rect(2, 17, 23, 19), circle(11, 18, 3.5f)};
constexpr Shape sAdd[] = {circle(10, 10, 9.5f), circle(10, 10, 7.5f, true), rect(5, 9, 15, 11),
                          rect(9, 5, 11, 15)};
// The three slots are cut out of the bin after it is filled; they are 2 wide with 1 left standing
// between them.
constexpr Shape sDelete[] = {rect(3, 3, 17, 5), rect(7, 1, 13, 3), rect(4, 6, 16, 19),
                             rect(6, 8, 8, 17, true), rect(9, 8, 11, 17, true), rect(12, 8, 14, 17, true)};
// The curve is made of lines that share their end points, so moving a bend means changing two
// entries.
constexpr Shape sGraph[] = {rect(2, 2, 4, 26), rect(2, 24, 30, 26), line(5, 20, 12, 12, 2.5f),
                            line(12, 12, 18, 17, 2.5f), line(18, 17, 28, 5, 2.5f)};
// Drawn anew for 20 x 20 instead of scaled from sGraph, with strokes of whole width 2.
constexpr Shape sGraphSmall[] = {rect(1, 1, 3, 19), rect(1, 17, 19, 19), line(4, 14, 9, 8, 2),
                                 line(9, 8, 13, 12, 2), line(13, 12, 18, 3, 2)};
constexpr Shape sForward[] = {poly(kForward1), poly(kForward2)};
constexpr Shape sBackward[] = {poly(kBackward1), poly(kBackward2)};
// The cross is cut out of the filled key, so it shows the background through.
constexpr Shape sBackspace[] = {poly(kBackspace), line(12, 6, 20, 14, 2.5f, true),
                                line(12, 14, 20, 6, 2.5f, true)};
// A question mark in a circle.
constexpr Shape sHelp[] = {circle(12, 10, 9.5f),  circle(12, 10, 7.5f, true), circle(12, 8, 3.5f),
                           circle(12, 8, 1.8f, true), rect(8, 8, 12, 12, true), line(12, 11.5f, 12, 13, 2.2f),
                           circle(12, 15.6f, 1.2f)};

// Menu pictures of this generation only, 28 x 28.
constexpr float kBolt[] = {15, 1, 6, 16, 13, 16, 10, 27, 22, 10, 15, 10, 19, 1};
constexpr Shape sBluetooth[] = {line(9, 8, 19, 19, 2.5f), line(19, 19, 14, 25, 2.5f), rect(13, 3, 15.5f, 25),
                                line(14, 3, 19, 9, 2.5f), line(19, 9, 9, 20, 2.5f)};
constexpr Shape sPowerLed[] = {circle(14, 12, 8), rect(10, 19, 18, 24), rect(12, 24, 16, 27), poly(kBolt)};

// The first two template arguments are the width and height of the canvas. They have to hold the
// shape's coordinates, so an outline that grows needs a larger canvas here. The pictures have
// static storage and last as long as the program.
auto pReproOff = draw<12, 16, 1>(sReproOff);
auto pLeft = draw<22, 22, 8>(sLeft);
auto pRight = draw<22, 22, 8>(sRight);
auto pUp = draw<22, 22, 8>(sUp);
auto pDown = draw<22, 22, 8>(sDown);
auto pConfirmSmall = draw<16, 14, 1>(sConfirmSmall);
auto pEdit = draw<16, 16, 1>(sEdit);
auto pListBig = draw<32, 28, 8>(sListBig);
auto pRejectSmall = draw<14, 14, 1>(sRejectSmall);
auto pWaitSmall = draw<16, 14, 8>(sWaitSmall);
auto pListIcon = draw<15, 15, 8>(sListIcon);
auto pModelGeneral = draw<67, 56, 8>(sModelGeneral);
auto pModelGeneralSorel = draw<67, 56, 8>(sModelGeneralSorel);
auto pModelAircraft = draw<63, 56, 8>(sModelAircraft);
auto pModelHeli = draw<72, 56, 8>(sModelHeli);
auto pModelCopter = draw<63, 56, 8>(sModelCopter);
auto pServos = draw<20, 20, 8>(sServos);
auto pRec = draw<14, 14, 1>(sRec);
auto pStopSmall = draw<14, 14, 1>(sStopSmall);
auto pRefresh = draw<20, 20, 8>(sRefresh);
auto pOptions = draw<25, 23, 8>(sOptions);
auto pAdd = draw<20, 20, 8>(sAdd);
auto pDelete = draw<20, 20, 8>(sDelete);
auto pGraph = draw<32, 28, 8>(sGraph);
auto pGraphSmall = draw<20, 20, 8>(sGraphSmall);
auto pForward = draw<34, 23, 8>(sForward);
auto pBackward = draw<34, 23, 8>(sBackward);
auto pKey = draw<20, 20, 8>(sKey);
auto pBackspace = draw<27, 20, 8>(sBackspace);
auto pHelp = draw<24, 20, 8>(sHelp);

// Makes one 28 x 28 picture for an entry of the shared menu list, named p followed by the entry's
// name. An outline in that list must therefore be laid out for 28 x 28.
#define DRAW_MENU_PICTURE(name, outline) auto p##name = draw<28, 28, 8>(outline);
KORVAN_MENU_PICTURES(DRAW_MENU_PICTURE)
#undef DRAW_MENU_PICTURE
auto pBluetooth = draw<28, 28, 8>(sBluetooth);
auto pPowerLed = draw<28, 28, 8>(sPowerLed);
// Half-size model types for list rows.
auto pModelAircraftSmall = draw<32, 28, 8>(sModelAircraft, 0.5f);
// The factor 0.5 applies to the coordinates, so the canvas is halved too and rounded up where
// needed: 72 x 56 becomes 36 x 28, and a width of 67 becomes 34.
auto pModelHeliSmall = draw<36, 28, 8>(sModelHeli, 0.5f);
auto pModelGeneralSmall = draw<34, 28, 8>(sModelGeneral, 0.5f);
auto pModelGeneralSmallSorel = draw<34, 28, 8>(sModelGeneralSorel, 0.5f);
auto pModelCopterSmall = draw<32, 28, 8>(sModelCopter, 0.5f);

}  // namespace

namespace Images {
// The menu list is expanded a second time here, inside Images, after its pictures were made above.
// Entries of that list must not be written out again below, or they would be defined twice.
KORVAN_MENU_PICTURES(KORVAN_MENU_PICTURE_IMAGE)
const Image ReproOff = image(pReproOff);
const Image ButtonLeft = image(pLeft);
const Image ButtonRight = image(pRight);
const Image ButtonUp = image(pUp);
const Image ButtonDown = image(pDown);
const Image ConfirmSmall = image(pConfirmSmall);
const Image EditIcon = image(pEdit);
const Image ListBig = image(pListBig);
const Image RejectSmall = image(pRejectSmall);
const Image WaitSmall = image(pWaitSmall);
const Image ListIcon = image(pListIcon);
const Image ModelGeneral = image(pModelGeneral);
const Image ModelGeneralSorel = image(pModelGeneralSorel);
const Image ModelAircraft = image(pModelAircraft);
const Image ModelHeli = image(pModelHeli);
const Image ModelCopter = image(pModelCopter);
// This is not the image behind the name ":servo"; that one is ServoDisplay.
const Image Servos = image(pServos);
const Image Rec = image(pRec);
const Image StopSmall = image(pStopSmall);
const Image Refresh = image(pRefresh);
const Image Options = image(pOptions);
const Image Add = image(pAdd);
const Image Delete = image(pDelete);
const Image Graph = image(pGraph);
const Image GraphSmall = image(pGraphSmall);
const Image Forward = image(pForward);
const Image Backward = image(pBackward);
const Image Key = image(pKey);
const Image Backspace = image(pBackspace);
const Image Help = image(pHelp);
const Image Bluetooth = image(pBluetooth);
const Image PowerLed = image(pPowerLed);
// The row versions have no entry in FormImages, so getInternalImage cannot return them; code has
// to use these constants directly.
const Image ModelAircraftRow = image(pModelAircraftSmall);
const Image ModelHeliRow = image(pModelHeliSmall);
const Image ModelGeneralRow = image(pModelGeneralSmall);
const Image ModelGeneralSorelRow = image(pModelGeneralSmallSorel);
const Image ModelCopterRow = image(pModelCopterSmall);
}  // namespace Images

// 47 names and the closing null entry, which ends the search and must stay last. A new name also
// needs the 48 raised, as the compiler refuses more entries than the array holds. The table stores
// addresses, so it can name an image regardless of when that image is set up.
const FormImage FormImages[48] = {
    {":sndOn", &Images::ReproOn},         {":sndOff", &Images::ReproOff},
    {":left", &Images::ButtonLeft},       {":right", &Images::ButtonRight},
    {":up", &Images::ButtonUp},           {":down", &Images::ButtonDown},
    {":ok", &Images::ConfirmSmall},       {":edit", &Images::EditIcon},
    {":okBig", &Images::ConfirmBig},      {":listBig", &Images::ListBig},
    {":cross", &Images::RejectSmall},     {":wait", &Images::WaitSmall},
    {":crossBig", &Images::RejectBig},    {":list", &Images::ListIcon},
    {":modelG", &Images::ModelGeneral},   {":modelGDS", &Images::ModelGeneralSorel},
    {":modelAir", &Images::ModelAircraft}, {":modelHeli", &Images::ModelHeli},
    {":modelCopter", &Images::ModelCopter}, {":servo", &Images::ServoDisplay},
    {":play", &Images::PlayButton},       {":stop", &Images::StopButton},
    {":inc", &Images::Inc},               {":dec", &Images::Dec},
    {":music", &Images::Note},            {":folder", &Images::Folder},
    {":global", &Images::Global},         {":single", &Images::Single},
    {":rec", &Images::Rec},               {":stopSmall", &Images::StopSmall},
    {":refresh", &Images::Refresh},       {":tools", &Images::Options},
    {":add", &Images::Add},               {":delete", &Images::Delete},
    {":graphBig", &Images::Graph},        {":graph", &Images::GraphSmall},
    {":forward", &Images::Forward},       {":backward", &Images::Backward},
    {":zoomIn", &Images::ZoomIn},         {":zoomOut", &Images::ZoomOut},
    {":key", &Images::Key},               {":file", &Images::File},
    {":timer", &Images::Timer},           {":backspace", &Images::Backspace},
    {":download", &Images::Download},     {":browser", &Images::Browser},
    {":help", &Images::Help},             {nullptr, nullptr},
};

// Compares the whole name, colon and case included, so ":ok" does not match ":okBig". A null or
// unknown name gives nullptr, which callers have to expect; a pointer returned refers to a
// constant of the program and must not be freed.
const Image* getInternalImage(const char* name) {
  if (!name) return nullptr;
  for (const FormImage* e = FormImages; e->name; ++e)
    if (strcmp(e->name, name) == 0) return e->image;
  return nullptr;
}
