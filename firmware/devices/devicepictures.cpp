// Drawn from simple shapes at start-up, as the other built-in pictures.
#include "devices/devicepictures.h"

#include "ui/images.h"
#include "ui/imageshapes.h"

namespace {

using namespace imageshapes;

// A browser window: its frame, the page and two buttons on the title bar.
constexpr Shape sDevPicBrowser[] = {rect(1, 2, 19, 18), rect(3, 7, 17, 16, true), circle(4, 4.5f, 1, true),
                                    circle(7, 4.5f, 1, true)};
// A command link: a small box with a lever, an arrow towards a plug.
constexpr Shape sDevPicCmdSorel[] = {rect(1, 4, 13, 20),  rect(3, 6, 11, 18, true), line(7, 16, 7, 9, 2),
                                     circle(7, 9, 2),     rect(13, 11, 18, 13),
                                     poly(devicepictures::kArrow), rect(24, 8, 29, 16)};

auto pDevPicBrowser = draw<20, 20, 8>(sDevPicBrowser);
auto pDevPicCmdSorel = draw<30, 24, 8>(sDevPicCmdSorel);

}  // namespace

namespace Images {
const Image Browser = image(pDevPicBrowser);
const Image CmdLinkSorel = image(pDevPicCmdSorel);
}  // namespace Images
