// What the readers of description, database and settings files share.
#pragma once

#include "devices/devicesettings.h"

typedef Vector<JsonKeyValue*> JsonMembers;

// Reading state of one file.
struct DeviceSettings::ReadState {
  // A settings value waiting for a successful import.
  struct Pending {
    uint16_t index;  // into the parameters
    int32_t value;
    bool raw;  // value holds the 32 bits of a floating-point number
  };

  DeviceSettings* owner = nullptr;
  JsonValueCallback callback = nullptr;
  Vector<DeviceDesc>* database = nullptr;  // filled by the database reader
  Vector<Pending>* pending = nullptr;      // filled by the settings import
};

namespace devread {

typedef DeviceSettings::ReadState ReadState;

enum { kFilterThis = 0, kFilterOther = 1, kFilterError = 4 };

// The text of "key", or null when absent or not a text.
const char* descText(JsonMembers* m, const char* key);
// The device filter of description and settings objects: kFilterThis, kFilterOther, or
// kFilterError when "HW" or "Protocol" is missing. Takes the title and notes the fallback
// language as it goes.
int descCheckDevice(DeviceSettings& d, JsonMembers* m, bool isPage);

}  // namespace devread
