// What sets this firmware generation apart in the sources both generations compile: a few
// constants and types. The first generation has its own gen_traits.h, found first on its
// include path; always include this header as "gen_traits.h".
#pragma once

#include <stdint.h>

namespace gen {

constexpr int kGeneration = 2;

// The transmitter's name (the Info screen, the Lua device query) and whether the build is the
// Ephra model.
constexpr const char* kTxName = "Korvan Mivor";
constexpr bool kEphra = false;

// The model file's "Lua-Props" objects are read into the model's app list for the Lua app
// runtime (else they are kept as read and written back unchanged).
constexpr bool kLuaAppParams = true;

// Lua apps: the version system.getVersion reports; bytes of an app's display name, of a log
// variable's name and of a spoken number's label (each with its terminator); the colour
// profiles setProperty("Color") chooses from; the factor of the stored battery capacity that
// getTxTelemetry reports; the values of FONT_NORMAL, FONT_BOLD, FONT_MINI, FONT_BIG,
// FONT_MAXI, FONT_GRAYED, FONT_XOR, FONT_OR, FONT_AND and FONT_REVERSED.
constexpr const char* kLuaFirmwareVersion = "6.04";
constexpr int kLuaAppNameBytes = 24;
constexpr int kLuaLogNameBytes = 45;
constexpr int kLuaLabelBytes = 45;
constexpr int kLuaColorProfiles = 23;
constexpr double kLuaTxCapacityScale = 1.0;
constexpr int kLuaFonts[10] = {6, 7, 8, 9, 10, 4096, 8192, 16384, 32768, 2048};

// The screen: 480 x 480 pixels.
constexpr int kScreenWidth = 480;
constexpr int kScreenHeight = 480;

// String: text bytes kept by the constructor from a C text, and by assign(const char*) when
// its buffer must grow; the largest buffer a copy of a String may take.
using StringCapacity = uint8_t;
constexpr unsigned kStringConstructorText = 254;
constexpr unsigned kStringAssignGrowText = 254;
constexpr unsigned kStringCopyBuffer = 255;
// utfSubstringAt: a count of 0 or less gives an empty text (else the rest of the text); a
// negative position counts as 0 (else the result is empty).
constexpr bool kSubstringRestOnZeroCount = false;
constexpr bool kSubstringNegativeIsEmpty = false;
// utfRemoveAt: a negative position counts as 0 (else the last character goes).
constexpr bool kRemoveNegativeTakesLast = false;

// The pseudo-random seed before seedrnd stores one.
constexpr unsigned kRandomSeedStart = 0;

// Language tables: messages, bytes of the buffer that holds a loaded language, characters of
// one text, and whether a longer text stops the loading (else it alone is skipped).
constexpr int kLocaleMessages = 794;
constexpr int kLocaleBuffer = 18432;
constexpr int kLocaleTextChars = 127;
constexpr bool kLocaleLongTextStops = true;
// Labels padded to a column before a number (the gyro 2 and 3 defaults): whether a wide
// character (Chinese, Japanese, Korean) takes two columns; else every character takes one.
constexpr bool kPadWideTwice = false;

// Pixels of a 1-bit BMP that LoadBitmap takes (besides fitting the screen).
constexpr uint32_t kBitmapMaxPixels = 32000;

// The model layer.
// Hardware code written as "Version" and format version written as "TxVers".
constexpr int32_t kModelHardware = 3867;
constexpr const char* kModelFileVersion = "6.04";
// The model's own file name: 15 bytes and the terminator.
constexpr int kModelFileNameSize = 16;
// Model-file keys of the screen scheme and of the main page's opacity (null: not kept).
constexpr const char* kModelColorKey = "ColorP2";
constexpr const char* kModelOpacityKey = "MPUiOpacity";
// Sensor label bytes (without the terminator).
constexpr int kSensorLabelBytes = 44;
// A sensor's unit is kept as the model file holds it (UTF-8).
constexpr bool kSensorUnitTerminalText = false;
// A flight mode's announcement file name read from a file: at most 13 bytes.
constexpr int kFlightModeAudioRead = 13;
// Highest vario mode read back.
constexpr int kVarioModeMax = 2;
// While the test-model setting is on, the loader adds the test function to its one flight mode.
constexpr bool kTestModel = true;
// Language message of the default flight mode's name.
constexpr int kMsgDefaultFlightMode = 750;
// The control table: the fitted controls and the hardware types of the switch inputs.
constexpr bool kAllControlsFitted = false;
// Switch inputs 9 and 10 are proportional and give controls 7 and 8 their types.
constexpr bool kSwitchInputsProportional = true;
// Expressions read "0b" binary literals.
// Highest control type a model file gives controls K and L.
constexpr int kControlTypeMax = 9;
// Type 8 (the default) given to controls 1-8 is stored as it is.
constexpr bool kStickDefaultTypeStored = false;

// A logical switch as a source is named by its short name ("L1"), else by its label text.
constexpr bool kLogicSwitchLabelIsText = false;

// The control pipeline.
// Student channels that functions and the model's student outputs are numbered in.
constexpr int kTrainerChannels = 16;
// Gyro and governor gains: the function's own three weights (else its output points 3 to 5).
constexpr bool kGainsInCurvePoints = false;
// Through the tick of a flight-mode change the airbrake keeps its slowed values (else they
// take their targets at once, as every other slowed value does).
constexpr bool kAirbrakeHoldsOnModeChange = true;
// The sound layer: a sound that starts playing shows its text and starts its vibration
// (else sounds are chosen and timed only).
constexpr bool kSoundsShown = true;
// Alarms that repeat ("Repeat" 1 and 2) repeat their sound; else they fire like the others,
// with their status message: every pass while the condition holds (1) or on the first three
// passes after it began to hold (2).
constexpr bool kAlarmRepeatFires = false;
// The first alarm the model lets go: the receiver-voltage alarm at index 0 stays.
constexpr int kFirstDeletableAlarm = 1;
// Received packets are ignored while the 900 MHz module pairs.
constexpr bool kPacketsWaitFor900Pairing = false;
// A timer's spoken time carries the timer's name as its label (else "T").
constexpr bool kTimerSpokenByName = true;

// The log writer's tick feeds the servo telemetry decoder first (Model::checkIQSTelemetry).
constexpr bool kServoTelemetryDecoder = true;
// The servo telemetry decoder: bytes of a value's label (the device name in a name entry),
// and the longest description "Name" it takes (0: any).
constexpr int kIqsLabelBytes = 44;
constexpr int kIqsNameChars = 0;
// A value's "addr" may be up to 65535 and its low byte is kept (else above 254 is refused).
constexpr bool kIqsAddrLowByte = false;

// The JSON reader takes "\/" as a slash (else both bytes are kept).
constexpr bool kJsonSlashEscape = true;

// The model file.
// Activation copies "Dbl-Mode", "24ch" and the app control slots from the source model (else
// they keep the active model's values and the slots are cleared).
constexpr bool kActivationCopiesAllSettings = false;
// "Round-Len" of a timer without recorded laps.
constexpr int kTimerNoLapsWritten = 0;
// The gyro and governor switches of a flight mode allow a proportional assignment.
constexpr bool kGainSwitchesProportional = true;
// The bit of the control-mismatch mask: the control's index in the control table (else its
// control identifier modulo 32).
constexpr bool kControlMismatchByTableIndex = false;
// "Control-K" and "Control-L" go into the control table through Control::setControlType
// (type 8 resolved there); else as they stand.
constexpr bool kModelControlTypeResolved = false;
// Reading "Controls" resets "IgnPPM".
constexpr bool kControlsResetIgnorePpm = false;
// A curve's points are read even when its "Curve-Type" is missing or not an integer.
constexpr bool kCurvePointsWithoutType = false;
// "Bin-Data" of a telemetry control: [condition, hold, threshold, hysteresis] (else
// [condition, hysteresis (8-bit), hold (0-250), threshold]).
constexpr bool kBinDataHoldSecond = true;
// Elements an "IQSData" entry needs: the ninth, the decimals, is optional.
constexpr int kIqsSlotElements = 8;

// Unit conversion: the coefficients of miles, psi, atmospheres, gallons and gallons a minute,
// and the unit text of a temperature converted to Fahrenheit (the device's degree sign, "F").
constexpr float kMileCoeff = 0.000621f;
constexpr float kPsiCoeff = 0.145038f;
constexpr float kAtmCoeff = 0.009869f;
constexpr float kGallonCoeff = 0.000264f;
constexpr float kGallonMinuteCoeff = 0.000264f;
constexpr const char* kFahrenheitUnit = "\xDF" "F";

// The voice tables: bytes of a label, entries of the unit table, and whether a missing tens
// group after a higher one is spoken as the zero word while Chinese is active.
constexpr int kVoiceLabelBytes = 44;
constexpr int kVoiceMaxUnits = 150;
constexpr bool kVoiceChineseZero = true;

// The built-in timer sounds are written in their table's order (0 first).
constexpr bool kDefaultTimeAudioSorted = false;

// The magic of the per-language font files this generation's font converter writes for the
// first generation's loader.
constexpr char kFontFileMagic[4] = "ZF0";

// The logical-switch list's text of the rising-and-falling operation: arrows of the symbol
// font.
constexpr const char* kLogicRiseFallText = " A\xF0\x9F\xA0\xAD B\xF0\x9F\xA0\xAF ";

}  // namespace gen
