// The texts of a device's options menu, the same in both generations: the device line and the
// line with the description package's date and the device firmware's version.
#pragma once

#include <stdint.h>

class String;
struct Device;

// Date (FAT) and version of the device-description package; nothing sets them yet.
extern uint16_t BTEA_FileDate;
extern uint8_t BTEA_FileVersion;

namespace deviceoptions {

enum : int { kMsgTitle = 42, kMsgVersion = 228, kMsgExport = 550, kMsgImport = 551, kMsgFiles = 704 };
enum Option : int32_t { OPTION_NONE = 0, OPTION_EXPORT = 1, OPTION_IMPORT = 2, OPTION_FILES = 3 };

// "<name> [<low>:<high>]", each half padded with blanks to five places.
void headerText(const Device& device, String* out);
// "<year>/<mm>/<dd> | Version FW <hh>.<ll>, CFG <n>".
void infoText(const Device& device, String* out);
// The option of a focused row (2 export, 3 import, 4 the file browser of a device with files).
Option optionOfRow(const Device& device, int row);

}  // namespace deviceoptions
