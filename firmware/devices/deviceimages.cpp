// Pictures of the device screens, drawn from simple shapes at start-up.
#include "devices/deviceimages.h"

#include "devices/devicepictures.h"
#include "runtime/txhelpers.h"
#include "ui/imageshapes.h"

namespace {

using namespace imageshapes;

// A command link: a dial, an arrow towards a plug (the arrow as the other product line's).
constexpr Shape sDevImgCmdTarvo[] = {circle(7, 12, 6), circle(7, 12, 4, true), circle(7, 12, 1.5f),
                                     rect(13, 11, 18, 13), poly(devicepictures::kArrow), rect(24, 8, 29, 16)};
// An hourglass.
constexpr float kDevImgGlassTop[] = {3, 1, 13, 1, 8, 7};
constexpr float kDevImgGlassBottom[] = {8, 7, 13, 13, 3, 13};
constexpr Shape sDevImgWait[] = {rect(2, 0, 14, 1), rect(2, 13, 14, 14), poly(kDevImgGlassTop),
                                 poly(kDevImgGlassBottom)};

auto pDevImgCmdTarvo = draw<30, 24, 8>(sDevImgCmdTarvo);
auto pDevImgWait = draw<16, 14, 8>(sDevImgWait);

}  // namespace

namespace Images {
const Image CmdLinkTarvo = image(pDevImgCmdTarvo);
const Image WaitSmallData = image(pDevImgWait);
}  // namespace Images

const Image* commandLinkPicture() { return isSorelXX() ? &Images::CmdLinkSorel : &Images::CmdLinkTarvo; }
