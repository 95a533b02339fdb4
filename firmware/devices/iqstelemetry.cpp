/*
 * Turns raw servo reports into named values and timed status messages. Each tick
 * Model::checkIQSTelemetry hands a report, or a length of 0, to updateBuffer, which either runs
 * the status path or, during discovery, fills the value list. Both paths set the current id, pin
 * and protocol from the packet before loading the description file, because the load callbacks
 * filter and label entries by those fields. The two lists are owned here and freed together, so a
 * pointer into them lasts only until the next load or reset.
 */
#include "devices/iqstelemetry.h"

#include <string.h>

#include "devices/devicesettings_read.h"
#include "gen_traits.h"
#include "korvan/fwcore/utf8.h"
#include "model/model.h"
#include "model/records.h"
#include "runtime/config.h"
#include "runtime/files.h"
#include "runtime/json.h"
#include "runtime/locale.h"
#include "runtime/statussink.h"

IQSTelemetry iqstelemetrydb;

namespace {

enum : int { kIqsMsgResultBase = 313, kIqsMsgDisconnected = 545, kIqsMsgPin = 694 };
// Only the first of these is a failure. The second is checkDevice's answer for an object meant for
// another protocol or language, and the callers turn it into 0 so that the rest of the file is
// still read.
enum : int { kIqsErrorInvalid = 4, kIqsNotThisDevice = 6 };
constexpr int kIqsStatusSeconds = 3;
constexpr int kIqsDisconnectSeconds = 2;
constexpr uint8_t kIqsMaxOffset = 254;  // 255 is the name entry's mark

// Offsets compare with the name entry's 255 below every other offset of a device and pin.
int iqsRank(uint8_t offset) { return offset == IQSTelemetry::kNameOffset ? -1 : offset; }

// Orders by device id, then pin, then offset, with the name entry ranked -1. Offsets 0, 2 and 255
// of one pin therefore sort as 255, 0, 2, which puts a device's header ahead of its values.
int iqsCompare(const IQSParam& a, uint32_t id, uint8_t pin, uint8_t offset) {
  if (a.deviceId != id) return a.deviceId < id ? -1 : 1;
  if (a.param != pin) return a.param < pin ? -1 : 1;
  const int ra = iqsRank(a.valueOffset), rb = iqsRank(offset);
  return ra == rb ? 0 : (ra < rb ? -1 : 1);
}

// Both bounds are inclusive. On a missing or out-of-range member *out keeps its old value, so a
// default set by the caller survives.
bool iqsInt(JsonMembers* m, const char* key, int32_t lo, int32_t hi, int32_t* out) {
  const int32_t* v = Json::findInt(m, key);
  if (!v || *v < lo || *v > hi) return false;
  *out = *v;
  return true;
}

uint8_t iqsSampleCounter = 0;

// A message of the language table, read the same way in both generations (their text() helpers
// differ in what they return).
const String& iqsText(int id) { return locale.get(LocaleMessages(id)); }

}  // namespace

bool operator<(const IQSParam& a, const IQSParam& b) {
  return iqsCompare(a, b.deviceId, b.param, b.valueOffset) < 0;
}
// The key comparisons share iqsCompare with the entry order above. A search by key works only
// while all three agree, so a change to the ranking belongs in iqsCompare.
bool operator<(const IQSParam& a, const IQSKey& k) { return iqsCompare(a, k.deviceId, k.pin, k.offset) < 0; }
bool operator==(const IQSParam& a, const IQSKey& k) { return iqsCompare(a, k.deviceId, k.pin, k.offset) == 0; }

IQSTelemetry::IQSTelemetry() {}

IQSTelemetry::~IQSTelemetry() { resetServoStatusFields(); }

// ---- Lists ----

void IQSTelemetry::resetServoStatusFields() {
  // Every pointer got from value(), findValue() or findStatus() dangles after this. The null
  // assignments matter as well: the other methods take null as "no list", and the destructor comes
  // through here too.
  delete values;
  values = nullptr;
  delete statuses;
  statuses = nullptr;
}

void IQSTelemetry::sortValues() {
  if (values && !(values->flags & VF_SORTED)) values->sort();
}

int IQSTelemetry::findIndex(uint32_t deviceId, uint8_t pin, uint8_t offset) {
  if (!values || values->count == 0) return -1;
  const IQSKey key = {deviceId, pin, offset};
  return values->find(key);
}

const IQSParam* IQSTelemetry::value(int index) {
  sortValues();
  if (!values || index < 0 || index >= values->count) return nullptr;
  return &values->data[index];
}

const IQSParam* IQSTelemetry::findValue(uint32_t deviceId, uint8_t pin, uint8_t offset) {
  const int i = findIndex(deviceId, pin, offset);
  return i < 0 ? nullptr : &values->data[i];
}

const IQSStatus* IQSTelemetry::findStatus(uint8_t bit) {
  if (!statuses || statuses->count == 0) return nullptr;
  const int i = statuses->find(bit);
  return i < 0 ? nullptr : &statuses->data[i];
}

void IQSTelemetry::findServoParamAndAppend(const IQSParam& entry) {
  // The first entry for a place wins. Loading the file again therefore neither duplicates a value
  // nor overwrites the bytes already decoded into it.
  if (findIndex(entry.deviceId, entry.param, entry.valueOffset) >= 0) return;
  if (!values) {
    values = new (std::nothrow) Vector<IQSParam>();
    if (!values) return;
  }
  values->append(entry);  // a refused allocation drops the entry
}

void IQSTelemetry::reset() {
  // With the language forgotten, the next load chooses it again from the configuration.
  memset(language, 0, sizeof language);
  name.clear();
  currentId = 0;
  currentPin = 0;
  currentProtocol = 0;
  currentStatus = 0;
  statusBitIndex = kNewCycle;
  holdTime = 0;
  disconnectScore = 0;
  gapTime = 0;
  resetServoStatusFields();
}

void IQSTelemetry::discoverDevice(uint32_t deviceId, uint8_t pin) {
  reset();
  discoveredId = deviceId;
  discoveredPin = pin;
  state = IQS_ONE_DEVICE;
}

void IQSTelemetry::setDiscoveryState(IQSDiscovery newState) {
  reset();
  state = newState;
  discoveredId = 0;
  discoveredPin = 0;
}

// ---- Description file ----

int IQSTelemetry::loadIQTelemetryProperties() {
  Json json;
  const JsonError e = json.Parse(ReadChunk, &IQSTelemetry::LoadCallback, kPath, this);
  return e == JSON_OK ? 0 : kResultLoad;
}

bool IQSTelemetry::LoadCallback(JsonValue* value, int32_t* error, void* user) {
  IQSTelemetry* self = static_cast<IQSTelemetry*>(user);
  JsonMembers* m = value->getObject();
  if (!m || !self) return true;
  const char* type = devread::descText(m, "Type");
  if (!type) return true;
  if (strcmpNoCase(type, "Lang") == 0) {
    *error = self->loadLanguages(m);
  } else if (strcmpNoCase(type, "Telem") == 0) {
    *error = self->loadTelem(m);
  } else if (strcmpNoCase(type, "Status") == 0) {
    // Status objects are checked here, while loadTelem makes the same check itself.
    const int applies = self->checkDevice(m);
    *error = applies == 0 ? self->loadStatus(m) : (applies == kIqsNotThisDevice ? 0 : applies);
  }
  return false;
}

int IQSTelemetry::loadLanguages(JsonMembers* m) {
  Vector<JsonValue*>* codes = Json::findArray(m, "Data");
  if (!codes) return kIqsErrorInvalid;
  const char* chosen = nullptr;
  // The configured language is preferred; if the list lacks it, the second loop takes the first
  // code that has text.
  for (int i = 0; i < codes->count && !chosen; ++i) {
    const String* code = Json::findString(codes, i);
    if (code && code->data && strcmpNoCase(code->data, config.language) == 0) chosen = code->data;
  }
  for (int i = 0; i < codes->count && !chosen; ++i) {
    const String* code = Json::findString(codes, i);
    if (code && code->data) chosen = code->data;
  }
  if (chosen) {
    // Only two characters are kept, and checkDevice compares an object's "Lang" with them. While
    // this is empty, objects of every language are accepted, so the "Lang" object has to come
    // before the objects it is to filter.
    language[0] = chosen[0];
    language[1] = chosen[0] ? chosen[1] : 0;
    language[2] = 0;
  }
  return 0;
}

int IQSTelemetry::checkDevice(JsonMembers* m) {
  bool applies = false;
  // "Protocol" may be a single number or an array of numbers; one match is enough.
  if (const int32_t* one = Json::findInt(m, "Protocol")) {
    applies = *one == currentProtocol;
  } else if (Vector<JsonValue*>* list = Json::findArray(m, "Protocol")) {
    for (int i = 0; i < list->count && !applies; ++i) {
      const int32_t* p = Json::findInt(list, i);
      applies = p && *p == currentProtocol;
    }
  } else {
    return kIqsErrorInvalid;
  }
  if (!applies) return kIqsNotThisDevice;
  const char* lang = devread::descText(m, "Lang");
  if (lang && language[0] && strcmpNoCase(lang, language) != 0) return kIqsNotThisDevice;
  // A side effect that loadTelem relies on: the name found here becomes the label of the device's
  // name entry. The limit counts characters, not bytes, and 0 means no limit. A name over the
  // limit leaves the earlier one in place.
  if (const char* n = devread::descText(m, "Name")) {
    if (gen::kIqsNameChars == 0 || korvan::utf8::countChars(n, uint32_t(strlen(n))) <= uint32_t(gen::kIqsNameChars))
      name.assign(n);
  }
  return 0;
}

int IQSTelemetry::loadTelem(JsonMembers* m) {
  const int applies = checkDevice(m);
  if (applies == kIqsNotThisDevice) return 0;
  if (applies != 0) return applies;
  if (state == IQS_ONE_DEVICE && (currentId != discoveredId || currentPin != discoveredPin)) return 0;

  IQSParam head;
  head.deviceId = currentId;
  head.param = currentPin;
  head.valueOffset = kNameOffset;
  if (name.data) copyUtf8Cut(head.label, sizeof head.label, name.data, IQSParam::kLabelSize - 1);
  findServoParamAndAppend(head);
  // The device list needs nothing beyond the name entry, so the object's "Data" is not even looked
  // at.
  if (state == IQS_LIST_DEVICES) return 0;

  Vector<JsonValue*>* data = Json::findArray(m, "Data");
  if (!data) return kIqsErrorInvalid;
  for (int i = 0; i < data->count; ++i) {
    JsonMembers* item = Json::findObject(data, i);
    int32_t addr, size, decimals = 0;
    // An offset whose kept byte is the name entry's 255 would turn the value into a second name
    // entry: refused like one out of range.
    if (!item || !iqsInt(item, "addr", 0, gen::kIqsAddrLowByte ? 0xFFFF : kIqsMaxOffset, &addr) ||
        uint8_t(addr) == kNameOffset || !iqsInt(item, "size", 1, 4, &size))
      return kIqsErrorInvalid;
    if (const int32_t* d = Json::findInt(item, "decimals")) decimals = *d;
    const char* label = devread::descText(item, "label");
    const char* unit = devread::descText(item, "unit");
    if (!label || !unit) return kIqsErrorInvalid;
    IQSParam e;
    e.deviceId = currentId;
    e.param = currentPin;
    e.selector2 = currentProtocol;
    // Numbered from 1, because the picker takes an entry with 0 here for a device's header.
    e.byte6 = uint8_t(i + 1);
    // Where wider addresses are allowed, only the low byte is kept: 0x0102 becomes offset 2, while
    // 0x01FF was refused above.
    e.valueOffset = uint8_t(addr);
    e.sizeState = uint8_t(size);
    e.decimals = int8_t(uint8_t(decimals));
    copyUtf8Cut(e.label, sizeof e.label, label, IQSParam::kLabelSize - 1);
    copyUtf8Cut(e.unit, sizeof e.unit, unit, IQSParam::kUnitSize - 1);
    findServoParamAndAppend(e);
  }
  return 0;
}

int IQSTelemetry::loadStatus(JsonMembers* m) {
  Vector<JsonValue*>* data = Json::findArray(m, "Data");
  if (!data) return kIqsErrorInvalid;
  for (int i = 0; i < data->count; ++i) {
    JsonMembers* item = Json::findObject(data, i);
    int32_t bit, meaning, valueAddr = IQSStatus::kNoValue;
    if (!item || !iqsInt(item, "bit", 0, 7, &bit)) return kIqsErrorInvalid;
    const int32_t* meaningValue = Json::findInt(item, "meaning");
    const char* label = devread::descText(item, "label");
    const char* file = devread::descText(item, "file");
    if (!meaningValue || !label || !file || strlen(file) >= size_t(IQSStatus::kFileSize)) return kIqsErrorInvalid;
    meaning = *meaningValue;
    // "valueaddr" is optional and stays kNoValue when absent, but one that is present and out of
    // range makes the object invalid.
    if (Json::findInt(item, "valueaddr") && !iqsInt(item, "valueaddr", 0, 255, &valueAddr)) return kIqsErrorInvalid;
    if (!statuses) {
      statuses = new (std::nothrow) Vector<IQSStatus>();
      if (!statuses) return 0;
    }
    IQSStatus s;
    s.bit = uint8_t(bit);
    s.text.assign(label);
    memcpy(s.file, file, strlen(file) + 1);
    s.meaning = uint8_t(meaning);
    s.valueOffset = uint8_t(valueAddr);
    statuses->append(s);
  }
  return 0;
}

// ---- Decoding ----

bool IQSTelemetry::updateValues(const uint8_t* bytes, uint8_t count) {
  if (count == 0) return false;
  int offset = 0;
  // Walks the report from offset 0, and each entry's size leads to the next offset. With entries
  // at 0 (size 2) and 2 (size 1), a report of 4 bytes decodes both, finds nothing at 3 and returns
  // true. Values behind a gap in the description are not reached.
  while (offset < count && offset < kNameOffset) {
    const int i = findIndex(currentId, currentPin, uint8_t(offset));
    if (i < 0) return offset > 0;
    IQSParam& e = values->data[i];
    const int size = e.sizeState & 0x0F;
    if (size == 1 || size == 2 || size == 4) {
      // Only bytes that really arrived: a value cut off by the end of the report is left.
      if (offset + size > count) return offset > 0;
      memcpy(e.value, bytes + offset, size_t(size));
    } else {
      // A size of 3 passes loadTelem but has no decoding: the value reads as zero and the walk
      // still steps over its bytes.
      memset(e.value, 0, sizeof e.value);
    }
    if (size == 0) return offset > 0;
    offset += size;
  }
  return true;
}

void IQSTelemetry::takePacket(const uint8_t* packet) {
  currentId = bus::readId(packet);
  currentPin = packet[4];
  currentProtocol = packet[5];
  currentStatus = packet[6];
}

int IQSTelemetry::updateBuffer(const uint8_t* packet, uint8_t length, uint16_t elapsedMs) {
  if (state == IQS_NORMAL) return checkStatusCode(packet, length, elapsedMs);
  // Timers belong to the normal path alone, so in discovery a tick without a full report does
  // nothing.
  if (!packet || length < kFullReport) return 0;
  takePacket(packet);
  const uint8_t* bytes = packet + kFullReport;
  const uint8_t count = uint8_t(length - kFullReport);
  int result = 0;
  switch (state) {
    case IQS_LIST_DEVICES:
      // The file is read only for a device and pin without a name entry yet, not for each report.
      if (findIndex(currentId, currentPin, kNameOffset) < 0) result = loadIQTelemetryProperties();
      updateValues(bytes, count);
      break;
    case IQS_ONE_DEVICE:
      if (currentId == discoveredId && currentPin == discoveredPin && findIndex(currentId, currentPin, 0) < 0)
        result = loadIQTelemetryProperties();
      updateValues(bytes, count);
      break;
    case IQS_ANY_VALUE:
      // A first failure means that no entry fits offset 0 of this device and pin, so the
      // description is loaded and the same bytes are tried again.
      if (!updateValues(bytes, count)) {
        result = loadIQTelemetryProperties();
        updateValues(bytes, count);
      }
      break;
    default:
      updateValues(bytes, count);
      break;
  }
  return result;
}

void IQSTelemetry::appendDevicePart(String& out, uint32_t deviceId, uint8_t pin) {
  Model* model = config.getModel();
  const bool took = model && model->startEditingIf();
  const Device* d = deviceSettings.getDeviceById(deviceId);
  if (d) {
    // The copy is terminated by force, so a name that fills its whole field cannot run on past the
    // end.
    char n[Device::kNameSize];
    memcpy(n, d->name, sizeof n);
    n[Device::kNameSize - 1] = 0;
    out.append(n);
    out.append(" - ");
  }
  if (took) model->finishEditing(false);
  out.append(iqsText(kIqsMsgPin));
  out.append(" ");
  out.int2string(pin, 0, 0, '.', false);
}

int IQSTelemetry::checkStatusCode(const uint8_t* packet, uint8_t length, uint16_t elapsedMs) {
  const int32_t dt = elapsedMs;
  const bool ignored = config.rxAlarmIgnored();
  // Time since the last counted short report, capped so that one report after a long silence adds
  // at most 1500 to the score.
  gapTime = gapTime + dt > kGapCapMs ? kGapCapMs : gapTime + dt;
  const bool shortReport = length == 5 || length == 6;
  if (shortReport && !ignored) {
    // Short reports raise the score by about twice the time they cover. With one in every 10 ms
    // tick, each adds 3 * 10 - 10 = 20, so the limit of 6000 is passed after about 3 seconds.
    // Ticks without one let it fall by the elapsed time.
    disconnectScore += 3 * gapTime - dt;
    gapTime = 0;
  } else {
    disconnectScore -= dt;
  }
  if (disconnectScore < 0) disconnectScore = 0;

  if (holdTime > 0) {
    // While alarms are ignored a running hold is refilled, so its full 4 seconds start only once
    // they count again.
    if (ignored) {
      holdTime = kHoldMs;
      return 0;
    }
    // May end below zero. The next message adds kHoldMs to what is left, so an overrun of 5 ms
    // makes the following hold 3995 ms.
    holdTime = int16_t(holdTime - dt);
    if (holdTime > 0) return 0;
  }
  if (!packet || length <= 4) return 0;

  if (shortReport) {
    // Dropping the lists also breaks off a status cycle in progress; the next full report finds no
    // statuses and resets the index.
    resetServoStatusFields();
    if (disconnectScore <= kDisconnectScore) return 0;
    disconnectScore = 0;
    gapTime = 0;
    currentId = bus::readId(packet);
    currentPin = packet[4];
    holdTime = int16_t(holdTime + kHoldMs);
    String message(iqsText(kIqsMsgDisconnected));
    message.append("\n");
    appendDevicePart(message, currentId, currentPin);
    StatusSink::post(message.data, 0, 0, kIqsDisconnectSeconds);
    return 0;
  }

  int result = 0;
  // A new cycle starts here. The index is 255 at first and gets back there by wrapping when bit 0
  // is counted down. The status byte is then kept for the whole cycle, and later reports supply
  // only value bytes until it ends.
  if (statusBitIndex >= 128) {
    currentStatus = packet[6];
    if (currentStatus == 0) return 0;
    takePacket(packet);
    statusBitIndex = 7;
    resetServoStatusFields();
    result = loadIQTelemetryProperties();
    if (!statuses || statuses->count == 0) {
      // Nothing to announce: the cycle ends here, so a later report can start a new one.
      statusBitIndex = kNewCycle;
      return 0;
    }
  } else if (!statuses) {
    statusBitIndex = kNewCycle;
    return 0;
  }

  // Bits are announced from 7 down to 0, one per hold. A status of 0x12 gives bit 4 first, then
  // bit 1 after the 4 seconds, and then the search passes bit 0 and ends the cycle. The index is
  // at most 7 here, which keeps the shift in range.
  while (!(currentStatus & (1u << statusBitIndex))) {
    if (statusBitIndex == 0) {
      statusBitIndex = kNewCycle;
      return result;
    }
    --statusBitIndex;
  }
  updateValues(packet + kFullReport, uint8_t(length - kFullReport));

  const IQSStatus* status = findStatus(statusBitIndex);
  // A set bit without a description is skipped without a hold, so the next report goes straight on
  // to the bit below.
  if (!status) {
    --statusBitIndex;
    return result;
  }
  String message(status->text);
  // The kNoValue test is needed because the name entry has the same 255 as its offset and would
  // otherwise match.
  if (status->valueOffset != IQSStatus::kNoValue && values) {
    for (int i = 0; i < values->count; ++i) {
      const IQSParam& e = values->data[i];
      if (e.valueOffset != status->valueOffset) continue;
      message.append(", ");
      message.int2string(e.getValue(), uint8_t(e.decimals), 0, '.', false);
      message.append(e.unit);
    }
  }
  message.append("\n");
  appendDevicePart(message, currentId, currentPin);
  StatusSink::post(message.data, status->file[0] ? 0 : status->meaning, 0, kIqsStatusSeconds);
  holdTime = int16_t(holdTime + kHoldMs);
  --statusBitIndex;
  return result;
}

// ---- The model runtime's feed ----

namespace iqs {

// Status byte 0 in both samples: in normal decoding they start no status cycle, while in discovery
// their 18 value bytes are decoded.
const uint8_t kSampleReportA[kSampleLength] = {0x11, 0x22, 0x33, 0x44, 0x02, 0x01, 0x00, 0x98, 0x01,
                                               0x02, 0x00, 0x32, 0x00, 0x78, 0x00, 0x64, 0x00, 0x50,
                                               0x00, 0x32, 0x00, 0x0A, 0x00, 0x00, 0x00};
const uint8_t kSampleReportB[kSampleLength] = {0x11, 0x22, 0x33, 0x44, 0x01, 0x01, 0x00, 0x98, 0x01,
                                               0x02, 0x06, 0x00, 0x06, 0x00, 0x78, 0x00, 0x64, 0x00,
                                               0x50, 0x00, 0x32, 0x00, 0x00, 0x00, 0x00};
constexpr uint8_t kSampleCycle = 50;

void resetSampleCounter() { iqsSampleCounter = 0; }

}  // namespace iqs

IQSTelemetry* Model::getIQSTelemetry() { return &iqstelemetrydb; }

void Model::checkIQSTelemetry(int16_t tickMs) {
  uint8_t packet[DeviceStruct::kMailboxSize];
  uint8_t length = 0;
  uint8_t flag = 1;
  const bool took = startEditingIf();
  if (!getDeviceStruct()->getIQSTelemetry(packet, &length, &flag)) length = 0;
  if (took) finishEditing(false);
  // The simulated device reports twice a second, only in ticks without a real report.
  const uint8_t count = iqsSampleCounter;
  // Advances on every tick, so a sample displaced by a real report is dropped, not delayed.
  iqsSampleCounter = uint8_t((iqsSampleCounter + 1) % iqs::kSampleCycle);
  if (length == 0 && (count == 0 || count == iqs::kSampleCycle / 2)) {
    memcpy(packet, count == 0 ? iqs::kSampleReportA : iqs::kSampleReportB, iqs::kSampleLength);
    length = iqs::kSampleLength;
  }
  // Called even with length 0, because the hold and the disconnect score run on the elapsed time.
  const int r = iqstelemetrydb.updateBuffer(packet, length, uint16_t(tickMs < 0 ? 0 : tickMs));
  // A failed load gives 19, which selects message 313 + 19 = 332.
  if (r != 0) StatusSink::post(iqsText(kIqsMsgResultBase + r).data, kIqsStatusSeconds);
}
