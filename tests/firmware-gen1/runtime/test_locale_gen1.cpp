// The first generation's language tables: 721 compiled English texts, language files with
// 50-character texts in a 14,400-byte buffer, and the list of installed languages.
#include <gtest/gtest.h>

#include <string>

#include "runtime/config.h"
#include "runtime/locale.h"
#include "testhost.h"

namespace {

// locale and config are shared by the whole program, so each test starts from the English texts
// and leaves none of its own behind.
class LocaleGen1Test : public CardTest {
protected:
  void SetUp() override {
    CardTest::SetUp();
    locale.reset();
  }
  void TearDown() override {
    locale.reset();
    config.reset();
    CardTest::TearDown();
  }

  // The text goes into the JSON as it is, without escaping, so it must not hold quotes or
  // backslashes.
  static std::string entry(int id, const std::string& text) {
    return "{\"id\":" + std::to_string(id) + ",\"text\":\"" + text + "\"}";
  }
  // Copies the text, so a comparison doesn't depend on the locale's buffer after a later load.
  static std::string text(int id) { return locale.get(id).data; }
};

TEST_F(LocaleGen1Test, CompiledEnglishTableHolds721Messages) {
  EXPECT_EQ(LOCALE_MESSAGE_COUNT, 721);
  const struct {
    int id;
    const char* text;
  } quoted[] = {{0, "English"},           {2, "Tx"},
                {8, "Yes"},               {9, "No"},
                {318, "Error opening file"}, {331, "Unable to save configuration"},
                {332, "Unable to open configuration"}, {380, "Receiver Bound"},
                {381, "Low TX Voltage"},  {433, "Low Signal"},
                {680, "Switched to backup"}, {696, "Shutting down..."},
                {718, "Telemetry Loss"}};
  for (const auto& q : quoted) {
    EXPECT_EQ(text(q.id), q.text) << q.id;
    EXPECT_STREQ(Locale::getDefault(q.id), q.text) << q.id;
  }
  for (int id = 0; id < 721; id++) EXPECT_NE(Locale::getDefault(id), nullptr);
  // Past the table: the text of id 0.
  EXPECT_EQ(&locale.get(721), &locale.get(0));
  EXPECT_STREQ(Locale::getDefault(800), "English");
  EXPECT_STREQ(locale.yes().data, "Yes");
  EXPECT_STREQ(locale.no().data, "No");
}

TEST_F(LocaleGen1Test, LanguageFileOverlaysTheTextsItHolds) {
  // Two bytes for ä, 48 letters and three bytes for the euro sign: the limit counts characters,
  // while the buffer counts bytes.
  const std::string fifty = "\xC3\xA4" + std::string(48, 'b') + "\xE2\x82\xAC";  // 50 characters, 53 bytes
  const std::string fiftyOne = std::string(51, 'c');
  testhost::writeFile("Lang/de/lang.jsn",
                      "[" + entry(1, "Deutsch") + "," + entry(9, "Ja") + "," + entry(0, "zero") + "," +
                          entry(-4, "minus") + "," + entry(722, "past") + "," + entry(721, "last") + "," +
                          entry(11, fiftyOne) + "," + entry(12, fifty) + "," +
                          "{\"id\":13}," + "{\"text\":\"no id\"}," + "[1,2]," +
                          "{\"id\":14,\"text\":\"Edit!\",\"note\":\"ignored\"}" + "]");
  // Ids in a file start at 1 and go to the table one lower, so 9 sets text 8 and 721 sets the last
  // one, 720. Ids 0, -4 and 722 fall outside and change nothing. The result 5 does not undo the
  // texts that were read.
  ASSERT_EQ(locale.setLocaleFromFile("de"), 5);  // no voice tables for "de"
  EXPECT_EQ(text(0), "Deutsch");
  EXPECT_EQ(text(8), "Ja");
  EXPECT_EQ(text(720), "last");
  EXPECT_EQ(text(10), "Ok");         // 51 characters: skipped alone
  EXPECT_EQ(text(11), fifty);        // 50 characters of any byte length: taken
  // Entry 13 has an id but no text, so its place keeps the English and reading goes on.
  EXPECT_EQ(text(12), Locale::getDefault(12));
  EXPECT_EQ(text(13), "Edit!");      // read after the skipped text
  EXPECT_EQ(text(1), Locale::getDefault(1));
  EXPECT_STREQ(locale.yes().data, "Ja");
  // Only accepted texts take space, each with its terminator: 8 + 3 + 5 + 54 + 6 = 76 bytes.
  EXPECT_EQ(locale.bufferUsed(), int(8 + 3 + 5 + fifty.size() + 1 + 6));

  // Another language starts again from English.
  testhost::writeFile("Lang/fr/lang.jsn", "[" + entry(10, "Oui") + "]");
  // With a numbers table present for the language, the result is 0 instead of 5.
  testhost::writeFile("Voice/fr/numbers.jsn", "{\"Numbers\":[]}");
  EXPECT_EQ(locale.setLocale("fr", true), 0);
  EXPECT_EQ(text(8), "Yes");
  EXPECT_EQ(text(9), "Oui");
  // The French file has no entry 1, so "Deutsch" would still stand here if the earlier language
  // had not been cleared.
  EXPECT_EQ(text(0), "English");
}

TEST_F(LocaleGen1Test, MissingOrDamagedFilesReport5) {
  EXPECT_EQ(locale.setLocaleFromFile("zz"), 5);
  for (int id : {0, 8, 318}) EXPECT_STREQ(locale.get(id).data, Locale::getDefault(id));
  // The file breaks off inside its third entry, after two complete ones.
  testhost::writeFile("Lang/it/lang.jsn", "[" + entry(9, "Si") + "," + entry(10, "No!") + ",{\"id\":");
  EXPECT_EQ(locale.setLocaleFromFile("it"), 5);
  EXPECT_EQ(text(8), "Si");  // what was read before the damage stays
  EXPECT_EQ(text(9), "No!");
  EXPECT_EQ(text(10), "Ok");
}

TEST_F(LocaleGen1Test, CodeThatIsNotTwoLettersLoadsEnglish) {
  testhost::writeFile("Lang/en/lang.jsn", "[" + entry(9, "Yes (en file)") + "]");
  testhost::writeFile("Voice/en/numbers.jsn", "{\"Numbers\":[]}");
  EXPECT_EQ(locale.setLocaleFromFile("1x"), 0);
  EXPECT_EQ(text(8), "Yes (en file)");
  // Neither code is used as a folder name: both end up with the texts of Lang/en.
  EXPECT_EQ(locale.setLocaleFromFile("../en"), 0);
  EXPECT_EQ(text(8), "Yes (en file)");
}

TEST_F(LocaleGen1Test, FullBufferStopsTheLoadingAndKeepsTheTextsSoFar) {
  // 50 bytes and a terminator each: 282 texts fill 14,382 of the 14,400 bytes.
  std::string file = "[";
  for (int id = 1; id <= 300; id++) {
    if (id > 1) file += ",";
    // Each text begins with its own id and is filled up to exactly 50 characters, the longest
    // accepted, so the last one stored can be recognised.
    std::string t = std::to_string(id);
    file += entry(id, t + std::string(50 - t.size(), 'x'));
  }
  testhost::writeFile("Lang/cz/lang.jsn", file + "]");
  EXPECT_EQ(locale.setLocaleFromFile("cz"), 5);
  // 282 x 51 = 14,382 bytes, which leaves 18; text 283 needs 51 and ends the loading.
  EXPECT_EQ(locale.bufferUsed(), 282 * 51);
  EXPECT_EQ(text(281).substr(0, 4), "282x");
  EXPECT_STREQ(locale.get(282).data, Locale::getDefault(282));
  EXPECT_STREQ(locale.get(299).data, Locale::getDefault(299));

  // A short text still fits in what is left.
  locale.reset();
  // 17 characters and the terminator are 18 bytes, just what 282 full texts leave free.
  String small("12345678901234567");
  // setString() takes table ids directly, without the shift by one of the files. It returns 0 when
  // the text was handled and 1 when the buffer has no room.
  for (int i = 0; i < 282; i++) {
    String t((std::string(50, 'y')).c_str());
    ASSERT_EQ(locale.setString(i, &t), 0);
  }
  EXPECT_EQ(locale.setString(300, &small), 0);  // 18 bytes: 14,400 exactly
  EXPECT_EQ(locale.bufferUsed(), 14400);
  String one("z");
  EXPECT_EQ(locale.setString(301, &one), 1);
  // Gives 0 although the buffer is full, so an id outside the table doesn't count as lack of room.
  EXPECT_EQ(locale.setString(721, &one), 0);  // outside the table: ignored
}

TEST_F(LocaleGen1Test, InstalledLanguagesAreListedByNameOrFolder) {
  // The name is the text with id 1, and it is found even when it isn't the first entry.
  testhost::writeFile("Lang/de/lang.jsn", "[" + entry(2, "x") + "," + entry(1, "Deutsch") + "]");
  // Without an entry 1 the folder name stands in for the language's name.
  testhost::writeFile("Lang/cz/lang.jsn", "[" + entry(2, "no name here") + "]");
  testhost::writeFile("Lang/fr/lang.jsn", "[" + entry(1, "A name of 16 byte") + "]");
  testhost::writeFile("Lang/notes.txt", "a file, not a language");
  Vector<String*>& names = locale.getLanguages();
  ASSERT_EQ(names.count, 3);
  // The folders were made in the order de, cz, fr but are listed by code; names and codes share
  // one index.
  EXPECT_STREQ(locale.getCodeByIndex(0), "cz");
  EXPECT_STREQ(names[0]->data, "cz");
  EXPECT_STREQ(locale.getCodeByIndex(1), "de");
  EXPECT_STREQ(names[1]->data, "Deutsch");
  EXPECT_STREQ(names[2]->data, "fr");  // a name over 15 bytes is not taken
  EXPECT_EQ(locale.getIndexByCode("fr"), 2);
  // Codes are compared with case, and -1 means not installed.
  EXPECT_EQ(locale.getIndexByCode("FR"), -1);
  EXPECT_EQ(locale.getCodeByIndex(3), nullptr);
}

TEST_F(LocaleGen1Test, AtMostTenLanguagesAreOffered) {
  const char* codes[] = {"aa", "bb", "cc", "dd", "ee", "ff", "gg", "hh", "ii", "jj", "kk"};
  for (const char* c : codes) testhost::writeFile(std::string("Lang/") + c + "/lang.jsn", "[" + entry(1, c) + "]");
  Vector<String*>& names = locale.getLanguages();
  EXPECT_EQ(names.count, 10);
  EXPECT_EQ(locale.languageCount(), 10);
  EXPECT_STREQ(locale.getCodeByIndex(9), "jj");
  // The eleventh folder is dropped from the list, so its code is unknown as well, though its file
  // exists.
  EXPECT_EQ(locale.getIndexByCode("kk"), -1);
}

}  // namespace
