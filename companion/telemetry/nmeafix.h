// The fix sentences a receiver sends most (GGA, RMC, VTG; GSA and GSV give none) read straight from a line's bytes,
// without Qt Positioning's general parser. Only lines of the usual shape are read here; any
// other line is left to that parser, so both give the same fix for every line.
#pragma once

#include <cstdint>

struct NmeaFix {
  enum Kind {
    Other,  // not read here: the general parser decides
    NoFix,  // a sentence that gives no fix (VTG, GSA, GSV, an RMC marked void, a GGA without fix)
    Fix,
  };
  enum Sentence { Gga, Rmc };

  Sentence sentence = Gga;
  int32_t timeMs = 0;  // of the day, UTC
  double latitude = 0;
  double longitude = 0;
  bool hasAltitude = false;
  double altitude = 0;
  int32_t satellites = -1;    // GGA
  bool hasHdop = false;       // GGA: the receiver gave a dilution of precision
  bool hasDate = false;       // RMC
  int year = 0, month = 0, day = 0;
  bool hasDirection = false;  // RMC: course over ground, degrees
  double direction = 0;
  bool hasSpeed = false;      // RMC: ground speed, m/s
  double speed = 0;
  bool hasVariation = false;  // RMC: magnetic variation, degrees, west negative
  double variation = 0;
};

// Reads one line (with or without its line end). `minSatellites` is the fewest satellites a
// GGA needs to count as a fix.
NmeaFix::Kind readNmeaFix(const char* line, int size, int minSatellites, NmeaFix* fix);
