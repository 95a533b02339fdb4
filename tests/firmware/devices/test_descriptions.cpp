// Device descriptions: the database, description files with languages and pages, and their
// error results and lines.
#include <cstring>

#include "devicetest.h"
#include "devices/devicesettings.h"
#include "runtime/config.h"
#include "ui/font.h"

using namespace devtest;

namespace {

// 0x0512 is 1298 in decimal, the form in which the JSON texts below give it.
constexpr uint16_t kHw = 0x0512;
constexpr uint8_t kProtocol = 2;

// The name doubles as the file name: loading this device reads Devices/<name>.jsn, the path that
// writeDescription() fills for the same default name.
Device servo(const char* name = "Servo") {
  Device d;
  d.id = 0x0A0B0C0D;
  strcpy(d.name, name);
  d.hw = kHw;
  d.protocol = kProtocol;
  d.verH = 1;
  d.verL = 7;
  d.state = DEVICE_ACTIVE;
  return d;
}

// The head of an object that matches the servo.
const std::string kFor = "\"HW\": [1, 1298], \"Protocol\": 2";

// Built from kFor during static initialisation, so kFor must stay defined above it. The addresses
// are out of order on purpose, to show the sorting, and one spec is in lower case to show that
// case does not matter.
const std::string kParams =
    "{\"Type\": \"Params\", " + kFor + ", \"Name\": \"Servo set-up\", \"Data\": [\n"
    "  {\"paramId\": 7, \"addr\": 32, \"size\": 1, \"spec\": \"RW\"},\n"
    "  {\"paramId\": 8, \"addr\": 16, \"size\": 2, \"spec\": \"rwc\"},\n"
    "  {\"paramId\": 0, \"addr\": 40, \"size\": 1, \"spec\": \"R\"},\n"
    "  {\"paramId\": 9, \"addr\": 17, \"size\": 4, \"spec\": \"RWF\"}]}";

// List 3 has no values and list 4 has one per key, the two forms that texts() tells apart.
const std::string kLists =
    "{\"Type\": \"Lists\", " + kFor + ", \"Data\": [\n"
    "  {\"id\": 3, \"keys\": [\"Off\", \"On\", \"Auto\"]},\n"
    "  {\"id\": 4, \"keys\": [\"Slow\", \"Fast\"], \"values\": [10, 20]}]}";

// The id and the interval are both too large for a byte and end differently: 258 keeps its low 8
// bits and becomes 2, while 900 is limited to 255.
const std::string kCommands =
    "{\"Type\": \"Commands\", " + kFor + ", \"Data\": [\n"
    "  {\"addr\": 305, \"id\": 258, \"size\": 2, \"proportional\": 1, \"interval\": 900,"
    "   \"value\": -5, \"text\": \"Flaps\"}]}";

// Lang and Name are left out of the object when empty, which gives a page for no particular
// language, or one that leaves the title of the Params object in place.
std::string page(int id, const std::string& lang, const std::string& items,
                 const std::string& name = "") {
  std::string s = "{\"Type\": \"Page\", " + kFor + ", \"pageId\": " + std::to_string(id);
  if (!lang.empty()) s += ", \"Lang\": \"" + lang + "\"";
  if (!name.empty()) s += ", \"Name\": \"" + name + "\"";
  return s + ", \"Data\": [" + items + "]}";
}

std::string description(const std::vector<std::string>& objects) {
  std::string s = "[";
  for (size_t i = 0; i < objects.size(); ++i) s += (i ? ",\n" : "\n") + objects[i];
  return s + "\n]\n";
}

// Gives each test a new DeviceSettings and a helper that writes its description file. The language
// lives in the global config, so it is set before and after each test; one of them changes it to
// "fr".
class Descriptions : public DeviceTest {
protected:
  void SetUp() override {
    DeviceTest::SetUp();
    strcpy(config.language, "en");
  }
  void TearDown() override {
    strcpy(config.language, "en");
    DeviceTest::TearDown();
  }
  void writeDescription(const std::vector<std::string>& objects, const std::string& name = "Servo") {
    testhost::writeFile("Devices/" + name + ".jsn", description(objects));
  }
  // Copies a list out of the settings. An unknown id gives no texts, and a list without values
  // leaves the values vector empty, even if it held something before.
  std::vector<std::string> texts(uint16_t listId, std::vector<int16_t>* values = nullptr) {
    int count = -1;
    const int16_t* v = nullptr;
    const char** t = d.getListbox(listId, &count, &v);
    std::vector<std::string> out;
    for (int i = 0; t && i < count; ++i) out.push_back(t[i]);
    if (values) {
      values->clear();
      for (int i = 0; v && i < count; ++i) values->push_back(v[i]);
    }
    return out;
  }
  // Keeps its content from one load to the next within a test, which the tests of a second page
  // and of repeated loads rely on.
  DeviceSettings d;
};

// One file with every kind of object goes through a full load, and the results are then read by
// index, by id and by address. The index follows the address, so parameter 8 at address 16 comes
// first although parameter 7 stands first in the file.
TEST_F(Descriptions, FullLoadReadsEveryKindSortedByAddress) {
  writeDescription({kParams, kLists, kCommands,
                    page(1, "", "{\"itemType\": \"int\", \"paramId\": 7, \"min\": -5, \"max\": 5}")});
  ASSERT_EQ(d.loadAllSettings(servo(), 1, nullptr, false), 0);
  EXPECT_EQ(testhost::str(d.title), "Servo set-up");
  ASSERT_EQ(d.paramCount(), 3);  // paramId 0 is passed over
  EXPECT_EQ(d.getDeviceParam(0)->addr, 16);
  EXPECT_EQ(d.getDeviceParam(1)->addr, 17);
  EXPECT_EQ(d.getDeviceParam(2)->addr, 32);
  EXPECT_EQ(d.getDeviceParam(3), nullptr);
  EXPECT_EQ(d.getDeviceParam(-1), nullptr);
  EXPECT_EQ(d.getParamById(7)->addr, 32);
  EXPECT_EQ(d.getParamById(8)->flags, DevParam::READABLE | DevParam::WRITABLE | DevParam::KEEP_C);
  EXPECT_EQ(d.getParamById(9)->flags, DevParam::READABLE | DevParam::WRITABLE | DevParam::FLOAT);
  EXPECT_EQ(d.getParamById(10), nullptr);
  EXPECT_EQ(d.getDeviceParamByAddr(16)->paramId, 8);
  // Address 18 lies inside the four bytes of the parameter at 17, but a lookup by address matches
  // the start address alone.
  EXPECT_EQ(d.getDeviceParamByAddr(18), nullptr);

  std::vector<int16_t> values;
  EXPECT_EQ(texts(3, &values), (std::vector<std::string>{"Off", "On", "Auto"}));
  // A list without values yields none, rather than numbers made up from the positions.
  EXPECT_TRUE(values.empty());
  EXPECT_EQ(texts(4, &values), (std::vector<std::string>{"Slow", "Fast"}));
  EXPECT_EQ(values, (std::vector<int16_t>{10, 20}));
  EXPECT_TRUE(texts(5).empty());

  ASSERT_EQ(d.commandCount(), 1);
  const Command* c = d.getCommandById(2);  // the low 8 bits of 258
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(c->deviceId, 0x0A0B0C0Du);
  EXPECT_EQ(c->commandNumber, 305);
  EXPECT_EQ(c->secondByte, 2);
  EXPECT_EQ(c->flags, Command::PROPORTIONAL);
  // The interval 900 from the file, held at the largest value a byte can take.
  EXPECT_EQ(c->byte, 255);
  EXPECT_EQ(c->value, -5);
  EXPECT_EQ(testhost::str(c->label), "Flaps");
  // The lookup compares with the shortened id and does not shorten its argument, so the id as
  // written in the file finds nothing.
  EXPECT_EQ(d.getCommandById(258), nullptr);

  ASSERT_EQ(d.guiParamCount(), 1);
  EXPECT_EQ(d.getGuiParam(0)->type, GuiParam::INT);
  EXPECT_EQ(d.getGuiParam(0)->minimum, -5);
  EXPECT_EQ(d.getGuiParam(1), nullptr);
}

// The configured "en" matches "EN" without regard to case, and the spelling of the file is kept.
// The position in Data also picks the Version row: "EN" is second, so [2, 3, 4] applies and its
// last two numbers become the required version 3.4.
TEST_F(Descriptions, LanguageChoice) {
  const std::string lang = "{\"Type\": \"Lang\", \"Data\": [\"de\", \"EN\"], "
                           "\"Version\": [[1, 9, 9], [2, 3, 4]]}";
  const std::string pages = page(1, "en", "", "English") + ",\n" + page(1, "de", "", "Deutsch");
  writeDescription({lang, kParams, pages});
  ASSERT_EQ(d.loadAllSettings(servo(), 1, nullptr, false), 0);
  EXPECT_STREQ(d.language, "EN");
  // The Name of the page wins over the "Servo set-up" of the Params object.
  EXPECT_EQ(testhost::str(d.title), "English");
  EXPECT_EQ(d.reqVerH, 3);
  EXPECT_EQ(d.reqVerL, 4);

  // A language that the file does not list falls back to its first entry, here "de".
  strcpy(config.language, "fr");
  ASSERT_EQ(d.loadAllSettings(servo(), 1, nullptr, true), 0);
  EXPECT_STREQ(d.language, "de");
  EXPECT_EQ(testhost::str(d.title), "Deutsch");
}

// "en" is listed and would be chosen, but page 1 exists in "de" alone. The load then switches the
// language as a whole, and the parameters still number 3, so they are not taken in twice.
TEST_F(Descriptions, PageOnlyInAnotherLanguageFallsBack) {
  const std::string lang = "{\"Type\": \"Lang\", \"Data\": [\"en\", \"de\"]}";
  writeDescription({lang, kParams,
                    page(1, "de", "{\"itemType\": \"label\", \"text\": \"Hallo\"}", "Seite 1")});
  ASSERT_EQ(d.loadAllSettings(servo(), 1, nullptr, false), 0);
  EXPECT_STREQ(d.language, "de");
  ASSERT_EQ(d.guiParamCount(), 1);
  EXPECT_EQ(testhost::str(d.getGuiParam(0)->text), "Hallo");
  EXPECT_EQ(d.paramCount(), 3);
}

// Result 6 means that the file was read but lacks the page. The parameters already taken from it
// are dropped and hw goes back to 0, so no half-loaded device stays behind.
TEST_F(Descriptions, MissingPageEmptiesEverything) {
  writeDescription({kParams, page(1, "", "")});
  EXPECT_EQ(d.loadAllSettings(servo(), 2, nullptr, false), 6);
  EXPECT_EQ(d.paramCount(), 0);
  EXPECT_EQ(d.hw, 0u);
}

// A further page of the loaded device must leave its parameters and lists alone, since the open
// form's values live in them.
TEST_F(Descriptions, SecondPageOfTheSameDeviceReadsOnlyThePage) {
  writeDescription({kParams, kLists, page(1, "", "{\"itemType\": \"label\"}"),
                    page(2, "", "{\"itemType\": \"label\"}, {\"itemType\": \"hidden\", \"paramId\": 8}")});
  ASSERT_EQ(d.loadAllSettings(servo(), 1, nullptr, false), 0);
  // A marker that reading the parameters afresh would wipe out.
  d.getParamById(7)->value = 0x55;  // state of the open form
  // The next page comes from a page file holding no parameters or lists.
  testhost::writeFile("Devices/Pg2.jsn",
                      description({page(2, "", "{\"itemType\": \"hidden\", \"paramId\": 8}")}));
  // Page 2 has two items in Servo.jsn but one in Pg2.jsn, so the count of 1 below shows that the
  // named file was used.
  ASSERT_EQ(d.loadAllSettings(servo(), 2, "Pg2", false), 0);
  EXPECT_EQ(d.guiParamCount(), 1);
  EXPECT_EQ(d.getGuiParam(0)->type, GuiParam::HIDDEN);
  EXPECT_EQ(d.paramCount(), 3);
  EXPECT_EQ(d.getParamById(7)->value, 0x55u);
  EXPECT_EQ(texts(3).size(), 3u);
}

// An entry that breaks the format ends the load with result 19, the line where reading stopped,
// and no parameters or page items kept.
TEST_F(Descriptions, MalformedEntriesStopTheFileAtTheirLine) {
  struct Case {
    std::string object;
    int result;
    uint32_t line;
  };
  const std::vector<Case> cases = {
      // Line 2 of the file holds the object's head, line 3 the bad entry.
      {"{\"Type\": \"Params\", " + kFor + ", \"Data\": [\n{\"paramId\": 1, \"addr\": 1, \"size\": 5, \"spec\": \"R\"}]}", 19, 3},
      {"{\"Type\": \"Params\", " + kFor + ", \"Data\": [\n{\"paramId\": 1, \"addr\": \"1\", \"size\": 1, \"spec\": \"R\"}]}", 19, 3},
      {"{\"Type\": \"Lists\", " + kFor + ", \"Data\": [\n{\"id\": 1, \"keys\": [\"a\", \"b\", \"c\"], \"values\": [1, 2]}]}", 19, 3},
      {"{\"Type\": \"Lists\", " + kFor + ", \"Data\": [\n{\"id\": 1, \"keys\": [\"a\", 2]}]}", 19, 3},
      {"{\"Type\": \"Hidden\", " + kFor + ", \"Data\": [\n{\"paramId\": -1}]}", 19, 3},
      {"{\"Type\": \"Commands\", " + kFor + ", \"Data\": [\n{\"addr\": 1, \"id\": 1, \"size\": 0}]}", 19, 3},
      {"{\"Type\": \"Commands\", \"Protocol\": 2, \"Data\": [\n]}", 19, 3},
      {page(1, "", "\n{\"itemType\": \"slider\"}"), 19, 3},
      {page(1, "", "\n{\"itemType\": \"int\", \"paramId\": 7, \"min\": 0}"), 19, 3},
      {page(1, "", "\n{\"text\": \"no type\"}"), 19, 3},
      {"{\"Type\": \"lang\",\n\"Data\": \"en\"}", 19, 3},
      {"{\"Type\": \"PARAMS\", \"Protocol\": 2, \"Data\": [\n]}", 19, 3},
      {"{\"Type\": \"Params\", \"HW\": \"1298\", \"Protocol\": 2, \"Data\": [\n]}", 19, 3},
  };
  for (const Case& c : cases) {
    // Replaces the file of the previous row, so each load meets a single object.
    writeDescription({c.object});
    EXPECT_EQ(d.loadAllSettings(servo(), 1, nullptr, true), c.result) << c.object;
    EXPECT_EQ(d.errorLine, c.line) << c.object;
    EXPECT_EQ(d.paramCount(), 0);
    EXPECT_EQ(d.guiParamCount(), 0);
  }
}

// Objects of an unknown type, without a type or for other hardware are no errors; reading goes on
// behind them. HW may be a single number, as here, or a list as in kFor.
TEST_F(Descriptions, OtherTypesAndOtherDevicesArePassedOver) {
  writeDescription({"{\"Type\": \"Gadget\", \"x\": 1}", "{\"no\": \"type\"}",
                    "{\"Type\": \"Params\", \"HW\": 77, \"Protocol\": 2, \"Data\": [{\"paramId\": 50, "
                    "\"addr\": 1, \"size\": 1, \"spec\": \"R\"}]}",
                    kParams, page(1, "", "")});
  ASSERT_EQ(d.loadAllSettings(servo(), 1, nullptr, false), 0);
  EXPECT_EQ(d.paramCount(), 3);
  EXPECT_EQ(d.getParamById(50), nullptr);
}

TEST_F(Descriptions, MissingFileAndDeviceWithoutCode) {
  EXPECT_EQ(d.loadAllSettings(servo(), 1, nullptr, false), 5);
  EXPECT_EQ(d.errorLine, 1u);
  Device none = servo();
  none.hw = 0;
  // No description file exists here either, yet the result is 2 and not 5: the missing hardware
  // code is noticed before the file is looked for.
  EXPECT_EQ(d.loadAllSettings(none, 1, nullptr, false), 2);
}

// A device's name comes from the bus and becomes part of a path, so names with a separator or a
// parent step are refused with result 5, the same as for a missing file. Secret.jsn is a complete
// description one level above Devices, so following "../Secret" would load it and show up as a
// wrong result.
TEST_F(Descriptions, BusNamesThatAreNoFileNamesAreRefused) {
  testhost::writeFile("Secret.jsn", description({kParams, page(1, "", "")}));
  testhost::writeFile("Devices/Servo.jsn", description({kParams, page(1, "", "")}));
  for (const char* name : {"../Secret", "a/b", "..", "", "x\\y"}) {
    EXPECT_EQ(d.loadAllSettings(servo(name), 1, nullptr, true), 5) << name;
    EXPECT_EQ(d.paramCount(), 0) << name;
  }
  // A page file name taken from a description is checked as well.
  EXPECT_EQ(d.loadAllSettings(servo(), 2, "../Secret", true), 5);
  EXPECT_FALSE(isSafeDeviceFileName("../x"));
  // A single dot within a name is allowed.
  EXPECT_TRUE(isSafeDeviceFileName("Servo.1"));
}

// Numbers out of range are pulled to the nearest limit and do not fail the load, unlike the
// malformed entries above. The items also show what a field holds when the file leaves it out.
TEST_F(Descriptions, PageItems) {
  const std::string items =
      "{\"itemType\": \"load\", \"paramId\": [7, 99]},"
      "{\"itemType\": \"LINK\", \"page\": 300, \"wizard\": 200, \"file\": \"Pg2\", \"font\": 9,"
      " \"refresh\": 100000, \"width\": 300, \"meaning\": \"Fs-Val\"},"
      "{\"itemType\": \"link\", \"page\": 4, \"file\": \"Toolong1\"},"
      "{\"itemType\": \"list\", \"paramId\": 8, \"meaning\": \"channel\"},"
      "{\"itemType\": \"time\", \"paramId\": 8, \"decimals\": 20},"
      "{\"itemType\": \"time\", \"paramId\": 8, \"hour\": 0},"
      "{\"itemType\": \"chart\", \"paramId\": 8, \"values\": 3, \"min\": -40000, \"max\": 70000},"
      "{\"itemType\": \"openRow\", \"items\": 9, \"paramGroup\": 700}";
  writeDescription({kParams, page(1, "", items)});
  ASSERT_EQ(d.loadAllSettings(servo(), 1, nullptr, false), 0);
  // The load item acts on parameters instead of appearing on the page, so the link that follows it
  // has index 0. Its unknown parameter 99 is passed over.
  ASSERT_EQ(d.guiParamCount(), 7);  // the load item is not kept
  const DevParam* loaded = d.getParamById(7);
  // Masked to these two bits, because parameter 7 carries other flags from its spec as well.
  EXPECT_EQ(loaded->flags & (DevParam::READABLE | DevParam::READ_REQUEST),
            DevParam::READABLE | DevParam::READ_REQUEST);
  const GuiParam* link = d.getGuiParam(0);
  EXPECT_EQ(link->page, 255);
  // 200 is limited to 126, which keeps it apart from the 127 that an item without a wizard holds.
  EXPECT_EQ(link->wizard, 126);
  EXPECT_STREQ(link->file, "Pg2");
  EXPECT_EQ(link->refresh, 32767);
  EXPECT_EQ(link->getWidth(), 255);
  EXPECT_EQ(link->meaning, GuiParam::MEANING_FS_VAL);
  EXPECT_EQ(link->font, Font::getFont(4));
  // A page file name that is too long is dropped altogether rather than shortened, since a
  // shortened name could point at another file.
  EXPECT_STREQ(d.getGuiParam(1)->file, "");
  EXPECT_EQ(d.getGuiParam(1)->wizard, 127);
  // -1 marks a width that the file does not give; given widths stop at 255.
  EXPECT_EQ(d.getGuiParam(1)->getWidth(), -1);
  EXPECT_EQ(d.getGuiParam(2)->meaning, GuiParam::MEANING_CHANNEL);
  EXPECT_EQ(d.getGuiParam(3)->decimals, 10);
  // hour is on unless the file sets it to 0.
  EXPECT_TRUE(d.getGuiParam(3)->hour);
  EXPECT_FALSE(d.getGuiParam(4)->hour);
  EXPECT_EQ(d.getGuiParam(5)->minimum, -32768);
  EXPECT_EQ(d.getGuiParam(5)->maximum, 32767);
  EXPECT_EQ(d.getGuiParam(5)->count, 3);
  // count has two sources: "values" for a chart and "items" for a row, where 9 is limited to 4.
  EXPECT_EQ(d.getGuiParam(6)->count, 4);
  EXPECT_EQ(d.getGuiParam(6)->paramGroup, 255);
}

// Cutting at 49 bytes would leave the first half of the two-byte character, so the whole character
// goes. The "b" stands in a literal of its own because it is a hex digit and would otherwise be
// read as part of the escape before it.
TEST_F(Descriptions, TitleIsCutAtACharacterBoundary) {
  // 48 ASCII bytes and then a two-byte character that does not fit in 49 bytes.
  const std::string name = std::string(48, 'a') + "\xC3\xA4" + "b";
  writeDescription({"{\"Type\": \"Params\", " + kFor + ", \"Name\": \"" + name + "\", \"Data\": []}",
                    page(1, "", "")});
  ASSERT_EQ(d.loadAllSettings(servo(), 1, nullptr, false), 0);
  EXPECT_EQ(testhost::str(d.title), std::string(48, 'a'));
}

// A file name of 14 characters is kept, but one of 15 makes its entry drop out without an error,
// so four entries give three. An entry without Protocol gets 1.
TEST_F(Descriptions, Database) {
  testhost::writeFile("Devices/Devices.jsn",
                      "[{\"HW\": 1298, \"Name\": \"Servo\", \"File\": \"Servo\"},\n"
                      " {\"HW\": 7, \"Protocol\": 3, \"Name\": \"Gyro\", \"File\": \"Gyro\"},\n"
                      " {\"HW\": 8, \"Name\": \"Long\", \"File\": \"ABCDEFGHIJKLMNO\"},\n"
                      " {\"HW\": 9, \"Name\": \"Edge\", \"File\": \"ABCDEFGHIJKLMN\"}]\n");
  Vector<DeviceDesc> list;
  ASSERT_EQ(d.getDeviceDatabase(&list), 0);
  ASSERT_EQ(list.count, 3);
  EXPECT_EQ(testhost::str(list.data[0].name), "Servo");
  EXPECT_EQ(list.data[0].protocol, 1);
  EXPECT_EQ(list.data[1].hw, 7);
  EXPECT_EQ(list.data[1].protocol, 3);
  EXPECT_STREQ(list.data[2].file, "ABCDEFGHIJKLMN");

  testhost::writeFile("Devices/Devices.jsn", "[{\"HW\": 1, \"Name\": \"A\", \"File\": \"A\"},\n{\"HW\": 2, \"Name\": \"B\"}]");
  Vector<DeviceDesc> broken;
  // The second entry lacks File, which counts as malformed and is reported on its own line.
  EXPECT_EQ(d.getDeviceDatabase(&broken), 19);
  EXPECT_EQ(d.errorLine, 2u);
  testhost::writeFile("Devices/Devices.jsn", "{\"HW\": 2, \"Name\": \"B\"}");
  // Valid JSON whose outermost value is an object and not a list gives 5, the result of a missing
  // file.
  EXPECT_EQ(d.getDeviceDatabase(&broken), 5);
}

// The database entry must match in both HW and Protocol; the second entry shares the HW but has
// protocol 3, so its file must not be taken. The Data pairs hold an address and a value, so 32
// reaches parameter 7 and 16 reaches parameter 8.
TEST_F(Descriptions, DefaultsAreImportedAfterAFullLoad) {
  testhost::writeFile("Devices/Devices.jsn",
                      "[{\"HW\": 1298, \"Protocol\": 2, \"Name\": \"Servo\", \"File\": \"Servo\","
                      " \"Defaults\": \"ServoDef.jsn\"},"
                      " {\"HW\": 1298, \"Protocol\": 3, \"Name\": \"Other\", \"File\": \"Other\","
                      " \"Defaults\": \"Wrong.jsn\"}]");
  testhost::writeFile("Devices/ServoDef.jsn",
                      "{\"Type\": \"DevConfig\", \"HW\": [1298], \"Protocol\": [2], \"Name\": \"d\","
                      " \"Data\": [[32, 250], [16, 70000]]}");
  writeDescription({kParams, page(1, "", "")});
  ASSERT_EQ(d.loadAllSettings(servo(), 1, nullptr, false), 0);
  EXPECT_EQ(testhost::str(d.defaultsFile), "./Devices/ServoDef.jsn");
  const DevParam* p7 = d.getParamById(7);
  EXPECT_EQ(p7->value, 250u);
  // value keeps the raw byte 250, while getValue() reads it as signed in the parameter's size: 250
  // - 256 = -6.
  EXPECT_EQ(p7->getValue(), -6);
  EXPECT_TRUE(p7->flags & DevParam::VALID);
  // 70000 does not fit in two bytes; its low 16 bits are 4464, which is still positive as a signed
  // number.
  EXPECT_EQ(d.getParamById(8)->getValue(), 70000 - 65536);
  // The defaults file has no value for address 17, yet the import marks this parameter valid too.
  EXPECT_TRUE(d.getParamById(9)->flags & DevParam::VALID);  // every parameter
}

}  // namespace
