// Page rules, expressions, the refresh schedule, "DevConfig" settings files and the device
// database of a device description.
#include "devicesettings.h"  // this folder's, not the firmware's of the same name

#include "fwdata/json.h"
#include "runtime/expr.h"

#include <QDebug>
#include <QFile>
#include <QSaveFile>

#include <string.h>
#include <strings.h>

namespace {

const char* const kDeviceDatabasePath = "Devices/Devices.bin";

bool rulesTypeIs(Vector<JsonKeyValue*>* object, const char* type) {
  const String* t = Json::findString("Type", object);
  return t && strcasecmp(t->c_str(), type) == 0;
}

// A record of the device database as a reader callback sees it. `object` is null when the
// callback does not handle the value: then `keep` says whether the reader keeps it (anything
// but an object), and error->code stops the reading (no user pointer, or a record without
// "HW", "Name" or "File").
struct DescDatabaseRecord {
  Vector<JsonKeyValue*>* object = nullptr;
  int* hw = nullptr;
  const String* title = nullptr;
  const String* file = nullptr;
  bool keep = true;
};

DescDatabaseRecord handledDatabaseRecord(JsonValue* value, JsonError* error, void* user) {
  DescDatabaseRecord r;
  Vector<JsonKeyValue*>* object = value ? value->getObject() : nullptr;
  r.keep = object == nullptr;
  if (!object) return r;
  if (!user) {
    error->code = 5;
    return r;
  }
  r.hw = Json::findInt("HW", object);
  r.title = Json::findString("Name", object);
  r.file = Json::findString("File", object);
  if (!r.hw || !r.title || !r.file) {
    error->code = 2;
    return r;
  }
  r.object = object;
  return r;
}

// A database "File" usable as a description name: at most 14 characters, a plain name.
bool usableDatabaseFile(const String* file) {
  return file->getLength() <= 14 && DeviceSettings::isPlainFileName(file->c_str());
}

int descReaderResult(int code, int line) { return code == Json::ErrorIO && line <= 1 ? 5 : 19; }

}  // namespace

// ---------------------------------------------------------------------------- page rules

bool DeviceSettings::isGuiItemVisible(GuiParam* item) {
  if (!item || item->itemType == GuiHidden) return false;
  const uint16_t own = item->ownParamId();
  if (item->showIf.getLength() > 0) {
    Expr expr(ExprParseId, this);
    const int32_t value = expr.parseString(&item->showIf);
    if (expr.error) {
      qDebug().noquote() << QStringLiteral("Expression error: \"%1\"").arg(QString::fromUtf8(item->showIf.c_str()));
      return true;
    }
    return value != 0;
  }
  for (DevHidden& rule : hidden) {
    if (rule.entries.isEmpty()) continue;
    DevParamMap* p = getParamById(uint16_t(rule.paramId));
    const bool known = p != nullptr;
    const int32_t value = p ? p->knownValue() : 0;
    bool matches = false;
    bool exclusions = false;
    bool spared = false;
    bool targets = false;
    for (const HiddenEntry& e : rule.entries) {
      switch (e.kind) {
        case 1:
          matches = matches || (known && value == e.value);
          break;
        case 2:
          exclusions = true;
          spared = spared || (known && value == e.value);
          break;
        case 3:
          targets = targets || (item->paramGroup != 0 && item->paramGroup == uint8_t(e.value));
          break;
        case 4:
          targets = targets || (own != 0 && own == uint16_t(e.value));
          break;
        default:
          break;
      }
    }
    if (targets && (matches || (exclusions && !spared))) return false;
  }
  return true;
}

bool DeviceSettings::isGuiItemReadOnly(GuiParam* item) {
  if (!item) return true;
  if (item->readOnly) return true;
  switch (item->itemType) {
    case GuiOpenRow:
    case GuiLink:
    case GuiList:
    case GuiCommand:
      return false;
    case GuiInt:
    case GuiChannel:
    case GuiButton:
    case GuiTime:
    case GuiDate:
    case GuiText: {
      DevParamMap* p = getParamById(item->ownParamId());
      return !(p && (p->state & ParamWrite));
    }
    case GuiInput: {
      Command* c = getCommandById(item->block.input.commandId);
      return !(c && c->enableSwitch);
    }
    default:
      return true;
  }
}

// ---------------------------------------------------------------------------- expressions

int32_t DeviceSettings::ExprParseId(const char* fn, int argc, const int32_t* args, bool* found, void* context) {
  auto* s = static_cast<DeviceSettings*>(context);
  if (!fn || !s) return 0;
  if (!strcmp(fn, "p")) {
    if (argc != 1) return 0;
    DevParamMap* p = s->getParamById(uint16_t(args[0]));
    if (!p) return 0;
    *found = true;
    return p->knownValue();
  }
  if (!strcmp(fn, "ver")) {
    *found = true;
    return int32_t(s->versionH) * 256 + s->versionL;
  }
  if (!strcmp(fn, "min") || !strcmp(fn, "max")) {
    if (argc < 1) return 0;
    const bool smallest = fn[1] == 'i';
    int32_t r = args[0];
    for (int i = 1; i < argc; i++) r = smallest ? (args[i] < r ? args[i] : r) : (args[i] > r ? args[i] : r);
    *found = true;
    return r;
  }
  if (!strcmp(fn, "in")) {
    if (argc < 2) return 0;
    *found = true;
    for (int i = 1; i < argc; i++)
      if (args[i] == args[0]) return 1;
    return 0;
  }
  return 0;
}

int DeviceSettings::parseExpr(String& expression) {
  if (expression.getLength() == 0) return 0;
  Expr expr(ExprParseId, this);
  const int32_t value = expr.parseString(&expression);
  if (expr.error) {
    qDebug().noquote() << QStringLiteral("Expression error: \"%1\"").arg(QString::fromUtf8(expression.c_str()));
    return 0;
  }
  return value;
}

// ---------------------------------------------------------------------------- refresh

void DeviceSettings::setParamsRefreshable(int16_t period, bool onlyC) {
  for (DevParamMap& p : params) {
    const bool onlyRefreshed = period != 0 && onlyC;
    const bool take = onlyRefreshed ? (p.state & ParamRefresh) != 0 : (p.state & (ParamRead | ParamRefresh)) != 0;
    p.refreshPeriod = take ? period : 0;
  }
}

bool DeviceSettings::refreshGuiParams(int elapsed) {
  bool due = false;
  for (DevParamMap& p : params) {
    if (p.refreshPeriod == 0) {
      p.refreshElapsed = 0;
      continue;
    }
    p.refreshElapsed = int16_t(p.refreshElapsed + elapsed);
    if (p.refreshElapsed < p.refreshPeriod) continue;
    p.refreshElapsed = 0;
    p.state |= ParamReadRequested;
    due = true;
  }
  for (GuiParam& item : guiItems) {
    if (item.refresh == 0) {
      item.refreshElapsed = 0;
      continue;
    }
    item.refreshElapsed = int16_t(item.refreshElapsed + elapsed);
    if (item.refreshElapsed < item.refresh) continue;
    item.refreshElapsed = 0;
    switch (item.itemType) {
      case GuiList:
      case GuiInt:
      case GuiChannel:
      case GuiButton:
      case GuiTime:
      case GuiDate:
      case GuiHidden: {
        // The hidden item keeps its parameter where the others do.
        DevParamMap* p = getParamById(item.block.date.paramId);
        if (p && p->refreshPeriod == 0) p->state |= ParamReadRequested;
        due = true;
        break;
      }
      case GuiChart:
      case GuiText: {
        const int count = item.itemType == GuiChart ? item.block.chart.values : item.block.text.values;
        DevParamMap* p = getParamById(item.ownParamId());
        for (int i = 0; i < count && p; i++) {
          p->state |= ParamReadRequested;
          p = getDeviceParamByAddr(uint16_t(p->addr + p->size), nullptr);
        }
        due = true;
        break;
      }
      default:
        break;
    }
  }
  return due;
}

// ---------------------------------------------------------------------------- DevConfig files

int DeviceSettings::importDevice(const char* path) {
  QFile file(QString::fromUtf8(path ? path : ""));
  Json json;
  const int code = json.Parse(ReadChunk, nullptr, &file, nullptr);
  if (code != 0) return descReaderResult(code, json.getLine());
  Vector<JsonKeyValue*>* root = json.getRoot().getObject();
  if (!root) return 19;
  if (!rulesTypeIs(root, "DevConfig")) return 6;
  if (checkDevice(this, root, false) != 0) return 2;
  Vector<JsonValue*>* data = Json::findArray("Data", root);
  if (!data) return 6;
  // The whole list is checked before a value is applied: a malformed file changes nothing.
  uint32_t end = 0;
  for (; end < data->count(); end++) {
    Vector<JsonValue*>* pair = (*data)[end]->getArray();
    if (!pair) break;
    if (!Json::findInt(0, pair) || !Json::findInt(1, pair)) return 6;
  }
  for (uint32_t i = 0; i < end; i++) {
    Vector<JsonValue*>* pair = (*data)[i]->getArray();
    DevParamMap* p = getDeviceParamByAddr(uint16_t(*Json::findInt(0, pair)), nullptr);
    if (!p) continue;
    const int32_t value = *Json::findInt(1, pair);
    uint32_t bits = uint32_t(value);
    if ((p->state & ParamFloat) && p->size == 4) {
      // A float travels as its integer part, and losslessly as its bits in a third element.
      if (int* exact = Json::findInt(2, pair)) {
        bits = uint32_t(*exact);
      } else {
        const float f = float(value);
        memcpy(&bits, &f, sizeof bits);
      }
    }
    p->value = valueInWidth(bits, p->size);
    p->state |= ParamWritePending;
  }
  return 0;
}

int DeviceSettings::exportDevice(const char* path, const char* title) {
  if (protocols.isEmpty() || compatibleHw.isEmpty()) return 7;
  // Only values read from the device are exported; an unread one would be saved as 0.
  bool anyExportable = false;
  bool anyLoaded = false;
  for (const DevParamMap& p : params) {
    if (!p.has(ParamRead | ParamWrite)) continue;
    anyExportable = true;
    anyLoaded = anyLoaded || (p.state & ParamLoaded);
  }
  if (anyExportable && !anyLoaded) return 7;
  QSaveFile file(QString::fromUtf8(path ? path : ""));
  if (!file.open(QIODevice::WriteOnly)) return 5;
  Json json;
  if (json.openFile(WriteBuffer, &file) != 0) return 5;
  // Every step runs in order; the first failure is remembered by the writer.
  int failed = json.openObject();
  auto member = [&](const char* key) { failed |= json.openObjectVar(key); };
  auto done = [&]() { failed |= json.closeObjectVar(); };
  member("Type");
  failed |= json.addString("DevConfig");
  done();
  member("HW");
  failed |= json.openArray();
  for (uint16_t hw : compatibleHw) failed |= json.addInt(hw);
  failed |= json.closeArray();
  done();
  member("Protocol");
  failed |= json.openArray();
  for (uint8_t proto : protocols) failed |= json.addInt(proto);
  failed |= json.closeArray();
  done();
  member("Name");
  failed |= json.addString(title ? title : "");
  done();
  member("Data");
  failed |= json.openArray();
  if (!params.isSorted()) sortParams();
  for (const DevParamMap& p : params) {
    if (!p.has(ParamRead | ParamWrite | ParamLoaded)) continue;
    failed |= json.openArray();
    failed |= json.addInt(p.addr);
    failed |= json.addInt(p.numericValue());
    if ((p.state & ParamFloat) && p.size == 4) failed |= json.addInt(int32_t(p.value));
    failed |= json.closeArray();
  }
  failed |= json.closeArray();
  done();
  failed |= json.closeObject();
  failed |= json.closeFile();
  if (failed != 0 || !file.commit()) return 18;
  return 0;
}

// ---------------------------------------------------------------------------- device database

namespace {

bool DatabaseCallback(JsonValue* value, JsonError* error, void* user) {
  const DescDatabaseRecord r = handledDatabaseRecord(value, error, user);
  if (!r.object) return r.keep;
  if (!usableDatabaseFile(r.file)) return false;
  DeviceDesc desc;
  desc.name.assign(QByteArray(r.title->c_str()).left(14).constData());
  desc.hw = uint16_t(*r.hw);
  int* proto = Json::findInt("Protocol", r.object);
  desc.protocol = proto ? uint8_t(*proto) : 1;
  memcpy(desc.file, r.file->c_str(), r.file->getLength() + 1);
  static_cast<Vector<DeviceDesc>*>(user)->append(desc);
  return false;
}

}  // namespace

int DeviceSettings::readDatabase(bool (*callback)(JsonValue*, JsonError*, void*), void* user, int* line) {
  QFile file(QString::fromLatin1(kDeviceDatabasePath));
  Json json;
  const int code = json.Parse(ReadChunk, callback, &file, user);
  *line = json.getLine();
  return code;
}

int DeviceSettings::getDeviceDatabase(Vector<DeviceDesc>& out) {
  reset();
  errorLine = 0;
  int line = 0;
  const int code = readDatabase(DatabaseCallback, &out, &line);
  if (code != 0) return failLoad(code, line);
  return 0;
}

bool DeviceSettings::SettingCallback(JsonValue* value, JsonError* error, void* user) {
  const DescDatabaseRecord r = handledDatabaseRecord(value, error, user);
  if (!r.object) return r.keep;
  auto* s = static_cast<DeviceSettings*>(user);
  if (uint32_t(*r.hw) == s->versionHW && usableDatabaseFile(r.file)) {
    s->name.assign(QByteArray(r.title->c_str()).left(39).constData());
    memcpy(s->fileName, r.file->c_str(), r.file->getLength() + 1);
    error->code = 6;  // found: the rest of the file is not needed
  }
  return false;
}

int DeviceSettings::loadBasicSettings(int hw, int proto) {
  reset();
  versionHW = uint32_t(hw);
  protocol = uint32_t(proto);
  deviceId = 0;
  errorLine = 0;
  if (hw == 0 || proto == 0) return 0;
  int line = 0;
  const int code = readDatabase(SettingCallback, this, &line);
  if (code != 0 && code != 6) return failLoad(code, line);
  qDebug().noquote() << QStringLiteral("Device id: %1, Filename: %2, Name: %3")
                            .arg(hw)
                            .arg(QString::fromUtf8(fileName), QString::fromUtf8(name.c_str()));
  return 0;
}

bool DeviceSettings::loadDefCallback(JsonValue* value, JsonError* error, void* user) {
  const DescDatabaseRecord r = handledDatabaseRecord(value, error, user);
  if (!r.object) return r.keep;
  auto* s = static_cast<DeviceSettings*>(user);
  int* proto = Json::findInt("Protocol", r.object);
  const String* defaults = Json::findString("Defaults", r.object);
  if (uint32_t(*r.hw) == s->versionHW && uint32_t(proto ? *proto : 1) == s->protocol && defaults) {
    if (DeviceSettings::isPlainFileName(defaults->c_str())) {
      s->defaultsFile.assign("Devices/");
      s->defaultsFile.append(defaults->c_str());
    } else {
      qWarning().noquote() << "Defaults file refused, not a plain file name:" << QString::fromUtf8(defaults->c_str());
    }
  }
  return false;
}

int DeviceSettings::loadDeviceDefaults() {
  defaultsFile.clear();
  errorLine = 0;
  int line = 0;
  const int code = readDatabase(loadDefCallback, this, &line);
  if (code != 0) return failLoad(code, line);
  if (defaultsFile.getLength() == 0) return 6;
  const int imported = importDevice(defaultsFile.c_str());
  if (imported == 0)
    for (DevParamMap& p : params) p.state |= ParamLoaded;
  return imported;
}
