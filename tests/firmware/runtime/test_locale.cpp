/*
 * Checks the message texts of the global locale object: the built-in English table, the language
 * file that replaces single texts, and the list of language folders. Tests put small files on the
 * test card, call a loader and read the result back by message id. A file counts its ids from 1
 * and the table from 0, so id 9 in a file is message 8. Loaded texts share one fixed buffer, and a
 * message without a loaded text falls back to English. The loader also returns 5 when just the
 * voice tables are missing, so the texts left behind show how far a load got.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <sstream>
#include <string>

#include "runtime/json.h"
#include "test_config.h"

namespace {

// Copies the text, so that EXPECT_EQ compares characters and not the addresses of two char
// pointers.
std::string messageText(LocaleMessages id) { return std::string(locale.get(id).data); }

// The tests rely on the base fixture to start them with English texts, an empty text buffer and a
// card without language folders.
class LocaleTest : public SettingsTest {};

// Texts that other parts of the firmware quote by id.
TEST_F(LocaleTest, EveryIdGivesItsEnglishText) {
  const std::pair<int, const char*> quoted[] = {
      {0, "English"},
      {8, "Yes"},
      {9, "No"},
      {10, "Ok"},
      {11, "Back"},
      {25, "..."},
      {65, "Flight Modes"},
      {313, "Check Pre-Flight position of controls"},
      {314, "Low on memory"},
      {315, "Device failure"},
      {316, "Timeout has been reached"},
      {317, "Index out of range"},
      {318, "Error opening file"},
      {319, "File corrupted"},
      {320, "Method unsupported"},
      {321, "Audio: Invalid RIFF ID"},
      {325, "Audio: Unsupported number of channel"},
      {330, "Audio: Invalid FACTCHUNK ID"},
      {331, "Unable to save configuration"},
      {332, "Unable to open configuration"},
      {333, "Unable to save model file"},
      {334, "Unable to open model file"},
      {335, "Memory locked"},
      {336, "One or more controls were not set"},
      {360, "Apply changes?"},
      {380, "Receiver Bound"},
      {381, "Low TX Voltage"},
      {405, "Altitude.wav"},
      {425, "Low_U.wav"},
      {430, "LowUCell.wav"},
      {433, "Low Signal"},
      {560, "Limit reached. All slots are full."},
      {683, "Pair the receiver(s) now?"},
      {696, "Shutting down..."},
      {743, "White"},
      {750, "Default"},
      {759, "Language not supported"},
      {793, "Add network"},
  };
  for (const auto& q : quoted) EXPECT_EQ(messageText(q.first), q.second) << "message " << q.first;
  // The upper bound holds the built-in texts to the length limit that Locale declares.
  for (int id = 0; id < LOCALE_MESSAGE_COUNT; id++) {
    EXPECT_STREQ(locale.get(id).data, Locale::getDefault(id)) << id;
    EXPECT_GT(strlen(Locale::getDefault(id)), 0u) << "message " << id << " is empty";
    EXPECT_LE(strlen(Locale::getDefault(id)), size_t(Locale::kMaxTextChars)) << id;
  }
  EXPECT_EQ(locale.yes().data, std::string("Yes"));
  EXPECT_EQ(locale.no().data, std::string("No"));
}

// The last valid id is 793, so 794 is the first past the end. Such an id yields a printable text
// instead of a null pointer.
TEST_F(LocaleTest, IdPastTheTableGivesMessageZero) {
  EXPECT_EQ(messageText(800), "English");
  EXPECT_EQ(messageText(794), "English");
  EXPECT_STREQ(Locale::getDefault(-1), "English");
}

// The shipped English language file and the built-in table are the same texts.
TEST_F(LocaleTest, ShippedEnglishFileMatchesTheBuiltInTable) {
  const std::string path = std::string(KORVAN_SOURCE_DIR) + "/resources/corvina/data/Lang/en/lang.jsn";
  std::ifstream in(path, std::ios::binary);
  ASSERT_TRUE(in) << path;
  std::stringstream bytes;
  bytes << in.rdbuf();
  testhost::writeFile("Lang/en/lang.jsn", bytes.str());
  EXPECT_EQ(locale.setLocaleFromFile("en"), 5);  // no voice tables on this card
  for (int id = 0; id < LOCALE_MESSAGE_COUNT; id++)
    EXPECT_STREQ(locale.get(id).data, Locale::getDefault(id)) << id;
  // Without this check the loop above would also pass if nothing had been loaded, because the
  // English fallback gives the same texts.
  EXPECT_GT(locale.bufferUsed(), 0);
}

TEST_F(LocaleTest, LanguageFileOverlaysOnlyTheIdsItHolds) {
  // File id 11 is message 10, so "Ok" becomes "Gut". With a voice table present as well, even an
  // empty one, the result is 0 instead of 5.
  testhost::writeFile("Lang/de/lang.jsn", langFile({{11, "Gut"}}));
  testhost::writeFile("Voice/de/numbers.jsn", "[]");
  EXPECT_EQ(locale.setLocale("de", true), 0);
  EXPECT_TRUE(locale.hasVoiceSupport());
  EXPECT_EQ(messageText(10), "Gut");
  for (int id = 0; id < LOCALE_MESSAGE_COUNT; id++)
    if (id != 10) { EXPECT_STREQ(locale.get(id).data, Locale::getDefault(id)) << id; }
}

TEST_F(LocaleTest, IdsOutsideTheTableAreIgnored) {
  // After subtracting 1, the ids 0, 795 and -3 become -1, 794 and -4 and are dropped. Id 794
  // becomes 793, the last message.
  testhost::writeFile("Lang/de/lang.jsn",
                      langFile({{0, "zero"}, {795, "past"}, {794, "Letzte"}, {-3, "neg"}}));
  locale.setLocaleFromFile("de");
  EXPECT_EQ(messageText(793), "Letzte");
  EXPECT_EQ(messageText(0), "English");
  EXPECT_EQ(messageText(794), "English");
}

TEST_F(LocaleTest, ObjectsWithoutTextOrWithOtherKeysAreSkipped) {
  // Neither a missing text nor a numeric one stops the loading, since id 12 further on still
  // arrives. The object without an id must not reuse the 10 of the object before it, or message 9
  // would read "x". An unknown key such as "note" does no harm to its object.
  testhost::writeFile("Lang/de/lang.jsn",
                      "[{\"id\":9},{\"id\":10,\"text\":7},{\"text\":\"x\"},{\"id\":12,\"text\":\"Zurueck\","
                      "\"note\":\"y\"},[1,2],3]");
  locale.setLocaleFromFile("de");
  EXPECT_EQ(messageText(8), "Yes");
  EXPECT_EQ(messageText(9), "No");
  EXPECT_EQ(messageText(11), "Zurueck");
}

TEST_F(LocaleTest, TextOf127BytesIsTakenAndOf128StopsTheLoading) {
  const std::string t127(127, 'a');
  const std::string t128(128, 'b');
  // The limit is 127 bytes plus the terminator. The entry with 128 bytes ends the loading, so
  // "Nie" behind it is not taken although it would fit.
  testhost::writeFile("Lang/de/lang.jsn", langFile({{2, "Eins"}, {3, t127}, {4, t128}, {5, "Nie"}}));
  EXPECT_EQ(locale.setLocaleFromFile("de"), 5);
  EXPECT_EQ(messageText(1), "Eins");
  EXPECT_EQ(messageText(2), t127);
  EXPECT_EQ(messageText(3), Locale::getDefault(3));
  EXPECT_EQ(messageText(4), Locale::getDefault(4));
}

TEST_F(LocaleTest, MissingOrBrokenFileLeavesEnglish) {
  EXPECT_EQ(locale.setLocaleFromFile("fr"), 5);
  EXPECT_EQ(messageText(8), "Yes");

  // The text breaks off inside the second object, after the first one is complete.
  testhost::writeFile("Lang/fr/lang.jsn", "[{\"id\":9,\"text\":\"Oui\"},{\"id\":10,\"text\":\"Non\"");
  EXPECT_EQ(locale.setLocaleFromFile("fr"), 5);
  EXPECT_EQ(messageText(8), "Oui");  // read before the fault
  EXPECT_EQ(messageText(10), "Ok");

  // Switching to a language without a file brings every English text back.
  EXPECT_EQ(locale.setLocaleFromFile("it"), 5);
  // The earlier "Oui" must be gone: old texts are dropped even when the new file cannot be opened.
  EXPECT_EQ(messageText(8), "Yes");
  EXPECT_EQ(locale.bufferUsed(), 0);
}

TEST_F(LocaleTest, TextsPastTheBufferKeepTheirEnglish) {
  // 200 texts of 100 bytes need 20000 bytes: the first 184 fit in 18432.
  std::string file = "[";
  for (int i = 0; i < 200; i++) {
    if (i) file += ",";
    // File ids start at 2, so entry i lands in message i + 1. The last one that fits is i = 183,
    // which is message 184 and holds the letter B (183 % 26 = 1). Each text takes 99 characters
    // and a terminator.
    file += "{\"id\":" + std::to_string(i + 2) + ",\"text\":\"" + std::string(99, char('A' + i % 26)) + "\"}";
  }
  testhost::writeFile("Lang/de/lang.jsn", file + "]");
  EXPECT_EQ(locale.setLocaleFromFile("de"), 5);
  EXPECT_EQ(messageText(1), std::string(99, 'A'));
  EXPECT_EQ(messageText(184), std::string(99, char('A' + 183 % 26)));
  EXPECT_EQ(messageText(185), Locale::getDefault(185));
  EXPECT_EQ(messageText(200), Locale::getDefault(200));
  EXPECT_EQ(locale.bufferUsed(), 184 * 100);
}

TEST_F(LocaleTest, SetStringReportsAFullBuffer) {
  String t(std::string(99, 'x').c_str());
  // 18432 / 100 gives 184 rounds, which fill messages 0 to 183 and use 18400 bytes.
  for (int i = 0; i < Locale::kBufferSize / 100; i++) ASSERT_EQ(locale.setString(i, &t), 0);
  EXPECT_EQ(locale.setString(200, &t), 1);
  EXPECT_EQ(messageText(200), Locale::getDefault(200));
  String small("ok");
  // A refused text does not close the buffer: a shorter one that fits the rest is still accepted.
  EXPECT_EQ(locale.setString(201, &small), 0);  // 32 bytes are still free
  EXPECT_EQ(messageText(201), "ok");
  // Ids outside the table report success but store nothing. In particular they do not fall back to
  // message 0 as reading does, which the last check confirms.
  EXPECT_EQ(locale.setString(-1, &small), 0);
  EXPECT_EQ(locale.setString(794, &small), 0);
  EXPECT_EQ(messageText(0), "x" + std::string(98, 'x'));
}

TEST_F(LocaleTest, CodeThatIsNotTwoLettersReadsEnglish) {
  // "Yep" differs from the built-in "Yes", so it proves that the English file was read and not
  // merely the table. The second file lies where "Lang/../x/lang.jsn" would lead if the code were
  // pasted into the path unchanged.
  testhost::writeFile("Lang/en/lang.jsn", langFile({{9, "Yep"}}));
  testhost::writeFile("x/lang.jsn", langFile({{9, "Bad"}}));
  locale.setLocaleFromFile("../x");
  EXPECT_EQ(messageText(8), "Yep");
  locale.setLocaleFromFile(nullptr);
  EXPECT_EQ(messageText(8), "Yep");
  // Only the two letters name the folder.
  testhost::writeFile("Lang/de/lang.jsn", langFile({{9, "Ja"}}));
  locale.setLocaleFromFile("de/../../x");
  EXPECT_EQ(messageText(8), "Ja");
}

TEST_F(LocaleTest, LanguagesAreListedByFolderName) {
  testhost::writeFile("Lang/en/lang.jsn", langFile({{1, "English"}}));
  // The name is the second entry here, so the search must go past the first. The literal is split
  // because the e would otherwise be read as a further hex digit of \x8C.
  testhost::writeFile("Lang/cz/lang.jsn", langFile({{2, "x"}, {1, "\xC4\x8C" "e\xC5\xA1tina"}}));
  testhost::writeFile("Lang/de/lang.jsn", langFile({{2, "nothing named"}}));
  testhost::writeFile("Lang/fr/lang.jsn", langFile({{1, "Francais avec un nom long"}}));
  testhost::writeFile("Lang/readme.txt", "not a language");
  Vector<String*>& names = locale.getLanguages();
  // The four folders come sorted by code as cz, de, en, fr; the plain file readme.txt is left out.
  // A folder whose file has no id 1 appears under its code.
  ASSERT_EQ(names.count, 4);
  EXPECT_STREQ(names[0]->data, "\xC4\x8C" "e\xC5\xA1tina");
  EXPECT_STREQ(names[1]->data, "de");
  EXPECT_STREQ(names[2]->data, "English");
  EXPECT_STREQ(names[3]->data, "fr");  // longer than 15 bytes: listed under its code
  EXPECT_STREQ(locale.getCodeByIndex(0), "cz");
  EXPECT_STREQ(locale.getCodeByIndex(3), "fr");
  EXPECT_EQ(locale.getCodeByIndex(4), nullptr);
  EXPECT_EQ(locale.getCodeByIndex(-1), nullptr);
  EXPECT_EQ(locale.getIndexByCode("en"), 2);
  // Codes are compared with case, so "EN" does not find "en".
  EXPECT_EQ(locale.getIndexByCode("EN"), -1);
  EXPECT_EQ(locale.getIndexByCode("it"), -1);
  EXPECT_EQ(locale.getIndexByCode(nullptr), -1);
}

TEST_F(LocaleTest, OnlyTenLanguagesAreListed) {
  EXPECT_EQ(locale.getLanguages().count, 0);
  EXPECT_EQ(locale.getIndexByCode("aa"), -1);
  // Eleven folders, written out of order. The list keeps the first ten by name, so kk is the one
  // left out although it was created first.
  const char* codes[] = {"kk", "aa", "jj", "bb", "ii", "cc", "hh", "dd", "gg", "ee", "ff"};
  for (const char* c : codes) testhost::writeFile(std::string("Lang/") + c + "/lang.jsn", "[]");
  Vector<String*>& names = locale.getLanguages();
  ASSERT_EQ(names.count, 10);
  EXPECT_EQ(locale.languageCount(), 10);
  EXPECT_STREQ(locale.getCodeByIndex(0), "aa");
  EXPECT_STREQ(locale.getCodeByIndex(9), "jj");
  EXPECT_EQ(locale.getIndexByCode("kk"), -1);
  // Listing again starts from an empty list.
  EXPECT_EQ(locale.getLanguages().count, 10);
}

TEST_F(LocaleTest, ChineseAndJapaneseFollowTheChosenIndex) {
  testhost::writeFile("Lang/en/lang.jsn", "[]");
  testhost::writeFile("Lang/jp/lang.jsn", "[]");
  testhost::writeFile("Lang/zh/lang.jsn", "[]");
  // The configured index only has a meaning against this list, which is sorted as en 0, jp 1, zh
  // 2.
  locale.getLanguages();
  EXPECT_FALSE(locale.isChineseActive());
  config.languageIndex = 2;
  EXPECT_TRUE(locale.isChineseActive());
  EXPECT_FALSE(locale.isJapaneseActive());
  config.languageIndex = 1;
  EXPECT_TRUE(locale.isJapaneseActive());
}

TEST_F(LocaleTest, ResetBringsBackEnglish) {
  testhost::writeFile("Lang/de/lang.jsn", langFile({{9, "Ja"}}));
  locale.setLocaleFromFile("de");
  locale.getLanguages();
  // Reset clears the loaded texts and the language list together.
  locale.reset();
  EXPECT_EQ(messageText(8), "Yes");
  EXPECT_EQ(locale.languageCount(), 0);
  EXPECT_EQ(locale.bufferUsed(), 0);
}

}  // namespace

TEST_F(LocaleTest, LanguageNameOf15BytesIsTakenAndOf16IsNot) {
  // The limit counts bytes, not letters, so a name with accented UTF-8 letters reaches it sooner.
  testhost::writeFile("Lang/aa/lang.jsn", langFile({{1, std::string(15, 'n')}}));
  testhost::writeFile("Lang/bb/lang.jsn", langFile({{1, std::string(16, 'm')}}));
  Vector<String*>& names = locale.getLanguages();
  ASSERT_EQ(names.count, 2);
  EXPECT_EQ(std::string(names[0]->data), std::string(15, 'n'));
  EXPECT_STREQ(names[1]->data, "bb");
}
