#include "telemetry/nmeafix.h"

#include <charconv>
#include <cmath>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

// Named inside: the file shares a compile batch with others.
namespace {
namespace nmeafix {

constexpr int kMaxFields = 16;

struct Field {
  const char* begin;
  const char* end;
  bool empty() const { return begin == end; }
  int size() const { return int(end - begin); }
  bool is(char c) const { return size() == 1 && *begin == c; }
};

bool isDigit(char c) { return c >= '0' && c <= '9'; }

int hexValue(char c) {
  if (isDigit(c)) return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

bool allDigits(const char* b, const char* e) {
  if (b == e) return false;
  for (; b != e; ++b)
    if (!isDigit(*b)) return false;
  return true;
}

// Digits with at most one decimal point between digits, optionally signed: the numbers a
// receiver writes.
bool readNumber(const Field& f, bool sign, double* value) {
  const char* p = f.begin;
  const bool negative = sign && p != f.end && *p == '-';
  if (negative) ++p;
  // One pass: the digits before the point, then those after it (at least one of each).
  uint64_t digits = 0;
  const char* q = p;
  for (; q != f.end && isDigit(*q); ++q) digits = digits * 10 + uint64_t(*q - '0');
  const int whole = int(q - p);
  if (whole == 0) return false;
  int decimals = 0;
  if (q != f.end) {
    if (*q != '.') return false;
    const char* first = ++q;
    for (; q != f.end && isDigit(*q); ++q) digits = digits * 10 + uint64_t(*q - '0');
    decimals = int(q - first);
    if (decimals == 0 || q != f.end) return false;
  }
  // Up to 15 digits: an exact integer over an exact power of ten, one rounding, which is the
  // correctly rounded value from_chars gives too.
  static constexpr double kPowersOfTen[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                            1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
  if (whole + decimals <= 15) {
    const double v = double(digits) / kPowersOfTen[decimals];
    *value = negative ? -v : v;
    return true;
  }
  const auto r = std::from_chars(f.begin, f.end, *value);
  return r.ec == std::errc() && r.ptr == f.end;
}

int readSmall(const char* p, int n) {
  int v = 0;
  for (int i = 0; i < n; ++i) v = v * 10 + (p[i] - '0');
  return v;
}

// hhmmss with up to three decimals of the second.
bool readTime(const Field& f, int32_t* ms) {
  if (f.size() < 6 || !allDigits(f.begin, f.begin + 6)) return false;
  int fraction = 0;
  if (f.size() > 6) {
    const int decimals = f.size() - 7;
    if (f.begin[6] != '.' || decimals < 1 || decimals > 3 || !allDigits(f.begin + 7, f.end)) return false;
    fraction = readSmall(f.begin + 7, decimals);
    for (int i = decimals; i < 3; ++i) fraction *= 10;
  }
  const int h = readSmall(f.begin, 2), m = readSmall(f.begin + 2, 2), s = readSmall(f.begin + 4, 2);
  if (h > 23 || m > 59 || s > 59) return false;
  *ms = ((h * 60 + m) * 60 + s) * 1000 + fraction;
  return true;
}

// Degrees and minutes run together (ddmm.mmmm), with the hemisphere's letter.
bool readAngle(const Field& value, const Field& hemisphere, char positive, char negative, double limit,
               double* out) {
  double raw = 0;
  if (!readNumber(value, false, &raw)) return false;
  const double degrees = std::trunc(raw / 100);
  double angle = degrees + (raw / 100 - degrees) * 100 / 60;
  if (hemisphere.is(negative))
    angle = -angle;
  else if (!hemisphere.is(positive))
    return false;
  if (std::fabs(angle) > limit) return false;
  *out = angle;
  return true;
}

bool readPosition(const Field* f, NmeaFix* fix) {
  return readAngle(f[0], f[1], 'N', 'S', 90, &fix->latitude) &&
         readAngle(f[2], f[3], 'E', 'W', 180, &fix->longitude);
}

NmeaFix::Kind readGga(const Field* f, int n, int minSatellites, NmeaFix* fix) {
  // time, latitude, N/S, longitude, E/W, quality, satellites, dilution, altitude, ...
  if (n < 10) return NmeaFix::Other;
  fix->sentence = NmeaFix::Gga;
  if (!allDigits(f[7].begin, f[7].end) || f[7].size() > 3) return NmeaFix::Other;
  fix->satellites = 0;
  for (const char* p = f[7].begin; p != f[7].end; ++p) fix->satellites = fix->satellites * 10 + (*p - '0');
  if (fix->satellites < minSatellites) return NmeaFix::NoFix;
  if (!allDigits(f[6].begin, f[6].end) || f[6].size() > 2) return NmeaFix::Other;
  if (readSmall(f[6].begin, f[6].size()) == 0) return NmeaFix::NoFix;
  if (!readTime(f[1], &fix->timeMs) || !readPosition(f + 2, fix)) return NmeaFix::Other;
  double hdop = 0;
  if (!f[8].empty() && !readNumber(f[8], false, &hdop)) return NmeaFix::Other;
  fix->hasHdop = !f[8].empty();
  if (!f[9].empty()) {
    if (!readNumber(f[9], true, &fix->altitude)) return NmeaFix::Other;
    fix->hasAltitude = true;
  }
  return NmeaFix::Fix;
}

NmeaFix::Kind readRmc(const Field* f, int n, NmeaFix* fix) {
  // time, status, latitude, N/S, longitude, E/W, knots, course, ddmmyy, variation, E/W, [mode]
  if (n != 12 && n != 13) return NmeaFix::Other;
  fix->sentence = NmeaFix::Rmc;
  if (f[2].is('V')) return NmeaFix::NoFix;
  if (!f[2].is('A') || !readTime(f[1], &fix->timeMs) || !readPosition(f + 3, fix)) return NmeaFix::Other;
  if (!f[7].empty()) {
    double knots = 0;
    if (!readNumber(f[7], false, &knots)) return NmeaFix::Other;
    fix->hasSpeed = true;
    fix->speed = knots * 1.852 / 3.6;
  }
  if (!f[8].empty()) {
    if (!readNumber(f[8], false, &fix->direction)) return NmeaFix::Other;
    fix->hasDirection = true;
  }
  if (!f[9].empty()) {
    if (f[9].size() != 6 || !allDigits(f[9].begin, f[9].end)) return NmeaFix::Other;
    fix->hasDate = true;
    fix->day = readSmall(f[9].begin, 2);
    fix->month = readSmall(f[9].begin + 2, 2);
    fix->year = readSmall(f[9].begin + 4, 2);
  }
  if (!f[10].empty()) {
    if (!readNumber(f[10], false, &fix->variation)) return NmeaFix::Other;
    if (f[11].is('W'))
      fix->variation = -fix->variation;
    else if (!f[11].is('E'))
      return f[11].empty() ? NmeaFix::Fix : NmeaFix::Other;
    fix->hasVariation = true;
  } else if (!f[11].empty() && !f[11].is('E') && !f[11].is('W')) {
    return NmeaFix::Other;
  }
  return NmeaFix::Fix;
}

}  // namespace nmeafix
}  // namespace

NmeaFix::Kind readNmeaFix(const char* line, int size, int minSatellites, NmeaFix* fix) {
  using namespace nmeafix;
  *fix = NmeaFix();
  const char* end = line + size;
  if (end != line && end[-1] == '\n') --end;
  if (end != line && end[-1] == '\r') --end;
  // $ttSSS,...*hh
  if (end - line < 10 || line[0] != '$' || line[6] != ',' || end[-3] != '*') return NmeaFix::Other;
  // The satellites in use and in view and the course over ground give no position, whatever
  // their checksum: not even Qt Positioning's parser finds a coordinate in them.
  const char* type = line + 3;
  if ((type[0] == 'G' && type[1] == 'S' && (type[2] == 'A' || type[2] == 'V')) ||
      (type[0] == 'V' && type[1] == 'T' && type[2] == 'G')) {
    bool header = true;
    for (int i = 1; i < 6; ++i) header = header && ((line[i] >= 'A' && line[i] <= 'Z') || isDigit(line[i]));
    if (header) return NmeaFix::NoFix;
  }
  const char* star = end - 3;
  const int high = hexValue(star[1]), low = hexValue(star[2]);
  if (high < 0 || low < 0) return NmeaFix::Other;
  // One pass over the body: its checksum, the fields (as many as fit) and any '*' or '$'
  // inside, sixteen bytes at a time where there are that many.
  Field fields[kMaxFields];
  int n = 0;
  bool tooMany = false, marks = false;
  uint8_t sum = 0;
  const char* start = line + 1;
  const char* p = start;
  const auto split = [&](const char* at) {
    if (n == kMaxFields)
      tooMany = true;
    else
      fields[n++] = Field{start, at};
    start = at + 1;
  };
#ifdef __SSE2__
  __m128i folded = _mm_setzero_si128();
  for (; star - p >= 16; p += 16) {
    const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    folded = _mm_xor_si128(folded, bytes);
    marks |= _mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi8(bytes, _mm_set1_epi8('*')),
                                            _mm_cmpeq_epi8(bytes, _mm_set1_epi8('$')))) != 0;
    for (unsigned commas = unsigned(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, _mm_set1_epi8(',')))); commas;
         commas &= commas - 1)
      split(p + __builtin_ctz(commas));
  }
  folded = _mm_xor_si128(folded, _mm_srli_si128(folded, 8));
  folded = _mm_xor_si128(folded, _mm_srli_si128(folded, 4));
  folded = _mm_xor_si128(folded, _mm_srli_si128(folded, 2));
  folded = _mm_xor_si128(folded, _mm_srli_si128(folded, 1));
  sum = uint8_t(_mm_cvtsi128_si32(folded));
#endif
  for (; p != star; ++p) {
    marks |= *p == '*' || *p == '$';
    sum ^= uint8_t(*p);
    if (*p == ',') split(p);
  }
  split(star);
  if (marks || sum != uint8_t(high * 16 + low)) return NmeaFix::Other;
  for (int i = 1; i < 6; ++i)
    if (!((line[i] >= 'A' && line[i] <= 'Z') || isDigit(line[i]))) return NmeaFix::Other;
  if (tooMany) return NmeaFix::Other;
  if (type[0] == 'G' && type[1] == 'G' && type[2] == 'A') return readGga(fields, n, minSatellites, fix);
  if (type[0] == 'R' && type[1] == 'M' && type[2] == 'C') return readRmc(fields, n, fix);
  return NmeaFix::Other;
}
