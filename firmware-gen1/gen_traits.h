// The first generation's answers to the constants and types that the shared sources take
// from "gen_traits.h" (the second generation's copy sits in firmware/).
#pragma once

#include <stdint.h>

namespace gen {

constexpr int kGeneration = 1;

// The transmitter's name (the Info screen, the Lua device query) and whether the build is the
// Ephra model.
constexpr const char* kTxName = "Korvan Folvin";
constexpr bool kEphra = true;

// The model file's "Lua-Props" objects are read into the model's app list for the Lua app
// runtime; an object it does not take is kept as read and written back.
constexpr bool kLuaAppParams = true;

// Lua apps: the version system.getVersion reports; bytes of an app's display name, of a log
// variable's name and of a spoken number's label (each with its terminator); the colour
// profiles setProperty("Color") chooses from; the factor of the stored battery capacity that
// getTxTelemetry reports; the values of FONT_NORMAL, FONT_BOLD, FONT_MINI, FONT_BIG,
// FONT_MAXI, FONT_GRAYED, FONT_XOR, FONT_OR, FONT_AND and FONT_REVERSED.
constexpr const char* kLuaFirmwareVersion = "5.08";
constexpr int kLuaAppNameBytes = 16;
constexpr int kLuaLogNameBytes = 15;
constexpr int kLuaLabelBytes = 15;
constexpr int kLuaColorProfiles = 13;
constexpr double kLuaTxCapacityScale = 0.1;
constexpr int kLuaFonts[10] = {0, 1, 3, 2, 4, 16, 32, 64, 128, 8};

// A 320 x 240 LCD.
constexpr int kScreenWidth = 320;
constexpr int kScreenHeight = 240;

// String limits: a 255-byte text from the constructor (or a copy of one) owns a 256-byte
// buffer, so the capacity is wider than a byte; assign(const char*) that must grow keeps at
// most 253 bytes.
using StringCapacity = uint16_t;
constexpr unsigned kStringConstructorText = 255;
constexpr unsigned kStringAssignGrowText = 253;
constexpr unsigned kStringCopyBuffer = 256;
// utfSubstringAt with a count of 0 or less takes the rest; a negative position gives nothing.
constexpr bool kSubstringRestOnZeroCount = true;
constexpr bool kSubstringNegativeIsEmpty = true;
// utfRemoveAt at a negative position removes the last character.
constexpr bool kRemoveNegativeTakesLast = true;

// rnd() starts from this seed until seedrnd replaces it.
constexpr unsigned kRandomSeedStart = 651631;

// Language tables: messages, bytes of the buffer that holds a loaded language, characters of
// one text, and whether a longer text stops the loading (else it alone is skipped).
constexpr int kLocaleMessages = 721;
constexpr int kLocaleBuffer = 14400;
constexpr int kLocaleTextChars = 50;
constexpr bool kLocaleLongTextStops = false;
// Labels padded to a column before a number (the gyro 2 and 3 defaults): a wide character
// (Chinese, Japanese, Korean) takes two columns, as it takes about two widths on the screen.
constexpr bool kPadWideTwice = true;

// Pixels of a 1-bit BMP that LoadBitmap takes (besides fitting the screen).
constexpr uint32_t kBitmapMaxPixels = 76800;

// The model layer.
constexpr int32_t kModelHardware = 678;
constexpr const char* kModelFileVersion = "5.08";
// The model's own file name: 15 bytes and the terminator, as many as the model list holds, so
// that a model loaded under a 15-character name is saved over its own file.
constexpr int kModelFileNameSize = 16;
// Only "ColorP"; no opacity of the main page.
constexpr const char* kModelColorKey = "ColorP";
constexpr const char* kModelOpacityKey = nullptr;
constexpr int kSensorLabelBytes = 14;
// A sensor's unit is kept in the terminal's character set (degree sign 0xB0), as the bus
// reports it; the model file holds it in UTF-8.
constexpr bool kSensorUnitTerminalText = true;
// A flight mode's announcement file name: the 14 bytes it is written with.
constexpr int kFlightModeAudioRead = 14;
// Vario modes 0-3 (3: an application) come back as written.
constexpr int kVarioModeMax = 3;
// The service mode loads one flight mode and nothing else.
constexpr bool kTestModel = false;
constexpr int kMsgDefaultFlightMode = 22;
// All 26 controls are fitted; the twelve switch inputs are three-position switches.
constexpr bool kAllControlsFitted = true;
constexpr bool kSwitchInputsProportional = false;
// Highest control type a model file gives controls K and L.
constexpr int kControlTypeMax = 8;
// Type 8 (the default) given to controls 1-8 is stored as it is.
constexpr bool kStickDefaultTypeStored = true;

// A logical switch as a source is named by its label text.
constexpr bool kLogicSwitchLabelIsText = true;

// The control pipeline.
// Student channels that functions and the model's student outputs are numbered in.
constexpr int kTrainerChannels = 32;
// Gyro and governor gains are output points 3 to 5 of the function's curve.
constexpr bool kGainsInCurvePoints = true;
// A flight-mode change gives the airbrake its targets at once, as every slowed value.
constexpr bool kAirbrakeHoldsOnModeChange = false;
// Sounds are chosen and timed, never played or shown.
constexpr bool kSoundsShown = false;
// Repeating alarms fire with their status message: every pass while the condition holds
// ("Repeat" 1), or on the first three passes after it began to hold (2).
constexpr bool kAlarmRepeatFires = true;
// The first alarm the model lets go: every alarm, the receiver-voltage alarm too.
constexpr int kFirstDeletableAlarm = 0;
// Received packets are ignored while the 900 MHz module pairs.
constexpr bool kPacketsWaitFor900Pairing = true;
// A timer's spoken time is labelled "T".
constexpr bool kTimerSpokenByName = false;

// The log writer's tick feeds the servo telemetry decoder first (Model::checkIQSTelemetry).
constexpr bool kServoTelemetryDecoder = true;
// The servo telemetry decoder: bytes of a value's label (the device name in a name entry),
// and the longest description "Name" it takes; a longer one leaves the name as it was.
constexpr int kIqsLabelBytes = 14;
constexpr int kIqsNameChars = 14;
// A value's "addr" may be up to 65535 and its low byte is kept (300 reads offset 44).
constexpr bool kIqsAddrLowByte = true;

// The JSON reader keeps both bytes of "\/".
constexpr bool kJsonSlashEscape = false;

// The model file.
// Activation copies every setting of the source, "Dbl-Mode", "24ch" and the app control
// slots included.
constexpr bool kActivationCopiesAllSettings = true;
// "Round-Len" of a timer without recorded laps.
constexpr int kTimerNoLapsWritten = -1;
// The gyro and governor switches are built without a proportional assignment.
constexpr bool kGainSwitchesProportional = false;
// The bit of the control-mismatch mask is the control's index in the control table (the
// warning of violated inputs reads it so).
constexpr bool kControlMismatchByTableIndex = true;
// "Control-K" and "Control-L" go into the control table through Control::setControlType, which
// resolves type 8 (controls K and L: type 0).
constexpr bool kModelControlTypeResolved = true;
// Reading "Controls" resets "IgnPPM".
constexpr bool kControlsResetIgnorePpm = true;
// A curve's points are read even when its "Curve-Type" is missing or not an integer.
constexpr bool kCurvePointsWithoutType = true;
// "Bin-Data": [condition, hysteresis (8-bit), hold (0-250), threshold].
constexpr bool kBinDataHoldSecond = false;
// "IQSData" entries need all nine elements.
constexpr int kIqsSlotElements = 9;

// Unit conversion: the coefficients of miles, psi, atmospheres, gallons and gallons a minute,
// and the unit text of a temperature converted to Fahrenheit (the letter alone).
constexpr float kMileCoeff = 0.000621371f;
constexpr float kPsiCoeff = 0.14503789f;
constexpr float kAtmCoeff = 0.00986923f;
constexpr float kGallonCoeff = 0.00026417f;
constexpr float kGallonMinuteCoeff = 0.0002641f;
constexpr const char* kFahrenheitUnit = "F";

// The voice tables: bytes of a label, entries of the unit table, and whether a missing tens
// group after a higher one is spoken as the zero word while Chinese is active (never here).
constexpr int kVoiceLabelBytes = 14;
constexpr int kVoiceMaxUnits = 100;
constexpr bool kVoiceChineseZero = false;

// The built-in timer sounds are sorted by time before they are written (-60 first, 0 last).
constexpr bool kDefaultTimeAudioSorted = true;

// The magic of the per-language font files this generation's font converter writes (the
// loader takes both generations' files).
constexpr char kFontFileMagic[4] = "KF0";

// The logical-switch list's text of the rising-and-falling operation: the bitmap fonts draw
// 0x1E as an upward and 0x1F as a downward wedge.
constexpr const char* kLogicRiseFallText = " A\x1E B\x1F ";

}  // namespace gen
