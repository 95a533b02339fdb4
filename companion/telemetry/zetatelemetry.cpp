// Live bus telemetry frames into the open package: sensor and variable names from label
// frames, samples from data frames, device messages and alarms. Names learnt here are kept
// in the library's sensors table so later frames and logs of the device find them.
#include <QtCore/QCoreApplication>
#include <QtCore/QDebug>

#include <string.h>

#include <limits>

#include "korvan/telemetrybus.h"
#include "shell/config.h"
#include "shell/databasemanager.h"
#include "telemetry/telemetrydata.h"
#include "telemetry/telemetryunits.h"

namespace ztbus = korvan::telemetrybus;

namespace {

// Offsets in the frame handed over: 8 bytes of time, then the bus frame.
constexpr int kZtFirstByte = 8;
// Offsets count from the start of the array, time included. The id takes the four bytes 11 to 14,
// and in an alarm frame byte 11 holds the alarm code instead.
constexpr int kZtMark = 9;
constexpr int kZtType = 10;
constexpr int kZtId = 11;
constexpr int kZtPayload = 16;
constexpr int kZtMaxValues = 15;
constexpr int kZtMaxLabel = 14;
constexpr int kZtMaxUnit = 4;
constexpr qint64 kZtAlarmRepeatMs = 1500;

// Without a database the answer is the same as for a missing row, so callers need only one path
// for unknown names.
bool ztRow(DatabaseManager* db, uint32_t id, uint8_t param, SensorData* row) {
  return db != nullptr && db->getSensorDataById(id, param, row);
}

void ztStore(DatabaseManager* db, const SensorData& row) {
  if (db != nullptr) db->addSensorData(row);
}

// The index only has meaning together with the type found in the same call, so both are set at
// once. The raw unit is the one the lookup starts from.
void ztApplyConversion(TelemetryVar& var, const QString& conversion) {
  unsigned char type = 0;
  const int index = GetConvertType(var.getRawUnit(), conversion, &type);
  var.setConvertIndex(type, static_cast<unsigned char>(index));
}

}  // namespace

void TelemetryData::parseZetaTelemetry(QByteArray data) {
  const int size = int(data.size());
  // Guarantees the time, the mark and the type byte, which are all read before the next size
  // check.
  if (size < kZtType + 1) {
    qDebug() << "Telemetry frame of" << size << "bytes dropped: too short";
    return;
  }
  // A copy of the package taken meanwhile shares its lists: the changes below would move the
  // sensors away under the views, which take them again first.
  if (package.detachSensors()) emitSensorsChanged();
  const uint8_t* f = reinterpret_cast<const uint8_t*>(data.constData());
  const qint64 T = qint64(uint64_t(ztbus::readLe(f, 4)) | uint64_t(ztbus::readLe(f + 4, 4)) << 32);
  // Keeps the earliest time seen as the origin: after frames at 5000 and 4000 it is 4000.
  if (package.getTimeOrigin() <= 0 || package.getTimeOrigin() > T) package.setTimeOrigin(T);
  DatabaseManager* db = Config::getDatabase();
  // Wrapping difference: a hostile time stamp must not overflow.
  const qint64 time = qint64(uint64_t(T) - uint64_t(package.getStartTime()));

  // A low half other than 0xF means this is no sensor frame; of those only type '#' is handled, as
  // an alarm.
  if ((f[kZtMark] & 0x0F) != 0x0F) {
    if (f[kZtType] != '#') return;
    if (size < kZtId + 1) {
      qDebug() << "Alarm frame without its code dropped";
      return;
    }
    parseZetaAlarm(f, time);
    return;
  }
  // Covers the header up to the payload. A frame of exactly 16 bytes passes, so each parser below
  // checks its own payload.
  if (size < kZtPayload) {
    qDebug() << "Telemetry frame of" << size << "bytes dropped: no room for its header";
    return;
  }
  // Read from the bytes as received, before the copy below is decoded.
  const uint32_t id = ztbus::readLe(f + kZtId, 4);
  QByteArray plain;
  // Decoding works on a deep copy, which leaves the caller's data unchanged. The copy is declared
  // outside this block because f points into it until the parsers have returned.
  if (f[kZtFirstByte] != 0 && f[12] != ztbus::kPlainMarker) {
    plain = QByteArray(data.constData(), size);
    ztbus::cryptData(reinterpret_cast<uint8_t*>(plain.data()) + kZtType, size_t(size - kZtType));
    f = reinterpret_cast<const uint8_t*>(plain.constData());
  }
  // The top two bits give the kind and the lower six the length: 0x4E is kind 1, data, with L =
  // 14.
  const int frameType = f[kZtType] >> 6;
  const int L = f[kZtType] & 0x3F;
  switch (frameType) {
    case 0:
      parseZetaLabel(f, size, id, db);
      break;
    case 1:
      parseZetaData(f, size, L, id, time, db);
      break;
    case 2:
      parseZetaMessage(f, size, id, time);
      break;
    default:
      break;
  }
}

void TelemetryData::parseZetaLabel(const uint8_t* f, int size, uint32_t id, DatabaseManager* db) {
  if (size < kZtPayload + 2) {
    qDebug() << "Label frame of" << Qt::hex << id << Qt::dec << "dropped: no room for its lengths";
    return;
  }
  const uint8_t param = f[kZtPayload];
  // One byte holds both lengths: 0x2B gives a label of 5 and a unit of 3 characters. The label
  // then starts at 18 and the unit at 23, and the frame needs 26 bytes.
  const int labelField = f[kZtPayload + 1] >> 3;
  const int unitField = f[kZtPayload + 1] & 0x07;
  const int labelLength = qMin(labelField, kZtMaxLabel);
  const int unitLength = qMin(unitField, kZtMaxUnit);
  const int labelStart = kZtPayload + 2;
  // Uses the length as sent, not the shortened one: a label field of 20 keeps 14 characters, but
  // the unit still starts 20 bytes on.
  const int unitStart = labelStart + labelField;
  if (labelStart + labelLength > size || unitStart + unitLength > size) {
    qDebug() << "Label frame of" << Qt::hex << id << Qt::dec << "dropped: its texts run past the"
             << size << "bytes received";
    return;
  }
  for (int i = 0; i < labelLength; ++i)
    if (!ztbus::isLabelChar(f[labelStart + i])) {
      qDebug() << "Label frame of" << Qt::hex << id << Qt::dec << "dropped: unprintable label";
      return;
    }
  for (int i = 0; i < unitLength; ++i)
    if (!ztbus::isUnitChar(f[unitStart + i])) {
      qDebug() << "Label frame of" << Qt::hex << id << Qt::dec << "dropped: unprintable unit";
      return;
    }
  const QString label = QString::fromLatin1(reinterpret_cast<const char*>(f + labelStart), labelLength);
  const QString unit = QString::fromLatin1(reinterpret_cast<const char*>(f + unitStart), unitLength);
  const bool logging = package.isTelemetryLogging();
  const bool loading = package.isLoading();

  TelemetrySensor* sensor = package.getSensor(id);
  // Parameter 0 names the sensor itself, other numbers one of its variables. The sensor's name
  // goes into the library even when nothing is being logged.
  if (param == 0) {
    SensorData row;
    row.id = id;
    row.label = label;
    if (sensor != nullptr) {
      sensor->setName(label);
      ztStore(db, row);
      return;
    }
    if (logging) package.getSensors().append(TelemetrySensor(id, label));
    ztStore(db, row);
    if (!loading) {
      // The list may have moved: views that hold its sensors take them again first.
      if (logging) emitSensorsChanged();
      emit valueAdded(&package.getConstSensors());
    }
    return;
  }

  bool sensorAdded = false;
  if (sensor == nullptr) {
    if (!logging) return;
    SensorData sensorRow;
    if (ztRow(db, id, 0, &sensorRow)) {
      package.getSensors().append(TelemetrySensor(id, sensorRow.label));
      // Taken after the append, which may move the list's elements and leave older pointers
      // dangling.
      sensor = &package.getSensors().last();
      sensorAdded = true;
    } else {
      TelemetrySensor added(id, QCoreApplication::translate("TelemetryData", "Sensor"));
      TelemetryVar var(param, label, unit);
      SensorData varRow;
      // The sensor is new to the library, but a row for this variable may exist and then supplies
      // the conversion.
      if (ztRow(db, id, param, &varRow)) ztApplyConversion(var, varRow.unitConversion);
      added.addVariable(var, true);
      package.getSensors().append(added);
      if (!loading) emitSensorsChanged();
      return;
    }
  }

  // A known variable only gets the new name; its unit, conversion and samples stay.
  if (TelemetryVar* var = sensor->getVar(param)) {
    var->setName(label);
    if (!loading) {
      if (sensorAdded) emitSensorsChanged();
      emit valueAdded(&package.getConstSensors());
    }
    return;
  }
  TelemetryVar var(param, label, unit);
  SensorData varRow;
  // A stored row contributes its conversion and is left unchanged; only a variable without one is
  // written to the library.
  if (ztRow(db, id, param, &varRow)) {
    ztApplyConversion(var, varRow.unitConversion);
  } else {
    SensorData row;
    row.id = id;
    row.param = param;
    row.label = label;
    row.unit = var.getUnit();
    ztStore(db, row);
  }
  sensor->addVariable(var, true);
  if (!loading) emitSensorsChanged();
}

void TelemetryData::parseZetaData(const uint8_t* f, int size, int L, uint32_t id, qint64 itemTime,
                                  DatabaseManager* db) {
  if (!package.isTelemetryLogging() || L <= 6) return;
  bool structureChanged = false;
  bool stored = false;
  int index = 0;  // counted from the first payload byte
  // Six of the bytes counted in L lie outside the values: with L = 14, a value may begin at
  // payload bytes 0 to 7.
  for (int n = 0; n < kZtMaxValues && index + 6 < L; ++n) {
    int pos = kZtPayload + index;
    if (pos >= size) {
      qDebug() << "Data frame of" << Qt::hex << id << Qt::dec << "ends before its length: rest dropped";
      break;
    }
    const uint8_t head = f[pos++];
    const uint8_t t = head & 0x0F;
    // The upper half is the parameter number, or 0 if it follows in a byte of its own: 0x21 is
    // type 1 of parameter 2, while 0x01 followed by 0x14 is type 1 of parameter 20.
    uint8_t param = head >> 4;
    if (param == 0) {
      if (pos >= size) {
        qDebug() << "Data frame of" << Qt::hex << id << Qt::dec << "ends before a parameter number: rest dropped";
        break;
      }
      param = f[pos++];
    }
    const int bytes = ztbus::valueSize(t);
    if (pos + bytes > size) {
      // A cut value is not a zero: it is dropped with what follows it.
      qCritical() << "Reading outside array bounds!";
      break;
    }
    int32_t value = 0;
    uint8_t decimals = 0;
    ztbus::decodeValue(t, f + pos, &value, &decimals);
    // Moved on before the lookups, so that a value skipped by continue is passed over and not read
    // again. A one-byte head at 16 and a two-byte value give index 3.
    index = pos + bytes - kZtPayload;

    TelemetrySensor* sensor = package.getSensor(id);
    if (sensor == nullptr) {
      SensorData row;
      // A sensor known neither here nor in the library has no name yet, so its value is skipped
      // until a label frame brings one.
      if (!ztRow(db, id, 0, &row)) continue;
      package.getSensors().append(TelemetrySensor(row.id, row.label));
      sensor = &package.getSensors().last();
      structureChanged = true;
    }
    TelemetryVar* var = sensor->getVar(param);
    if (var == nullptr) {
      SensorData row;
      if (!ztRow(db, id, param, &row)) continue;
      TelemetryVar added(row.param, row.label, row.unit);
      ztApplyConversion(added, row.unitConversion);
      sensor->addVariable(added, true);
      // Fetched from the sensor, as the local variable ends with this block.
      var = sensor->getVar(param);
      structureChanged = true;
    }
    var->addItem(TelemetryItem(t, decimals, value, itemTime), true);
    package.setMaxTimestamp(itemTime);
    stored = true;
  }
  if (package.isLoading()) return;
  // Sent before valueAdded, so views take the moved sensors again before they read the new
  // samples.
  if (structureChanged) emitSensorsChanged();
  if (stored) emit valueAdded(&package.getConstSensors());
}

void TelemetryData::parseZetaMessage(const uint8_t* f, int size, uint32_t id, qint64 time) {
  if (size < kZtPayload + 2) {
    qDebug() << "Message frame of" << Qt::hex << id << Qt::dec << "dropped: no room for its length";
    return;
  }
  // The lower five bits are the length, up to 31 bytes, and the upper three the class: 0x45 is
  // class 2 with 5 bytes of text.
  const int length = f[kZtPayload + 1] & 0x1F;
  const int start = kZtPayload + 2;
  if (start + length > size) {
    qDebug() << "Message frame of" << Qt::hex << id << Qt::dec << "dropped: its text runs past the" << size
             << "bytes received";
    return;
  }
  const QString text = QString::fromUtf8(reinterpret_cast<const char*>(f + start), length);
  if (package.isTelemetryLogging()) {
    package.getMessages().append(TelemetryMessage(id, time, text.trimmed(), f[kZtPayload],
                                                  TelemetryMessage::MessageClass(f[kZtPayload + 1] >> 5)));
    package.setMaxTimestamp(time);
  }
  qDebug().noquote() << text;
  // The status gets the text as sent, while the stored message is trimmed. Without logging it is
  // only shown.
  if (!package.isLoading()) emit statusChanged(text);
}

void TelemetryData::parseZetaAlarm(const uint8_t* f, qint64 time) {
  const char code = char(f[kZtId]);
  const TelemetryMessage message(time, code);
  qDebug().noquote() << message.getMessage();
  if (package.isTelemetryLogging()) {
    const qint64 last = package.getLastAlarmTime();
    // The first test keeps the sum in the second from overflowing. A time before the last alarm
    // also counts as within the window.
    const bool within = last > std::numeric_limits<qint64>::max() - kZtAlarmRepeatMs ||
                        last + kZtAlarmRepeatMs >= time;
    // The window runs from the last stored alarm, not the last received one: the same code at 0,
    // 1000 and 2000 ms is stored at 0, skipped at 1000 and stored again at 2000. Code 0 never
    // counts as repeated.
    const bool repeated = code != 0 && code == package.getLastAlarmCode() && within;
    if (!repeated) {
      package.setLastAlarm(code, time);
      package.getMessages().append(message);
    }
    package.setMaxTimestamp(time);
  }
  // Repeated alarms still reach the status; only their storing is held back.
  if (!package.isLoading()) emit statusChanged(message.getMessage());
}
