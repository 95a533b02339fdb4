/*
 * Builds the header and version lines of a device's options menu and maps its rows to options,
 * taking the package date and version from two globals.
 */
#include "devices/deviceoptionstext.h"

#include <stdio.h>
#include <string.h>

#include "devices/devices.h"
#include "runtime/fwstring.h"
#include "runtime/locale.h"

uint16_t BTEA_FileDate = 0;
uint8_t BTEA_FileVersion = 0;

namespace deviceoptions {

void headerText(const Device& d, String* out) {
  char ids[24];
  snprintf(ids, sizeof ids, " [%5u:%5u]", unsigned(d.id & 0xFFFF), unsigned(d.id >> 16));
  char name[Device::kNameSize];
  memcpy(name, d.name, sizeof name);
  name[Device::kNameSize - 1] = 0;
  out->assign(name);
  out->append(ids);
}

void infoText(const Device& d, String* out) {
  char date[24];
  // A FAT date holds the years since 1980 in the top 7 bits, then 4 bits of month and 5 of day;
  // the initial 0 shows as 1980/00/00.
  snprintf(date, sizeof date, "%u/%02u/%02u | ", unsigned(1980 + (BTEA_FileDate >> 9)),
           unsigned((BTEA_FileDate >> 5) & 0x0F), unsigned(BTEA_FileDate & 0x1F));
  out->assign(date);
  out->append(locale.get(LocaleMessages(kMsgVersion)));
  char fw[40];
  // Both version bytes print in hexadecimal: verL 26 appears as 1A.
  snprintf(fw, sizeof fw, " FW %2X.%02X, CFG %u", unsigned(d.verH), unsigned(d.verL), unsigned(BTEA_FileVersion));
  out->append(fw);
}

Option optionOfRow(const Device& device, int row) {
  switch (row) {
    case 2: return OPTION_EXPORT;
    case 3: return OPTION_IMPORT;
    case 4: return (device.features & Device::kFeatureFiles) ? OPTION_FILES : OPTION_NONE;
    default: return OPTION_NONE;
  }
}

}  // namespace deviceoptions
