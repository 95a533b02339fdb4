// Device descriptions: the database of known device types, the description of one device
// (parameters, lists, hidden rules, commands and the items of one page), its expressions and
// the export and import of a device's settings.
#pragma once

#include <stdint.h>

#include "devices/devices.h"
#include "runtime/fwstring.h"
#include "runtime/json.h"
#include "runtime/vector.h"
#include "devices/devicefont.h"

// One usable entry of "./Devices/Devices.jsn".
struct DeviceDesc {
  static constexpr int kFileSize = 15;  // 14 characters and the terminator

  String name;
  uint16_t hw = 0;
  uint8_t protocol = 1;
  char file[kFileSize] = {};
};

// One device register as the description names it.
struct DevParam {
  enum : uint16_t {
    READABLE = 0x0001,
    WRITABLE = 0x0002,
    KEEP_C = 0x0004,
    CHANGED = 0x0008,
    VALID = 0x0010,
    NEW_VALUE = 0x0020,
    READ_REQUEST = 0x0040,
    FLOAT = 0x0080,
    KEEP_B = 0x0100,
    KEEP_D = 0x0200,
  };

  uint16_t paramId = 0;
  uint16_t addr = 0;
  uint8_t size = 1;
  uint32_t value = 0;
  uint16_t flags = 0;
  uint8_t readCount = 0;

  // The value as expressions and the export read it: 0 while not valid; by size a signed
  // 8- or 16-bit number or all 32 bits; a floating-point value cut towards zero.
  int32_t getValue() const;
  // Stores v by the size (low byte, low 16 bits or all 32 bits); a floating-point parameter
  // takes the floating-point number of v.
  void storeValue(int32_t v);

  bool operator<(const DevParam& o) const { return addr < o.addr; }
  bool operator<(uint16_t a) const { return addr < a; }
  bool operator==(uint16_t a) const { return addr == a; }
};

// (parameter id, index into the parameters), kept sorted by id.
struct DevParamMap {
  uint16_t id = 0;
  uint16_t index = 0;
  bool operator<(const DevParamMap& o) const { return id < o.id; }
  bool operator<(uint16_t k) const { return id < k; }
  bool operator==(uint16_t k) const { return id == k; }
};

// A list of choices: texts and, optionally, one key value a text.
struct DevList {
  int16_t id = 0;
  Vector<String> texts;
  Vector<int16_t> values;

  DevList() = default;
  DevList(const DevList&) = delete;
  DevList& operator=(const DevList&) = delete;
  ~DevList() { delete[] options_; }

  // Rebuilds the array of pointers to the texts and returns it with their count.
  const char** getStringOptions(int* count);

private:
  const char** options_ = nullptr;
};

// A rule hiding page items while a parameter holds (or does not hold) certain values.
struct DevHidden {
  enum : uint8_t { VALUES = 1, VALUES_NOT = 2, PARAM_GROUP = 3, PARAMS = 4 };
  struct Entry {
    uint8_t kind = 0;
    int32_t value = 0;
  };

  int16_t paramId = 0;
  uint8_t cond = 0;
  Vector<Entry> entries;

  DevHidden() = default;
  DevHidden(const DevHidden&) = delete;
  DevHidden& operator=(const DevHidden&) = delete;
};

// One item of a configuration page.
struct GuiParam {
  enum Type : uint8_t {
    OPEN_ROW = 1,
    LABEL = 2,
    LINK = 3,
    LIST = 4,
    INT = 5,
    CHANNEL = 6,
    COMMAND = 7,
    BUTTON = 8,
    TIME = 9,
    DATE = 10,
    INPUT = 11,
    HIDDEN = 12,
    BITMAP = 13,
    CHART = 14,
    TEXT = 16,
  };
  enum Meaning : uint8_t { MEANING_NONE = 0, MEANING_CHANNEL = 1, MEANING_FS_VAL = 2, MEANING_RESET = 3 };
  static constexpr int kFileSize = 8;  // 7 characters and the terminator

  String text;
  String showIf;
  uint8_t paramGroup = 0;
  uint8_t width = 0;
  uint8_t height = 0;
  Font_Enum font = Font_Enum(0);
  uint8_t meaning = MEANING_NONE;
  int16_t refresh = 0;
  int16_t refreshTimer = 0;
  uint8_t type = 0;
  bool readOnly = false;

  // Settings of the item's type.
  uint16_t paramId = 0;    // list, int, channel, button, time, date, hidden, chart, text
  uint16_t otherId = 0;    // list: list id; command, input: command id; channel: value id
  int32_t minimum = 0;     // int, chart
  int32_t maximum = 0;     // int, chart
  int32_t value = 0;       // command
  uint8_t decimals = 0;    // int, time, chart
  uint8_t count = 0;       // openRow: items in the row; chart, text: consecutive parameters
  uint8_t page = 0;        // link, command
  uint8_t wizard = 127;    // link, command
  uint8_t bitNo = 255;     // button
  uint8_t prop = 1;        // channel
  uint8_t align = 0;       // label, link, command, time, date; bitmap: its number
  uint8_t ext = 0;         // bitmap
  bool dynamic = false;    // label
  bool dispAll = false;    // list
  bool confirm = false;    // list
  bool icon = false;       // int
  bool hour = true;        // time
  char file[kFileSize] = {};  // link

  int getWidth() const { return width ? width : -1; }
  // Whether the item names a parameter of its own.
  bool hasParam() const;
};

class DeviceSettings {
public:
  static constexpr int kTitleSize = 50;
  static constexpr int kParamsPerExport = 128;

  enum Loaded : uint8_t { LOADED_PARAMS = 0x01, LOADED_PAGE = 0x02, LOADED_LISTS = 0x04,
                          LOADED_HIDDEN = 0x08, LOADED_COMMANDS = 0x10 };

  DeviceSettings();
  ~DeviceSettings();
  DeviceSettings(const DeviceSettings&) = delete;
  DeviceSettings& operator=(const DeviceSettings&) = delete;

  // ---- Loading ----
  // Fills the list from "./Devices/Devices.jsn": 0, 5 (cannot be opened) or 19 (malformed).
  int getDeviceDatabase(Vector<DeviceDesc>* out);
  // 0 loaded; 2 no hardware code or protocol; 5 no file; 6 no such page; 19 malformed.
  int loadAllSettings(const Device& device, uint8_t pageId, const char* fileName, bool reload);
  int loadDeviceDefaults();
  void reset();

  // ---- Lookups ----
  DevParam* getParamById(uint16_t id);
  DevParam* getDeviceParamByAddr(uint16_t addr);
  DevParam* getDeviceParam(int index);
  int paramCount() const { return params.count; }
  void updateParamMapIndexes();
  GuiParam* getGuiParam(int index);
  int guiParamCount() const { return guiParams.count; }
  Command* getCommandById(uint16_t id);
  int commandCount() const { return commands.count; }
  const char** getListbox(uint16_t listId, int* count, const int16_t** values);

  // ---- Expressions and page items ----
  int32_t parseExpr(const String& expr);
  static int32_t ExprParseId(const char* name, int argc, const int32_t* args, bool* found,
                             void* context);
  bool isGuiItemVisible(const GuiParam& item);
  bool isGuiItemReadOnly(const GuiParam& item);
  bool refreshGuiParams(int elapsedMs);

  // ---- Settings files ----
  int exportDevice(const char* path, const char* name);
  int importDevice(const char* path);

  // ---- Loaded state ----
  uint32_t hw = 0;
  uint32_t protocol = 0;
  uint32_t deviceId = 0;
  uint8_t verH = 0, verL = 0;
  uint8_t reqVerH = 0, reqVerL = 0;
  uint8_t pageId = 0;
  String title;
  String paramsTitle;  // the parameter object's name: the title of pages without a name
  uint32_t errorLine = 0;
  char language[3] = {};
  char fallbackLanguage[3] = {};
  uint8_t loaded = 0;
  String defaultsFile;

  Vector<DevParam> params;
  Vector<DevParamMap> paramMap;
  Vector<DevList*> lists;
  Vector<DevHidden*> hidden;
  Vector<Command> commands;
  Vector<GuiParam> guiParams;
  Vector<uint16_t> compatibleHw;
  Vector<uint8_t> compatibleProtocols;

  // Reading state of the file being read (public for the reader callbacks).
  struct ReadState;

private:
  void clearDescription();
  int readFile(const char* path, ReadState& state);
  int finishRead(const Json& json, JsonError error);
  int32_t ruleValue(const DevHidden& rule, bool* has);
};

// A name that came from the bus is fit to be a file name: not empty, no separators, no "..".
bool isSafeDeviceFileName(const char* name);
