// The telemetry package written in the transmitter's text log format.

#include <functional>
#include <queue>
#include <vector>

#include "desktop/savefile.h"
#include "telemetry/logtextcodec.h"
#include "telemetry/telemetrymodel.h"

namespace {

void appendNumber(QByteArray& out, qint64 value, int width) {
  out += QByteArray::number(value).rightJustified(width, '0');
}

void appendId(QByteArray& out, uint32_t id) {
  appendNumber(out, id & 0xFFFF, 5);
  appendNumber(out, id >> 16, 5);
}

// Texts of single fields: a line break or a field separator would split the line.
QString singleLine(const QString& text) {
  QString t = text;
  t.replace(QLatin1Char('\r'), QLatin1Char(' '));
  t.replace(QLatin1Char('\n'), QLatin1Char(' '));
  return t;
}

// A unit is the last field of its line, so it cannot hold the separator; a label can (the
// reader joins the fields between the parameter number and the unit).
QString unitField(const QString& text) {
  return singleLine(text).replace(QLatin1Char(';'), QLatin1Char(','));
}

}  // namespace

QByteArray TelemetryDataPackage::exportData() const {
  QByteArray out;
  out += "# " + singleLine(modelName).toUtf8() + '\n';
  // Each line of the comment gets its own '#' line; the reader joins them again.
  const QStringList commentLines = comment.split(QLatin1Char('\n'));
  for (const QString& line : commentLines) {
    QString l = line;
    if (l.endsWith(QLatin1Char('\r'))) l.chop(1);
    out += "# " + l.toUtf8() + '\n';
  }
  if (!logtext::windows1250()) return out;

  struct Cursor {
    const TelemetryVar* var;
    uint32_t sensorId;
    int pos;
  };
  std::vector<Cursor> cursors;
  qint64 earliest = 0;
  for (const TelemetrySensor& s : sensors) {
    out += "000000000;";
    appendId(out, s.getId());
    out += ";0;" + logtext::encodeLabel(singleLine(s.getName())) + "; \n";
    for (const TelemetryVar& v : s.getConstVariables()) {
      out += "000000000;";
      appendId(out, s.getId());
      out += ';' + QByteArray::number(v.getParam()) + ';' +
             logtext::encodeLabel(singleLine(v.getName())) + ';' +
             logtext::encodeLabel(unitField(v.getRawUnit())) + '\n';
      cursors.push_back({&v, s.getId(), 0});
      if (!v.getConstItems().isEmpty())
        earliest = std::min(earliest, v.getConstItems().first().getTimestamp());
    }
  }
  for (const TelemetryMessage& m : messages) earliest = std::min(earliest, m.getTimestamp());
  // Times are written from 1 on (0 marks a header line); a log cut at its start may hold
  // times below 0, which move up with the rest of the log.
  const qint64 shift = 1 - earliest;

  // Merge by time; on equal times the earlier variable in the list comes first.
  using Entry = std::pair<qint64, size_t>;
  std::priority_queue<Entry, std::vector<Entry>, std::greater<Entry>> next;
  for (size_t i = 0; i < cursors.size(); i++)
    if (!cursors[i].var->getConstItems().isEmpty())
      next.push({cursors[i].var->getConstItems().first().getTimestamp(), i});
  auto advance = [&](size_t i) {
    Cursor& c = cursors[i];
    const TelemetryItem& item = c.var->getConstItems().at(c.pos);
    out += ';' + QByteArray::number(c.var->getParam()) + ';' + QByteArray::number(item.getType()) +
           ';' + QByteArray::number(item.getDecimals()) + ';' +
           QByteArray::number(uint32_t(item.getRawInt()));
    c.pos++;
    if (c.pos < c.var->getConstItems().size())
      next.push({c.var->getConstItems().at(c.pos).getTimestamp(), i});
  };
  while (!next.empty()) {
    Entry e = next.top();
    next.pop();
    const Cursor& first = cursors[e.second];
    if (first.pos >= first.var->getConstItems().size() ||
        first.var->getConstItems().at(first.pos).getTimestamp() != e.first)
      continue;  // already written as part of an earlier line
    appendNumber(out, e.first + shift, 9);
    out += ';';
    appendId(out, first.sensorId);
    uint32_t sensorId = first.sensorId;
    advance(e.second);
    for (size_t j = e.second + 1; j < cursors.size() && cursors[j].sensorId == sensorId; j++) {
      const Cursor& c = cursors[j];
      if (c.pos < c.var->getConstItems().size() &&
          c.var->getConstItems().at(c.pos).getTimestamp() == e.first)
        advance(j);
    }
    out += '\n';
  }

  for (const TelemetryMessage& m : messages) {
    appendNumber(out, m.getTimestamp() + shift, 9);
    out += ';';
    appendId(out, m.getSensorId());
    bool alarm = m.getAlarm() != 0;
    int cls = alarm ? int(TelemetryMessage::AlarmClass) : int(m.getClass());
    int code = alarm ? int(static_cast<signed char>(m.getAlarm())) : int(m.getCode());
    out += ";15;16;0;" + singleLine(m.getMessage()).toUtf8() + ';' + QByteArray::number(cls) +
           ';' + QByteArray::number(code) + '\n';
  }
  return out;
}

bool TelemetryDataPackage::exportDataToFile(const QString& fileName) const {
  return desktop::saveFileAtomically(fileName, exportData());
}
