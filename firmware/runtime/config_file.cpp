// The keys of "./Config.jsn" that both generations read and write alike: plain values with the
// same ranges, written in the same order. Each generation's load and writeFile take the keys
// of its own around them.
#include "runtime/config.h"
#include "runtime/json.h"

namespace {

// The integer of key clamped to lo..hi into out; out stays while the key is missing.
template <typename T>
void readSetting(Vector<JsonKeyValue*>* members, const char* key, T* out, int32_t lo, int32_t hi) {
  // The value is clamped as a 32-bit number before it is narrowed to the field's type. With the
  // order reversed, a stored 300 for a byte limited to 0..100 would first wrap to 44 and pass as
  // valid; this way it becomes 100.
  if (const int32_t* v = Json::findInt(members, key)) *out = T(*v < lo ? lo : (*v > hi ? hi : *v));
}

// The integer as the field keeps it (a byte keeps its low eight bits).
template <typename T>
void readSettingAsIs(Vector<JsonKeyValue*>* members, const char* key, T* out) {
  if (const int32_t* v = Json::findInt(members, key)) *out = T(*v);
}

// Any non-zero number, negative ones included, reads as true, and a missing key leaves the flag as
// it was. writeSetting stores a bool as 0 or 1, so a flag survives the round trip.
void readSettingFlag(Vector<JsonKeyValue*>* members, const char* key, bool* out) {
  if (const int32_t* v = Json::findInt(members, key)) *out = *v != 0;
}

// Writes one member. The value has to be added between the open and the close call, and narrower
// fields and bools widen to 32 bits when they are passed in.
void writeSetting(Json& json, const char* key, int32_t value) {
  json.openObjectVar(key);
  json.addInt(value);
  json.closeObjectVar();
}

}  // namespace

// Every key is looked up by name, so their order in the file does not matter. A missing key keeps
// what the field already holds, so defaults have to be in place before this runs. The list differs
// from the writers below: fast-Start, PPMJ-Type, Dbg, NoBindCheck and Lim are read here but not
// written there, while time-Offset, sound-Volume, color and a few others are written there but not
// read here.
void Config::loadCommonKeys(Vector<JsonKeyValue*>* members) {
  readSetting(members, "transmitter-Mode-No", &stickMode, 0, 3);
  readSetting(members, "distance-Feet", &distanceUnit, 0, 1);
  readSetting(members, "temperature-Fahrenheit", &temperatureUnit, 0, 1);
  readSetting(members, "logging-Interval-Type", &loggingInterval, 0, 3);
  readSetting(members, "sound-Profile", &soundProfile, 0, 3);
  // After the master volume, which sets it too.
  readSettingFlag(members, "sound-Enabled", &soundEnabled);
  readSettingFlag(members, "use-User-Menu", &useUserMenu);
  readSettingFlag(members, "rev-Navig", &reversedNavigation);
  readSettingFlag(members, "rol-Navig", &rolloverNavigation);
  readSettingFlag(members, "ChkRx", &checkRxStrength);
  readSetting(members, "backlight-Intensity", &backlightIntensity, 0, 1000);
  readSetting(members, "backlight-Mode", &backlightMode, 0, 3);
  readSetting(members, "contrast-Intensity", &contrast, 0, 1000);
  readSetting(members, "warn-Signal", &warningSignal, 0, 3);
  // The lower bound is not 0 here: a stored 0 becomes 325 and a stored 500 becomes 410.
  readSetting(members, "warn-Voltage", &warningVoltage, 325, 410);
  // This key and the two after it have no range check, so a number that fits the field is taken
  // over unchanged.
  readSettingAsIs(members, "inact", &inactivityMinutes);
  readSettingAsIs(members, "vib1", &vibration1);
  readSettingAsIs(members, "vib2", &vibration2);
  readSettingFlag(members, "fast-Start", &fastStartup);
  readSetting(members, "PPMJ-Type", &ppmJackType, 0, 4);
  // Only the three fields change here. The output value that setVolumeValue updates along with
  // them through audioVolume is left as it was.
  readSetting(members, "B-Vol", &beepVolume, 0, 100);
  readSetting(members, "V-Vol", &varioVolume, 0, 100);
  readSetting(members, "P-Vol", &playbackVolume, 0, 100);
  // Collapses to 0 or 1, so a stored 5 is read back as 1.
  if (const int32_t* v = Json::findInt(members, "Joy")) joyMode = *v != 0 ? 1 : 0;
  readSettingAsIs(members, "Dbg", &debug);
  readSettingAsIs(members, "NoBindCheck", &noBindCheck);
  readSettingAsIs(members, "Lim", &luaLimit);
  readSettingAsIs(members, "Mic", &microphoneMode);
}

void Config::writeCommonKeys(Json& json) const {
  writeSetting(json, "transmitter-Mode-No", stickMode);
  writeSetting(json, "distance-Feet", distanceUnit);
  writeSetting(json, "temperature-Fahrenheit", temperatureUnit);
  writeSetting(json, "time-Offset", int32_t(timeOffset));
  writeSetting(json, "logging-Interval-Type", loggingInterval);
  writeSetting(json, "logging-Status-Type", loggingStatus);
  writeSetting(json, "transmit-Standard-Speed", transmitInterval);
  writeSetting(json, "sound-Profile", soundProfile);
  writeSetting(json, "sound-Volume", masterVolume);
  writeSetting(json, "sound-Enabled", soundEnabled);
  writeSetting(json, "use-User-Menu", useUserMenu);
  writeSetting(json, "rev-Navig", reversedNavigation);
  writeSetting(json, "rol-Navig", rolloverNavigation);
  writeSetting(json, "ChkRx", checkRxStrength);
  writeSetting(json, "backlight-Intensity", backlightIntensity);
  writeSetting(json, "backlight-Mode", backlightMode);
  writeSetting(json, "backlight-Auto", backlightAuto);
  writeSetting(json, "color", colorProfile);
  writeSetting(json, "contrast-Intensity", contrast);
  writeSetting(json, "warn-Signal", warningSignal);
  writeSetting(json, "warn-Voltage", warningVoltage);
  writeSetting(json, "inact", inactivityMinutes);
  writeSetting(json, "vib1", vibration1);
  writeSetting(json, "vib2", vibration2);
}

// A separate step from writeCommonKeys, so a caller can place other keys between the two groups.
void Config::writeSoundKeys(Json& json) const {
  writeSetting(json, "B-Vol", beepVolume);
  writeSetting(json, "V-Vol", varioVolume);
  writeSetting(json, "P-Vol", playbackVolume);
  json.openObjectVar("System-Sound");
  json.openArray();
  // One entry per system sound, with none skipped, because the position in the array is the
  // sound's index.
  for (int i = 0; i < SYSTEM_SOUND_COUNT; i++) json.addString(systemSounds[i]);
  json.closeArray();
  json.closeObjectVar();
  writeSetting(json, "Joy", joyMode);
  writeSetting(json, "Mic", microphoneMode);
}
