// Device descriptions: loading section by section from plain and enciphered files, the
// lookups, the page rules and expressions, the refresh schedule, "DevConfig" files and the
// device database.
#include <gtest/gtest.h>

#include <QtCore/QBuffer>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QLocale>
#include <QtCore/QProcess>
#include <QtCore/QTemporaryDir>

#include <string.h>

#include "devices/bteadeviceproxy.h"
#include "devices/device.h"
#include "devices/devicesettings.h"
#include "fwdata/json.h"

namespace {

// The same 32 hex digits, 16 bytes, go to the enciphering script and through bteaKeyFromHex to
// BTEA_SetKey. Both sides must be given this one string, or the enciphered test can't read its
// file back.
const char* const kDescKeyHex = "0123456789ABCDEFFEDCBA9876543210";

// The description of a servo box (HW 200, protocol 1) with two pages.
const char* const kDescServoBox = R"([
 {"Type":"Lang","Data":["de","en"],"Version":[[2,1,0],[1,2,7]]},
 {"Type":"Params","HW":100,"Protocol":1,"Name":"Wrong","Data":[{"paramId":99,"addr":1,"size":1,"spec":"R"}]},
 {"Type":"Params","HW":[100,200],"Protocol":[1,3],"Name":"Servo Box","Data":[
   {"paramId":20,"addr":40,"size":2,"spec":"rw","desc":"Gain"},
   {"paramId":10,"addr":16,"size":1,"spec":"RWC"},
   {"paramId":0,"addr":60,"size":1,"spec":"R"},
   {"paramId":30,"addr":44,"size":4,"spec":"RWFx"},
   {"paramId":31,"addr":48,"size":2,"spec":"R"},
   {"paramId":32,"addr":50,"size":2,"spec":"R"}]},
 {"Type":"Lists","HW":[200],"Protocol":1,"Data":[
   {"id":70000,"keys":["Off","On","Auto"],"values":[0,1,-1]},
   {"id":5,"keys":["A","B","C"]}]},
 {"Type":"Hidden","HW":200,"Protocol":1,"Data":[
   {"paramId":10,"valuesNot":[1],"params":[20]},
   {"paramId":10,"cond":9,"values":[3],"paramGroup":[2]}]},
 {"Type":"Commands","HW":200,"Protocol":1,"Data":[
   {"addr":500,"id":300,"size":2,"enableSwitch":1,"text":"Reset"},
   {"addr":502,"id":7,"size":1,"value":5}]},
 {"Type":"Page","HW":200,"Protocol":1,"pageId":1,"Name":"Main","Data":[
   {"itemType":"load","paramId":[31,32]},
   {"itemType":"List","paramId":10,"listId":70000,"text":"Mode"},
   {"itemType":"int","paramId":20,"min":-100,"max":100,"decimals":15,"paramGroup":2},
   {"itemType":"chart","paramId":31,"values":2,"refresh":200},
   {"itemType":"link","page":300,"file":"PAGEFILE"},
   {"itemType":"input","commandId":300},
   {"itemType":"hidden","paramId":31},
   {"itemType":"int","paramId":31,"min":0,"max":9},
   {"itemType":"int","paramId":20,"min":0,"max":9,"rd-only":1}]},
 {"Type":"Page","HW":200,"Protocol":1,"pageId":2,"Name":"Second","Data":[{"itemType":"label","text":"Two"}]}
]
)";

// A plain description file: a header whose key index needs no key, the text padded to whole words.
void writeDescFile(const QString& path, const QByteArray& text, char keyIndex = 0) {
  // Blanks bring the length up to a multiple of four, so 10 bytes become 12. They trail the
  // closing bracket, where JSON ignores white space, so the padding changes nothing that is
  // parsed.
  QByteArray body = text;
  while (body.size() % 4) body.append(' ');
  // A failed ASSERT leaves only this helper, not the test that called it; the failure is recorded
  // and the test runs on.
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
  // The header is 16 bytes: the key index first, then 15 zeros. The text starts right behind it,
  // so changing the header's length would shift everything the loader parses.
  f.write(QByteArray(1, keyIndex) + QByteArray(15, '\0') + body);
}

// Writes the bytes as they are, without header or padding. "DevConfig" files, the device database
// and the script's input go through here; descriptions need writeDescFile.
void writeRawDescFile(const QString& path, const QByteArray& bytes) {
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
  f.write(bytes);
}

// A file that can't be opened gives an empty array, the same result as an empty file.
QByteArray readDescRaw(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Hardware 200 and protocol 1 are what the sections of kDescServoBox are matched against, and the
// name selects the .bin file. Versions 2 and 5 come back from the expression ver() as 2 * 256 + 5
// = 517, so changing them breaks that case.
Device servoDevice(const char* name = "SERVOBOX") {
  Device d;
  d.id = 0x00001234;
  d.versionHW = 200;
  d.protocol = 1;
  d.versionH = 2;
  d.versionL = 5;
  strcpy_safe(d.name, sizeof d.name, name);
  return d;
}

// Gives the register image of a float by copying its bytes, as reading it through a cast pointer
// would be undefined behaviour. 3.75f gives 0x40700000 and 7.0f gives 0x40E00000.
uint32_t descFloatBits(float f) {
  uint32_t bits;
  memcpy(&bits, &f, sizeof bits);
  return bits;
}

// Puts a parameter into the state it has after a read from the device: the raw register bits plus
// the loaded flag. Other flags stay as they are. The value isn't sign-extended, so -3 in a
// one-byte parameter is passed as 0xFD.
void descMarkLoaded(DevParamMap* p, uint32_t value) {
  // A lookup that found nothing arrives here as null; the ASSERT returns before the pointer is
  // used.
  ASSERT_NE(p, nullptr);
  p->value = value;
  p->state |= ParamLoaded;
}

// Gives each test its own temporary folder with a valid SERVOBOX.bin. The devices folder, the
// cipher key and the default locale aren't members but outlive a test, so SetUp and TearDown must
// set and clear them in step.
class DeviceSettingsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // If the folder couldn't be created, this fatal failure keeps googletest from running the test
    // body at all.
    ASSERT_TRUE(dir.isValid());
    // The description offers "de" and "en" and the tests expect "en", so the locale is pinned
    // instead of being left to the machine that runs them.
    QLocale::setDefault(QLocale(QLocale::English));
    devicesDir = dir.filePath(QStringLiteral("Devices"));
    QDir().mkpath(devicesDir);
    DeviceSettings::setDevicesFolder(devicesDir);
    writeDescFile(devicesDir + QStringLiteral("/SERVOBOX.bin"), kDescServoBox);
  }
  // Undoes the settings that go beyond the fixture. A key left behind by the enciphered test would
  // otherwise still be set when the next one loads.
  void TearDown() override {
    DeviceSettings::setDevicesFolder(QString());
    BTEA_SetKey(std::nullopt);
    QLocale::setDefault(QLocale::c());
  }
  QString desc(const char* name) const { return devicesDir + QLatin1Char('/') + QLatin1String(name) + ".bin"; }
  // The caller supplies the settings object, so calling this twice on one object tests a reload,
  // while a new object tests a first load. The result is the loader's code, 0 for success.
  int loadServo(DeviceSettings& s, uint8_t page = 1) {
    Device d = servoDevice();
    return s.loadAllSettings(&d, page, nullptr, false);
  }

  // Deletes the folder and everything in it when the fixture is destroyed.
  QTemporaryDir dir;
  QString devicesDir;
};

TEST_F(DeviceSettingsTest, LoadsEverySectionAndAnswersLookups) {
  DeviceSettings s;
  ASSERT_EQ(loadServo(s), 0);
  EXPECT_STREQ(s.name.c_str(), "Main");
  EXPECT_STREQ(s.language, "en");
  // The expected 2 and 7 are the last two numbers of the "Version" entry that begins with 1, the
  // protocol of the test device; the entry beginning with 2 is passed over.
  EXPECT_EQ(s.requiredMajor, 2);
  EXPECT_EQ(s.requiredMinor, 7);
  EXPECT_EQ(s.deviceId, 0x1234u);
  // Five bits for the five section types besides "Lang": Params, Lists, Hidden, Commands and Page.
  EXPECT_EQ(s.loadedSections, 0x1F);

  // Parameters in address order; the inapplicable object's and the id-0 one are not there.
  ASSERT_EQ(s.params.count(), 5u);
  // In the file the addresses run 40, 16, 60, 44, 48, 50. The expected order shows that they are
  // sorted on loading and that address 60, whose id is 0, was dropped.
  const uint16_t addrs[] = {16, 40, 44, 48, 50};
  for (int i = 0; i < 5; i++) EXPECT_EQ(s.getDeviceParam(i)->addr, addrs[i]);
  EXPECT_EQ(s.getDeviceParam(5), nullptr);
  EXPECT_EQ(s.getDeviceParam(-1), nullptr);
  // Id 99 stands only in the section for hardware 100, which doesn't match the device's 200.
  EXPECT_EQ(s.getParamById(99), nullptr);
  ASSERT_NE(s.getParamById(20), nullptr);
  EXPECT_EQ(s.getParamById(20)->addr, 40);
  EXPECT_EQ(s.getParamById(20)->state, ParamRead | ParamWrite);  // "rw" in lower case
  EXPECT_EQ(s.getParamById(20)->desc, QStringLiteral("Gain"));
  // The spec is "RWFx"; the letter x adds no flag and is no error.
  EXPECT_EQ(s.getParamById(30)->state, ParamRead | ParamWrite | ParamFloat);
  // The page's "load" item asks for 31 and 32.
  EXPECT_EQ(s.getParamById(31)->state, ParamRead | ParamReadRequested);
  // Starts at a value that is neither the expected position 3 nor the -1 of a failed search, so an
  // index left unwritten would be noticed.
  int index = 7;
  ASSERT_NE(s.getDeviceParamByAddr(48, &index), nullptr);
  EXPECT_EQ(index, 3);
  EXPECT_EQ(s.getDeviceParamByAddr(47, &index), nullptr);
  EXPECT_EQ(index, -1);
  // The section's whole HW and Protocol lists are kept, [100,200] and [1,3], not just the entries
  // that matched. exportDevice writes them out again.
  EXPECT_EQ(s.compatibleHw.count(), 2u);
  EXPECT_EQ(s.protocols.count(), 2u);

  // Lists by the low 16 bits of their id; a list without values gives texts only.
  int count = 0;
  short* values = reinterpret_cast<short*>(1);
  // 70000 is 65536 + 4464, so the list is stored and looked up as 4464. The page item's listId is
  // cut the same way, which is what keeps the two together.
  String** texts = s.getListbox(uint16_t(70000), &count, &values);
  ASSERT_NE(texts, nullptr);
  ASSERT_EQ(count, 3);
  EXPECT_STREQ(texts[2]->c_str(), "Auto");
  ASSERT_NE(values, nullptr);
  EXPECT_EQ(values[2], -1);
  // List 5 has no "values", so the call must set the pointer to null; otherwise the array of the
  // list before would still be in it.
  texts = s.getListbox(5, &count, &values);
  ASSERT_NE(texts, nullptr);
  EXPECT_EQ(values, nullptr);
  EXPECT_EQ(s.getListbox(6, &count, &values), nullptr);

  // Command ids keep their low 8 bits.
  EXPECT_EQ(s.getCommandById(300), nullptr);
  // 300 is 256 + 44, so the command is found under 44, while a search for the full 300 finds
  // nothing.
  ASSERT_NE(s.getCommandById(44), nullptr);
  EXPECT_EQ(s.getCommandById(44)->addr, 500);
  EXPECT_TRUE(s.getCommandById(44)->enableSwitch);
  EXPECT_EQ(s.getCommandById(7)->value, 5);

  // Page items in file order with their clamped fields.
  ASSERT_EQ(s.guiItems.count(), 8u);
  // Nine entries in the file give eight items, because "load" only marks parameters for reading.
  // Positions therefore lie one below the file's: list 0, int 1, chart 2, link 3, input 4, hidden
  // 5, then two more ints. Other tests rely on these numbers.
  EXPECT_EQ(s.getGuiParam(0)->itemType, GuiList);
  EXPECT_EQ(s.getGuiParam(0)->block.list.listId, uint16_t(70000));
  // The file says 15 decimals; the loader limits them to 10. In the same way page 300 becomes 255
  // and the second rule's cond 9 becomes 3, without the load failing.
  EXPECT_EQ(s.getGuiParam(1)->block.intItem.decimals, 10);
  EXPECT_EQ(s.getGuiParam(1)->block.intItem.min, -100);
  EXPECT_EQ(s.getGuiParam(3)->block.link.page, 255);
  // A name that is too long leaves the field empty instead of being cut, so a link can't point to
  // a different file whose name is the shortened one.
  EXPECT_EQ(s.getGuiParam(3)->block.link.file[0], 0);  // eight characters do not fit
  EXPECT_EQ(s.getGuiParam(3)->block.link.wizard, 255);
  EXPECT_EQ(s.getGuiParam(8), nullptr);
  EXPECT_EQ(s.hidden[1].cond, 3);
}

// Items read as they would be from the parsed tree, whatever their shape: keys that differ in
// case only (the lookup's choice among them stays), an item with a list member among plain
// ones, the first element that is no object ending the items, objects outside any section.
TEST_F(DeviceSettingsTest, PageItemsReadAsFromTheParsedTree) {
  // Three spellings of "text" and two of "font" in mixed order, so that the result depends on how
  // the lookup treats case and duplicates.
  const QByteArray label = R"({"itemType":"label","TEXT":"second","text":"first","Text":"third","Font":2,"font":1})";
  const QByteArray text = "[{\"Loose\":1,\"x\":\"y\"},\n"
                          "{\"Type\":\"Params\",\"HW\":200,\"Protocol\":1,\"Data\":["
                          "{\"paramId\":20,\"addr\":40,\"size\":2,\"spec\":\"rw\"},{\"paramId\":31,\"addr\":48,\"size\":2,\"spec\":\"R\"}]},\n"
                          "{\"Type\":\"Lists\",\"HW\":200,\"Protocol\":1,\"Data\":[{\"id\":5,\"keys\":[\"A\"]}]},\n"
                          "{\"Type\":\"Commands\",\"HW\":200,\"Protocol\":1,\"Data\":[{\"addr\":500,\"id\":9,\"size\":2,\"text\":\"Go\"}]},\n"
                          "{\"Type\":\"Page\",\"HW\":200,\"Protocol\":1,\"pageId\":1,\"Data\":[" +
                          label +
                          ",{\"itemType\":\"load\",\"paramId\":[31]}"
                          ",{\"itemType\":\"int\",\"paramId\":20,\"min\":-5,\"max\":5,\"decimals\":3}"
                          ",7,{\"itemType\":\"label\",\"text\":\"after the integer\"}]}]";
  writeDescFile(desc("SERVOBOX"), text);
  DeviceSettings s;
  ASSERT_EQ(loadServo(s), 0);
  // The label and the int remain. The "load" entry makes no item, and the label behind the 7 is
  // dropped while the load still returns 0.
  ASSERT_EQ(s.guiItems.count(), 2u) << "the integer ends the items";

  // The label's text and font as the reader's lookups find them in a tree of the same object.
  QByteArray copy = label;
  QBuffer buffer(&copy);
  Json json;
  ASSERT_EQ(json.Parse(ReadChunk, nullptr, &buffer, nullptr), 0);
  Vector<JsonKeyValue*>* object = json.getRoot().getObject();
  ASSERT_NE(object, nullptr);
  // No literal is expected here. The test only demands that the page reader and the tree lookups
  // choose the same spelling, so a change to one of them alone fails.
  const String* expectedText = Json::findString("text", object);
  const int* expectedFont = Json::findInt("font", object);
  ASSERT_NE(expectedText, nullptr);
  ASSERT_NE(expectedFont, nullptr);
  EXPECT_EQ(s.getGuiParam(0)->itemType, GuiLabel);
  EXPECT_STREQ(s.getGuiParam(0)->text.c_str(), expectedText->c_str());
  EXPECT_EQ(s.getGuiParam(0)->font, *expectedFont);
  EXPECT_EQ(s.getGuiParam(1)->block.intItem.min, -5);
  EXPECT_EQ(s.getGuiParam(1)->block.intItem.decimals, 3);
  // The "load" entry with its list member stands between two plain items and must still have
  // reached parameter 31.
  EXPECT_EQ(s.getParamById(31)->state, ParamRead | ParamReadRequested);
  int count = 0;
  EXPECT_NE(s.getListbox(5, &count, nullptr), nullptr);
  ASSERT_NE(s.getCommandById(9), nullptr);
  EXPECT_STREQ(s.getCommandById(9)->text.c_str(), "Go");
}

// Items of one page whose keys differ in order and set from one item to the next, with
// texts that look like keys: each item reads its own values.
TEST_F(DeviceSettingsTest, PageItemsKeepTheirOwnKeysInAnyOrder) {
  const QByteArray text = "[{\"Type\":\"Params\",\"HW\":200,\"Protocol\":1,\"Data\":["
                          "{\"paramId\":20,\"addr\":40,\"size\":2,\"spec\":\"rw\",\"desc\":\"min\"},"
                          "{\"spec\":\"R\",\"size\":2,\"addr\":48,\"paramId\":31}]},\n"
                          "{\"Type\":\"Commands\",\"HW\":200,\"Protocol\":1,\"Data\":["
                          "{\"addr\":500,\"id\":9,\"size\":2,\"text\":\"Go\"},{\"text\":\"Stop\",\"size\":1,\"id\":8,\"addr\":502}]},\n"
                          "{\"Type\":\"Page\",\"HW\":200,\"Protocol\":1,\"pageId\":1,\"Data\":["
                          "{\"itemType\":\"int\",\"text\":\"A\",\"paramId\":20,\"min\":-5,\"max\":5},"
                          "{\"itemType\":\"int\",\"paramId\":31,\"text\":\"B\",\"max\":7,\"min\":1,\"decimals\":2},"
                          "{\"min\":-9,\"max\":9,\"paramId\":20,\"itemType\":\"int\"},"
                          "{\"itemType\":\"label\",\"text\":\"paramId\",\"align\":1},"
                          "{\"itemType\":\"int\",\"text\":\"C\",\"paramId\":31,\"min\":2,\"max\":3,\"show-if\":\"$31>1\"}]}]";
  writeDescFile(desc("SERVOBOX"), text);
  DeviceSettings s;
  ASSERT_EQ(loadServo(s), 0);
  ASSERT_EQ(s.guiItems.count(), 5u);
  struct Expected {
    int type;
    const char* text;
    int paramId, min, max, decimals;
  };
  // The third item has neither text nor decimals and follows one with "B" and 2. Its empty text
  // and 0 show that nothing is carried over from the item before.
  const Expected expected[] = {
      {GuiInt, "A", 20, -5, 5, 0}, {GuiInt, "B", 31, 1, 7, 2}, {GuiInt, "", 20, -9, 9, 0},
      {GuiLabel, "paramId", 0, 0, 0, 0}, {GuiInt, "C", 31, 2, 3, 0},
  };
  for (uint32_t i = 0; i < 5; i++) {
    SCOPED_TRACE(i);
    const GuiParam* item = s.getGuiParam(int(i));
    const Expected& e = expected[i];
    EXPECT_EQ(item->itemType, e.type);
    EXPECT_STREQ(item->text.c_str(), e.text);
    // For the label the numbers in the table are only fillers; its block is checked separately
    // through block.label.
    if (e.type != GuiInt) continue;
    EXPECT_EQ(item->block.intItem.paramId, e.paramId);
    EXPECT_EQ(item->block.intItem.min, e.min);
    EXPECT_EQ(item->block.intItem.max, e.max);
    EXPECT_EQ(item->block.intItem.decimals, e.decimals);
  }
  EXPECT_EQ(s.getGuiParam(3)->block.label.align, 1);
  EXPECT_STREQ(s.getGuiParam(4)->showIf.c_str(), "$31>1");
  ASSERT_NE(s.getParamById(20), nullptr);
  // The description is the word "min", which is also a key of the int items; it must be taken as a
  // value.
  EXPECT_EQ(s.getParamById(20)->desc, QStringLiteral("min"));
  ASSERT_NE(s.getParamById(31), nullptr);
  EXPECT_EQ(s.getParamById(31)->addr, 48);
  // Only the read flag: this page has no "load" entry, so no read is requested.
  EXPECT_EQ(s.getParamById(31)->state, ParamRead);
  ASSERT_NE(s.getCommandById(8), nullptr);
  EXPECT_STREQ(s.getCommandById(8)->text.c_str(), "Stop");
  EXPECT_EQ(s.getCommandById(8)->addr, 502);
  EXPECT_EQ(s.getCommandById(8)->size, 1);
}

TEST_F(DeviceSettingsTest, BrokenDescriptionsFailWithTheirCodeAndLeaveNothing) {
  struct Case {
    const char* what;
    const char* text;
    int code;
    int line;  // expected errorLine, -1 when not checked
  };
  const Case cases[] = {
      {"no protocol", "[\n{\"Type\":\"Params\",\"HW\":200,\"Data\":[]}\n]", 19, 2},
      {"size 5", "[{\"Type\":\"Params\",\"HW\":200,\"Protocol\":1,\"Data\":[{\"paramId\":1,\"addr\":1,\"size\":5,\"spec\":\"R\"}]}]",
       19, 1},
      {"keys and values differ",
       "[{\"Type\":\"Lists\",\"HW\":200,\"Protocol\":1,\"Data\":[{\"id\":1,\"keys\":[\"a\",\"b\",\"c\"],\"values\":[1,2]}]}]", 19,
       -1},
      {"unknown item", "[{\"Type\":\"Page\",\"HW\":200,\"Protocol\":1,\"pageId\":1,\"Data\":[{\"itemType\":\"dial\"}]}]", 19, -1},
      {"item without its key", "[{\"Type\":\"Page\",\"HW\":200,\"Protocol\":1,\"pageId\":1,\"Data\":[{\"itemType\":\"int\",\"paramId\":1}]}]",
       19, -1},
      {"no page", "[{\"Type\":\"Params\",\"HW\":200,\"Protocol\":1,\"Data\":[]}]", 6, -1},
      {"not json", "]]", 19, 1},
  };
  // Each case overwrites the same file and loads it into a new object, so nothing from an earlier
  // case can influence the result.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    writeDescFile(desc("SERVOBOX"), c.text);
    DeviceSettings s;
    Device d = servoDevice();
    EXPECT_EQ(s.loadAllSettings(&d, 1, nullptr, false), c.code);
    if (c.line >= 0) {
      EXPECT_EQ(s.errorLine, c.line);
    }
    EXPECT_TRUE(s.params.isEmpty());
    EXPECT_EQ(s.loadedSections, 0);
    EXPECT_EQ(s.versionHW, 0u);  // reset, so the next load reads everything again
  }

  DeviceSettings s;
  // A missing file gives 5 from both loaders.
  Device missing = servoDevice("NOSUCH");
  EXPECT_EQ(s.loadAllSettings(&missing, 1, nullptr, false), 5);
  EXPECT_EQ(s.loadDeviceSettings(&missing), 5);
  Device noHw = servoDevice();
  // Hardware 0 is refused with 2 although SERVOBOX.bin exists and is valid, so this code says
  // something about the device, not the file.
  noHw.versionHW = 0;
  EXPECT_EQ(s.loadAllSettings(&noHw, 1, nullptr, false), 2);
  EXPECT_EQ(s.loadDeviceSettings(&noHw), 2);
}

TEST_F(DeviceSettingsTest, NamesFromTheBusNeverLeaveTheDescriptionFolder) {
  // A complete description one level up, where a crafted device name would reach it.
  writeDescFile(dir.filePath(QStringLiteral("ESCAPE.bin")), kDescServoBox);
  for (const char* name : {"../ESCAPE", "..", "a/b", "a\\b", ""}) {
    SCOPED_TRACE(name);
    DeviceSettings s;
    Device d = servoDevice(name);
    // The refusal has the same code as a missing file. As ESCAPE.bin is complete and matches the
    // device, reading it would have returned 0, so 5 can only come from the name being rejected.
    EXPECT_EQ(s.loadAllSettings(&d, 1, nullptr, false), 5);
    EXPECT_TRUE(s.params.isEmpty());
    EXPECT_EQ(s.loadDeviceSettings(&d), 5);
  }
  // The page file of a link is held to the same rule.
  DeviceSettings s;
  Device d = servoDevice();
  EXPECT_EQ(s.loadAllSettings(&d, 3, "../ESCAPE", false), 5);
}

TEST_F(DeviceSettingsTest, AnotherPageKeepsValuesAndPageFilesAreRead) {
  DeviceSettings s;
  ASSERT_EQ(loadServo(s, 1), 0);
  // Plays the part of a value read from the device, so the page change below has something to
  // lose.
  descMarkLoaded(s.getParamById(10), 0xFD);
  // Same device, same object, other page: name and items are replaced, while parameter values,
  // their flags and the lists stay. A user who changes pages thus doesn't have to wait for every
  // register to be read again.
  ASSERT_EQ(loadServo(s, 2), 0);
  EXPECT_STREQ(s.name.c_str(), "Second");
  ASSERT_EQ(s.guiItems.count(), 1u);
  EXPECT_STREQ(s.getGuiParam(0)->text.c_str(), "Two");
  EXPECT_EQ(s.getParamById(10)->value, 0xFDu);
  EXPECT_TRUE(s.getParamById(10)->state & ParamLoaded);
  EXPECT_EQ(s.lists.count(), 2u);

  // A page of its own file, named by a link item.
  writeDescFile(desc("PAGE3"),
                R"([{"Type":"Page","HW":200,"Protocol":1,"pageId":3,"Name":"Three","Data":[{"itemType":"date","paramId":31}]}])");
  Device d = servoDevice();
  // PAGE3.bin holds nothing but its page. The parameters it refers to are those already in the
  // model from SERVOBOX.
  ASSERT_EQ(s.loadAllSettings(&d, 3, "PAGE3", false), 0);
  EXPECT_STREQ(s.name.c_str(), "Three");
  ASSERT_EQ(s.guiItems.count(), 1u);
  EXPECT_EQ(s.getGuiParam(0)->itemType, GuiDate);
  EXPECT_TRUE(s.getParamById(10)->state & ParamLoaded);
  // A page nobody provides: the model is reset.
  EXPECT_EQ(s.loadAllSettings(&d, 9, nullptr, false), 6);
  // Unlike a successful page change, a failed one discards the parameters and with them the values
  // read so far.
  EXPECT_TRUE(s.params.isEmpty());

  // The parameter window's load: parameters and languages only.
  DeviceSettings props;
  // Uses the same device but no page number, so no page has to exist for this load.
  ASSERT_EQ(props.loadDeviceSettings(&d), 0);
  EXPECT_EQ(props.params.count(), 5u);
  EXPECT_TRUE(props.guiItems.isEmpty());
  EXPECT_TRUE(props.lists.isEmpty());
  // The languages are read too but have no bit of their own in loadedSections.
  EXPECT_EQ(props.loadedSections, DeviceSettings::SectionParams);
}

TEST_F(DeviceSettingsTest, EncipheredDescriptionsReadWithTheConfiguredKey) {
  const QString bodyPath = dir.filePath(QStringLiteral("servo.json"));
  // The cipher works on whole 32-bit words, so the text is padded before the script gets it, just
  // as writeDescFile does for plain files.
  QByteArray body(kDescServoBox);
  while (body.size() % 4) body.append(' ');
  writeRawDescFile(bodyPath, body);
  QProcess p;
  // The script overwrites the plain SERVOBOX.bin from SetUp. Its arguments are the output path,
  // the key index, the key and the text to encipher.
  p.start(QStringLiteral(KORVAN_TEST_PYTHON), {QStringLiteral(KORVAN_DEVICES_TEST_DATA "/btea_file.py"), desc("SERVOBOX"),
                                      QStringLiteral("7"), QString::fromLatin1(kDescKeyHex), bodyPath});
  // Also false when the interpreter couldn't be started, so the test ends here instead of reading
  // an exit code that means nothing.
  ASSERT_TRUE(p.waitForFinished(30000));
  ASSERT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
  // Makes sure the plain text is really gone from the file; otherwise the load below could succeed
  // without deciphering anything.
  ASSERT_FALSE(readDescRaw(desc("SERVOBOX")).contains("Servo Box"));

  BTEA_SetKey(bteaKeyFromHex(QString::fromLatin1(kDescKeyHex)));
  DeviceSettings s;
  ASSERT_EQ(loadServo(s), 0);
  EXPECT_STREQ(s.name.c_str(), "Main");
  EXPECT_EQ(s.params.count(), 5u);

  // Without the key the text is not JSON.
  BTEA_SetKey(std::nullopt);
  // A new object is needed: the first one already holds the sections of this device.
  DeviceSettings none;
  EXPECT_EQ(loadServo(none), 19);
}

TEST_F(DeviceSettingsTest, VisibilityFollowsRulesAndExpressions) {
  DeviceSettings s;
  ASSERT_EQ(loadServo(s), 0);
  GuiParam* gain = s.getGuiParam(1);  // int of parameter 20 in group 2
  GuiParam* mode = s.getGuiParam(0);  // list of parameter 10
  // Parameter 10 unread: the first rule has exclusions and is not spared.
  EXPECT_FALSE(s.isGuiItemVisible(gain));
  // The rules name parameter 20 and group 2. The mode list belongs to parameter 10 and has no
  // group, so neither rule reaches it.
  EXPECT_TRUE(s.isGuiItemVisible(mode));
  // 1 is listed in the first rule's valuesNot, which spares the item, and the second rule acts on
  // 3 only.
  descMarkLoaded(s.getParamById(10), 1);
  EXPECT_TRUE(s.isGuiItemVisible(gain));
  descMarkLoaded(s.getParamById(10), 3);  // the second rule hides group 2
  EXPECT_FALSE(s.isGuiItemVisible(gain));
  EXPECT_FALSE(s.isGuiItemVisible(s.getGuiParam(5)));  // "hidden" items never show

  descMarkLoaded(s.getParamById(10), 0xFD);  // a signed byte: -3
  descMarkLoaded(s.getParamById(30), descFloatBits(-3.75f));
  struct Case {
    const char* text;
    int value;
    bool error;
  };
  // Parameter 10 counts as signed: 0xFD is 253 - 256 = -3, so comparing it with 253 gives 0. The
  // float -3.75 is cut towards zero to -3. A parameter that exists but is unread gives 0 without
  // error, whereas the unknown 99 is an error.
  const Case cases[] = {
      {"ver() == 517", 1, false},     {"p(10)", -3, false},          {"p(10) == 253", 0, false},
      {"p(30)", -3, false},           {"p(31)", 0, false},           {"p(99)", 0, true},
      {"p()", 0, true},               {"p(10, 1)", 0, true},         {"min()", 0, true},
      {"min(5, -2, 7)", -2, false},   {"max(5, -2, 7)", 7, false},   {"in(p(10), 1, -3, 4)", 1, false},
      {"in(p(10), 5)", 0, false},     {"in(1)", 0, true},            {"nope(1)", 0, true},
      {"", 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    String text(c.text);
    // An error also gives 0, so the return value alone can't tell it from a false condition. The
    // difference shows in the visibility check below.
    EXPECT_EQ(s.parseExpr(text), c.value);
    GuiParam item;
    item.itemType = GuiLabel;
    item.showIf.assign(c.text);
    if (*c.text) {
      // An expression that fails leaves the item visible; only one that is evaluated to 0 hides
      // it. A mistake in a description thus shows too much instead of silently removing a control.
      EXPECT_EQ(s.isGuiItemVisible(&item), c.error || c.value != 0);
    }
  }
}

TEST_F(DeviceSettingsTest, ReadOnlyByTypeParameterAndCommand) {
  DeviceSettings s;
  ASSERT_EQ(loadServo(s), 0);
  // In item order: list and int on writable parameters, chart, link, input, hidden, an int on the
  // read-only parameter 31, and an int on the writable 20 that is locked by "rd-only".
  const bool expected[] = {false, false, true, false, true, true, true, true};
  for (int i = 0; i < 8; i++) {
    SCOPED_TRACE(i);
    EXPECT_EQ(s.isGuiItemReadOnly(s.getGuiParam(i)), expected[i]);
  }
  // The page's own input names command 300 and came out read-only. Built by hand with 44, the id
  // under which that command is stored, the item can be operated; command 7 has no enableSwitch
  // and so stays read-only.
  GuiParam input;
  input.itemType = GuiInput;
  input.block.input.commandId = 44;  // a command with its enable switch
  EXPECT_FALSE(s.isGuiItemReadOnly(&input));
  input.block.input.commandId = 7;
  EXPECT_TRUE(s.isGuiItemReadOnly(&input));
}

TEST_F(DeviceSettingsTest, RefreshScheduleRequestsReads) {
  DeviceSettings s;
  ASSERT_EQ(loadServo(s), 0);
  // The page's "load" entry has already requested 31 and 32. Without clearing the flag, the checks
  // below would pass even if the schedule did nothing.
  for (DevParamMap& p : s.params) p.state &= uint16_t(~ParamReadRequested);
  s.setParamsRefreshable(400, true);
  EXPECT_EQ(s.getParamById(10)->refreshPeriod, 400);  // the only C parameter
  EXPECT_EQ(s.getParamById(20)->refreshPeriod, 0);

  // The argument is the time passed since the last call, and it adds up. The chart's period is
  // 200, so 150 isn't enough, but 150 + 60 = 210 is.
  EXPECT_FALSE(s.refreshGuiParams(150));
  // The chart item falls due: its parameter and the one just behind it.
  EXPECT_TRUE(s.refreshGuiParams(60));
  EXPECT_TRUE(s.getParamById(31)->state & ParamReadRequested);
  // The chart has "values":2 and names only 31, so the parameter at the next address, 32, is
  // requested with it.
  EXPECT_TRUE(s.getParamById(32)->state & ParamReadRequested);
  EXPECT_FALSE(s.getParamById(10)->state & ParamReadRequested);
  // The total is now 410, past the 400 of parameter 10, which was not yet due at 210.
  EXPECT_TRUE(s.refreshGuiParams(200));
  EXPECT_TRUE(s.getParamById(10)->state & ParamReadRequested);
  // The counter goes back to 0; the 10 above the period aren't carried into the next round.
  EXPECT_EQ(s.getParamById(10)->refreshElapsed, 0);

  // With false the period goes to all parameters, not just those with C in their spec.
  s.setParamsRefreshable(400, false);
  for (const DevParamMap& p : s.params) EXPECT_EQ(p.refreshPeriod, 400);
  // Period 0 clears all five, even though the flag is true and would limit any other period to the
  // C parameters.
  s.setParamsRefreshable(0, true);
  for (const DevParamMap& p : s.params) EXPECT_EQ(p.refreshPeriod, 0);
}

TEST_F(DeviceSettingsTest, DevConfigExportHoldsReadValuesAndImportsBackLosslessly) {
  DeviceSettings s;
  // No description is loaded yet, so there is nothing to export; this has the same code as a model
  // without any read values.
  EXPECT_EQ(s.exportDevice(qPrintable(dir.filePath(QStringLiteral("none.jsn"))), "X"), 7);
  ASSERT_EQ(loadServo(s), 0);
  const QString path = dir.filePath(QStringLiteral("backup.jsn"));
  // Nothing read yet: nothing to export, and no file of zeros.
  EXPECT_EQ(s.exportDevice(qPrintable(path), "Backup"), 7);
  EXPECT_FALSE(QFile::exists(path));

  descMarkLoaded(s.getParamById(10), 0xFD);
  descMarkLoaded(s.getParamById(30), descFloatBits(3.75f));
  ASSERT_EQ(s.exportDevice(qPrintable(path), "Backup"), 0);
  // Entries follow the addresses and hold only the two values marked as loaded. The byte 0xFD is
  // written as -3. A float gets a third number with its exact bits, here 1081081856, since the 3
  // alone would lose the fraction.
  EXPECT_EQ(readDescRaw(path),
            QByteArray(R"({"Type":"DevConfig","HW":[100,200],"Protocol":[1,3],"Name":"Backup","Data":[[16,-3],[44,3,)") +
                QByteArray::number(descFloatBits(3.75f)) + "]]}");
  EXPECT_EQ(s.exportDevice(qPrintable(dir.filePath(QStringLiteral("no/such/dir.jsn"))), "B"), 5);

  DeviceSettings fresh;
  ASSERT_EQ(loadServo(fresh), 0);
  ASSERT_EQ(fresh.importDevice(qPrintable(path)), 0);
  EXPECT_EQ(fresh.getParamById(10)->value, 0xFDu);
  // The third number takes precedence over the second: 3.75 comes back, not 3.
  EXPECT_EQ(fresh.getParamById(30)->value, descFloatBits(3.75f));
  // Imported values are marked for writing to the device; a parameter that the file doesn't
  // mention is left alone.
  EXPECT_TRUE(fresh.getParamById(30)->state & ParamWritePending);
  EXPECT_FALSE(fresh.getParamById(20)->state & ParamWritePending);

  // A file with pairs only (as the transmitter writes it): the float register gets the number.
  const QString pairs = dir.filePath(QStringLiteral("pairs.jsn"));
  // The type is accepted in lower case and HW as a plain number instead of a list. Address 999
  // belongs to no parameter; that entry is passed over and the import still returns 0.
  writeRawDescFile(pairs, R"({"Type":"devconfig","HW":200,"Protocol":[1],"Data":[[44,7],[40,-2],[999,1]]})");
  ASSERT_EQ(fresh.importDevice(qPrintable(pairs)), 0);
  EXPECT_EQ(fresh.getParamById(30)->value, descFloatBits(7.0f));
  // -2 is cut to the parameter's two bytes, giving 0xFFFE.
  EXPECT_EQ(fresh.getParamById(20)->value, 0xFFFEu);
}

TEST_F(DeviceSettingsTest, DevConfigImportRefusesBadFilesWithoutChangingAnything) {
  DeviceSettings s;
  ASSERT_EQ(loadServo(s), 0);
  struct Case {
    const char* what;
    const char* text;
    int code;
  };
  // Code 2 means the file is for other hardware, 6 that its structure is wrong, 19 that it isn't a
  // JSON object. "half a file" and "broken later" both begin with the valid pair [16,5], which
  // shows that the whole file is checked before the first value is stored.
  const Case cases[] = {
      {"another device", R"({"Type":"DevConfig","HW":[300],"Protocol":[1],"Data":[[16,5]]})", 2},
      {"half a file", R"({"Type":"DevConfig","HW":[200],"Protocol":[1],"Data":[[16,5],[40]]})", 6},
      {"no data", R"({"Type":"DevConfig","HW":[200],"Protocol":[1]})", 6},
      {"wrong type", R"({"Type":"Params","HW":[200],"Protocol":[1],"Data":[[16,5]]})", 6},
      {"not an object", R"([{"Type":"DevConfig"}])", 19},
      {"broken later", "{\"Type\":\"DevConfig\",\n\"HW\":[200],\n\"Data\":[[16,5]", 19},
  };
  // All cases share one settings object, so a value that slipped in from one file would fail the
  // checks of the following ones as well.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const QString path = dir.filePath(QStringLiteral("bad.jsn"));
    writeRawDescFile(path, c.text);
    EXPECT_EQ(s.importDevice(qPrintable(path)), c.code);
    EXPECT_EQ(s.getParamById(10)->value, 0u);
    EXPECT_FALSE(s.getParamById(10)->state & ParamWritePending);
  }
  EXPECT_EQ(s.importDevice(qPrintable(dir.filePath(QStringLiteral("missing.jsn")))), 5);
}

TEST_F(DeviceSettingsTest, DeviceDatabaseAndDefaults) {
  // The database is opened by the relative path Devices/Devices.bin, so the test moves into its
  // temporary folder and must return to the old one at the end, for the sake of later tests in
  // this process.
  const QString previous = QDir::currentPath();
  ASSERT_TRUE(QDir::setCurrent(dir.path()));
  writeRawDescFile(QStringLiteral("Devices/Devices.bin"), R"([
{"HW":200,"Name":"Servo Box","File":"SERVOBOX","Protocol":1,"Defaults":"servo.def"},
{"HW":300,"Name":"Long","File":"FIFTEENCHARSXXX"},
{"HW":400,"Name":"Evil","File":"../x"}
])");
  Vector<DeviceDesc> list;
  DeviceSettings s;
  EXPECT_EQ(s.getDeviceDatabase(list), 0);
  // One of three records remains. The 15-character file name and the one with a path are skipped
  // without an error code, so one bad record doesn't cost the user the rest of the list.
  ASSERT_EQ(list.count(), 1u);
  EXPECT_EQ(list[0].hw, 200);
  EXPECT_STREQ(list[0].file, "SERVOBOX");
  EXPECT_STREQ(list[0].name.c_str(), "Servo Box");

  // Finds the record by hardware and protocol and takes over its file and display name. It also
  // supplies the name of the defaults file used below.
  EXPECT_EQ(s.loadBasicSettings(200, 1), 0);
  EXPECT_STREQ(s.fileName, "SERVOBOX");
  EXPECT_STREQ(s.name.c_str(), "Servo Box");

  // Defaults: the import's own result comes back.
  ASSERT_EQ(loadServo(s), 0);
  EXPECT_EQ(s.loadDeviceDefaults(), 5);  // the defaults file is not there
  writeRawDescFile(QStringLiteral("Devices/servo.def"),
                   R"({"Type":"DevConfig","HW":[200],"Protocol":[1],"Data":[[16,4],[40,-7]]})");
  EXPECT_EQ(s.loadDeviceDefaults(), 0);
  EXPECT_STREQ(s.defaultsFile.c_str(), "Devices/servo.def");
  EXPECT_EQ(s.getParamById(20)->numericValue(), -7);
  // The defaults file sets only two registers, yet all five parameters count as loaded afterwards.
  for (const DevParamMap& p : s.params) EXPECT_TRUE(p.state & ParamLoaded);

  // A record without "File" stops the reading: 5 on the first line, 19 later.
  writeRawDescFile(QStringLiteral("Devices/Devices.bin"), R"([{"HW":200,"Name":"A"}])");
  EXPECT_EQ(s.getDeviceDatabase(list), 5);
  writeRawDescFile(QStringLiteral("Devices/Devices.bin"), "[\n{\"HW\":200,\"Name\":\"A\"}]");
  EXPECT_EQ(s.getDeviceDatabase(list), 19);
  EXPECT_EQ(s.errorLine, 2);
  // Must come after the last use of a relative path.
  QDir::setCurrent(previous);
}

}  // namespace

namespace {

// Damaged descriptions and settings files (bytes changed, dropped, repeated, the text cut)
// are refused with a code and never crash the loader.
TEST_F(DeviceSettingsTest, DamagedFilesNeverCrashTheLoaders) {
  const QByteArray original(kDescServoBox);
  // Pairs and a three-number entry, so that damage can hit both forms.
  const QByteArray config(R"({"Type":"DevConfig","HW":[200],"Protocol":[1],"Data":[[16,4],[40,-7],[44,1,2]]})");
  uint32_t seed = 12345;
  // A small generator with a fixed seed makes every run produce the same damage, so a failure can
  // be repeated. Unsigned overflow wraps by definition, and the result lies in 0 to 32767, never
  // negative, so the remainders below are valid positions. The seed is captured by reference to
  // advance from call to call.
  auto next = [&seed]() {
    seed = seed * 1103515245u + 12345u;
    return int((seed >> 16) & 0x7FFF);
  };
  // Mostly characters that mean something in JSON, which hit the parser harder than random bytes.
  // The - 1 at its use leaves out the string's terminating zero.
  const char alphabet[] = "{}[]:,\"-0123456789 aZ\\\n";
  for (int round = 0; round < 400; round++) {
    // Odd rounds damage the description, even rounds the settings file.
    QByteArray text = round % 2 ? original : config;
    const int edits = 1 + next() % 6;
    // Removing or cutting can empty the text; without this check the remainder by its size would
    // divide by zero.
    for (int e = 0; e < edits && !text.isEmpty(); e++) {
      const int at = next() % int(text.size());
      switch (next() % 4) {
        case 0:
          text[at] = alphabet[next() % (sizeof alphabet - 1)];
          break;
        case 1:
          // May reach past the end, in which case Qt removes only what is there.
          text.remove(at, 1 + next() % 8);
          break;
        case 2:
          text.insert(at, text.mid(next() % int(text.size()), 1 + next() % 12));
          break;
        default:
          text.truncate(at);
          break;
      }
    }
    // Prints the damaged text with any failure, so the input can be turned into a case of its own.
    SCOPED_TRACE(text.constData());
    DeviceSettings s;
    if (round % 2) {
      writeDescFile(desc("SERVOBOX"), text);
      const int code = loadServo(s);
      EXPECT_TRUE(code == 0 || code == 5 || code == 6 || code == 19) << code;
      // Goes through whatever items were loaded. The answers don't matter; damaged ids and
      // expressions must only not bring these calls down.
      for (uint32_t i = 0; i < s.guiItems.count(); i++) {
        s.isGuiItemVisible(s.getGuiParam(int(i)));
        s.isGuiItemReadOnly(s.getGuiParam(int(i)));
      }
      s.refreshGuiParams(1000);
    } else {
      // The round before left a damaged SERVOBOX.bin, so the intact one has to be restored before
      // the import can be tested by itself.
      writeDescFile(desc("SERVOBOX"), original);
      ASSERT_EQ(loadServo(s), 0);
      const QString path = dir.filePath(QStringLiteral("fuzz.jsn"));
      writeRawDescFile(path, text);
      const int code = s.importDevice(qPrintable(path));
      // Code 2 is possible here but not for the description: an edit can change the 200 in HW,
      // which makes the file one for another device.
      EXPECT_TRUE(code == 0 || code == 2 || code == 5 || code == 6 || code == 19) << code;
    }
  }
}

}  // namespace
