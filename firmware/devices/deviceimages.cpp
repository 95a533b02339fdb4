// Pictures of the device screens, drawn from simple shapes at start-up.
#include "devices/deviceimages.h"

#include "runtime/txhelpers.h"
#include "ui/images_sources.h"
#include "ui/imageshapes.h"

namespace {

using namespace imageshapes;

// An hourglass.
constexpr float kDevImgGlassTop[] = {3, 1, 13, 1, 8, 7};
constexpr float kDevImgGlassBottom[] = {8, 7, 13, 13, 3, 13};
constexpr Shape sDevImgWait[] = {rect(2, 0, 14, 1), rect(2, 13, 14, 14), poly(kDevImgGlassTop),
                                 poly(kDevImgGlassBottom)};

auto pDevImgWait = draw<16, 14, 8>(sDevImgWait);

}  // namespace

namespace Images {
const Image WaitSmallData = image(pDevImgWait);
}  // namespace Images

const Image* commandLinkPicture() { return isSorelXX() ? &Images::CmdLinkSorel : &Images::CmdLinkTarvo; }
