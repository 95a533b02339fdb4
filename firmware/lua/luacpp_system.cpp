// The apps' `system` table: constants and the general services (time, version, settings,
// messages, sounds, vibration, the app-driven vario and opening firmware screens).
#include <math.h>
#include <random>
#include <stdio.h>
#include <string.h>
#include <strings.h>

#include "gen_traits.h"
#include "hal/hal.h"
#include "lauxlib.h"
#include "lua.h"
#include "lua/lua.h"
#include "lua/luahost.h"
#include "lua/luasystem.h"
#include "model/model.h"
#include "runtime/config.h"
#include "runtime/files.h"
#include "runtime/fwmath.h"
#include "runtime/locale.h"
#include "runtime/radio.h"
#include "runtime/statussink.h"
#include "runtime/txhelpers.h"
#include "ui/formhtmlviewer.h"
#include "ui/formimagedata.h"
#include "ui/formmanager.h"
#include "ui/slideshow.h"

namespace {

// Publishes constants as Lua globals and builds the `system` table that apps call for time,
// settings, messages, sounds and vibration. Most functions check their Lua arguments and then read
// or change the global config; the playback functions only print a "Lua:" line to stdout. Opening
// a screen takes two steps: openExternal stores the target in extPath and raises extRequest, and
// Lua::checkExternalLink later picks it up outside that call. Lua::resetSystemState drops a
// request still waiting.
constexpr int kMsgVibrationFirst = 630;
// Room for 256 characters and the terminating zero.
constexpr size_t kExtPathBytes = 257;

char extPath[kExtPathBytes];
uint8_t extRequest = 0;
// The zero point of getTimeCounter, chosen at its first call and kept from then on;
// resetSystemState does not touch it or timeCounterStarted.
int64_t stTime = 0;
uint8_t timeCounterStarted = 0;

// Each entry becomes a global variable, not a field of `system`. The KEY_ values are separate
// bits, with KEY_RELEASED on the sign bit of a 32-bit value, so keys can be combined: KEY_1 |
// KEY_3 is 5.
const struct {
  const char* name;
  lua_Integer value;
} systemConstants[] = {
    {"FONT_NORMAL", gen::kLuaFonts[0]},   {"FONT_BOLD", gen::kLuaFonts[1]},
    {"FONT_MINI", gen::kLuaFonts[2]},     {"FONT_BIG", gen::kLuaFonts[3]},
    {"FONT_MAXI", gen::kLuaFonts[4]},     {"FONT_GRAYED", gen::kLuaFonts[5]},
    {"FONT_XOR", gen::kLuaFonts[6]},      {"FONT_OR", gen::kLuaFonts[7]},
    {"FONT_AND", gen::kLuaFonts[8]},      {"FONT_REVERSED", gen::kLuaFonts[9]},
    {"MENU_NONE", 0},        {"MENU_MAIN", 1},
    {"MENU_FINE", 2},        {"MENU_ADVANCED", 3},    {"MENU_TELEMETRY", 4},
    {"MENU_APPS", 5},        {"MENU_SYSTEM", 6},      {"MENU_GAMES", 7},
    {"SYSTEM", 1},           {"MODEL", 2},            {"AUDIO_BACKGROUND", 1},
    {"AUDIO_IMMEDIATE", 2},  {"AUDIO_QUEUE", 3},      {"SOUND_START", 0},
    {"SOUND_BOUND", 1},      {"SOUND_LOWTXVOLT", 2},  {"SOUND_LOWSIGNAL", 3},
    {"SOUND_TELEMLOSS", 11}, {"SOUND_RANGETEST", 5},  {"SOUND_AUTOTRIM", 6},
    {"SOUND_INACT", 7},      {"SOUND_BKUP", 9},       {"SOUND_RXRESET", 10},
    {"KEY_1", 1},            {"KEY_2", 2},            {"KEY_3", 4},
    {"KEY_4", 8},            {"KEY_5", 16},           {"KEY_MENU", 128},
    {"KEY_ESC", 32},         {"KEY_ENTER", 64},       {"KEY_UP", 256},
    {"KEY_DOWN", 512},       {"KEY_RELEASED", lua_Integer(INT32_MIN)},
    {"DISABLED", 0},         {"ENABLED", 1},          {"HIGHLIGHTED", 2},
};

void sysLine(const char* text) {
  fputs(text, stdout);
  fputc('\n', stdout);
  // Flushed at once, so that the line shows up even when stdout is buffered.
  fflush(stdout);
}

int clampInt(lua_Integer v, int lo, int hi) {
  // Compares before narrowing, so a large value ends at a bound instead of wrapping. With a 64-bit
  // lua_Integer, 4294967297 clamped to 0..16 gives 16, where casting first would give 1.
  int value = v < lo ? lo : v > hi ? hi : int(v);
  return value;
}

int sysGetCPU(lua_State* L) {
  lua_pushinteger(L, Lua::instructionsPercent);
  return 1;
}

int sysGetVersion(lua_State* L) {
  lua_pushstring(L, gen::kLuaFirmwareVersion);
  return 1;
}

int sysGetDeviceType(lua_State* L) {
  String name(32);
  appendTxName(name);
  lua_pushstring(L, name.data);
  lua_pushinteger(L, 1);
  return 2;
}

int sysGetLocale(lua_State* L) {
  lua_pushstring(L, config.language);
  return 1;
}

int sysGetUserName(lua_State* L) {
  lua_pushstring(L, config.userName.data);
  return 1;
}

int sysGetTime(lua_State* L) {
  lua_pushinteger(L, lua_Integer(Config::getTimestamp()));
  return 1;
}

int sysGetTimeCounter(lua_State* L) {
  const int64_t now = int64_t(txGetTime());
  if (!timeCounterStarted) {
    timeCounterStarted = 1;
    std::mt19937 generator{uint32_t(now)};
    // The zero point is put a random 32-bit distance before now, so the first call returns that
    // random number and only differences between two readings carry meaning. The time itself is
    // the seed.
    stTime = now - int64_t(uint32_t(generator()));
  }
  // The subtraction is unsigned and wraps cleanly; the result is then read as signed 32 bits. A
  // random distance of 4000000000 therefore shows as -294967296, and the counter steps from
  // 2147483647 to -2147483648.
  lua_pushinteger(L, lua_Integer(int32_t(uint32_t(now) - uint32_t(stTime))));
  return 1;
}

int sysGetDateTime(lua_State* L) {
  RTC_t t{};
  config.getDateTime(&t);
  // Seven fields: the six listed below and dst.
  lua_createtable(L, 0, 7);
  const struct {
    const char* key;
    int value;
  } fields[] = {{"year", t.year}, {"mon", t.month}, {"day", t.day},
                {"hour", t.hour}, {"min", t.minute}, {"sec", t.second}};
  for (const auto& f : fields) {
    // lua_setfield pops the value, which leaves the table on top again for the next field.
    lua_pushinteger(L, f.value);
    lua_setfield(L, -2, f.key);
  }
  // The emulated clock is the host's local time: it carries no daylight-saving flag.
  lua_pushboolean(L, 0);
  lua_setfield(L, -2, "dst");
  return 1;
}

int sysCrc(lua_State* L) {
  size_t length = 0;
  const char* data = luaL_checklstring(L, 1, &length);
  const lua_Integer init = luaL_optinteger(L, 2, 0);
  const char* kind = luaL_optstring(L, 3, "crc16");
  // Another checksum name is no error: the function returns no value, which a script sees as nil.
  if (strcmp(kind, "crc16") != 0) return 0;
  // The length comes from Lua, so zero bytes inside the data count too. Only the low 16 bits of
  // the start value are used: 0x12345 starts as 0x2345.
  lua_pushinteger(L, getCrc16Init(data, unsigned(length), unsigned(init) & 0xFFFF));
  return 1;
}

const char* sysWirelessModeName(TrainerMode mode) {
  // Both teacher modes share one name, so the name does not tell them apart. A mode without a name
  // gives nullptr, which getProperty turns into nil.
  switch (mode) {
    case TRAINER_OFF: return "Default";
    case TRAINER_STUDENT: return "Student";
    case TRAINER_TEACHER:
    case TRAINER_TEACHER_PPM: return "Teacher";
    case TRAINER_DOUBLE_PATH: return "DoublePath";
    default: return nullptr;
  }
}

int sysGetProperty(lua_State* L) {
  const char* key = luaL_checkstring(L, 1);
  // May be null when no model is loaded; the "Model" key then answers with an empty string.
  Model* model = config.getModel();
  if (strcmp(key, "Power900High") == 0) {
    lua_pushinteger(L, config.rfPower == RF_POWER_MAX ? 1 : 0);
  } else if (strcmp(key, "WirelessMode") == 0) {
    const char* name = sysWirelessModeName(config.trainerMode);
    if (name)
      lua_pushstring(L, name);
    else
      lua_pushnil(L);
  } else if (strcmp(key, "WirelessEnabled") == 0) {
    lua_pushinteger(L, config.isOnline() ? 1 : 0);
  } else if (strcmp(key, "ModelFile") == 0) {
    lua_pushstring(L, config.modelFile);
  } else if (strcmp(key, "Model") == 0) {
    lua_pushstring(L, model ? model->name.data : "");
  } else if (strcmp(key, "Volume") == 0) {
    // Reads 0 while sound is disabled, whatever master volume is stored.
    lua_pushinteger(L, config.soundEnabled ? config.masterVolume : 0);
  } else if (strcmp(key, "VolumePlayback") == 0) {
    lua_pushinteger(L, config.getVolumeValue(VOLUME_PLAYBACK));
  } else if (strcmp(key, "VolumeBeep") == 0) {
    lua_pushinteger(L, config.getVolumeValue(VOLUME_BEEP));
  } else if (strcmp(key, "Backlight") == 0) {
    lua_pushinteger(L, config.backlightIntensity);
  } else if (strcmp(key, "Color") == 0) {
    lua_pushinteger(L, config.colorProfile);
  } else if (strcmp(key, "BacklightMode") == 0) {
    lua_pushinteger(L, config.backlightMode);
  } else if (strcmp(key, "CpuLimit") == 0) {
    lua_pushinteger(L, config.luaLimit);
  } else if (strcmp(key, "TxMode") == 0) {
    // Scripts count stick modes from 1: a stored 0 is returned as 1.
    lua_pushinteger(L, config.stickMode + 1);
  } else {
    // An unknown key returns no value rather than raising an error. Keys are compared with case.
    return 0;
  }
  return 1;
}

int sysSetProperty(lua_State* L) {
  const char* key = luaL_checkstring(L, 1);
  if (strcmp(key, "Power900High") == 0) {
    config.setBackupPower(luaL_checkinteger(L, 2) != 0);
  } else if (strcmp(key, "WirelessMode") == 0) {
    const char* mode = luaL_checkstring(L, 2);
    // In double-path mode the request is ignored, so a script cannot leave that mode through this
    // property. The argument has still been checked to be a string.
    if (config.trainerMode == TRAINER_DOUBLE_PATH) return 0;
    if (strcmp(mode, "Teacher") == 0) config.setTrainerMode(TRAINER_TEACHER);
    else if (strcmp(mode, "Student") == 0) config.setTrainerMode(TRAINER_STUDENT);
    else if (strcmp(mode, "Default") == 0) config.setTrainerMode(TRAINER_OFF);
  } else if (strcmp(key, "WirelessEnabled") == 0) {
    config.setOnline(luaL_checkinteger(L, 2) != 0);
  } else if (strcmp(key, "Volume") == 0) {
    // Out-of-range values are clamped, not refused, and that happens before the narrowing cast:
    // 300 becomes 16, where the bare cast would make it 44.
    config.setVolume(uint8_t(clampInt(luaL_checkinteger(L, 2), 0, 16)));
  } else if (strcmp(key, "VolumePlayback") == 0) {
    config.setVolumeValue(VOLUME_PLAYBACK, uint8_t(clampInt(luaL_checkinteger(L, 2), 0, 100)));
  } else if (strcmp(key, "VolumeBeep") == 0) {
    config.setVolumeValue(VOLUME_BEEP, uint8_t(clampInt(luaL_checkinteger(L, 2), 0, 100)));
  } else if (strcmp(key, "Backlight") == 0) {
    config.setBacklightVal(int16_t(clampInt(luaL_checkinteger(L, 2), 0, 1000)));
  } else if (strcmp(key, "Color") == 0) {
    // Profiles are numbered from 0, so the highest allowed value is the count less one.
    config.setColorProfile(uint8_t(clampInt(luaL_checkinteger(L, 2), 0, gen::kLuaColorProfiles - 1)));
  } else if (strcmp(key, "BacklightMode") == 0) {
    config.setBacklightMode(clampInt(luaL_checkinteger(L, 2), 0, 3));
  } else if (strcmp(key, "CpuLimit") == 0) {
    // An app may switch the limit on, never off: the budget is what stops a runaway app.
    if (clampInt(luaL_checkinteger(L, 2), 0, 1) != 0) config.setLuaLimit(1);
  } else if (strcmp(key, "AudioRedir") == 0) {
    const char* mode = luaL_checkstring(L, 2);
    // Only a known mode name is reported, and only as a line on stdout: no setting changes.
    // Another name passes silently.
    for (const char* known : {"Off", "Input", "Output", "Both"}) {
      if (strcmp(mode, known) == 0) {
        printf("Lua: Audio redir: %s\n", mode);
        fflush(stdout);
      }
    }
  }
  // Nothing is returned on any path, so a script cannot tell an ignored key from one that was
  // applied; reading it back with getProperty shows the value in force.
  return 0;
}

int sysMessageBox(lua_State* L) {
  const char* text = luaL_checkstring(L, 1);
  const int seconds = int(luaL_optinteger(L, 2, 3));
  // An empty text is passed on as a null pointer, not as an empty string. The time defaults to 3
  // when omitted.
  StatusSink::post(text[0] ? text : nullptr, seconds);
  return 0;
}

int sysOpenExternal(lua_State* L) {
  size_t length = 0;
  const char* target = luaL_checklstring(L, 1, &length);
  // A target longer than 256 bytes is ignored without an error, and a request already waiting
  // stays as it was.
  if (length > kExtPathBytes - 1) return 0;
  // The extra byte is the terminating zero that Lua keeps behind every string. There is one slot,
  // so a second request before the next check replaces the first.
  memcpy(extPath, target, length + 1);
  extRequest = 1;
  return 0;
}

int sysPlayFile(lua_State* L) {
  const char* file = luaL_checkstring(L, 1);
  const int mode = int(luaL_optinteger(L, 2, 3));
  printf("Lua: Start playback: %s [mode %d]\n", file, mode);
  fflush(stdout);
  return 0;
}

int sysPlayNumber(lua_State* L) {
  const double value = double(luaL_checknumber(L, 1));
  int decimals = int(luaL_checkinteger(L, 2));
  checkLimits(&decimals, 0, 4);
  char unit[5];
  char label[gen::kLuaLabelBytes];
  // The limits leave a byte for the terminator, which cuts the unit to 4 bytes and the label to
  // the size of its buffer less one.
  copyString(unit, luaL_optstring(L, 3, ""), sizeof unit - 1);
  copyString(label, luaL_optstring(L, 4, ""), sizeof label - 1);
  printf("Lua: Play number: \"%s = %g%s\"\n", label, value, unit);
  fflush(stdout);
  lua_pushboolean(L, 1);
  return 1;
}

int sysPlayBeep(lua_State* L) {
  // The three calls only validate: a missing or non-integer argument raises a Lua error, and the
  // values are not used further.
  luaL_checkinteger(L, 1);
  luaL_checkinteger(L, 2);
  luaL_checkinteger(L, 3);
  sysLine("Lua: Beep");
  return 0;
}

int sysPlaySystemSound(lua_State* L) {
  const lua_Integer n = luaL_checkinteger(L, 1);
  // Raises before the cast, so only 0 to 11 become a SystemSounds value. The range also admits 4
  // and 8, for which there is no SOUND_ constant.
  luaL_argcheck(L, n >= 0 && n <= 11, 1, "Not a system sound");
  printf("Lua: Start playback: %s\n", config.getSystemSound(SystemSounds(n)));
  fflush(stdout);
  return 0;
}

int sysIsPlayback(lua_State* L) {
  // playFile returns after printing its line, so there is no running playback to report and the
  // answer is constant.
  lua_pushboolean(L, 0);
  return 1;
}

int sysStopPlayback(lua_State* L) {
  // No argument or nil stops everything; 1 means the background sound, and any other integer the
  // foreground one.
  if (lua_isnoneornil(L, 1))
    sysLine("Lua: Stop playback");
  else
    sysLine(luaL_checkinteger(L, 1) == 1 ? "Lua: Stop playback background"
                                         : "Lua: Stop playback foreground");
  return 0;
}

int sysVibration(lua_State* L) {
  const bool right = lua_toboolean(L, 1);
  const lua_Integer pattern = luaL_checkinteger(L, 2);
  // Patterns 1 to 4 start a vibration; any other number stops it, with code 0.
  if (pattern >= 1 && pattern <= 4) {
    // Left gives codes 1 to 4 and right 5 to 8, and the message number follows the code. Right
    // with pattern 2 is code 6 and message 636.
    const int code = (right ? 4 : 0) + int(pattern);
    config.startVibration(uint8_t(code));
    printf("Lua: Start vibration: %s\n", locale.get(LocaleMessages(kMsgVibrationFirst + code)).data);
  } else {
    config.startVibration(0);
    printf("Lua: Stop vibration\n");
  }
  fflush(stdout);
  return 0;
}

int sysSetVario(lua_State* L) {
  float value = float(luaL_checknumber(L, 1));
  const bool flag = lua_toboolean(L, 2);
  const bool mute = lua_toboolean(L, 3);
  Model* model = config.getModel();
  if (!model) return 0;
  // From here every path reaches finishEditing below, which keeps the two calls paired; an early
  // return added between them would break that.
  model->startEditing();
  Vario* vario = model->getVario();
  // A script drives the vario only when the model has it in app mode; otherwise the values are
  // dropped silently.
  if (vario->mode == Vario::MODE_APP) {
    if (mute) {
      // The mute mark lies outside the -100 to 100 that a tone can take, so the two cannot be
      // confused.
      vario->toneValue = 0x3FFF;
    } else {
      value = constrain_float(value, -1.0f, 1.0f);
      // The tone is stored in hundredths, rounded to nearest: 0.256 becomes 26, and 2.5 is first
      // limited to 1 and becomes 100.
      vario->toneValue = int16_t(lroundf(value * 100.0f));
    }
    vario->climbing = flag ? 1 : 0;
  }
  model->finishEditing(false);
  return 0;
}

// A function is reachable from scripts only through its entry here; the null pair ends the list
// for luaL_setfuncs.
const luaL_Reg systemFunctions[] = {
    {"getCPU", sysGetCPU},
    {"getTime", sysGetTime},
    {"getTimeCounter", sysGetTimeCounter},
    {"getDateTime", sysGetDateTime},
    {"getVersion", sysGetVersion},
    {"getDeviceType", sysGetDeviceType},
    {"getLocale", sysGetLocale},
    {"getUserName", sysGetUserName},
    {"setProperty", sysSetProperty},
    {"getProperty", sysGetProperty},
    {"messageBox", sysMessageBox},
    {"vibration", sysVibration},
    {"playFile", sysPlayFile},
    {"playNumber", sysPlayNumber},
    {"playBeep", sysPlayBeep},
    {"playSystemSound", sysPlaySystemSound},
    {"isPlayback", sysIsPlayback},
    {"stopPlayback", sysStopPlayback},
    {"setVario", sysSetVario},
    {"openExternal", sysOpenExternal},
    {"crc", sysCrc},
    {nullptr, nullptr},
};

}  // namespace

// Expects the table to fill on top of the stack and leaves it there.
void luaSystemAddFunctions(lua_State* L, const luaL_Reg* functions) { luaL_setfuncs(L, functions, 0); }

int luaopen_system(lua_State* L) {
  // Creates the metatable under this name in the registry. That entry keeps it alive, so the stack
  // copy can be popped.
  luaL_newmetatable(L, "SwitchItem");
  lua_pop(L, 1);
  for (const auto& c : systemConstants) {
    lua_pushinteger(L, c.value);
    lua_setglobal(L, c.name);
  }
  // Raises a Lua error when the running Lua core does not fit the version this code was built
  // against.
  luaL_checkversion(L);
  luaL_newlib(L, systemFunctions);
  // Both lists go into the table luaL_newlib has just left on top, so nothing may stay pushed in
  // between. A name that occurs again replaces the earlier function.
  luaSystemAddFunctions(L, luaSystemAppFunctions());
  luaSystemAddFunctions(L, luaSystemSensorFunctions());
  return 1;
}

namespace {

// A file an app names opens in the viewer its extension chooses (the text after the last ".",
// without regard to case): the picture viewer or the HTML viewer; a sound file, another
// extension or none opens nothing. The path reaches the viewer as given: the viewers read
// through the card's file paths, which keep it inside the card.
void openFileViewer(const char* path) {
  FormManager* manager = FormManager::instance(nullptr);
  const char* dot = strrchr(path, '.');
  if (!manager || !dot || isSoundFile(path)) return;
  const char* ext = dot + 1;
  Form* viewer = nullptr;
  if (slideshow::isPictureName(path))
    viewer = new FormImageData(path);
  else if (strcasecmp(ext, "htm") == 0 || strcasecmp(ext, "html") == 0 || strcasecmp(ext, "txt") == 0)
    viewer = new FormHtmlViewer(path);
  if (viewer) manager->addForm(viewer, true);
}

}  // namespace

void Lua::checkExternalLink() {
  // A screen opened here runs its own form loop, in which the steps go on: a request made
  // meanwhile is dropped, so that an app asking at every step cannot stack screens without end.
  static bool serving = false;
  if (!extRequest) return;
  // Cleared before the test of `serving`; this is what drops a request made while a screen is open
  // instead of keeping it for later.
  extRequest = 0;
  if (serving) return;
  // The destructor clears the flag however this function is left, so no exit can leave requests
  // blocked for good.
  struct Serving {
    Serving() { serving = true; }
    ~Serving() { serving = false; }
  } open;
  // A leading ":" marks a firmware screen, and the colon is passed along with the name; anything
  // else is taken as a file path.
  if (extPath[0] == ':')
    luaOpenScreen(extPath);
  else
    openFileViewer(extPath);
}

void Lua::resetSystemState() {
  // Clearing the flag is enough to cancel the request, since checkExternalLink looks at nothing
  // else first.
  extRequest = 0;
  extPath[0] = 0;
}
