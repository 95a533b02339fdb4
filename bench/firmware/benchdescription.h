// The large device description of the benchmarks: 300 two-byte parameters, lists, hidden
// rules, commands and 20 pages of 15 items each, for the hardware 4660 and protocol 1.
#pragma once

#include <string>

// Builds the JSON text piece by piece as one array of objects. Each object except the language one
// repeats `head`, so the hardware and protocol are stated in one place.
inline std::string benchDescription() {
  const std::string head = "\"HW\": [4660], \"Protocol\": 1";
  std::string s = "[\n{\"Type\": \"Lang\", \"Data\": [\"en\"]},\n{\"Type\": \"Params\", " + head +
                  ", \"Name\": \"Bench\", \"Data\": [\n";
  // The comma goes before each entry but the first, since JSON allows none after the last. Ids run
  // from 1 to 300 while addresses fall by two, from 1000 to 402, so two-byte parameters never
  // overlap.
  for (int i = 0; i < 300; ++i)
    s += std::string(i ? ",\n" : "") + "{\"paramId\": " + std::to_string(i + 1) + ", \"addr\": " +
         std::to_string(1000 - 2 * i) + ", \"size\": 2, \"spec\": \"RW\"}";
  s += "]},\n{\"Type\": \"Lists\", " + head + ", \"Data\": [";
  for (int i = 0; i < 20; ++i)
    s += std::string(i ? "," : "") + "{\"id\": " + std::to_string(i) +
         ", \"keys\": [\"Off\", \"On\", \"Auto\", \"Slow\"], \"values\": [0, 1, 2, 3]}";
  s += "]},\n{\"Type\": \"Hidden\", " + head + ", \"Data\": [";
  for (int i = 0; i < 20; ++i)
    s += std::string(i ? "," : "") + "{\"paramId\": " + std::to_string(i + 1) +
         ", \"valuesNot\": [0], \"paramGroup\": [" + std::to_string(i + 1) + "]}";
  s += "]},\n{\"Type\": \"Commands\", " + head + ", \"Data\": [";
  for (int i = 0; i < 10; ++i)
    s += std::string(i ? "," : "") + "{\"addr\": " + std::to_string(2000 + i) + ", \"id\": " +
         std::to_string(i) + ", \"size\": 2, \"text\": \"Command\"}";
  s += "]}";
  // The commands object always comes before, so each page can open with a comma.
  for (int page = 1; page <= 20; ++page) {
    s += ",\n{\"Type\": \"Page\", " + head + ", \"pageId\": " + std::to_string(page) +
         ", \"Name\": \"Page\", \"Data\": [";
    for (int k = 0; k < 15; ++k) {
      // Spreads the parameters over the pages without repeats: page 1 takes 1 to 15, page 2 starts
      // at 16 and page 20 ends at 300. Changing the page or item count needs the parameter count
      // above to match.
      const int param = (page - 1) * 15 + k + 1;
      s += std::string(k ? ",\n" : "") + "{\"itemType\": \"int\", \"text\": \"Value " + std::to_string(k) +
           "\", \"paramId\": " + std::to_string(param) + ", \"min\": -100, \"max\": 100, \"paramGroup\": " +
           std::to_string(k + 1) + ", \"show-if\": \"p(" + std::to_string(param) + ") >= 0\"}";
    }
    s += "]}";
  }
  return s + "\n]\n";
}
