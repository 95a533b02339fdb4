// What the file explorer of either generation decides apart from drawing: which devices it
// lists and which viewer a file chosen on the storage card opens.
#pragma once

#include <stdint.h>

struct Device;

namespace explorer {

enum : int { kMsgOk = 10, kMsgTitle = 704, kMsgCard = 708 };
enum Viewer : uint8_t { VIEW_NONE, VIEW_PICTURE, VIEW_PAGE };

// A device the explorer lists under the parent: it has an id and a name and offers files.
bool listed(const Device& device, uint32_t parent);
// The viewer of a chosen file by its extension, in any case: "png", "jpg", "jpeg" pictures,
// "htm", "html", "txt" pages; sound files and any other file none. The path is not changed
// (the card's names keep their case).
Viewer viewerFor(const char* path);

}  // namespace explorer
