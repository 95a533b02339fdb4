/*
 * Loads a device's JSON description into a model of parameters, lists, hide rules, commands and
 * the items of one page, and looks entries up in it. readDescription runs the parser, whose
 * callback hands each object with a "Type" to its section loader and packs small objects into a
 * flat store until their section completes. The loaders share loadedSections, which tells what is
 * read already, and stop the parse with a nonzero code. Parameters have to be read before the page
 * items that refer to them, and the id index is rebuilt after each load's sort.
 */
#include "devices/devicesettings.h"

#include "devices/bteadeviceproxy.h"
#include "devices/device.h"
#include "fwdata/json.h"
#include "shell/config.h"

#include <QCoreApplication>
#include <QDebug>
#include <QFile>

#include <math.h>
#include <string.h>
#include <strings.h>

#include <new>
#include <string>
#include <unordered_map>
#include <vector>

// The objects of a description whose members are all integers or texts (page items, parameter and
// command entries), kept flat while the file is read: each is taken out of the reader's tree
// as it completes and a placeholder stands in its place, so a page of many items is not a tree
// of many small allocations held until its page ends. A section reader sees each such object
// again, rebuilt as it was for the moment it reads it.
class DescFlatObjects {
public:
  // Room for the objects of a description of about `bytes` bytes, so that a long page is
  // stored without its lists being copied as they grow (what is not used stays untouched).
  void reserveFor(int64_t bytes) {
    // The capacities are guesses from the file size, capped at 1 GiB: 64000 bytes reserve 4000
    // members, 1000 objects and 16000 bytes of text. An unknown or empty size reserves nothing,
    // and the lists then grow as they are filled.
    if (bytes <= 0) return;
    const size_t n = size_t(bytes > (int64_t(1) << 30) ? (int64_t(1) << 30) : bytes);
    members_.reserve(n / 16);
    objects_.reserve(n / 64);
    text_.reserve(n / 4);
  }

  // Takes the object of value when its members are all integers or texts: true when it did.
  bool take(JsonValue* value) {
    Vector<JsonKeyValue*>* object = value->getObject();
    if (!object) return false;
    // All members are checked before one is stored, so an object with a nested array or object is
    // refused without leaving entries behind.
    for (JsonKeyValue* kv : *object)
      if (!kv->value.getInt() && !kv->value.getString()) return false;
    // The start index is taken before the members are appended; together with the count it marks
    // the object's run in members_. An empty object is stored too, with a count of 0.
    Flat flat{uint32_t(members_.size()), object->count(), object->isSorted()};
    uint32_t position = 0;
    for (JsonKeyValue* kv : *object) {
      Member m;
      m.key = keyOf(kv->key.c_str(), position++);
      if (const String* t = kv->value.getString())
        m.text = keep(t->c_str());
      else
        m.number = *kv->value.getInt();
      members_.push_back(m);
    }
    objects_.push_back(flat);
    // The placeholder holds the object's index in objects_, which is what rebuild looks up. It is
    // set last, when keys and texts have been copied.
    value->setPlaceholder(int32_t(objects_.size() - 1));
    return true;
  }

  // The object a placeholder stands for, rebuilt into holder; null when value is no
  // placeholder of this reading or memory ran out.
  Vector<JsonKeyValue*>* rebuild(const JsonValue* value, JsonValue* holder) const {
    int32_t number = -1;
    if (!value->getPlaceholder(&number) || number < 0 || size_t(number) >= objects_.size()) return nullptr;
    const Flat& flat = objects_[size_t(number)];
    auto* object = new (std::nothrow) Vector<JsonKeyValue*>();
    if (!object) return nullptr;
    // The vector goes to holder before it is filled, so the failure returns below do not delete
    // it; what was built so far stays with holder.
    holder->setValue(JSON_OBJECT, object);
    for (uint32_t i = 0; i < flat.count; i++) {
      const Member& m = members_[flat.first + i];
      auto* kv = new (std::nothrow) JsonKeyValue();
      if (!kv) return nullptr;
      if (!object->append(kv)) {
        delete kv;
        return nullptr;
      }
      if (kv->key.assign(keys_[m.key].c_str()) != 0) return nullptr;
      if (m.text != kNone) {
        auto* t = new (std::nothrow) String(text_.c_str() + m.text);
        // A String without capacity counts as out of memory, so a text that could not be stored is
        // not passed on as an empty one.
        if (!t || t->getCapacity() == 0) {
          delete t;
          return nullptr;
        }
        kv->value.setValue(JSON_STRING, t);
      } else {
        int n = m.number;
        kv->value.setValue(JSON_INT, &n);
      }
    }
    // The flag is put back after the appends, so the rebuilt object reports the same order state
    // as the one that was taken.
    object->setSorted(flat.sorted);
    return object;
  }

private:
  static constexpr uint32_t kNone = 0xFFFFFFFFu;
  struct Member {
    uint32_t key = 0;       // index into keys_
    uint32_t text = kNone;  // offset of the text, or kNone for an integer
    int number = 0;
  };
  struct Flat {
    uint32_t first;
    uint32_t count;
    bool sorted;
  };
  // Returns an offset, not a pointer, because text_ may move as it grows. The added zero lets
  // rebuild read the text as a C string: after "int" is kept at 0, the next text starts at 4.
  uint32_t keep(const char* text) {
    const uint32_t at = uint32_t(text_.size());
    text_.append(text).push_back('\0');
    return at;
  }
  // The index of a key, each distinct key kept once. The objects of one array mostly repeat
  // their keys in the same order, so the key the last object had at this position is tried
  // first.
  uint32_t keyOf(const char* key, uint32_t position) {
    // For objects that all hold "itemType" and "paramId", the first one stores the keys as 0 and
    // 1, and the following ones find both here without hashing.
    if (position < lastKeys_.size() && keys_[lastKeys_[position]] == key) return lastKeys_[position];
    auto found = keyIndex_.find(key);
    uint32_t index;
    if (found != keyIndex_.end()) {
      index = found->second;
    } else {
      index = uint32_t(keys_.size());
      keys_.emplace_back(key);
      keyIndex_.emplace(keys_.back(), index);
    }
    // take counts positions up from 0 and each call fills its own, so position is at most
    // lastKeys_.size() and push_back lands exactly at it.
    if (position < lastKeys_.size())
      lastKeys_[position] = index;
    else
      lastKeys_.push_back(index);
    return index;
  }
  std::vector<Member> members_;
  std::vector<Flat> objects_;
  std::string text_;
  std::vector<std::string> keys_;
  std::unordered_map<std::string, uint32_t> keyIndex_;
  std::vector<uint32_t> lastKeys_;
};

namespace {

// The one folder override, handed out by reference so that setDevicesFolder can write what
// devicesFolder reads. An empty string means no override.
QString& descFolderOverride() {
  static QString folder;
  return folder;
}

int descClamp(int value, int low, int high) { return value < low ? low : (value > high ? high : value); }

// Copies at most maxBytes bytes of text, never cutting a UTF-8 sequence.
void descAssignLimited(String& target, const char* text, unsigned maxBytes) {
  unsigned n = text ? unsigned(strlen(text)) : 0;
  // When the first byte left out is a continuation byte, the cut moves back to the start of that
  // character. With a limit of 39 and a two-byte character at offsets 38 and 39, n drops to 38 and
  // the whole character goes.
  if (n > maxBytes) {
    n = maxBytes;
    while (n > 0 && (uint8_t(text[n]) & 0xC0) == 0x80) n--;
  }
  // The copy supplies the terminator that assign needs when the text was shortened.
  QByteArray bytes(text ? text : "", int(n));
  target.assign(bytes.constData());
}

bool descSameNoCase(const String* text, const char* expected) {
  return text && strcasecmp(text->c_str(), expected) == 0;
}

// Integers of an array, up to its first element of another kind.
template <class F>
void descForEachInt(Vector<JsonValue*>* array, F f) {
  // A null array counts as empty, so callers can pass the result of findArray without a check.
  if (!array) return;
  for (uint32_t i = 0; i < array->count(); i++) {
    int* v = (*array)[i]->getInt();
    if (!v) return;
    f(*v);
  }
}

// Objects of an array, up to its first element of another kind (a placeholder of flat stands
// for its object); f returns a stop code.
template <class F>
int descForEachObject(const DescFlatObjects* flat, Vector<JsonValue*>* array, F f) {
  for (uint32_t i = 0; i < array->count(); i++) {
    JsonValue* element = (*array)[i];
    // Holds a rebuilt object for one turn of the loop. The pointer given to f is valid during that
    // call, so f must copy what it wants to keep.
    JsonValue rebuilt;
    Vector<JsonKeyValue*>* object = element->getObject();
    int32_t number = 0;
    if (!object && flat && element->getPlaceholder(&number)) {
      object = flat->rebuild(element, &rebuilt);
      if (!object) return Json::ErrorMemory;
    }
    // An element of another kind ends the section quietly with 0; what came before it stays
    // accepted.
    if (!object) return 0;
    int code = f(object);
    if (code != 0) return code;
  }
  return 0;
}

bool descMatchesIdKey(Vector<JsonKeyValue*>* object, const char* key, uint32_t wanted, int* code) {
  // The key may be one number or an array: "HW": 5 and "HW": [3, 5] both match 5. A mismatch
  // leaves code at 0, which checkDevice turns into 6, while a missing key sets it to 4 and stops
  // the load.
  if (int* v = Json::findInt(key, object)) return uint32_t(*v) == wanted;
  if (Vector<JsonValue*>* array = Json::findArray(key, object)) {
    bool found = false;
    descForEachInt(array, [&](int v) { found = found || uint32_t(v) == wanted; });
    return found;
  }
  *code = 4;
  return false;
}

int descOptionalInt(Vector<JsonKeyValue*>* object, const char* key, int fallback) {
  int* v = Json::findInt(key, object);
  return v ? *v : fallback;
}

uint8_t descFlagOf(Vector<JsonKeyValue*>* object, const char* key) {
  int* v = Json::findInt(key, object);
  return v && *v != 0 ? 1 : 0;
}

void descCopyLanguage(char target[3], const char* text) {
  target[0] = text[0];
  // The second character is read only after a first one is found, so an empty text is not read
  // past its end. Longer codes are cut to two characters.
  target[1] = text[0] ? text[1] : 0;
  target[2] = 0;
}

// The type-specific keys of a page item; 4 for a missing required key, 1 for an unknown type.
int descReadItemBlock(GuiParam& item, const char* type, Vector<JsonKeyValue*>* object) {
  GuiParam::Block& b = item.block;
  // Writes *out only when the key is there; a missing key makes the caller return 4, which ends
  // the load.
  auto required = [object](const char* key, int* out) {
    int* v = Json::findInt(key, object);
    if (!v) return false;
    *out = *v;
    return true;
  };
  int v = 0;
  int w = 0;
  int x = 0;
  if (!strcasecmp(type, "openRow")) {
    item.itemType = GuiOpenRow;
    if (!required("items", &v)) return 4;
    b.openRow.items = uint8_t(descClamp(v, 0, 4));
  } else if (!strcasecmp(type, "label")) {
    item.itemType = GuiLabel;
    b.label.align = descFlagOf(object, "align");
    b.label.dynamic = descFlagOf(object, "dynamic");
  } else if (!strcasecmp(type, "link")) {
    item.itemType = GuiLink;
    if (!required("page", &v)) return 4;
    // The page is held in one byte, so numbers from 256 up are stored as 255 instead of wrapping
    // round to a low page.
    b.link.page = v >= 256 ? 255 : uint8_t(v);
    b.link.align = descFlagOf(object, "align");
    b.link.wizard = uint8_t(descOptionalInt(object, "wizard", 255));
    const String* file = Json::findString("file", object);
    // A name that does not fit with its terminator is left out entirely, since a shortened name
    // would point to another file.
    if (file && file->getLength() < sizeof b.link.file) memcpy(b.link.file, file->c_str(), file->getLength() + 1);
  } else if (!strcasecmp(type, "list")) {
    item.itemType = GuiList;
    if (!required("paramId", &v)) return 4;
    // An item whose meaning is "channel" needs no listId and gets 0. loadPage therefore has to set
    // meaning before it calls this function.
    if (item.meaning == 1) {
      w = 0;
    } else if (!required("listId", &w)) {
      return 4;
    }
    b.list.paramId = uint16_t(v);
    b.list.listId = uint16_t(w);
    // Bit 0 is dispAll and bit 1 is confirm, as the shift binds tighter than the or: both set give
    // 3, confirm alone gives 2.
    b.list.flags = uint8_t(descFlagOf(object, "dispAll") | descFlagOf(object, "confirm") << 1);
  } else if (!strcasecmp(type, "int")) {
    item.itemType = GuiInt;
    if (!required("paramId", &v) || !required("min", &w) || !required("max", &x)) return 4;
    b.intItem.paramId = uint16_t(v);
    b.intItem.min = w;
    b.intItem.max = x;
    b.intItem.decimals = uint8_t(descClamp(descOptionalInt(object, "decimals", 0), 0, 10));
  } else if (!strcasecmp(type, "channel")) {
    item.itemType = GuiChannel;
    if (!required("paramId", &v)) return 4;
    b.channel.paramId = uint16_t(v);
    b.channel.valueId = uint16_t(descOptionalInt(object, "valueId", 0));
    b.channel.prop = uint8_t(descOptionalInt(object, "prop", 1));
  } else if (!strcasecmp(type, "command")) {
    item.itemType = GuiCommand;
    if (!required("commandId", &v) || !required("value", &w)) return 4;
    b.command.commandId = uint16_t(v);
    b.command.value = w;
    b.command.align = descFlagOf(object, "align");
    b.command.wizard = uint8_t(descOptionalInt(object, "wizard", 255));
    b.command.page = uint8_t(descOptionalInt(object, "page", 0));
  } else if (!strcasecmp(type, "button")) {
    item.itemType = GuiButton;
    if (!required("paramId", &v)) return 4;
    b.button.paramId = uint16_t(v);
    b.button.bitNo = uint8_t(descOptionalInt(object, "bitNo", 255));
  } else if (!strcasecmp(type, "time")) {
    item.itemType = GuiTime;
    if (!required("paramId", &v)) return 4;
    b.time.paramId = uint16_t(v);
    // Unlike the other flags, a missing "hour" counts as set; it takes an explicit 0 to clear it.
    b.time.hour = descOptionalInt(object, "hour", 1) != 0 ? 1 : 0;
    b.time.decimals = uint8_t(descClamp(descOptionalInt(object, "decimals", 0), 0, 10));
  } else if (!strcasecmp(type, "date") || !strcasecmp(type, "hidden")) {
    // Both types hold nothing but a parameter id and share the date block.
    item.itemType = !strcasecmp(type, "date") ? GuiDate : GuiHidden;
    if (!required("paramId", &v)) return 4;
    b.date.paramId = uint16_t(v);
  } else if (!strcasecmp(type, "input")) {
    item.itemType = GuiInput;
    if (!required("commandId", &v)) return 4;
    b.input.commandId = uint16_t(v);
  } else if (!strcasecmp(type, "bitmap")) {
    item.itemType = GuiBitmap;
    b.bitmap.align = uint8_t(descOptionalInt(object, "align", 0));
    b.bitmap.ext = uint8_t(descOptionalInt(object, "ext", 0));
  } else if (!strcasecmp(type, "chart")) {
    item.itemType = GuiChart;
    if (!required("paramId", &v) || !required("values", &w)) return 4;
    b.chart.paramId = uint16_t(v);
    b.chart.values = uint8_t(w);
    b.chart.min = int16_t(descOptionalInt(object, "min", 0));
    b.chart.max = int16_t(descOptionalInt(object, "max", 0));
    b.chart.decimals = uint8_t(descClamp(descOptionalInt(object, "decimals", 0), 0, 10));
  } else if (!strcasecmp(type, "text")) {
    item.itemType = GuiText;
    if (!required("paramId", &v) || !required("values", &w)) return 4;
    b.text.paramId = uint16_t(v);
    b.text.values = uint8_t(w);
    b.text.align = descFlagOf(object, "align");
  } else {
    return 1;
  }
  return 0;
}

// The "Data" of a section object for this device: -1 when the object is passed over (its
// section is read already, or it is for another device), 0 with *data set, or a stop code.
int applicableSectionData(DeviceSettings* s, Vector<JsonKeyValue*>* object, uint8_t sectionBit,
                          Vector<JsonValue*>** data) {
  // The bit is tested here but not set by the loaders that call this, so several objects of one
  // section type in the same file are all read. The load methods set the bits once the reading is
  // over.
  if (s->loadedSections & sectionBit) return -1;
  const int applies = DeviceSettings::checkDevice(s, object, false);
  if (applies == 6) return -1;
  if (applies != 0) return applies;
  *data = Json::findArray("Data", object);
  return *data ? 0 : 4;
}

}  // namespace

// ---------------------------------------------------------------------------- values

int32_t truncateFloat(float value) {
  // Converting a float outside the int32_t range is undefined, so NaN and both ends are handled
  // first. The constant 2147483647 rounds up to 2147483648 as a float, hence the >= : a value
  // equal to it no longer fits.
  if (std::isnan(value)) return 0;
  if (value >= 2147483647.0f) return INT32_MAX;
  if (value <= -2147483648.0f) return INT32_MIN;
  return int32_t(value);
}

// Keeps the low bytes that a parameter of this width holds: 0x12345 in 2 bytes gives 0x2345. A
// width other than 1, 2 or 4 gives 0.
uint32_t valueInWidth(uint32_t value, uint8_t width) {
  switch (width) {
    case 1:
      return value & 0xFFu;
    case 2:
      return value & 0xFFFFu;
    case 4:
      return value;
    default:
      return 0;
  }
}

int32_t DevParamMap::numericValue() const {
  // One- and two-byte values are sign-extended from their own width, so 0xFF in one byte reads as
  // -1 and 0xFFFE in two as -2. ParamFloat has no effect on these sizes.
  switch (size) {
    case 1:
      return int8_t(value & 0xFF);
    case 2:
      return int16_t(value & 0xFFFF);
    default:
      break;
  }
  if (state & ParamFloat) {
    float f;
    // The bits are copied, not converted: 0x40200000 is the float 2.5 and comes back as 2.
    memcpy(&f, &value, sizeof f);
    return truncateFloat(f);
  }
  return int32_t(value);
}

// options is left out on purpose: it holds pointers to the other list's keys, which would dangle
// once that list is gone. getStringOptions builds it anew.
DevList::DevList(const DevList& other) : id(other.id), keys(other.keys), values(other.values) {}

DevList& DevList::operator=(const DevList& other) {
  if (this != &other) {
    id = other.id;
    keys = other.keys;
    values = other.values;
    options.clear();
  }
  return *this;
}

String** DevList::getStringOptions(int* outCount) {
  // The pointers are rebuilt on each call because keys may have moved since. The result belongs to
  // the list and holds until the next call or until keys changes.
  options.clear();
  for (String& key : keys) options.append(&key);
  if (outCount) *outCount = int(keys.count());
  return options.begin();
}

uint16_t GuiParam::ownParamId() const {
  switch (itemType) {
    case GuiList:
    case GuiInt:
    case GuiChannel:
    case GuiButton:
    case GuiTime:
    case GuiDate:
    case GuiChart:
    case GuiText:
      // Every one of these types keeps its parameter id in the block's first two bytes.
      return block.date.paramId;
    default:
      // Item types outside the list above report 0, the id that loadParams does not accept for a
      // parameter.
      return 0;
  }
}

// ---------------------------------------------------------------------------- model

DeviceSettings::DeviceSettings() = default;

QString DeviceSettings::devicesFolder() {
  if (!descFolderOverride().isEmpty()) return descFolderOverride();
  return QCoreApplication::applicationDirPath() + QLatin1Char('/') + QStringLiteral("Devices");
}

void DeviceSettings::setDevicesFolder(const QString& folder) { descFolderOverride() = folder; }

bool DeviceSettings::isPlainFileName(const char* text) {
  if (!text || !*text) return false;
  // Two dots are refused anywhere in the name, so "a..b" fails as well as "..". This keeps a path
  // built from the name inside the devices folder.
  if (!strcmp(text, ".") || strstr(text, "..")) return false;
  for (const char* p = text; *p; p++) {
    // The byte is compared as unsigned; with a signed char the bytes of a UTF-8 name would be
    // negative and fall under the control-character test.
    const unsigned char c = uint8_t(*p);
    if (c < 0x20 || c == '/' || c == '\\' || c == ':') return false;
  }
  return true;
}

// Empties the model but keeps language and fallbackLanguage, so a later load goes on in the
// language chosen before. Because errorLine is cleared too, failLoad sets it after calling this.
int DeviceSettings::reset() {
  versionHW = 0;
  protocol = 0;
  requiredMinor = requiredMajor = 0;
  versionL = versionH = 0;
  deviceId = 0;
  pageId = 0;
  errorLine = 0;
  name.clear();
  fileName[0] = 0;
  params.clear();
  paramIndex.clear();
  paramIndex.setSorted(false);
  lists.clear();
  hidden.clear();
  guiItems.clear();
  compatibleHw.clear();
  protocols.clear();
  commands.clear();
  loadedSections = 0;
  return 0;
}

DevParamMap* DeviceSettings::getDeviceParam(int index) {
  if (index < 0 || uint32_t(index) >= params.count()) return nullptr;
  return &params[uint32_t(index)];
}

GuiParam* DeviceSettings::getGuiParam(int index) {
  if (index < 0 || uint32_t(index) >= guiItems.count()) return nullptr;
  return &guiItems[uint32_t(index)];
}

void DeviceSettings::sortParams() {
  // Sorting by address moves the records, which makes the positions in paramIndex stale; the load
  // methods call updateParamMapIndexes right after it.
  params.shellSort([](const DevParamMap& a, const DevParamMap& b) { return a.addr < b.addr; });
}

void DeviceSettings::updateParamMapIndexes() {
  paramIndex.clear();
  // Each entry pairs an id with the record's position in params. Records with the ids 30 and 10
  // give, once sorted, (10, 1) and (30, 0), and getParamById can halve its way through them.
  for (uint32_t i = 0; i < params.count(); i++) paramIndex.append(IndexEntry{params[i].paramId, uint16_t(i)});
  paramIndex.shellSort([](const IndexEntry& a, const IndexEntry& b) { return a.paramId < b.paramId; });
}

DevParamMap* DeviceSettings::getParamById(uint16_t id) {
  if (paramIndex.isEmpty()) return nullptr;
  if (!paramIndex.isSorted())
    paramIndex.shellSort([](const IndexEntry& a, const IndexEntry& b) { return a.paramId < b.paramId; });
  int lo = 0;
  int hi = int(paramIndex.count()) - 1;
  while (lo <= hi) {
    const int mid = (lo + hi) / 2;
    const IndexEntry& e = paramIndex[uint32_t(mid)];
    if (e.paramId == id) {
      DevParamMap* p = getDeviceParam(e.position);
      // The id is compared again because a sort of params may have moved the record since the
      // index was built. A stale entry then gives null and not some other parameter.
      return p && p->paramId == id ? p : nullptr;
    }
    if (id < e.paramId)
      hi = mid - 1;
    else
      lo = mid + 1;
  }
  return nullptr;
}

DevParamMap* DeviceSettings::getDeviceParamByAddr(uint16_t addr, int* outIndex) {
  // Written first, so every return without a match leaves -1 for the caller.
  if (outIndex) *outIndex = -1;
  if (params.isEmpty()) return nullptr;
  if (!params.isSorted()) sortParams();
  int lo = 0;
  int hi = int(params.count()) - 1;
  while (lo <= hi) {
    const int mid = (lo + hi) / 2;
    DevParamMap& p = params[uint32_t(mid)];
    // When several parameters share an address, the one the halving meets first is returned, not
    // necessarily the first in the list. The index is a position in params and holds until the
    // list is sorted or changed.
    if (p.addr == addr) {
      if (outIndex) *outIndex = mid;
      return &p;
    }
    if (addr < p.addr)
      hi = mid - 1;
    else
      lo = mid + 1;
  }
  return nullptr;
}

Command* DeviceSettings::getCommandById(uint16_t id) {
  for (Command& c : commands)
    if (c.id == id) return &c;
  return nullptr;
}

String** DeviceSettings::getListbox(uint16_t listId, int* outCount, short** outValues) {
  for (DevList& list : lists) {
    // The id of a list is a full int in the file, while items refer to it with 16 bits, so the low
    // 16 bits are compared.
    if (uint16_t(list.id) != listId) continue;
    String** result = list.getStringOptions(outCount);
    // Values are handed out when there is one for each key; otherwise the caller gets null and has
    // the keys alone. For an unknown list outCount is not written, so the null result is what to
    // test.
    if (outValues)
      *outValues = list.values.count() == list.keys.count() && !list.values.isEmpty() ? list.values.begin()
                                                                                       : nullptr;
    return result;
  }
  if (outValues) *outValues = nullptr;
  return nullptr;
}

// ---------------------------------------------------------------------------- section loaders

int DeviceSettings::checkDevice(DeviceSettings* s, Vector<JsonKeyValue*>* object, bool isPage) {
  // Returns 0 when the section applies, 6 when it is for another hardware, protocol or language,
  // and 4 when "HW" or "Protocol" is missing. It also has side effects: it notes a fallback
  // language and takes over the display name.
  int code = 0;
  if (!descMatchesIdKey(object, "HW", s->versionHW, &code)) return code ? code : 6;
  if (!descMatchesIdKey(object, "Protocol", s->protocol, &code)) return code ? code : 6;
  const String* lang = Json::findString("Lang", object);
  if (s->language[0] && lang) {
    // Each first page met replaces the fallback until one in the chosen language is found. With
    // "de" chosen, pages in "en" and "fr" leave "fr"; pages in "en", "de" and "fr" leave "de".
    // This must come before the language test below, which would pass those pages over.
    int* page = Json::findInt("pageId", object);
    if (isPage && page && *page == 1 && strcmp(s->language, s->fallbackLanguage) != 0)
      descCopyLanguage(s->fallbackLanguage, lang->c_str());
    if (strcasecmp(lang->c_str(), s->language) != 0) return 6;
  }
  const String* type = Json::findString("Type", object);
  if (!type) return 0;
  const String* title = Json::findString("Name", object);
  int* page = Json::findInt("pageId", object);
  // The name comes from the parameter section or from the wanted page, and the one read last wins.
  if (title && (descSameNoCase(type, "Params") || (descSameNoCase(type, "Page") && page && *page == s->pageId)))
    descAssignLimited(s->name, title->c_str(), 39);
  return 0;
}

int DeviceSettings::getCompatibleDevices(DeviceSettings* s, Vector<JsonKeyValue*>* object) {
  // Both lists are replaced, so they describe the parameter section read last. Each key may be a
  // single number or an array, as in descMatchesIdKey.
  s->compatibleHw.clear();
  s->protocols.clear();
  if (int* v = Json::findInt("HW", object))
    s->compatibleHw.append(uint16_t(*v));
  else
    descForEachInt(Json::findArray("HW", object), [s](int v) { s->compatibleHw.append(uint16_t(v)); });
  if (int* v = Json::findInt("Protocol", object))
    s->protocols.append(uint8_t(*v));
  else
    descForEachInt(Json::findArray("Protocol", object), [s](int v) { s->protocols.append(uint8_t(v)); });
  return 0;
}

int DeviceSettings::loadParams(DeviceSettings* s, Vector<JsonKeyValue*>* object) {
  Vector<JsonValue*>* data = nullptr;
  const int found = applicableSectionData(s, object, SectionParams, &data);
  // A negative result means the section is passed over, which is no error, so the parser gets 0
  // and goes on.
  if (found != 0) return found < 0 ? 0 : found;
  getCompatibleDevices(s, object);
  const int code = descForEachObject(s->flatObjects_, data, [s](Vector<JsonKeyValue*>* e) {
    int* id = Json::findInt("paramId", e);
    int* addr = Json::findInt("addr", e);
    int* size = Json::findInt("size", e);
    const String* spec = Json::findString("spec", e);
    if (!id || !addr || !size || !spec) return 4;
    if (*id < 0 || *id > 65535 || *addr < 0 || *addr > 65535 || *size < 1 || *size > 4) return 4;
    // An entry with id 0 is dropped without stopping the section, unlike one that is out of range.
    if (*id == 0) return 0;
    DevParamMap p;
    p.paramId = uint16_t(*id);
    p.addr = uint16_t(*addr);
    p.size = uint8_t(*size);
    // Letters add up in any order and case, so "RW" and "wr" both give ParamRead | ParamWrite.
    // Unknown letters are ignored.
    for (const char* c = spec->c_str(); *c; c++) {
      switch (*c) {
        case 'R': case 'r': p.state |= ParamRead; break;
        case 'W': case 'w': p.state |= ParamWrite; break;
        case 'C': case 'c': p.state |= ParamRefresh; break;
        case 'F': case 'f': p.state |= ParamFloat; break;
        case 'B': case 'b': p.state |= ParamB; break;
        case 'D': case 'd': p.state |= ParamD; break;
        default: break;
      }
    }
    if (const String* desc = Json::findString("desc", e)) p.desc = QString::fromUtf8(desc->c_str());
    s->params.append(std::move(p));
    return 0;
  });
  // Page items of the same reading look parameters up by id.
  s->updateParamMapIndexes();
  return code;
}

int DeviceSettings::loadLanguages(DeviceSettings* s, Vector<JsonKeyValue*>* object) {
  Vector<JsonValue*>* data = Json::findArray("Data", object);
  if (!data) return 4;
  // A language that is already set is kept; loadAllSettings clears it on a forced reload.
  // Otherwise the application's language wins if listed, else the first entry: with ["en", "de"],
  // "de" gives "de" and "fr" gives "en". While language is empty, checkDevice lets sections of any
  // language through, so this section belongs before the pages.
  if (!s->language[0]) {
    const QByteArray app = Config::getLanguage().toLatin1();
    const String* chosen = nullptr;
    for (uint32_t i = 0; i < data->count(); i++) {
      const String* code = (*data)[i]->getString();
      if (!code) break;
      if (!chosen) chosen = code;
      if (strcasecmp(code->c_str(), app.constData()) == 0) {
        chosen = code;
        break;
      }
    }
    if (chosen) descCopyLanguage(s->language, chosen->c_str());
  }
  if (Vector<JsonValue*>* versions = Json::findArray("Version", object)) {
    for (uint32_t i = 0; i < versions->count(); i++) {
      Vector<JsonValue*>* entry = (*versions)[i]->getArray();
      if (!entry) break;
      // An entry is [protocol, major, minor]. For a device of protocol 7, [7, 2, 5] sets
      // requiredMajor to 2 and requiredMinor to 5, and the first matching entry ends the search.
      int* proto = Json::findInt(0, entry);
      int* major = Json::findInt(1, entry);
      int* minor = Json::findInt(2, entry);
      if (proto && major && minor && uint32_t(*proto) == s->protocol) {
        s->requiredMajor = uint8_t(*major);
        s->requiredMinor = uint8_t(*minor);
        break;
      }
    }
  }
  return 0;
}

int DeviceSettings::loadPage(DeviceSettings* s, Vector<JsonKeyValue*>* object) {
  const int applies = checkDevice(s, object, true);
  if (applies == 6) return 0;
  if (applies != 0) return applies;
  Vector<JsonValue*>* data = Json::findArray("Data", object);
  int* page = Json::findInt("pageId", object);
  if (!data || !page) return 4;
  // Another page of the same device is passed over without an error. Should no object match,
  // SectionPage stays clear and loadAllSettings notices it by that.
  if (*page != s->pageId) return 0;
  const int code = descForEachObject(s->flatObjects_, data, [s](Vector<JsonKeyValue*>* e) {
    const String* type = Json::findString("itemType", e);
    if (!type) return 4;
    // A "load" entry adds no item to the page. It requests a fresh read of the named parameters
    // and drops their loaded and changed marks. Ids the model does not know are skipped, so the
    // parameters must be in the index by now.
    if (descSameNoCase(type, "load")) {
      auto mark = [s](int id) {
        if (DevParamMap* p = s->getParamById(uint16_t(id))) {
          p->state |= ParamRead | ParamReadRequested;
          p->state &= uint16_t(~(ParamLoaded | ParamChanged));
        }
      };
      if (int* one = Json::findInt("paramId", e))
        mark(*one);
      else
        descForEachInt(Json::findArray("paramId", e), mark);
      return 0;
    }
    GuiParam item;
    if (const String* t = Json::findString("text", e)) item.text.assign(*t);
    if (const String* t = Json::findString("show-if", e)) item.showIf.assign(*t);
    item.paramGroup = uint8_t(descClamp(descOptionalInt(e, "paramGroup", 0), 0, 255));
    item.width = uint8_t(descClamp(descOptionalInt(e, "width", 0), 0, 255));
    item.height = uint8_t(descClamp(descOptionalInt(e, "height", 0), 0, 255));
    item.font = descClamp(descOptionalInt(e, "font", 0), 0, 4);
    // The meaning has to be known before descReadItemBlock runs, which decides by it whether a
    // list needs a listId. Unknown words give 0.
    if (const String* m = Json::findString("meaning", e))
      item.meaning = descSameNoCase(m, "channel") ? 1 : descSameNoCase(m, "fs-val") ? 2 : descSameNoCase(m, "reset") ? 3 : 0;
    item.refresh = int16_t(descOptionalInt(e, "refresh", 0));
    item.readOnly = descOptionalInt(e, "rd-only", 0) == 1 ? 1 : 0;
    const int blockCode = descReadItemBlock(item, type->c_str(), e);
    if (blockCode != 0) return blockCode;
    s->guiItems.append(std::move(item));
    return 0;
  });
  if (code != 0) return code;
  // Set after the whole page was read without an error. The bit is not tested on entry, so a
  // second object for the same page adds its items to the first.
  s->loadedSections |= SectionPage;
  return 0;
}

int DeviceSettings::loadLists(DeviceSettings* s, Vector<JsonKeyValue*>* object) {
  Vector<JsonValue*>* data = nullptr;
  const int found = applicableSectionData(s, object, SectionLists, &data);
  if (found != 0) return found < 0 ? 0 : found;
  return descForEachObject(s->flatObjects_, data, [s](Vector<JsonKeyValue*>* e) {
    int* id = Json::findInt("id", e);
    Vector<JsonValue*>* keys = Json::findArray("keys", e);
    if (!id || !keys) return 4;
    DevList list;
    list.id = *id;
    // The empty list is appended first and then filled in place. The reference stays valid because
    // nothing else is appended to lists before this entry is done.
    if (!s->lists.append(list)) return 5;
    DevList& added = s->lists.last();
    for (uint32_t i = 0; i < keys->count(); i++) {
      const String* key = (*keys)[i]->getString();
      if (!key) break;
      added.keys.append(*key);
    }
    if (Vector<JsonValue*>* values = Json::findArray("values", e)) {
      descForEachInt(values, [&added](int v) { added.values.append(int16_t(v)); });
      // "values" is optional, but if present it must match the keys one to one: three keys with
      // two values stop the load with 1.
      if (added.values.count() != added.keys.count() || added.values.isEmpty()) return 1;
    }
    return 0;
  });
}

int DeviceSettings::loadHidden(DeviceSettings* s, Vector<JsonKeyValue*>* object) {
  Vector<JsonValue*>* data = nullptr;
  const int found = applicableSectionData(s, object, SectionHidden, &data);
  if (found != 0) return found < 0 ? 0 : found;
  return descForEachObject(s->flatObjects_, data, [s](Vector<JsonKeyValue*>* e) {
    int* id = Json::findInt("paramId", e);
    if (!id || *id < 0) return 4;
    DevHidden rule;
    rule.paramId = *id;
    if (int* cond = Json::findInt("cond", e)) rule.cond = descClamp(*cond, 0, 3);
    // The order of these names fixes the kind numbers, from 1 for "values" to 4 for "params".
    // "values": [2, 3] with "params": [40] gives the entries {1, 2}, {1, 3} and {4, 40}.
    const char* const kinds[] = {"values", "valuesNot", "paramGroup", "params"};
    for (int k = 0; k < 4; k++)
      descForEachInt(Json::findArray(kinds[k], e), [&rule, k](int v) { rule.entries.append(HiddenEntry{k + 1, v}); });
    return s->hidden.append(std::move(rule)) ? 0 : 5;
  });
}

int DeviceSettings::loadCommands(DeviceSettings* s, Vector<JsonKeyValue*>* object) {
  Vector<JsonValue*>* data = nullptr;
  const int found = applicableSectionData(s, object, SectionCommands, &data);
  if (found != 0) return found < 0 ? 0 : found;
  return descForEachObject(s->flatObjects_, data, [s](Vector<JsonKeyValue*>* e) {
    int* addr = Json::findInt("addr", e);
    int* id = Json::findInt("id", e);
    int* size = Json::findInt("size", e);
    if (!addr || !id || !size || *addr < 0 || *id < 0 || *size < 1 || *size > 4) return 4;
    Command c;
    // Taken from the model, so deviceId must be set before the file is read, as loadAllSettings
    // does.
    c.deviceId = s->deviceId;
    c.addr = uint16_t(*addr);
    c.id = uint8_t(*id);
    c.size = uint8_t(*size);
    c.enableSwitch = descFlagOf(e, "enableSwitch");
    c.proportional = descFlagOf(e, "proportional");
    c.confirm = descFlagOf(e, "confirm");
    c.interval = uint8_t(descClamp(descOptionalInt(e, "interval", 0), 0, 255));
    c.value = descOptionalInt(e, "value", 0);
    if (const String* t = Json::findString("text", e)) descAssignLimited(c.text, t->c_str(), 39);
    s->commands.append(std::move(c));
    return 0;
  });
}

// ---------------------------------------------------------------------------- reading

namespace {

// The section object a description callback handles, or null when the reader keeps the value.
Vector<JsonKeyValue*>* devSectionObject(JsonValue* value, const String** type) {
  // Only an object with a text under "Type" is a section. Page items use "itemType" and so do not
  // pass for one.
  Vector<JsonKeyValue*>* object = value ? value->getObject() : nullptr;
  if (!object) return nullptr;
  *type = Json::findString("Type", object);
  return *type ? object : nullptr;
}

}  // namespace

// Returning true leaves the value in the parser's tree, where its section finds it later; false
// means it is dealt with. A nonzero error code ends the reading.
bool DeviceSettings::LoadCallback(JsonValue* value, JsonError* error, void* user) {
  const String* type = nullptr;
  Vector<JsonKeyValue*>* object = devSectionObject(value, &type);
  if (value && value->getObject() && !user) {
    error->code = 5;
    return false;
  }
  auto* s = static_cast<DeviceSettings*>(user);
  if (!object) {
    // Objects of integers and texts are swapped for placeholders here; take refuses the others,
    // and they stay in the tree as they are.
    if (s && s->flatObjects_) s->flatObjects_->take(value);
    return true;
  }
  int code = 0;
  if (descSameNoCase(type, "Params"))
    code = loadParams(s, object);
  else if (descSameNoCase(type, "Lang"))
    code = loadLanguages(s, object);
  else if (descSameNoCase(type, "Page"))
    code = loadPage(s, object);
  else if (descSameNoCase(type, "Lists"))
    code = loadLists(s, object);
  else if (descSameNoCase(type, "Hidden"))
    code = loadHidden(s, object);
  else if (descSameNoCase(type, "Commands"))
    code = loadCommands(s, object);
  // A section of an unknown type leaves code at 0 and is dropped, so such a section does not make
  // the load fail.
  error->code = code;
  return false;
}

bool DeviceSettings::LoadPropertiesCallback(JsonValue* value, JsonError* error, void* user) {
  const String* type = nullptr;
  Vector<JsonKeyValue*>* object = devSectionObject(value, &type);
  if (value && value->getObject() && !user) {
    error->code = 5;
    return false;
  }
  if (!object) return true;
  auto* s = static_cast<DeviceSettings*>(user);
  // Pages, lists, hide rules and commands are recognised as sections but dropped unread, as this
  // callback serves loadDeviceSettings, which wants the parameters alone.
  if (descSameNoCase(type, "Params"))
    error->code = loadParams(s, object);
  else if (descSameNoCase(type, "Lang"))
    error->code = loadLanguages(s, object);
  return false;
}

int DeviceSettings::readDescription(const QString& path, bool (*callback)(JsonValue*, JsonError*, void*),
                                    int* line) {
  QFile file(path);
  BTEADeviceProxy proxy(&file);
  DescFlatObjects flat;
  if (callback == LoadCallback) flat.reserveFor(file.size());
  // Points to a local object for the length of the parse. It stays null for the properties
  // callback, which keeps its entries in the tree, and descForEachObject accepts both.
  flatObjects_ = callback == LoadCallback ? &flat : nullptr;
  Json json;
  const int code = json.Parse(ReadChunk, callback, &proxy, this);
  *line = json.getLine();
  // Cleared before flat goes out of scope, or the member would be left pointing to a dead object.
  flatObjects_ = nullptr;
  return code;
}

int DeviceSettings::failLoad(int code, int line) {
  reset();
  // Must follow reset, which zeroes errorLine.
  errorLine = line;
  return code == Json::ErrorIO && line <= 1 ? 5 : 19;
}

// Returns 0 on success, 2 without a device or with a zero hardware version or protocol, 5 or 19
// for a failed read, and 6 when the page was not found. After 5, 19 or 6 the model is empty.
int DeviceSettings::loadAllSettings(Device* device, uint8_t page, const char* file, bool forceReload) {
  name.clear();
  fileName[0] = 0;
  if (!device) return 2;
  // A model that was never loaded completely (only its parameters, or only its database
  // record) is read again even for the same device.
  const uint8_t allSections = SectionParams | SectionLists | SectionHidden | SectionCommands;
  // Compares with the values of the last load, so it has to run before versionHW and protocol are
  // overwritten below.
  const bool reload = device->versionHW != versionHW || device->protocol != protocol || forceReload ||
                      (loadedSections & allSections) != allSections;
  if (reload) {
    params.clear();
    paramIndex.clear();
    lists.clear();
    hidden.clear();
    commands.clear();
    compatibleHw.clear();
    protocols.clear();
    loadedSections &= uint8_t(~(SectionParams | SectionLists | SectionHidden | SectionCommands));
    // A plain reload keeps the language; a forced one forgets it, so that loadLanguages chooses
    // again.
    if (forceReload) language[0] = fallbackLanguage[0] = 0;
  }
  guiItems.clear();
  loadedSections &= uint8_t(~SectionPage);
  versionHW = device->versionHW;
  protocol = device->protocol;
  deviceId = device->id;
  versionH = device->versionH;
  versionL = device->versionL;
  errorLine = 0;
  if (versionHW == 0 || protocol == 0) return 2;
  pageId = page;
  // The device names its own description file: only a plain name may become a path.
  if (!isPlainFileName(device->name) || (file && *file && !isPlainFileName(file))) {
    qWarning().noquote() << "Device description refused, not a plain file name:" << QString::fromUtf8(device->name)
                         << QString::fromUtf8(file ? file : "");
    return failLoad(Json::ErrorIO, 1);
  }
  const QString folder = devicesFolder() + QLatin1Char('/');
  const QString mainFile = folder + QString::fromUtf8(device->name) + QStringLiteral(".bin");
  int line = 0;
  if (reload) {
    const int code = readDescription(mainFile, LoadCallback, &line);
    // The wanted page was not found in the chosen language, but a first page exists in another.
    // The reading below then runs with that language.
    if (!(loadedSections & SectionPage) && fallbackLanguage[0]) memcpy(language, fallbackLanguage, 3);
    // A main file that stopped with an error is a failed load, whether or not a page was read.
    if (code != 0) return failLoad(code, line);
  }
  // Reached when nothing had to be reloaded or the first reading did not find the page. Going from
  // page 1 to page 2 of the same device reads just this part and keeps the parameters.
  if (!(loadedSections & SectionPage)) {
    // Marks both sections as read, so that a second pass over the file does not append the same
    // parameters and rules again.
    loadedSections |= SectionParams | SectionHidden;
    const QString pageFile =
        file && *file ? folder + QString::fromUtf8(file) + QStringLiteral(".bin") : mainFile;
    const int code = readDescription(pageFile, LoadCallback, &line);
    if (code != 0) return failLoad(code, line);
    if (!(loadedSections & SectionPage)) {
      reset();
      return 6;
    }
  }
  // Sort first, then rebuild the index, since the index stores positions. Setting all four bits in
  // between lets the next call for this device skip the reload, even if the file has no lists or
  // commands.
  sortParams();
  loadedSections |= SectionParams | SectionLists | SectionHidden | SectionCommands;
  updateParamMapIndexes();
  return 0;
}

// Loads the parameters and version requirements without any page. A failure gives the same codes
// as loadAllSettings, except 6, as no page is looked for.
int DeviceSettings::loadDeviceSettings(Device* device) {
  name.clear();
  fileName[0] = 0;
  params.clear();
  paramIndex.clear();
  lists.clear();
  hidden.clear();
  compatibleHw.clear();
  protocols.clear();
  guiItems.clear();
  loadedSections = 0;
  if (!device) return 2;
  versionHW = device->versionHW;
  protocol = device->protocol;
  deviceId = device->id;
  errorLine = 0;
  if (versionHW == 0 || protocol == 0) return 2;
  pageId = 0;
  if (!isPlainFileName(device->name)) {
    qWarning().noquote() << "Device description refused, not a plain file name:" << QString::fromUtf8(device->name);
    return failLoad(Json::ErrorIO, 1);
  }
  int line = 0;
  const int code = readDescription(devicesFolder() + QLatin1Char('/') + QString::fromUtf8(device->name) +
                                       QStringLiteral(".bin"),
                                   LoadPropertiesCallback, &line);
  if (code != 0) return failLoad(code, line);
  sortParams();
  // Only this bit is set, so loadAllSettings finds the sections incomplete and reads the whole
  // description again for the same device.
  loadedSections |= SectionParams;
  updateParamMapIndexes();
  return 0;
}
