// Sample sources for the speech tests: tones, noise, WAV files and words spoken by espeak-ng.
#pragma once

#include <math.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>

#include <string>
#include <vector>

namespace speechtest {

constexpr int kRate = 11025;
constexpr int kHop = 110;

// count samples of a sine of freq Hz and the given amplitude, starting at sample `from`.
inline std::vector<short> tone(double freq, double amplitude, int count, int from = 0) {
  std::vector<short> s(static_cast<size_t>(count));
  for (int i = 0; i < count; i++)
    s[size_t(i)] = short(lround(amplitude * sin(2 * M_PI * freq * double(from + i) / kRate)));
  return s;
}

// Deterministic white noise of the given amplitude.
inline std::vector<short> noise(double amplitude, int count, uint32_t seed = 12345) {
  std::vector<short> s(static_cast<size_t>(count));
  for (int i = 0; i < count; i++) {
    seed = seed * 1664525u + 1013904223u;
    s[size_t(i)] = short(lround(amplitude * (double(seed >> 8) / double(1u << 24) * 2.0 - 1.0)));
  }
  return s;
}

inline void append(std::vector<short>& to, const std::vector<short>& more) { to.insert(to.end(), more.begin(), more.end()); }

// The 16-bit mono samples of a WAV file; empty when it is not one.
inline std::vector<short> readWav(const std::string& path) {
  std::vector<short> out;
  FILE* f = fopen(path.c_str(), "rb");
  if (!f) return out;
  std::vector<uint8_t> b;
  uint8_t buf[4096];
  size_t n;
  while ((n = fread(buf, 1, sizeof buf, f)) > 0) b.insert(b.end(), buf, buf + n);
  fclose(f);
  auto u32 = [&](size_t at) { return uint32_t(b[at]) | uint32_t(b[at + 1]) << 8 | uint32_t(b[at + 2]) << 16 | uint32_t(b[at + 3]) << 24; };
  if (b.size() < 12 || std::string(b.begin(), b.begin() + 4) != "RIFF") return out;
  size_t at = 12;
  bool pcm16mono = false;
  while (at + 8 <= b.size()) {
    std::string id(b.begin() + long(at), b.begin() + long(at) + 4);
    size_t len = u32(at + 4);
    size_t body = at + 8;
    if (len > b.size() - body) len = b.size() - body;
    if (id == "fmt " && len >= 16)
      pcm16mono = b[body] == 1 && b[body + 2] == 1 && b[body + 14] == 16;
    if (id == "data" && pcm16mono) {
      for (size_t i = 0; i + 1 < len; i += 2) out.push_back(short(uint16_t(b[body + i] | b[body + i + 1] << 8)));
      return out;
    }
    at = body + len + (len & 1);
  }
  return out;
}

// Speaks `text` at `wordsPerMinute` into path as 11025 Hz 16-bit mono; false on failure.
inline bool speak(const std::string& text, int wordsPerMinute, const std::string& path, int pitch = 50) {
  const std::string raw = path + ".raw.wav";
  std::string cmd = std::string(KORVAN_ESPEAK) + " -s " + std::to_string(wordsPerMinute) + " -p " + std::to_string(pitch) + " -w '" + raw + "' '" +
                    text + "' && " + KORVAN_SOX + " '" + raw + "' -r 11025 -c 1 -b 16 '" + path + "'";
  return system(cmd.c_str()) == 0;
}

inline std::vector<short> silence(int count) { return std::vector<short>(size_t(count), 0); }

}  // namespace speechtest
