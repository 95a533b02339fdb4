// The terminal-device screen's rules, shared by both generations: the terminal button byte
// built from the held soft keys, the receiver whose terminal is shown and its label, the text
// lines of a receiver, and the closing ticks during which the terminal sees no key.
#pragma once

#include <stdint.h>

class Model;
class String;

namespace RavletTerminal {

constexpr int kCloseTicks = 10;  // the screen closes on the tick after these

// Forwarding on (bit 0) or off with every button released.
void startButtons();
void stopButtons();

// The button byte: the selector (forwarding and receiver bits) with the four buttons, each
// cleared while its soft key is held (F1 left, F2 right, F3 down, F4 up).
uint8_t buttonByte(uint8_t selector, uint32_t heldKeys);
// The model has a second 2.4 GHz receiver or a 900 MHz one: F5 steps through them.
bool hasOtherReceivers(const Model* m);
// The receiver after `receiver` (0 and 1 the 2.4 GHz ones, 2 the 900 MHz one).
uint8_t nextReceiver(uint8_t receiver, const Model* m);
// "Rv 1", "Rv 2" or "Rv 900" by the selector's receiver bits.
void receiverLabel(uint8_t selector, String* out);
// The two text lines the radio keeps for the receiver.
void receiverTexts(uint8_t receiver, const char** first, const char** second);
// The next character of a loaded line as a text of its own (a converted character may take
// several bytes); the bytes it took.
int nextCharacter(const char* p, char out[8]);
// One tick of closing: every button released on receiver 1; true once the screen closes.
bool closingTick(int16_t* ticks);

}  // namespace RavletTerminal
