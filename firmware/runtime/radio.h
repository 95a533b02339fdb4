// The radio state shared with the radio modules' drivers: flag words, the bound receivers'
// identities and reports, and the trainer input buffers.
#pragma once

#include <stdint.h>

// Output power, bits 13-14 of ConfigFlags.
typedef int32_t RF_Power;
enum : int32_t { RF_POWER_MIN = 0, RF_POWER_NORMAL = 1, RF_POWER_HIGH = 2, RF_POWER_MAX = 3 };

typedef int32_t TrainerMode;
enum : int32_t {
  TRAINER_OFF = 0,
  TRAINER_STUDENT = 1,
  TRAINER_TEACHER = 2,
  TRAINER_DOUBLE_PATH = 3,
  TRAINER_TEACHER_PPM = 4,
};

enum : uint16_t {
  CF_TURNING_OFF = 0x0001,
  CF_LOW_POWER = 0x0002,
  CF_STOP_TX1 = 0x0004,
  CF_STOP_TX2 = 0x0008,
  CF_FAST_FRAME = 0x0010,
  CF_TRAINER_TEACHER = 0x0040,
  CF_TRAINER_DOUBLE = 0x0080,
  CF_PAIR1 = 0x0100,
  CF_PAIR2 = 0x0200,
  CF_REJECT1 = 0x0400,
  CF_REJECT2 = 0x0800,
  CF_REBIND = 0x1000,
  CF_POWER_MASK = 0x6000,
  CF_POWER_SHIFT = 13,
  CF_OFFLINE = 0x8000,
};

enum : uint8_t {
  CF2_PPM_TYPE_MASK = 0x0F,
  CF2_POWER_LED = 0x10,
  CF2_24CH = 0x20,
};

enum : uint8_t {
  CF900_ENABLED = 0x10,
  CF900_PAIR = 0x20,
  CF900_NOT_B = 0x40,
  CF900_HIGH_POWER = 0x80,
};

// The GUI thread sets CF_TURNING_OFF while the firmware thread changes the other bits: every
// write of ConfigFlags goes through these atomic helpers, so no bit set by one thread is lost
// to a read-modify-write of the other.
extern uint16_t ConfigFlags;
inline uint16_t loadConfigFlags() { return __atomic_load_n(&ConfigFlags, __ATOMIC_SEQ_CST); }
inline void setConfigFlags(uint16_t bits) { __atomic_or_fetch(&ConfigFlags, bits, __ATOMIC_SEQ_CST); }
inline void clearConfigFlags(uint16_t bits) {
  __atomic_and_fetch(&ConfigFlags, uint16_t(~bits), __ATOMIC_SEQ_CST);
}
// Replaces the bits under mask with those of value, the others unchanged.
void replaceConfigFlags(uint16_t mask, uint16_t value);
// Puts the whole word back (start-up and reset only).
inline void storeConfigFlags(uint16_t value) { __atomic_store_n(&ConfigFlags, value, __ATOMIC_SEQ_CST); }
extern uint8_t ConfigFlags2;
extern uint8_t ConfigFlags900;

extern uint32_t rxIdentifier1;
extern uint32_t rxIdentifier2;
extern uint32_t rxIdentifier3;
extern uint32_t rxIdentifier900;
extern uint16_t rxVoltage1;
extern uint16_t rxVoltage2;
extern uint16_t rxVoltage900;
extern uint16_t rxVoltage1MIN;
extern uint16_t rxVoltage1MAX;
extern uint16_t rxVoltage2MIN;
extern uint16_t rxVoltage2MAX;
extern uint8_t rxVoltStatus;
extern uint8_t txAntenna1;
extern uint8_t txAntenna2;
extern uint8_t txAntenna3;
extern uint8_t txAntenna4;
// The two antennas of the 900 MHz receiver.
extern uint8_t txAntenna900a;
extern uint8_t txAntenna900b;
// A receiver silent this long (ms since its last packet) counts as lost.
constexpr uint16_t kPacketSilentMs = 2000;
extern uint16_t packetTimeout1;  // ms since the last packet; 2000 and more = silent
extern uint16_t packetTimeout2;
extern uint16_t packetTimeout900;
extern uint8_t rxPowerFlags;
extern uint8_t rxPowerTimeout;
extern uint8_t rxPowerStatus;
extern uint8_t rxSwitchChannel;
extern uint8_t RFModulesDisabled;
extern uint8_t txTelemetryBuffered[12];
extern int16_t txPowerStatus;  // bit 3 charging; negative = no measurement
extern uint8_t txPercent1;      // signal quality of receivers 1 and 2 in percent
extern uint8_t txPercent2;
extern uint8_t RvButtons;      // bits 4-7 terminal keys (active low), bits 0-1 forwarding
// The two lines of the terminal screens of the first and second 2.4 GHz link and the 900 MHz
// link, 16 characters in the terminal's own code; 16 blanks until a receiver reports text.
constexpr int kTerminalTextSize = 17;
extern char ravletText1[kTerminalTextSize];
extern char ravletText2[kTerminalTextSize];
extern char ravletText3[kTerminalTextSize];
extern char ravletText4[kTerminalTextSize];
extern char ravletText900a[kTerminalTextSize];
extern char ravletText900b[kTerminalTextSize];
extern uint8_t studentInputs[64];
extern uint8_t PPMInputs[16];
extern uint8_t startCaught;
// Packets accepted from the wired trainer input and from the wireless student since the last
// read, and the received signal strengths of the transmitter and the receiver side.
extern uint16_t PPMInputsAccepted;
extern uint16_t studentInputsAccepted;
extern uint8_t txRecvIntensity;
extern uint8_t rxRecvIntensity;

// Puts every radio global back to its start value.
void resetRadioState();
