// The firmware's reader of its own telemetry logs: the header as a sorted sensor list, and
// for one sensor a decimated series of points inside a time window with the transmitter's
// alarm events as markers. Lines are read through the caller's 128-byte block buffer, so a
// log of any length is read with a small, fixed amount of memory.
#pragma once

#include <stdint.h>
#include <stdio.h>

#include "model/records.h"
#include "runtime/files.h"
#include "runtime/fwstring.h"
#include "runtime/vector.h"

// One point of a series: the value (decimals applied) and its time in ms from the origin.
struct Coord {
  float value = 0;
  uint32_t time = 0;
};

// One alarm event of the transmitter: its time in ms from the origin and its text.
struct AlarmCoord {
  static constexpr int kTextSize = 61;  // 60 bytes and the terminator
  uint32_t time = 0;
  char text[kTextSize] = {};
};

// The tokeniser of a log line. getToken: false without a line or with start at or past its
// end; else length gets the characters from start to the next ';' or the end. parseInt: the
// value of the leading digits from start, at most length of them, wrapping in 32 bits (no
// sign, no decimal point); 0 with start at or past the end.
bool getToken(const String* line, int start, int* length);
uint32_t parseInt(const String* line, int start, int length);

class TelemetryParser {
public:
  static constexpr int kModelNameSize = 70;

  uint32_t headerRows = 0;
  String modelName;
  uint8_t valuesAllowed = 0;  // never set: a data row ends the header
  uint32_t skipEstimate = 0;  // the largest read-ahead skip of the last extraction
  FILE* file = nullptr;
  uint8_t fileOpen = 0;

  TelemetryParser();
  ~TelemetryParser();
  TelemetryParser(const TelemetryParser&) = delete;
  TelemetryParser& operator=(const TelemetryParser&) = delete;

  // Reads the header rows of a log into the (empty) list and sorts it; the log stays open.
  // 0, or the file API's code when it cannot be opened.
  int getSensors(const char* path, Vector<Telemetry>* list);
  // One header row: -1 for a missing argument, 1 when it is a data row, else 0.
  int parseLine(String* line, Vector<Telemetry>* list);
  // The series of one sensor inside [from, to] ms from its origin; *count is the room of
  // points on entry and the points filled on return. 0, 7 without a sensor or buffer, the
  // file API's or line reader's code, 6 for a malformed row.
  int getCoordinates(const char* path, Coord* points, int* count, uint32_t from, uint32_t to,
                     Telemetry* sensor, Buffer128* buffer, Vector<AlarmCoord>* markers);
  // The first group of a transmitter row, starting at the parameter field: an alarm event
  // (parameter 15, type 16) becomes a marker. 0, or 6 when the row ends inside it.
  int checkTxTelemetry(const String& line, int start, uint32_t time, uint32_t windowLength,
                       Vector<AlarmCoord>* markers, bool* alarm);

  void close();
};

// Moves the file near before the first data row whose time from the origin reaches target,
// by halving the unread rest of the file down to 4 KB steps. The partial line at the new
// position has been read into line. The result of the last line read.
int findOrigin(uint32_t target, uint32_t origin, FILE** file, Buffer128* buffer, String* line);
