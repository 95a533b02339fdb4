// Helpers about the transmitter itself: telemetry units, terminal-device text, sizes and
// identifiers as text, the telemetry log's row header, saving before power-off, the
// hardware predicates of this build and switch conversion between hardware generations.
#pragma once

#include <stdint.h>

#include "gen_traits.h"
#include "runtime/fwstring.h"

struct Telemetry;
struct SwitchItem;

// This transmitter's hardware number.
constexpr uint16_t kHardwareNumber = 3867;

// Display units by index 0-4 and their coefficients from the first unit.
extern const char* const DistanceUnits[5];
extern const char* const SpeedUnits[5];
extern const char* const PressureUnits[5];
extern const char* const VolumeUnits[5];
extern const char* const FlowUnits[4];
extern const float DistanceCoeffs[5];
extern const float SpeedCoeffs[5];
extern const float PressureCoeffs[5];
extern const float VolumeCoeffs[5];
extern const float FlowCoeffs[4];

enum : uint8_t {
  TELEMETRY_OTHER = 0,
  TELEMETRY_DISTANCE = 1,
  TELEMETRY_SPEED = 2,
  TELEMETRY_TEMPERATURE = 3,
  TELEMETRY_PRESSURE = 4,
  TELEMETRY_VOLUME = 5,
  TELEMETRY_FLOW = 6,
};

uint8_t GetTelemetryType(const Telemetry* t);
float ConvertTelemetryVal(float value, uint8_t type, uint8_t index);
void appendUnitFromTelemetry(String& out, const Telemetry* t);
int metresToFeet(int metres, uint8_t unused);
int celsiusToFahrenheit(int value, uint8_t decimals);
// Signal level 0-9 of a raw antenna value.
uint8_t getSignalFromRaw(uint8_t raw);

// Terminal-device text: bytes below 126 as they are, 126 "»", 127 "«", 0xB0 and 0xDF "°",
// every other byte "?".
void appendStringFromRavlet(String& out, const char* text);
void appendStringFromRavlet(String& out, const char* text, bool utf8);
void loadStringFromRavlet(String& out, const char* text);

void appendFileSize(String& out, int bytes);
void fillExtRam(String& out, const char* label);
void fillIntRam(String& out, const char* label);
void appendTxName(String& out);
void appendID(String& out, unsigned id);
void appendLogRowHeader(String& out, unsigned time, uint16_t a, uint16_t b);
void appendLogRowHeader(String& out, unsigned time, unsigned id);

// Processor identity records, one per processor; all zero in the emulator.
struct McuRecord {
  uint16_t hardware;
  uint16_t bootloader;
  uint16_t idLow;
  uint16_t idHigh;
  uint16_t software;
  uint8_t unused[6];
};
constexpr int kMcuCount = 11;
extern McuRecord DEVICES[kMcuCount];
extern McuRecord* DEVICES_B;
extern const char* const MCU_ID_STR[kMcuCount];
extern const uint8_t MCU_ID_ORDER[];
constexpr const char* kMcuIdFile = "./Config/.MCU_ID";

// Takes the radio off line and marks the transmitter as turning off.
void TurnOff();
// Saves the model, the configuration and the processor identity file; 0 or a result code.
int saveAll();

// Hardware predicates of this build.
inline bool isSorelXX() { return true; }
inline bool isMivor() { return true; }
inline bool isFolvin() { return false; }
inline bool isEphra() { return gen::kEphra; }
inline bool isJorvec() { return false; }
inline bool isKestin() { return false; }
inline bool isDornet() { return false; }
inline bool isCalvix() { return false; }
inline bool isVestra() { return false; }
inline bool shutDownWhenCharging() { return false; }
inline bool isFCC() { return false; }
inline bool isJP() { return false; }
inline bool isAU() { return false; }
inline bool isTW() { return false; }

// Switch identifiers of a model made on other hardware.
int16_t getConvertedId(int16_t id, uint16_t hardware);
int ConvertSwitch(SwitchItem& item, uint16_t hardware, int16_t newId);

// Labels of the form service line.
extern String BT;
extern String Mic;
extern String MP3;
extern String Vibr;
