// The description of one bus device as loaded from its description files: parameters
// (registers), lists, hiding rules, commands and the items of one configuration page, with
// the lookups the bus master and the device windows use, the page rules, expressions,
// refresh schedule, "DevConfig" settings files and the device database.
#pragma once

#include "fwdata/fwstring.h"
#include "fwdata/fwvector.h"

#include <QList>
#include <QMetaType>
#include <QString>

#include <stdint.h>

struct Device;
struct JsonError;
struct JsonKeyValue;
class JsonValue;
class QIODevice;

// State bits of a parameter.
enum DevParamState : uint16_t {
  ParamRead = 0x001,           // R: read from the device
  ParamWrite = 0x002,          // W: writable, exported
  ParamRefresh = 0x004,        // C: refreshed periodically
  ParamWritePending = 0x008,   // to be written to the device
  ParamLoaded = 0x010,         // the value is known
  ParamChanged = 0x020,        // a new value the windows have not seen
  ParamReadRequested = 0x040,  // due for reading
  ParamFloat = 0x080,          // F: the value is a 32-bit float
  ParamB = 0x100,
  ParamD = 0x200,
};

struct DevParamMap {
  uint16_t paramId = 0;
  uint16_t addr = 0;
  uint8_t size = 0;
  uint32_t value = 0;  // raw bits in the parameter's width
  uint16_t state = 0;
  uint8_t retries = 0;
  QString desc;
  int16_t refreshPeriod = 0;
  int16_t refreshElapsed = 0;
  QString extraText;

  bool has(uint16_t bits) const { return (state & bits) == bits; }
  // The value as a number: signed 8 or 16 bits by size, else 32 bits; a float is truncated
  // towards zero (NaN gives 0, out-of-range values the nearest limit).
  int32_t numericValue() const;
  // numericValue() while loaded, 0 otherwise.
  int32_t knownValue() const { return (state & ParamLoaded) ? numericValue() : 0; }
};
typedef QList<DevParamMap> DevParamVector;

// A float truncated towards zero without undefined behaviour.
int32_t truncateFloat(float value);
// The raw bits of value kept in a parameter width (1, 2 or 4 bytes; other widths give 0).
uint32_t valueInWidth(uint32_t value, uint8_t width);

struct DevList {
  int32_t id = 0;
  Vector<String> keys;
  Vector<int16_t> values;
  Vector<String*> options;

  DevList() = default;
  DevList(const DevList& other);
  DevList& operator=(const DevList& other);
  // The keys keep their place in memory, so the options still point at them.
  DevList(DevList&&) noexcept = default;
  DevList& operator=(DevList&&) noexcept = default;
  // Fills `options` with a pointer to each key; the number of keys goes to *outCount.
  String** getStringOptions(int* outCount);
};

struct HiddenEntry {
  int32_t kind = 0;  // 1 values, 2 valuesNot, 3 paramGroup, 4 params
  int32_t value = 0;
};

struct DevHidden {
  int32_t paramId = 0;
  int32_t cond = 0;
  Vector<HiddenEntry> entries;
};

struct Command {
  uint32_t deviceId = 0;
  uint16_t addr = 0;
  uint8_t id = 0;
  uint8_t size = 0;
  bool enableSwitch = false;
  bool proportional = false;
  bool confirm = false;
  uint8_t interval = 0;
  int32_t value = 0;
  String text;
};

enum GuiItemType : int32_t {
  GuiOpenRow = 1,
  GuiLabel = 2,
  GuiLink = 3,
  GuiList = 4,
  GuiInt = 5,
  GuiChannel = 6,
  GuiCommand = 7,
  GuiButton = 8,
  GuiTime = 9,
  GuiDate = 10,
  GuiInput = 11,
  GuiHidden = 12,
  GuiBitmap = 13,
  GuiChart = 14,
  GuiText = 16,
};

struct GuiParam {
  String text;
  String showIf;
  uint8_t paramGroup = 0;
  uint8_t width = 0;
  uint8_t height = 0;
  int32_t font = 0;
  int32_t meaning = 0;  // 1 channel, 2 fs-val, 3 reset
  int16_t refresh = 0;
  int16_t refreshElapsed = 0;
  int32_t itemType = 0;
  uint8_t readOnly = 0;
  // The type's own fields; only the member of the item's type is meaningful.
  union Block {
    uint8_t raw[16];
    struct { uint8_t items; } openRow;
    struct { uint8_t align, dynamic; } label;
    struct { uint8_t page, align, wizard; char file[8]; } link;
    struct { uint16_t paramId, listId; uint8_t flags; } list;  // flags: 1 dispAll, 2 confirm
    struct { uint16_t paramId; int32_t min, max; uint8_t decimals; } intItem;
    struct { uint16_t paramId, valueId; uint8_t prop; } channel;
    struct { uint16_t commandId; int32_t value; uint8_t align, wizard, page; } command;
    struct { uint16_t paramId; uint8_t bitNo; } button;
    struct { uint16_t paramId; uint8_t hour, decimals; } time;
    struct { uint16_t paramId; } date;
    struct { uint16_t commandId; } input;
    struct { uint16_t paramId; } hidden;
    struct { uint8_t align, ext; } bitmap;
    struct { uint16_t paramId; uint8_t values; int16_t min, max; uint8_t decimals, zero; } chart;
    struct { uint16_t paramId; uint8_t values, align; } text;
  } block{};

  // The item's own parameter id (0 for types without one).
  uint16_t ownParamId() const;
};

struct DeviceDesc {
  String name;
  uint16_t hw = 0;
  uint8_t protocol = 1;
  char file[15] = {};
};

class DescFlatObjects;

class DeviceSettings {
public:
  enum Section : uint8_t {
    SectionParams = 0x01,
    SectionPage = 0x02,
    SectionLists = 0x04,
    SectionHidden = 0x08,
    SectionCommands = 0x10,
  };

  DeviceSettings();

  int loadAllSettings(Device* device, uint8_t pageId, const char* fileName, bool forceReload);
  int loadDeviceSettings(Device* device);
  int reset();

  DevParamMap* getDeviceParam(int index);
  DevParamMap* getParamById(uint16_t id);
  DevParamMap* getDeviceParamByAddr(uint16_t addr, int* outIndex);
  GuiParam* getGuiParam(int index);
  Command* getCommandById(uint16_t id);
  String** getListbox(uint16_t listId, int* outCount, short** outValues);
  void updateParamMapIndexes();
  void sortParams();

  // Page rules, expressions and refresh.
  bool isGuiItemVisible(GuiParam* item);
  bool isGuiItemReadOnly(GuiParam* item);
  void setParamsRefreshable(int16_t period, bool onlyC);
  bool refreshGuiParams(int elapsed);
  int parseExpr(String& expression);

  // Settings files and the device database.
  int importDevice(const char* path);
  int exportDevice(const char* path, const char* name);
  int getDeviceDatabase(Vector<DeviceDesc>& out);
  int loadBasicSettings(int hw, int protocol);
  int loadDeviceDefaults();

  // Reader callbacks and section loaders.
  static bool LoadCallback(JsonValue* value, JsonError* error, void* settings);
  static bool LoadPropertiesCallback(JsonValue* value, JsonError* error, void* settings);
  static bool SettingCallback(JsonValue* value, JsonError* error, void* settings);
  static bool loadDefCallback(JsonValue* value, JsonError* error, void* settings);
  static int checkDevice(DeviceSettings* settings, Vector<JsonKeyValue*>* object, bool isPage);
  static int getCompatibleDevices(DeviceSettings* settings, Vector<JsonKeyValue*>* object);
  static int loadParams(DeviceSettings* settings, Vector<JsonKeyValue*>* object);
  static int loadLanguages(DeviceSettings* settings, Vector<JsonKeyValue*>* object);
  static int loadPage(DeviceSettings* settings, Vector<JsonKeyValue*>* object);
  static int loadLists(DeviceSettings* settings, Vector<JsonKeyValue*>* object);
  static int loadHidden(DeviceSettings* settings, Vector<JsonKeyValue*>* object);
  static int loadCommands(DeviceSettings* settings, Vector<JsonKeyValue*>* object);
  static int32_t ExprParseId(const char* name, int argc, const int32_t* args, bool* found,
                             void* context);

  // The folder of the description files: "Devices" beside the program unless set.
  static QString devicesFolder();
  static void setDevicesFolder(const QString& folder);
  // A name from outside that may become a file name: not empty, no separators, no "..",
  // no control characters.
  static bool isPlainFileName(const char* name);

  uint32_t versionHW = 0;
  uint32_t protocol = 0;
  uint8_t requiredMinor = 0;
  uint8_t requiredMajor = 0;
  uint8_t versionL = 0;
  uint8_t versionH = 0;
  uint32_t deviceId = 0;
  uint8_t pageId = 0;
  int32_t errorLine = 0;
  String name;
  uint8_t loadedSections = 0;
  char fileName[15] = {};
  char language[3] = {};
  char fallbackLanguage[3] = {};
  Vector<DevParamMap> params;
  struct IndexEntry {
    uint16_t paramId;
    uint16_t position;
  };
  Vector<IndexEntry> paramIndex;
  Vector<DevList> lists;
  Vector<DevHidden> hidden;
  Vector<Command> commands;
  Vector<GuiParam> guiItems;
  Vector<uint16_t> compatibleHw;
  Vector<uint8_t> protocols;
  String defaultsFile;

private:
  // The objects of the description being read that stand in its tree as placeholders.
  DescFlatObjects* flatObjects_ = nullptr;
  // Reads one description file through the deciphering proxy; the reader's code and line.
  int readDescription(const QString& path, bool (*callback)(JsonValue*, JsonError*, void*),
                      int* line);
  int failLoad(int code, int line);
  // Reads the device database with a callback; the reader's code, its line in *line.
  static int readDatabase(bool (*callback)(JsonValue*, JsonError*, void*), void* user, int* line);
};
Q_DECLARE_METATYPE(DeviceSettings)
Q_DECLARE_METATYPE(DevParamMap)
Q_DECLARE_METATYPE(DevParamVector)
