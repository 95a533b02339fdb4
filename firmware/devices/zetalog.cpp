// The bus trace "zeta.log": one text line a packet handed to the bus or collected by a caller,
// while a file form keeps the trace open. Nested users share one opening.
#include <stdio.h>
#include <string.h>

#include "devices/devices.h"
#include "hal/hal.h"
#include "runtime/files.h"

namespace {

constexpr const char* kZetaLogName = "zeta.log";
constexpr const char* kZetaLogBanner = "############## Zeta_Log ##############\n";

FILE* zetaLogFile = nullptr;
int zetaLogUsers = 0;

struct ZetaMnemonic {
  uint8_t letter;
  const char* text;
};

constexpr ZetaMnemonic kZetaMnemonics[] = {
    {':', "TEL "}, {'@', "RES "}, {'P', "DET "}, {'Q', "Rv  "}, {'R', "RvB "}, {'S', "HSH "},
    {'T', "WRI "}, {'U', "UNL "}, {'V', "LCK "}, {'W', "RDD "}, {'X', "RST "}, {'a', "LST "},
    {'b', "RDF "}, {'c', "WRF "}, {'d', "DAT "}, {'e', "ACK "}, {'f', "ERR "}, {'g', "DEL "},
    {'h', "PRG "},
};

}  // namespace

const char* zeta_log_mnemonic(uint8_t letter) {
  for (const ZetaMnemonic& m : kZetaMnemonics)
    if (m.letter == letter) return m.text;
  return "??? ";
}

void zeta_log_init() {
  ++zetaLogUsers;
  if (zetaLogFile) return;
  if (openFileWrite(kZetaLogName, &zetaLogFile) != 0) {
    zetaLogFile = nullptr;
    return;
  }
  writeFile(kZetaLogBanner, unsigned(strlen(kZetaLogBanner)), &zetaLogFile);
}

void zeta_log_finish() {
  if (zetaLogUsers > 0) --zetaLogUsers;
  if (zetaLogUsers == 0 && zetaLogFile) closeFile(&zetaLogFile);
}

bool zeta_log_is_open() { return zetaLogFile != nullptr; }

void zeta_log_append(const uint8_t* packet, uint8_t length) {
  // Nothing to trace: no line at all.
  if (!zetaLogFile || !packet || length == 0) return;
  char line[4 + 3 * 255 + 2];
  memcpy(line, zeta_log_mnemonic(length > 1 ? packet[1] : 0), 4);
  int n = 4;
  for (int i = 0; i < length; ++i) n += snprintf(line + n, sizeof line - size_t(n), "%02X ", packet[i]);
  line[n++] = '\n';
  // Flushed line by line, so the trace can be read while it is open.
  writeFile(line, unsigned(n), &zetaLogFile);
  fflush(zetaLogFile);
}

void printbuffer(const char* caption, const uint8_t* data, uint8_t length) {
  char line[128 + 3 * 255 + 1];
  int n = snprintf(line, 128, "%s", caption ? caption : "");
  for (int i = 0; i < length && data; ++i) n += snprintf(line + n, sizeof line - size_t(n), "%02X ", data[i]);
  txDebug("%s", line);
}
