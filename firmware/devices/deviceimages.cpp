// Pictures of the device screens, drawn from simple shapes at start-up.
#include "devices/deviceimages.h"

#include "runtime/txhelpers.h"
#include "ui/images_sources.h"
#include "ui/imageshapes.h"

namespace {

using namespace imageshapes;

// A command link: a small box with a lever, an arrow towards a plug.
constexpr Shape sDevImgCmdSorel[] = {rect(1, 4, 13, 20),  rect(3, 6, 11, 18, true), line(7, 16, 7, 9, 2),
                                     circle(7, 9, 2),     rect(13, 11, 18, 13),      poly(kCommandLinkArrow),
                                     rect(24, 8, 29, 16)};
// An hourglass.
constexpr float kDevImgGlassTop[] = {3, 1, 13, 1, 8, 7};
constexpr float kDevImgGlassBottom[] = {8, 7, 13, 13, 3, 13};
constexpr Shape sDevImgWait[] = {rect(2, 0, 14, 1), rect(2, 13, 14, 14), poly(kDevImgGlassTop),
                                 poly(kDevImgGlassBottom)};

auto pDevImgCmdSorel = draw<30, 24, 8>(sDevImgCmdSorel);
auto pDevImgWait = draw<16, 14, 8>(sDevImgWait);

}  // namespace

namespace Images {
const Image CmdLinkSorel = image(pDevImgCmdSorel);
const Image WaitSmallData = image(pDevImgWait);
}  // namespace Images

const Image* commandLinkPicture() { return isSorelXX() ? &Images::CmdLinkSorel : &Images::CmdLinkTarvo; }
