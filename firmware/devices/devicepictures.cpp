// Pictures of the device screens that both generations draw alike: the file browser's soft key,
// the command-overview key of the Sorel line, and a folder, a file and the download key of the
// file lists. Declared in each generation's Images; drawn from simple shapes at start-up.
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
                                     poly(kCommandLinkArrow), rect(24, 8, 29, 16)};

// A folder, a page with a turned corner and two lines, and a download: an arrow onto a tray.
constexpr float kDevPicFolder[] = {0, 2, 6, 2, 8, 4, 17, 4, 17, 15, 0, 15};
constexpr float kDevPicFile[] = {2, 0, 10, 0, 14, 4, 14, 20, 2, 20};
constexpr float kDevPicFileCorner[] = {10, 0, 10, 4, 14, 4};
constexpr float kDevPicDownArrow[] = {4, 8, 16, 8, 10, 15};
constexpr Shape sDevPicFolder[] = {poly(kDevPicFolder), rect(1, 6, 16, 7, true)};
constexpr Shape sDevPicFile[] = {poly(kDevPicFile), poly(kDevPicFileCorner, true), rect(5, 9, 11, 10.5f, true),
                                 rect(5, 13, 11, 14.5f, true)};
constexpr Shape sDevPicDownload[] = {rect(8.5f, 1, 11.5f, 9), poly(kDevPicDownArrow), rect(2, 13, 4, 19),
                                     rect(16, 13, 18, 19), rect(2, 17, 18, 19)};

auto pDevPicFolder = draw<17, 16, 8>(sDevPicFolder);
auto pDevPicFile = draw<16, 20, 8>(sDevPicFile);
auto pDevPicDownload = draw<20, 20, 8>(sDevPicDownload);
auto pDevPicBrowser = draw<20, 20, 8>(sDevPicBrowser);
auto pDevPicCmdSorel = draw<30, 24, 8>(sDevPicCmdSorel);

}  // namespace

namespace Images {
const Image Browser = image(pDevPicBrowser);
const Image CmdLinkSorel = image(pDevPicCmdSorel);
const Image Folder = image(pDevPicFolder);
const Image File = image(pDevPicFile);
const Image Download = image(pDevPicDownload);
}  // namespace Images
