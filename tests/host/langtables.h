// Checks of the shipped language tables that both generations run with their own Locale and
// fonts: every table loads through the firmware's reader with a text for every message and the
// English text's placeholders, each character has a glyph, and each text fits where it is shown.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <dirent.h>
#include <fstream>
#include <functional>
#include <regex>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "runtime/config.h"
#include "runtime/locale.h"
#include "testhost.h"

namespace langtables {

// The two-letter codes of the folders below `dir` that hold a "lang.jsn", sorted.
inline std::vector<std::string> codes(const std::string& dir) {
  std::vector<std::string> out;
  if (DIR* d = opendir(dir.c_str())) {
    while (dirent* e = readdir(d)) {
      const std::string name = e->d_name;
      if (name.size() == 2 && std::ifstream(dir + "/" + name + "/lang.jsn").good())
        out.push_back(name);
    }
    closedir(d);
  }
  std::sort(out.begin(), out.end());
  return out;
}

inline std::string readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// A list of message texts ("id<tab>text" lines, "#" lines are comments): the English text the
// firmware shows at each id (from 0).
inline std::vector<std::pair<int, std::string>> messageList(const std::string& path) {
  std::vector<std::pair<int, std::string>> out;
  std::ifstream in(path);
  EXPECT_TRUE(in.good()) << path;
  for (std::string line; std::getline(in, line);) {
    if (line.empty() || line[0] == '#') continue;
    const size_t tab = line.find('\t');
    out.emplace_back(std::stoi(line.substr(0, tab)), line.substr(tab + 1));
  }
  return out;
}

// printf conversions (%s, %d, %-5.1f, %%) and numbered arguments (%1), in order of appearance.
inline std::vector<std::string> placeholders(const std::string& text) {
  static const std::regex token("%(?:[0-9]+|[-+ #0]*[0-9]*(?:\\.[0-9]+)?[a-zA-Z%])");
  std::vector<std::string> out;
  for (auto it = std::sregex_iterator(text.begin(), text.end(), token); it != std::sregex_iterator(); ++it)
    out.push_back(it->str());
  std::sort(out.begin(), out.end());
  return out;
}

inline std::vector<unsigned> codePoints(const std::string& text) {
  std::vector<unsigned> out;
  for (size_t i = 0; i < text.size();) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    const int n = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
    unsigned cp = n == 1 ? c : c & (0x3F >> (n - 1));
    for (int k = 1; k < n && i + k < text.size(); ++k) cp = (cp << 6) | (text[i + k] & 0x3F);
    out.push_back(cp);
    i += n;
  }
  return out;
}

// Loads the table of `code` from `dir` into the card and the global locale. False (with the
// failures reported) unless every message has a text from the table with the placeholders of
// its English text and the language's name fits the language list.
inline bool loadComplete(const std::string& dir, const std::string& code) {
  const std::string bytes = readFile(dir + "/" + code + "/lang.jsn");
  if (bytes.empty()) {
    ADD_FAILURE() << code << ": no table";
    return false;
  }
  testhost::writeFile("Lang/" + code + "/lang.jsn", bytes);
  locale.setLocaleFromFile(code.c_str());
  bool complete = true;
  for (int id = 0; id < LOCALE_MESSAGE_COUNT; ++id) {
    const char* english = Locale::getDefault(LocaleMessages(id));
    const char* text = locale.get(LocaleMessages(id)).data;
    // A message the table does not set keeps pointing at the compiled English text.
    if (text == english) {
      ADD_FAILURE() << code << ": no text for message " << id << " (\"" << english << "\")";
      complete = false;
      continue;
    }
    if (placeholders(text) != placeholders(english)) {
      ADD_FAILURE() << code << ": message " << id << " \"" << text
                    << "\" has other placeholders than \"" << english << "\"";
      complete = false;
    }
  }
  if (strlen(locale.get(LocaleMessages(0)).data) > size_t(Locale::kMaxNameBytes)) {
    ADD_FAILURE() << code << ": the language's name is longer than the list takes";
    complete = false;
  }
  return complete;
}

// The tables of `dir` are exactly those of `expected`, and each is complete and fits the
// language buffer.
inline void checkShipped(const std::string& dir, const std::vector<std::string>& expected) {
  const std::vector<std::string> found = codes(dir);
  std::vector<std::string> sorted = expected;
  std::sort(sorted.begin(), sorted.end());
  EXPECT_EQ(found, sorted);
  for (const std::string& code : found) {
    SCOPED_TRACE(code);
    EXPECT_TRUE(loadComplete(dir, code));
    EXPECT_LE(locale.bufferUsed(), Locale::kBufferSize - 1);
  }
}

// Where texts are shown: the widest a text may be drawn. A soft key's label (measured in the
// soft keys' font), a menu row's text beside its picture, any other text on one line of the
// screen. A translation may always be as wide as its English text.
struct Fields {
  int screen;    // a line of the screen, less the margins
  int menuRow;   // the text of a menu row
  int softKey;   // a soft key's label
  std::vector<int> menuTexts;  // message ids of menu rows
};

// Message ids that the forms put on soft keys: Off, Yes, No, Ok, Back, Edit, Copy, Paste, Next,
// Auto, User, Reset, Esc, Delete, Save, Stop, Clr, Menu, Page, Trim, Start, Stop, Calib,
// Basic, All, Apply, Update, Learn.
inline const std::vector<int>& softKeyTexts() {
  static const std::vector<int> ids = {7,  8,  9,  10,  11,  12,  13,  14,  15,  17,
                                       18, 19, 24, 36,  39,  40,  41,  42,  43,  115,
                                       225, 226, 234, 268, 269, 443, 588, 654};
  return ids;
}

// Width of a text in the font of a soft key (`softKey`) or of an ordinary text.
using Measure = std::function<int(const char* text, bool softKey)>;

// The messages of the loaded language whose text is wider than its field, as report lines.
inline std::vector<std::string> overflows(const std::string& code, const Fields& fields,
                                          const Measure& width, const Measure& englishWidth) {
  std::vector<std::string> out;
  const std::vector<int>& keys = softKeyTexts();
  for (int id = 0; id < LOCALE_MESSAGE_COUNT; ++id) {
    const char* english = Locale::getDefault(LocaleMessages(id));
    const char* text = locale.get(LocaleMessages(id)).data;
    const bool key = std::find(keys.begin(), keys.end(), id) != keys.end();
    const bool menu = std::find(fields.menuTexts.begin(), fields.menuTexts.end(), id) != fields.menuTexts.end();
    const int en = englishWidth(english, key);
    const int field = std::max(key ? fields.softKey : menu ? fields.menuRow : fields.screen, en);
    const int w = width(text, key);
    if (w > field)
      out.push_back(code + " message " + std::to_string(id) + " \"" + text + "\": " +
                    std::to_string(w) + " px, field " + std::to_string(field) + " px (English \"" +
                    english + "\" " + std::to_string(en) + " px)");
  }
  return out;
}

// The German table of `dir` on the card whole, cut short, garbled or missing, with settings
// that choose German: the settings load with every value kept, the language stays chosen, the
// texts read before the damage are German and the others English. `fresh` puts the locale and
// the settings back to their start state.
inline void checkDamagedTable(const std::string& dir, const std::function<void()>& fresh) {
  const std::string whole = readFile(dir + "/de/lang.jsn");
  ASSERT_GT(whole.size(), 1000u);
  struct Case {
    const char* name;
    std::string table;  // empty: no file
    bool germanFirst;   // the first messages are German
    bool germanLast;    // so is the last
  };
  const Case cases[] = {
      {"whole", whole, true, true},
      {"cut in half", whole.substr(0, whole.size() / 2), true, false},
      {"garbled", "\x01\xFF[{\"id\":1,\"te", false, false},
      {"missing", "", false, false},
  };
  const int last = LOCALE_MESSAGE_COUNT - 1;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fresh();
    testhost::writeFile("Lang/en/lang.jsn", readFile(dir + "/en/lang.jsn"));
    testhost::writeFile("Lang/de/lang.jsn", c.table.empty() ? whole : c.table);
    if (c.table.empty()) { ASSERT_EQ(remove("Lang/de/lang.jsn"), 0); }
    testhost::writeFile("Config.jsn",
                        "{\"language\":\"de\",\"user-Name\":\"Pilot Eins\",\"transmitter-Mode-No\":2}");
    const std::string settings = testhost::readFile("Config.jsn");
    config.load();
    EXPECT_STREQ(config.userName.data, "Pilot Eins");
    EXPECT_EQ(config.stickMode, 2);
    // The file is the user's and stays as it was.
    EXPECT_EQ(testhost::readFile("Config.jsn"), settings);
    EXPECT_EQ(std::string(locale.get(LocaleMessages(8)).data) == "Ja", c.germanFirst);
    EXPECT_EQ(std::string(locale.get(LocaleMessages(8)).data) == "Yes", !c.germanFirst);
    EXPECT_EQ(locale.get(LocaleMessages(last)).data != Locale::getDefault(LocaleMessages(last)),
              c.germanLast);
  }
}

}  // namespace langtables
