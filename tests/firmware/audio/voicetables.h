// The example voice tables of the voice tests: template M654321D21, a decimal mark, a minus
// mark and a silence; number words 0 to 19, the tens and the hundreds (hundreds say their digit
// and the hundreds word); unit words for km/h, V and s; the spoken label Speed.
#pragma once

#include <string.h>

#include <string>

#include "model/records.h"

namespace voicetables {

// A sensor value to announce: v scaled by its decimals.
inline Telemetry value(const char* label, int32_t v, uint8_t decimals, const char* unit) {
  Telemetry t(300, 1);
  strcpy(t.label, label);
  strcpy(t.unit, unit);
  t.setValue(1, v, decimals);
  return t;
}

inline std::string entry(const std::string& members) { return "{" + members + "}"; }

inline std::string number(int from, int to, int minus, const std::string& file, const std::string& extra = "") {
  return entry("\"Type\":1,\"From\":" + std::to_string(from) + ",\"To\":" + std::to_string(to) +
               ",\"Minus\":" + std::to_string(minus) + ",\"File\":\"" + file + "\",\"Gender\":\"11\"" + extra);
}

inline std::string exampleTables(const std::string& more = "") {
  std::string s = "[" + entry("\"Type\":0,\"Groups\":\"M654321D21\",\"Decimal-Mark\":\"Dec.wav\","
                              "\"Minus-Mark\":\"Minus.wav\",\"Silence\":\"Sil.wav\",\"H\":\"Hund.wav\","
                              "\"T\":\"Thou.wav\"");
  s += "," + number(0, 0, 0, "0.wav");
  for (int v = 1; v <= 19; ++v) s += "," + number(v, v, v, std::to_string(v) + ".wav");
  for (int t = 20; t <= 90; t += 10) s += "," + number(t, t + 9, t, std::to_string(t) + ".wav");
  for (int h = 100; h <= 900; h += 100)
    s += "," + number(h, h + 99, h, std::to_string(h / 100) + ".wav", ",\"Opt\":\"H\"");
  s += "," + entry("\"Type\":3,\"From\":0,\"To\":999999,\"Unit\":\"km/h\",\"File\":\"kmh.wav\",\"Gender\":\"1\"");
  s += "," + entry("\"Type\":3,\"From\":0,\"To\":999999,\"Unit\":\"V\",\"File\":\"Volt.wav\",\"Gender\":\"1\"");
  s += "," + entry("\"Type\":3,\"From\":0,\"To\":999999,\"Unit\":\"s\",\"File\":\"Sec.wav\",\"Gender\":\"1\"");
  s += "," + entry("\"Type\":2,\"Label\":\"Speed\",\"File\":\"SpeedL.wav\"");
  return s + more + "]";
}

}  // namespace voicetables
