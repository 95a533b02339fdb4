/*
 * Reads telemetry logs, text rows with fields separated by ";". getSensors gathers the sensor
 * descriptions from the rows with time 0, and getCoordinates thins one sensor's samples into at
 * most the requested number of chart points and collects alarm markers on the way. Both split rows
 * with logNextField, which carries the position from field to field. getCoordinates reads through
 * a Buffer128, so file positions must account for its unread bytes and jumps must go through
 * logSeek. The file stays open between calls and is rewound, until close or the next getSensors.
 */
#include "telemetry/logreader.h"

#include <string.h>

#include "gen_traits.h"
#include "korvan/shared.h"

// Reports false at the end of the line and leaves length alone; logNextField presets it to 0 and
// so gets an empty field there.
bool getToken(const String* line, int start, int* length) {
  if (!line || start < 0 || start >= line->length) return false;
  int p = start;
  while (p < line->length && line->data[p] != ';') ++p;
  if (length) *length = p - start;
  return true;
}

// Stops at the first character that is not a digit, so an empty or non-numeric field gives 0.
// Larger numbers wrap at 32 bits.
uint32_t parseInt(const String* line, int start, int length) {
  if (!line || start < 0 || start >= line->length) return 0;
  uint32_t v = 0;
  for (int i = start; i < start + length && i < line->length && line->data[i] >= '0' && line->data[i] <= '9'; ++i)
    v = v * 10u + uint32_t(line->data[i] - '0');
  return v;
}

namespace {

// Labels are cut to the generation's sensor label.
constexpr int kLogLabelBytes = gen::kSensorLabelBytes;
constexpr int kLogUnitBytes = 4;
// How far into the file, in bytes, the sensor's first sample is looked for before giving up.
constexpr long kOriginSearchLimit = 50000;
// A remainder up to this size is read straight through instead of being searched.
constexpr long kNoSearchBytes = 8193;
constexpr long kSmallestProbe = 4096;
constexpr uint32_t kSkipMinimum = 511;
constexpr int kSkipSamples = 10;
constexpr uint32_t kForeignGraceMs = 10000;
constexpr uint32_t kAlarmParam = 15;
constexpr uint32_t kAlarmType = 16;
// Markers closer together than this fraction of the window are dropped.
constexpr int kMarkerSpacing = 30;

// A field of a row: [begin, end) in the line, and whether the line had it at all.
struct LogField {
  int begin = 0;
  int end = 0;
  bool present = false;
};

// The field that starts at pos; pos moves past its separator. A field that starts right at
// the end of the line (after a last ';') is there and empty.
LogField logNextField(const String& line, int* pos) {
  // For "a;" the second call starts at 2, the line length, and yields an empty field that is
  // present; the third starts at 3 and yields one that is not.
  LogField f;
  if (*pos > line.length) return f;
  f.present = true;
  f.begin = *pos;
  int length = 0;
  getToken(&line, *pos, &length);
  f.end = *pos + length;
  *pos = f.end + 1;
  return f;
}

uint32_t logNumber(const String& line, int begin, int end) { return parseInt(&line, begin, end - begin); }

uint32_t logNumber(const String& line, const LogField& f) { return logNumber(line, f.begin, f.end); }

// Ten characters: the low half, then the high half, five digits each; else one number.
uint32_t logDeviceId(const String& line, const LogField& f) {
  // "1234500001" gives low half 12345 and high half 1, so the id is 65536 + 12345 = 77881.
  if (f.end - f.begin == 10)
    return (logNumber(line, f.begin + 5, f.end) << 16) | logNumber(line, f.begin, f.begin + 5);
  return logNumber(line, f);
}

bool logIsTransmitter(uint32_t id) { return id == 0 || id == korvan::kTransmitterId; }

// The position of the next byte the buffered reader hands out.
long logReadPosition(FILE** file, const Buffer128* b) { return fTell(file) - (b->fill - b->position); }

// True when the buffer has nothing more to hand out.
bool logBufferDone(const Buffer128* b) { return b->end && b->position >= b->fill; }

// Moves the file and empties the buffer, which may read again from there.
int logSeek(long position, FILE** file, Buffer128* b) {
  // The buffered bytes belong to the old place, and a leftover end mark would make the new place
  // look like the end of the file.
  b->position = b->fill = 0;
  b->end = 0;
  return fSeek(position, file);
}

}  // namespace

TelemetryParser::TelemetryParser() : modelName(kModelNameSize) {}

TelemetryParser::~TelemetryParser() { close(); }

void TelemetryParser::close() {
  if (file) closeFile(&file);
  file = nullptr;
  fileOpen = 0;
}

// Returns 0 to go on, 1 at the first sample row when valuesAllowed is not set, and -1 for missing
// arguments. Only rows with time 0 describe sensors; with valuesAllowed set, sample rows are
// passed over.
int TelemetryParser::parseLine(String* line, Vector<Telemetry>* list) {
  if (!line || !list) return -1;
  int pos = 0;
  const LogField time = logNextField(*line, &pos);
  const LogField idField = logNextField(*line, &pos);
  const LogField paramField = logNextField(*line, &pos);
  const uint32_t t = logNumber(*line, time);
  const uint32_t id = idField.present ? logDeviceId(*line, idField) : 0;
  const uint8_t param = uint8_t(paramField.present ? logNumber(*line, paramField) : 0);
  if (t != 0 && !valuesAllowed) return 1;
  if (t != 0) return 0;
  // The unit is the row's last field; a label that holds ";" keeps its fields.
  LogField label = logNextField(*line, &pos);
  if (!label.present) return 0;
  LogField unit;
  // Parameter 0 takes no unit. For others, fields are added to the label until the one that
  // reaches the end of the line: "0;77;1;A;B;V" gives label "A;B" and unit "V". If the label
  // itself is last, there is no unit.
  if (param != 0) {
    int last = label.end;
    while (last < line->length) {
      const LogField next = logNextField(*line, &pos);
      if (next.end >= line->length) {
        unit = next;
        break;
      }
      last = next.end;
    }
    label.end = last;
  }
  // The first description of an id and parameter pair wins; later repeats are ignored.
  for (unsigned i = 0; i < list->count; ++i)
    if (list->data[i].id == id && list->data[i].param == param) return 0;
  Telemetry record(id, param);
  char text[Telemetry::kLabelSize];
  const int labelBytes = label.end - label.begin;
  memcpy(text, line->data + label.begin, size_t(labelBytes < kLogLabelBytes ? labelBytes : kLogLabelBytes));
  text[labelBytes < kLogLabelBytes ? labelBytes : kLogLabelBytes] = 0;
  record.setLabel(text, kLogLabelBytes);
  if (unit.present) {
    char u[Telemetry::kUnitSize];
    const int n = unit.end - unit.begin < kLogUnitBytes ? unit.end - unit.begin : kLogUnitBytes;
    memcpy(u, line->data + unit.begin, size_t(n));
    u[n] = 0;
    record.setUnit(u, kLogUnitBytes);
  }
  list->append(record);
  return 0;
}

// Returns 7 without a list, the file API's result if opening fails, and otherwise 0, also when
// reading breaks off early; the sensors found until then stay in the list.
int TelemetryParser::getSensors(const char* path, Vector<Telemetry>* list) {
  headerRows = 0;
  modelName.clear();
  close();
  if (!list) return 7;
  const int rc = openFileRead(path, &file);
  if (rc != 0) {
    file = nullptr;
    return rc;
  }
  fileOpen = 1;
  String line(String::kMaxCapacity);
  for (;;) {
    bool end = false;
    if (readLine(&line, &file, &end, true) != 0) break;
    if (line.length == 0) {
      if (end) break;
      continue;
    }
    if (line.data[0] == '#') {
      // Only comment lines before the first description can name the model. Of several, the last
      // one with text counts.
      if (headerRows == 0) {
        int p = 1;
        while (p < line.length && (line.data[p] == ' ' || line.data[p] == '\t')) ++p;
        // An empty title (the companion's empty comment line) keeps the name before it.
        if (p < line.length) modelName.assign(line.data + p);
      }
      if (end) break;
      continue;
    }
    if (parseLine(&line, list) != 0 || end) break;
    ++headerRows;
  }
  if (!(list->flags & VF_SORTED)) list->sort();
  return 0;
}

// start is the position just after the device id. Returns 6 if the row is too short and 0
// otherwise, also when no marker was wanted or there was no room. alarm is set as soon as the row
// proves to be an alarm, before its text is read.
int TelemetryParser::checkTxTelemetry(const String& line, int start, uint32_t time, uint32_t windowLength,
                                      Vector<AlarmCoord>* markers, bool* alarm) {
  if (alarm) *alarm = false;
  if (!markers) return 0;
  if (markers->maximum != 0 && markers->count >= markers->maximum) return 0;
  if ((markers->flags & VF_FIXED) && markers->count >= markers->capacity) return 0;
  int pos = start;
  const LogField param = logNextField(line, &pos);
  if (markers->count > 0) {
    const uint32_t last = markers->data[markers->count - 1].time;
    const uint32_t distance = time > last ? time - last : last - time;
    // In a window of 60000 a marker must lie at least 2000 from the last one. The distance is
    // taken without sign, so the subtraction cannot wrap.
    if (distance < windowLength / kMarkerSpacing) return 0;
  }
  // Any other parameter only has to have the remaining three fields of its group.
  if (logNumber(line, param) != kAlarmParam) {
    for (int i = 0; i < 3; ++i)
      if (!logNextField(line, &pos).present) return 6;
    return 0;
  }
  const LogField type = logNextField(line, &pos);
  if (!type.present) return 6;
  if (logNumber(line, type) != kAlarmType) return 0;
  if (alarm) *alarm = true;
  // Steps over the decimals field; the alarm text stands where a sample has its value.
  if (!logNextField(line, &pos).present) return 6;
  const LogField text = logNextField(line, &pos);
  if (!text.present) return 6;
  AlarmCoord marker;
  marker.time = time;
  int n = text.end - text.begin;
  if (n > AlarmCoord::kTextSize - 1) n = AlarmCoord::kTextSize - 1;
  memcpy(marker.text, line.data + text.begin, size_t(n));
  marker.text[n] = 0;
  markers->append(marker);
  return 0;
}

// Halving search for a place shortly before target, which is relative to origin. With 40000 bytes
// left it tries steps of 20000, 10000 and 5000 and stops at 2500. A step is kept only if the first
// full row behind it is earlier than target, so the result does not overshoot as long as times
// rise through the file. On success the reader stands at the start of a line.
int findOrigin(uint32_t target, uint32_t origin, FILE** file, Buffer128* buffer, String* line) {
  if (!file || !*file || !buffer || !line) return 1;
  const long pos = logReadPosition(file, buffer);
  const long size = fSize(file);
  const long remaining = size - pos;
  long advance = 0;
  if (remaining > kNoSearchBytes) {
    for (long step = remaining / 2; step > kSmallestProbe; step /= 2) {
      if (logSeek(pos + advance + step, file, buffer) != 0) break;
      readLineBuffered(line, file, buffer, true);  // the partial line at the probe
      if (logBufferDone(buffer)) break;
      bool found = false;
      while (!found) {
        if (readLineBuffered(line, file, buffer, true) != 0) break;
        found = line->length > 0 && line->data[0] != '#';
        if (!found && logBufferDone(buffer)) break;
      }
      if (!found) break;
      int p = 0;
      const uint32_t t = logNumber(*line, logNextField(*line, &p));
      // Unsigned differences: a clock that wrapped after the origin still counts forward.
      if (t - origin < target) advance += step;
    }
  }
  line->clear();
  // The last probe may have been too far ahead, so the file goes back to the accepted place.
  // Without any advance that is the starting position, already a line start, and no partial line
  // has to be dropped.
  const int rc = logSeek(pos + advance, file, buffer);
  if (rc != 0 || advance == 0) return rc;
  return readLineBuffered(line, file, buffer, true);  // the partial line there
}

// count brings in the room in points and takes out the number stored, which holds even when the
// result is not 0. from and to are relative to the sensor's first sample in the log. path is used
// only if no file is open, so another log needs close first.
int TelemetryParser::getCoordinates(const char* path, Coord* points, int* count, uint32_t from, uint32_t to,
                                    Telemetry* sensor, Buffer128* b, Vector<AlarmCoord>* markers) {
  const int room = count ? *count : 0;
  if (count) *count = 0;
  if (markers) markers->count = 0;  // markers are plain records
  skipEstimate = 0;
  if (!sensor || !b || !points || !count || room < 1) return 7;
  if (file) {
    if (logSeek(0, &file, b) != 0) return 6;
  } else {
    const int rc = openFileRead(path, &file);
    if (rc != 0) {
      file = nullptr;
      return rc;
    }
    fileOpen = 1;
    b->position = b->fill = 0;
  }
  if (b->end) return 0;

  // Each bucket yields up to two points, its lowest and its highest value, hence the factor 2. A
  // window of 60000 with room for 240 points gives buckets of 500. The product is formed in 64
  // bits because it can exceed 32.
  const uint32_t width = uint32_t((uint64_t(to - from) * 2u) / uint32_t(room));
  uint32_t bucketStart = from;
  bool started = false, pending = false;
  float minV = 0, maxV = 0;
  uint32_t minT = 0, maxT = 0;
  bool originKnown = false, searched = false, toMoved = false;
  uint32_t origin = 0;
  long lastPos = -1, sum = 0;
  int distances = 0, changes = 0;
  uint32_t skip = 0;
  String line(String::kMaxCapacity);

  auto store = [&](float v, uint32_t t) {
    if (*count < room) points[(*count)++] = Coord{v, t};
  };
  auto emit = [&]() {
    // The two extremes go out in time order so the curve does not run backwards; if both are the
    // same sample, one point is enough.
    if (minT < maxT) {
      store(minV, minT);
      store(maxV, maxT);
    } else if (minT > maxT) {
      store(maxV, maxT);
      store(minV, minT);
    } else {
      store(minV, minT);
    }
    pending = false;
  };

  // The last bucket is emitted however the reading ends, so no sample is lost.
  auto extract = [&]() -> int {
  for (;;) {
    int rc;
    // The jump towards from happens once, and only after the first sample, because probe times
    // mean nothing without the origin. With from = 0 no probe is earlier, so reading continues
    // where it was.
    if (originKnown && !searched) {
      searched = true;
      rc = findOrigin(from, origin, &file, b, &line);
      if (rc == 0) rc = readLineBuffered(&line, &file, b, true);
    } else {
      rc = readLineBuffered(&line, &file, b, true);
    }
    if (rc != 0) return rc;
    if (!originKnown && logReadPosition(&file, b) > kOriginSearchLimit) return 0;
    if (line.length == 0) {
      if (logBufferDone(b)) return 6;
      continue;
    }
    int pos = 0;
    const LogField timeField = logNextField(line, &pos);
    const uint32_t time = logNumber(line, timeField);
    if (line.data[0] == '#' || time == 0) {
      if (logBufferDone(b)) return 0;
      continue;
    }
    const LogField idField = logNextField(line, &pos);
    if (!idField.present) return 6;
    const uint32_t id = logDeviceId(line, idField);
    uint32_t rel = time - origin;
    bool ownRow = id == sensor->id;
    // Transmitter rows can carry alarms. Such a row is not treated as a sample even if the
    // transmitter is the chosen sensor, as its value field holds text.
    if (logIsTransmitter(id) && originKnown && rel > from) {
      bool alarm = false;
      checkTxTelemetry(line, pos, rel, to - from, markers, &alarm);
      if (alarm) ownRow = false;
    }
    if (!ownRow) {
      // Rows of other devices end the reading only well past the window, which leaves the sensor's
      // own next row a chance to close the curve.
      if (originKnown && rel > to + kForeignGraceMs) return 0;
      if (logBufferDone(b)) return 0;
      continue;
    }
    // Groups of four fields: parameter, type, decimals, value.
    bool found = false;
    uint32_t type = 0, decimals = 0, raw = 0;
    // In "1000;77;1;1;0;25;2;1;1;118" parameter 2 is found in the second group: type 1, one
    // decimal, raw 118, which becomes 11.8. An incomplete group ends the search.
    for (;;) {
      const LogField p = logNextField(line, &pos);
      const LogField ty = logNextField(line, &pos);
      const LogField de = logNextField(line, &pos);
      const LogField va = logNextField(line, &pos);
      if (!p.present || !ty.present || !de.present || !va.present) break;
      if (logNumber(line, p) == sensor->param) {
        found = true;
        type = logNumber(line, ty);
        decimals = logNumber(line, de);
        raw = logNumber(line, va);
        break;
      }
    }
    if (!found) {
      if (logBufferDone(b)) return 0;
      continue;
    }
    // The first row holding this parameter becomes time 0 of the chart.
    if (!originKnown) {
      originKnown = true;
      origin = time;
      rel = 0;
    }
    if (rel < from) {
      if (logBufferDone(b)) return 0;
      continue;
    }
    // Dates and positions are not plotted as a curve, so reading ends here.
    if (type == Telemetry::TYPE_DATE_TIME || type == Telemetry::TYPE_GPS) return 0;
    const int32_t value = int32_t(raw);
    float x = float(value);
    for (uint32_t d = 0; d < decimals && d < 10; ++d) x /= 10.0f;
    // Leaves the sensor holding the last sample read, with its type and decimals.
    sensor->setValue(uint8_t(type), value, uint8_t(decimals));

    // The sum is formed in 64 bits so that a bucket near the top of the range does not wrap. After
    // a gap bucketStart still moves by one width per change, so the next samples each open a
    // bucket until it has caught up.
    if (!started || uint64_t(rel) >= uint64_t(bucketStart) + width) {
      if (started) {
        if (pending) emit();
        bucketStart += width;
        ++changes;
        const long here = logReadPosition(&file, b);
        // The first change only sets the starting position; the next ten add up the bytes between
        // bucket changes.
        if (changes == 1) {
          lastPos = here;
        } else if (distances < kSkipSamples) {
          sum += here - lastPos;
          lastPos = here;
          ++distances;
        } else {
          // Two thirds of the mean distance: ten distances totalling 30000 bytes give 60000 / 30 =
          // 2000. Staying below the mean leaves some rows of the next bucket to be read.
          skip = uint32_t(sum * 2 / (kSkipSamples * 3));
          if (skip > kSkipMinimum && skip > skipEstimate) skipEstimate = skip;
        }
      }
      started = true;
      // The first sample past the window is stored directly, so the curve runs up to the edge.
      if (rel > to) {
        store(x, rel);
      } else {
        minV = maxV = x;
        minT = maxT = rel;
        pending = true;
      }
    } else {
      if (x < minV) {
        minV = x;
        minT = rel;
      }
      if (x > maxV) {
        maxV = x;
        maxT = rel;
      }
      if (rel > to) emit();
    }
    if (!toMoved && *count > 0) {
      // Done once, with the first stored point: from 1000, to 5000 and a first point at 1200 move
      // the end to 5200, so the span keeps its length from that point on.
      toMoved = true;
      to += points[0].time - from;
    }
    if (*count >= room || rel > to) return 0;
    // Small distances are not worth a jump, which would throw away the buffer; those logs are read
    // row by row. After a jump the reader is usually inside a row, whose rest is dropped.
    if (skip > kSkipMinimum) {
      if (logSeek(logReadPosition(&file, b) + long(skip), &file, b) != 0) return 0;
      readLineBuffered(&line, &file, b, true);  // the partial line there
    }
    if (logBufferDone(b)) return 0;
  }
  };
  const int result = extract();
  if (pending) emit();
  return result;
}
