// The telemetry log writer: one text file a logging period under "./Log/<date>/<time>.log"
// and its header block that names every logged device and value; the rows that follow are
// each generation's (periodicRows).
#include <string.h>
#include <time.h>

#include "audio/voice.h"
#include "devices/devices.h"
#include "gen_traits.h"
#include "hal/hal.h"
#include "korvan/shared.h"
#include "lua/lua.h"
#include "model/model.h"
#include "runtime/config.h"
#include "runtime/files.h"
#include "runtime/fwmath.h"
#include "runtime/locale.h"
#include "runtime/radio.h"
#include "runtime/statussink.h"
#include "runtime/txhelpers.h"
#include "telemetry/logwriter.h"
#include "telemetry/telemetry.h"

namespace {

constexpr const char* kLogFolder = "./Log";
constexpr int kMsgFileCorrupted = 319;
constexpr int kGroupsPerRow = 4;  // a row stays inside the row buffer
constexpr int kDeviceNameBytes = 12;
constexpr int kControlTextBytes = 40;
// A log name taken already moves on by a second at a time, at most this far.
constexpr int kNameTries = 3600;


// ---- Process-wide writer state ----

char openPath[64] = {};
telemetrylog::AppRows installedRows;

}  // namespace

namespace telemetrylog {

// ---- Row building ----

void appendField(String& out, const char* text, int maxBytes, bool last) {
  for (int i = 0; text && text[i] && i < maxBytes; ++i) {
    const char c = text[i];
    out.append(c == '\n' || c == '\r' || (last && c == ';') ? '|' : c);
  }
}

void appendUint(String& out, uint32_t v) { out.uint2string(v, 0, 0, '.', false); }

const AppRows& appRows() { return installedRows; }

namespace {

// Appends the text folded to ASCII ("?" for what cannot be folded).
void appendFolded(String& out, const char* text, int maxBytes, bool last = false) {
  if (!text || !*text) return;
  String source(text);
  String folded;
  String::toAscii(source, &folded, '?');
  appendField(out, folded.data, maxBytes, last);
}

}  // namespace

Writer::Writer(Model& m) : m_(m), row_(telemetryBuffer) {}

bool Writer::writeRow() {
  row_.append('\n');
  const bool ok = writeFile(row_.data, row_.length, &m_.telemetryLog) == 0;
  row_.clear();
  if (!ok) fail();
  return ok;
}

void Writer::fail() {
  if (m_.telemetryLog) closeFile(&m_.telemetryLog);
  openPath[0] = 0;
  StatusSink::post(&locale.get(kMsgFileCorrupted), StatusSink::kSeconds);
}

bool Writer::headerRow(uint32_t id, uint8_t param, const char* label, const char* unit) {
  row_.clear();
  appendLogRowHeader(row_, 0, id);
  appendUint(row_, param);
  row_.append(';');
  row_.append(label);
  row_.append(';');
  row_.append(unit);
  return writeRow();
}

bool Writer::group(uint32_t now, uint32_t id, uint8_t param, uint8_t type, uint8_t decimals, int32_t value) {
  if (groups_ > 0 && (groups_ >= kGroupsPerRow || id != rowId_) && !endRow()) return false;
  if (groups_ == 0) {
    row_.clear();
    appendLogRowHeader(row_, now, id);
    rowId_ = id;
  } else {
    row_.append(';');
  }
  appendUint(row_, param);
  row_.append(';');
  appendUint(row_, type);
  row_.append(';');
  appendUint(row_, decimals);
  row_.append(';');
  appendUint(row_, uint32_t(value));  // a negative value in its two's-complement form
  ++groups_;
  return true;
}

bool Writer::endRow() {
  if (groups_ == 0) return true;
  groups_ = 0;
  return writeRow();
}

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

  if (installedRows.header && installedRows.header(row_, &m_.telemetryLog) != 0) {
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

}  // namespace telemetrylog

namespace {

// Unix seconds of 1 January 2000, where the configuration clock counts from.
constexpr uint32_t kClockEpoch = 946684800;

// The date and time of the configuration clock (seconds since 2000). The host's clock already
// counts local time as if it were UTC, so it is broken down without another time-zone
// conversion.
void localDateTime(uint32_t timestamp, struct tm* out) {
  const time_t seconds = time_t(timestamp) + time_t(kClockEpoch);
  if (!gmtime_r(&seconds, out)) memset(out, 0, sizeof *out);
}

// "./Log/<yyyymmdd>/<hh-mm-ss>.log" of the first second from the opening time whose file
// does not exist yet; false when none is free.
bool formLogPath(char* out, size_t size, char* folder, size_t folderSize) {
  struct tm now;
  localDateTime(Config::getTimestamp(), &now);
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
    StatusSink::post(&locale.get(MSG_ERROR_OPENING_FILE), StatusSink::kSeconds);
    config.setLogStatus(1);
    return;
  }
  copyString(openPath, path, sizeof openPath - 1);
  telemetrylog::Writer(m).header();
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

namespace {
constexpr uint32_t kFlushPeriod = 1000;  // ms
uint32_t sinceFlush = 0;
}  // namespace

void setAppRows(const AppRows& rows) { installedRows = rows; }

bool wanted(Model& m) {
  return config.loggingStatus == 2 && !config.logDisabled && !config.loggingLocked() && trigger(m) &&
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
    sinceFlush = kFlushPeriod;  // the header goes to the disk at once
  }
  {
    EditBracket bracket(m);
    Writer w(m);
    periodicRows(w, uint32_t(txGetTime()), uint32_t(tickMs));
  }
  // What was written reaches the disk at least once a second, so that a log survives a crash.
  if (!m.telemetryLog) return;
  sinceFlush += tickMs > 0 ? uint32_t(tickMs) : 0;
  if (sinceFlush < kFlushPeriod) return;
  sinceFlush = 0;
  if (flushFile(&m.telemetryLog) != 0) Writer(m).fail();
}

void tick(Model& m, int16_t tickMs, bool want) {
  if constexpr (gen::kServoTelemetryDecoder) m.checkIQSTelemetry(tickMs);
  ageValues(m, tickMs);
  run(m, tickMs, want);
}

const char* currentPath() { return openPath; }

void reset() {
  openPath[0] = 0;
  sinceFlush = 0;
  resetPeriodic();
}

}  // namespace telemetrylog

void Model::checkSaveTelemetry(int16_t tickMs) { telemetrylog::tick(*this, tickMs, telemetrylog::wanted(*this)); }

bool Model::isTelemetrySaving() {
  return telemetryLog && config.loggingStatus == 2 && !config.logDisabled && trigger(*this);
}
