// The telemetry log writer: one text file a logging period under "./Log/<date>/<time>.log",
// a header block that names every logged device and value, then time-stamped data rows.
#include <string.h>
#include <time.h>

#include "hal/hal.h"
#include "korvan/shared.h"
#include "lua/lua.h"
#include "model/model.h"
#include "runtime/alarms.h"
#include "runtime/config.h"
#include "runtime/files.h"
#include "runtime/fwmath.h"
#include "runtime/locale.h"
#include "runtime/radio.h"
#include "runtime/txhelpers.h"
#include "telemetry/telemetry.h"
#include "ui/form.h"

namespace {

constexpr const char* kLogFolder = "./Log";
constexpr int kMsgFileCorrupted = 319;
constexpr uint16_t kReceiverPeriod = 500;
constexpr uint16_t kSlotPeriod = 200;
constexpr uint16_t kLiveReceiverMs = 1999;
constexpr int kGroupsPerRow = 4;  // a row stays inside the row buffer
constexpr uint8_t kFirstSlotParam = 200;
constexpr uint8_t kMessageParam = 15;
constexpr uint8_t kMessageType = 16;
constexpr int kDeviceNameBytes = 12;
constexpr int kControlTextBytes = 40;
// A log name taken already moves on by a second at a time, at most this far.
constexpr int kNameTries = 3600;
// Data types of the values the writer reads itself.
constexpr uint8_t kType8 = 0;
constexpr uint8_t kType16 = 1;
constexpr uint8_t kType32 = 8;

constexpr uint32_t kTx = korvan::kTransmitterId;

// ---- Process-wide writer state ----

uint16_t voltageTimeout = 0;
uint16_t txAlmTimeout = 0;
char openPath[64] = {};
telemetrylog::AppRows appRows;

struct MessageSeen {
  uint32_t timeout = 0;
  char text[Form::kStatusCapacity] = {};
};
MessageSeen lastMessage;

struct DeviceMessage {
  bool valid = false;
  uint32_t id = 0;
  uint8_t cls = 0;
  uint8_t type = 0;
  uint32_t timeout = 0;
};
DeviceMessage deviceMessage;

// ---- Row building ----

// Appends at most maxBytes bytes of text; a line break would end the row early and becomes
// "|". A label may hold ";": readers take the row's last field as the unit and join the
// fields before it into the label. In the last field (`last`) a ";" would move part of the
// unit into the label, so it becomes "|" as well.
void appendField(String& out, const char* text, int maxBytes, bool last = false) {
  for (int i = 0; text && text[i] && i < maxBytes; ++i) {
    const char c = text[i];
    out.append(c == '\n' || c == '\r' || (last && c == ';') ? '|' : c);
  }
}

// Appends the text folded to ASCII ("?" for what cannot be folded).
void appendFolded(String& out, const char* text, int maxBytes, bool last = false) {
  if (!text || !*text) return;
  String source(text);
  String folded;
  String::toAscii(source, &folded, '?');
  appendField(out, folded.data, maxBytes, last);
}

void appendUint(String& out, uint32_t v) { out.uint2string(v, 0, 0, '.', false); }

// A group of a data row: param, data type, decimals, value; groups after the first are
// separated by ";".
void appendGroup(String& out, bool first, uint8_t param, uint8_t type, uint8_t decimals, int32_t value) {
  if (!first) out.append(';');
  appendUint(out, param);
  out.append(';');
  appendUint(out, type);
  out.append(';');
  appendUint(out, decimals);
  out.append(';');
  appendUint(out, uint32_t(value));  // a negative value in its two's-complement form
}

class Writer {
public:
  explicit Writer(Model& m) : m_(m), row_(telemetryBuffer) {}

  // The row with its line feed; false (log closed as damaged) when the write failed.
  bool writeRow() {
    row_.append('\n');
    const bool ok = writeFile(row_.data, row_.length, &m_.telemetryLog) == 0;
    row_.clear();
    if (!ok) fail();
    return ok;
  }

  void fail() {
    if (m_.telemetryLog) closeFile(&m_.telemetryLog);
    openPath[0] = 0;
    Form::setStatusMessage(&locale.get(kMsgFileCorrupted), Form::kStatusSeconds);
  }

  bool headerRow(uint32_t id, uint8_t param, const char* label, const char* unit) {
    row_.clear();
    appendLogRowHeader(row_, 0, id);
    appendUint(row_, param);
    row_.append(';');
    row_.append(label);
    row_.append(';');
    row_.append(unit);
    return writeRow();
  }

  bool header();
  bool receiverRows(uint32_t id, uint8_t which);
  void dataRows(uint32_t now, uint32_t tickMs);

private:
  // Data rows of one device: groups are added to the open row; a row is written when it
  // holds kGroupsPerRow groups, or when the next group belongs to another device.
  bool group(uint32_t now, uint32_t id, uint8_t param, uint8_t type, uint8_t decimals, int32_t value) {
    if (groups_ > 0 && (groups_ >= kGroupsPerRow || id != rowId_) && !endRow()) return false;
    if (groups_ == 0) {
      row_.clear();
      appendLogRowHeader(row_, now, id);
      rowId_ = id;
    }
    appendGroup(row_, groups_ == 0, param, type, decimals, value);
    ++groups_;
    return true;
  }
  bool endRow() {
    if (groups_ == 0) return true;
    groups_ = 0;
    return writeRow();
  }

  bool receiverValues(uint32_t now);
  bool slotValues(uint32_t now);
  bool messageRow(uint32_t now);
  bool sensorValues(uint32_t now);

  Model& m_;
  String& row_;
  int groups_ = 0;
  uint32_t rowId_ = 0;
};

bool Writer::receiverRows(uint32_t id, uint8_t which) {
  if (id == 0) return true;
  static const char* const kNames[] = {"Rx", "Rx1", "Rx2", "RxB"};
  static const char* const kVoltage[] = {"U Rx", "U Rx1", "U Rx2", "U Rx"};
  char device[Device::kNameSize] = {};
  if (const Device* d = deviceSettings.getDeviceById(id))
    copyString(device, d->name, kDeviceNameBytes);
  row_.clear();
  appendLogRowHeader(row_, 0, id);
  row_.append("0;");
  row_.append(kNames[which]);
  row_.append(' ');
  appendField(row_, device, kDeviceNameBytes);
  row_.append("; ");
  if (!writeRow()) return false;
  if (!headerRow(id, 1, kVoltage[which], "V") || !headerRow(id, 2, "A1", " ") ||
      !headerRow(id, 3, "A2", " "))
    return false;
  return which == 3 || headerRow(id, 4, "Q", "%");
}

bool Writer::header() {
  row_.clear();
  row_.append("# ");
  appendField(row_, m_.name.data, m_.name.length);
  if (!writeRow()) return false;
  if (!headerRow(kTx, 0, "Tx", " ")) return false;

  for (int i = 0; i < 4; ++i) {
    const SwitchItem& s = m_.saveControlSwitches[i];
    if (!s.isAssigned()) continue;
    row_.clear();
    appendLogRowHeader(row_, 0, kTx);
    appendUint(row_, uint32_t(i + 1));
    row_.append(';');
    appendFolded(row_, locale.get(MSG_CONTROL).data, kControlTextBytes);
    row_.append(' ');
    const char* label =
        s.isControl() ? (s.controlIndex < Control::kCount ? config.controls.item(s.controlIndex).label : "??")
                      : s.getLabel();
    appendField(row_, label, kControlTextBytes);
    row_.append("; ");
    if (!writeRow()) return false;
  }

  if (appRows.header && appRows.header(row_, &m_.telemetryLog) != 0) {
    fail();
    return false;
  }

  if (m_.optionWord & Model::OW_LOG_RX) {
    if (m_.isDual()) {
      if (!receiverRows(m_.receiverId1, 1) || !receiverRows(m_.receiverId2, 2)) return false;
    } else if (!receiverRows(m_.receiverId1, 0)) {
      return false;
    }
    if ((m_.radioFlags & Model::RF_RX900) && !receiverRows(m_.receiverId900, 3)) return false;
  }

  for (int k = 0; k < Model::kDeviceValues; ++k) {
    const IQSParam& slot = m_.deviceValues[k];
    if (slot.deviceId == 0 || slot.param == 0) continue;
    row_.clear();
    appendLogRowHeader(row_, 0, slot.deviceId);
    appendUint(row_, uint32_t(kFirstSlotParam + k));
    row_.append(';');
    appendUint(row_, slot.param);
    row_.append(") ");
    char label[IQSParam::kLabelSize];
    char unit[IQSParam::kUnitSize];
    copyUtf8Cut(label, sizeof label, slot.label, IQSParam::kLabelSize - 1);
    copyUtf8Cut(unit, sizeof unit, slot.unit, IQSParam::kUnitSize - 1);
    appendFolded(row_, label, IQSParam::kLabelSize - 1);
    row_.append(';');
    appendFolded(row_, unit, IQSParam::kUnitSize - 1, true);
    if (!writeRow()) return false;
  }

  for (int i = 0; i < m_.sensors.count; ++i) {
    const Telemetry& t = m_.sensors.data[i];
    if (!(t.flags & Telemetry::SAVING)) continue;
    row_.clear();
    appendLogRowHeader(row_, 0, t.id);
    appendUint(row_, t.param);
    row_.append(';');
    appendField(row_, t.label, Telemetry::kLabelSize - 1);
    row_.append(';');
    appendField(row_, t.unit, Telemetry::kUnitSize - 1, true);
    if (!writeRow()) return false;
  }
  return true;
}

bool Writer::receiverValues(uint32_t now) {
  if (!(m_.optionWord & Model::OW_LOG_RX)) return true;
  struct Receiver {
    bool live;
    uint32_t id;
    uint16_t voltage;
    uint8_t antennaA;
    uint8_t antennaB;
    uint8_t quality;
    bool full;
  };
  const Receiver receivers[3] = {
      {packetTimeout1 <= kLiveReceiverMs, m_.receiverId1, rxVoltage1, txAntenna1, txAntenna2, txPercent1, true},
      {m_.isDual() && packetTimeout2 <= kLiveReceiverMs, m_.receiverId2, rxVoltage2, txAntenna3, txAntenna4,
       txPercent2, true},
      {(m_.radioFlags & Model::RF_RX900) && packetTimeout900 <= kLiveReceiverMs, m_.receiverId900, rxVoltage900,
       0, 0, 0, false},
  };
  for (const Receiver& r : receivers) {
    if (!r.live || r.id == 0) continue;
    if (!endRow()) return false;
    if (!group(now, r.id, 1, kType16, 2, r.voltage)) return false;
    // The second-band receiver reports its voltage only.
    if (r.full) {
      if (!group(now, r.id, 2, kType8, 0, getSignalFromRaw(r.antennaA)) ||
          !group(now, r.id, 3, kType8, 0, getSignalFromRaw(r.antennaB)) ||
          !group(now, r.id, 4, kType16, 0, r.quality))
        return false;
    }
    if (!endRow()) return false;
  }
  return true;
}

bool Writer::slotValues(uint32_t now) {
  static const uint8_t kTypeBySize[5] = {0, kType8, kType16, 0, kType32};
  for (int k = 0; k < Model::kDeviceValues; ++k) {
    const IQSParam& slot = m_.deviceValues[k];
    const int size = slot.sizeState & 0x0F;
    if (slot.deviceId == 0 || slot.param == 0 || slot.age == IQSParam::kNoFreshValue) continue;
    if (size != 1 && size != 2 && size != 4) continue;
    const uint8_t decimals = uint8_t(slot.decimals < 0 ? 0 : slot.decimals);
    if (!group(now, slot.deviceId, uint8_t(kFirstSlotParam + k), kTypeBySize[size], decimals, slot.getValue()))
      return false;
  }
  return endRow();
}

bool Writer::messageRow(uint32_t now) {
  const String& text = Form::statusMessage;
  if (!Form::messageNew || text.length == 0) return true;
  if (Form::messageTimeout == lastMessage.timeout && strcmp(text.data, lastMessage.text) == 0) return true;
  lastMessage.timeout = Form::messageTimeout;
  copyString(lastMessage.text, text.data, sizeof lastMessage.text - 1);
  if (!(m_.optionWord & Model::OW_BIT9)) return true;  // "Log-Alms"
  uint32_t id = kTx;
  uint8_t cls = 0;
  const uint8_t type = Form::messageType;
  if (deviceMessage.valid && deviceMessage.timeout == Form::messageTimeout && deviceMessage.type == type) {
    id = deviceMessage.id;
    cls = deviceMessage.cls;
  }
  if (!endRow()) return false;
  row_.clear();
  appendLogRowHeader(row_, now, id);
  appendUint(row_, kMessageParam);
  row_.append(';');
  appendUint(row_, kMessageType);
  row_.append(";0;");
  appendField(row_, text.data, text.length);
  row_.append(';');
  appendUint(row_, cls);
  row_.append(';');
  appendUint(row_, type);
  return writeRow();
}

bool Writer::sensorValues(uint32_t now) {
  for (int i = 0; i < m_.sensors.count; ++i) {
    Telemetry& t = m_.sensors.data[i];
    if (!(t.flags & Telemetry::NEW_VALUE)) continue;
    t.flags &= uint8_t(~Telemetry::NEW_VALUE);
    if (!(t.flags & Telemetry::SAVING)) continue;
    if (!group(now, t.id, t.param, t.dataType, t.decimals, t.value)) return false;
  }
  return endRow();
}

void Writer::dataRows(uint32_t now, uint32_t tickMs) {
  bool ok = true;
  if (voltageTimeout >= kReceiverPeriod) {
    voltageTimeout = uint16_t(voltageTimeout - kReceiverPeriod);
    ok = receiverValues(now);
  } else {
    voltageTimeout = uint16_t(voltageTimeout + tickMs);
  }
  if (!ok) return;
  if (txAlmTimeout >= kSlotPeriod) {
    txAlmTimeout = uint16_t(txAlmTimeout - kSlotPeriod);
    if (appRows.values && appRows.values(row_, &m_.telemetryLog, now) != 0) {
      fail();
      return;
    }
    if (!slotValues(now)) return;
  } else {
    txAlmTimeout = uint16_t(txAlmTimeout + tickMs);
  }
  if (!messageRow(now)) return;
  sensorValues(now);
}

// The date and time of the clock value. The host's clock already counts local time as if it
// were UTC, so it is broken down without another time-zone conversion.
void localDateTime(uint64_t ms, struct tm* out) {
  const time_t seconds = time_t(ms / 1000);
  if (!gmtime_r(&seconds, out)) memset(out, 0, sizeof *out);
}

// "./Log/<yyyymmdd>/<hh-mm-ss>.log" of the first second from the opening time whose file
// does not exist yet; false when none is free.
bool formLogPath(char* out, size_t size, char* folder, size_t folderSize) {
  struct tm now;
  localDateTime(rtcTime(), &now);
  snprintf(folder, folderSize, "%s/%04d%02d%02d", kLogFolder, (now.tm_year + 1900) % 10000,
           (now.tm_mon + 1) % 100, now.tm_mday % 100);
  int second = now.tm_hour * 3600 + now.tm_min * 60 + now.tm_sec;
  for (int i = 0; i < kNameTries && second < 24 * 3600; ++i, ++second) {
    snprintf(out, size, "%s/%02d-%02d-%02d.log", folder, second / 3600, second / 60 % 60, second % 60);
    if (!fileInfo(out, nullptr)) return true;
  }
  return false;
}

bool trigger(Model& m) {
  if (m.receiverStatus & Model::RS_LOG_MODE) return m.loggingSwitch.getValue() > 0;
  return timerButtonState == 1;
}

void open(Model& m) {
  char folder[32];
  char path[sizeof openPath];
  bool ok = formLogPath(path, sizeof path, folder, sizeof folder);
  if (ok) {
    createDir(kLogFolder);
    createDir(folder);
    ok = openFileWrite(path, &m.telemetryLog) == 0;
  }
  if (!ok) {
    Form::setStatusMessage(&locale.get(MSG_ERROR_OPENING_FILE), Form::kStatusSeconds);
    config.setLogStatus(1);
    return;
  }
  copyString(openPath, path, sizeof openPath - 1);
  Writer(m).header();
}

// One tick of ageing: every value and device-telemetry slot grows older; labels are
// translated into the voice language once.
void ageValues(Model& m, int16_t tickMs) {
  const int w = (tickMs + 19) / 20;
  EditBracket bracket(m);
  Voice& voice = locale.voice();
  for (int i = 0; i < m.sensors.count; ++i) {
    Telemetry& t = m.sensors.data[i];
    if (t.param == 0) continue;
    t.age = uint8_t(t.age + w > 255 ? 255 : t.age + w);
    if (voice.loaded && !(t.flags & (Telemetry::LABEL_TRANSLATED | Telemetry::LABEL_KEPT))) {
      if (voice.translateLabel(t.label)) bracket.changed = true;
      t.flags |= Telemetry::LABEL_TRANSLATED;
    }
  }
  for (IQSParam& slot : m.deviceValues) slot.age = uint8_t(slot.age + w > 255 ? 255 : slot.age + w);
}

}  // namespace

namespace telemetrylog {

void setAppRows(const AppRows& rows) { appRows = rows; }

bool wanted(Model& m) {
  return config.loggingStatus == 2 && !config.logDisabled && (config.lockOwner & 0x80) && trigger(m) &&
         Lua::isActive() && config.isOnline();
}

void run(Model& m, int16_t tickMs, bool want) {
  if (!want) {
    if (m.telemetryLog) closeFile(&m.telemetryLog);
    openPath[0] = 0;
    return;
  }
  if (!m.telemetryLog) {
    openPath[0] = 0;  // closed from outside (Model::stopTelemetry)
    open(m);
    if (!m.telemetryLog) return;
  }
  EditBracket bracket(m);
  Writer(m).dataRows(uint32_t(txGetTime()), uint32_t(tickMs));
}

void tick(Model& m, int16_t tickMs, bool want) {
  ageValues(m, tickMs);
  run(m, tickMs, want);
}

const char* currentPath() { return openPath; }

void noteDeviceMessage(uint32_t deviceId, uint8_t cls, uint8_t type) {
  deviceMessage.valid = true;
  deviceMessage.id = deviceId;
  deviceMessage.cls = cls;
  deviceMessage.type = type;
  deviceMessage.timeout = Form::messageTimeout;
}

void reset() {
  voltageTimeout = txAlmTimeout = 0;
  openPath[0] = 0;
  lastMessage = MessageSeen();
  deviceMessage = DeviceMessage();
}

}  // namespace telemetrylog

void Model::checkSaveTelemetry(int16_t tickMs) { telemetrylog::tick(*this, tickMs, telemetrylog::wanted(*this)); }

bool Model::isTelemetrySaving() {
  return telemetryLog && config.loggingStatus == 2 && !config.logDisabled && trigger(*this);
}
