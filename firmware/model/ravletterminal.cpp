/*
 * Turns held soft keys into the active-low byte kept in RvButtons, and chooses and labels the
 * receiver whose terminal is shown. Bit 0 of that byte is forwarding, bits 1 and 2 select the
 * receiver, and the high nibble holds the buttons, where a 1 means released. Closing counts ticks
 * in the caller's counter.
 */
#include "model/ravletterminal.h"

#include <string.h>

#include "model/model.h"
#include "runtime/fwstring.h"
#include "runtime/radio.h"

namespace RavletTerminal {

void startButtons() { RvButtons |= 0x01; }
void stopButtons() { RvButtons = uint8_t((RvButtons & ~0x03) | 0xF0); }

// Starts with all four buttons released and clears a bit for each held key: selector 0x01 with F1
// and F4 held gives 0xF1, then 0x71, then 0x51.
uint8_t buttonByte(uint8_t selector, uint32_t held) {
  uint8_t b = uint8_t(selector | 0xF0);
  if (held & 0x1) b &= uint8_t(~0x80);  // F1: left
  if (held & 0x2) b &= uint8_t(~0x10);  // F2: right
  if (held & 0x4) b &= uint8_t(~0x40);  // F3: down
  if (held & 0x8) b &= uint8_t(~0x20);  // F4: up
  return b;
}

bool hasOtherReceivers(const Model* m) { return m && (m->isDual() || (m->radioFlags & Model::RF_RX900)); }

// With both extra receivers the order is 0, 1, 2, 0; with only the 900 one it is 0, 2, 0. From 0 a
// model that is not dual goes to 2 without a test of its flag, so ask hasOtherReceivers first.
uint8_t nextReceiver(uint8_t receiver, const Model* m) {
  const bool second = m && m->isDual();
  const bool rx900 = m && (m->radioFlags & Model::RF_RX900);
  if (receiver == 0) return second ? 1 : 2;
  if (receiver == 1) return rx900 ? 2 : 0;
  return 0;
}

void receiverLabel(uint8_t selector, String* out) {
  out->assign("Rv ");
  if (selector & 0x04) {
    out->append("900");
    return;
  }
  out->int2string(((selector >> 1) & 0x03) + 1, 0, 0, '.', false);
}

void receiverTexts(uint8_t receiver, const char** first, const char** second) {
  switch (receiver) {
    case 1: *first = ravletText3; *second = ravletText4; break;
    case 2: *first = ravletText900a; *second = ravletText900b; break;
    default: *first = ravletText1; *second = ravletText2; break;
  }
}

// The count starts at 1, so p must not stand on the terminating zero.
int nextCharacter(const char* p, char out[8]) {
  int n = 1;
  while (p[n] && (uint8_t(p[n]) & 0xC0) == 0x80) ++n;
  memset(out, 0, 8);
  // At most 7 bytes are copied so that out stays terminated, while the result is still the full
  // length to step over.
  memcpy(out, p, size_t(n < 7 ? n : 7));
  return n;
}

bool closingTick(int16_t* ticks) {
  RvButtons = 0xF1;
  // Tested before counting: from 0, eleven calls return false and the twelfth returns true.
  const bool close = *ticks > kCloseTicks;
  ++*ticks;
  return close;
}

}  // namespace RavletTerminal
