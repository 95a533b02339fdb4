// Pictures of the device screens that both generations draw alike: the file browser's soft key,
// the command-overview key of the Sorel line, and a folder, a file and the download key of the
// file lists. Declared in each generation's Images.
#pragma once

namespace devicepictures {
// The arrow of a command link, towards its plug.
constexpr float kArrow[] = {17, 7, 23, 12, 17, 17};
}  // namespace devicepictures
