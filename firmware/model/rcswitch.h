// The model's RC switch (the electronic receiver switch paired over the third radio module),
// as both generations' RC-switch forms and receiver-power questions edit and drive it: its
// state, the identifier text, the sound entries, disabling, polarity, pairing and the power
// command.
#pragma once

#include <stdint.h>

class Model;
class String;

namespace RcSwitch {

constexpr int16_t kPairingMs = 5000;        // the pairing wait of the settings form
constexpr int16_t kQuestionTicks = 50;      // the power question's time-out in 100 ms ticks
constexpr uint8_t kStatusPresent = 0x80;    // rxPowerStatus: an RC switch answers
constexpr uint8_t kStatusPowered = 0x01;    // rxPowerStatus: the model is powered

bool enabled(const Model* m);
bool pairing(const Model* m);

// "ID: " and the identifier's low and high halves, five characters each, joined by ":".
void formatId(uint32_t id, String* out);
// The entry of `name` in the pick list sorted without regard to case; 0 (the "..." entry)
// when the name is empty or not listed.
int findSound(const char* const* names, int count, const char* name);
// Stores the file name of the pick-list entry as the switched-on (or off) sound; the first
// entry or one out of the list stores an empty name. In the model's edit bracket.
void storeSound(Model* m, bool switchedOn, const char* const* names, int count, int entry);

// In the model's edit bracket: enabled; disabled with its identifier, parameter, polarity and
// control switch cleared; the polarity turned round.
void enable(Model* m);
void disable(Model* m);
void toggleInverted(Model* m);
// In the model's edit bracket: forgets the paired identifier and asks the radio to pair.
void startPairing(Model* m);
// One tick of a pairing wait of `*leftMs`: ends it (pairing flag cleared) when the time is
// up. True when the wait ended by itself or the flag was found cleared (the caller clears
// its status message).
bool stepPairing(Model* m, int16_t* leftMs, int16_t tickMs);

enum PairPicture : uint8_t { PAIR_REJECT, PAIR_CONFIRM, PAIR_WAIT };
// Reject with no pairing and no identifier; confirm with an identifier or while `blinkOn`;
// wait otherwise.
PairPicture pairPicture(const Model* m, bool blinkOn);

// The power command for the receiver, with the model's polarity.
void sendPower(Model* m, bool turnOn);
// The power question closes by itself (unless asked for explicitly) after its time-out or
// once the control switch no longer stands where the question asks for.
bool questionExpired(Model* m, bool turnOn, bool requested, int ticks);

}  // namespace RcSwitch
