// A loaded description's values: expressions, shown and editable page items, refresh reads, and
// the export and import of a device's settings.
#include <cstring>

#include "devicetest.h"
#include "devices/devicesettings.h"
#include "runtime/config.h"

using namespace devtest;

namespace {

// The hardware number 700 and protocol 1 have to fit kGyroFor, or the descriptions below would not
// apply to this device. Version 2.5 is what ver() is checked against: 2 * 256 + 5 = 517.
Device gyro() {
  Device d;
  d.id = 0x11223344;
  strcpy(d.name, "Gyro");
  d.hw = 700;
  d.protocol = 1;
  d.verH = 2;
  d.verL = 5;
  return d;
}

// Spliced into the description objects so that they match gyro(): protocol 1 is one of the two
// listed. The plain number 700 comes back as the list [700] in an export.
const std::string kGyroFor = "\"HW\": 700, \"Protocol\": [1, 4]";

// Ids rise while addresses fall: parameter i + 1 lies at 2 * (count - i). With a count of 300,
// parameter 1 gets address 600 and parameter 300 gets address 2.
std::string paramsObject(int count, const char* spec = "RW") {
  std::string s = "{\"Type\": \"Params\", " + kGyroFor + ", \"Data\": [";
  for (int i = 0; i < count; ++i) {
    if (i) s += ",\n";
    // Addresses in reverse order: the description keeps them sorted.
    s += "{\"paramId\": " + std::to_string(i + 1) + ", \"addr\": " + std::to_string(2 * (count - i)) +
         ", \"size\": 2, \"spec\": \"" + spec + "\"}";
  }
  return s + "]}";
}

class DescValues : public DeviceTest {
protected:
  // Writes the objects as one JSON array and loads it for gyro(). A failing ASSERT here leaves
  // only this helper, so the calling test goes on with whatever was loaded.
  void load(const std::vector<std::string>& objects) {
    std::string s = "[";
    for (size_t i = 0; i < objects.size(); ++i) s += (i ? ",\n" : "\n") + objects[i];
    testhost::writeFile("Devices/Gyro.jsn", s + "]\n");
    ASSERT_EQ(d.loadAllSettings(gyro(), 1, nullptr, true), 0);
  }
  // The export tests write into this folder, so it has to exist before they start.
  void SetUp() override {
    DeviceTest::SetUp();
    ASSERT_EQ(createDir("Export"), 0);
  }
  // Stands in for a value read from the device: the raw bits go in and the parameter counts as
  // valid, but CHANGED is left alone. The ASSERT returns before a missing parameter would be
  // dereferenced.
  void set(uint16_t id, uint32_t value) {
    DevParam* p = d.getParamById(id);
    ASSERT_NE(p, nullptr);
    p->value = value;
    p->flags |= DevParam::VALID;
  }
  int32_t eval(const char* text) { return d.parseExpr(String(text)); }
  DeviceSettings d;
};

// The addresses leave no gaps: 10 + 1 = 11, 11 + 1 = 12, 12 + 2 = 14, 14 + 4 = 18, 18 + 2 = 20.
// RefreshRequestsReads depends on this, and the exports depend on which parameters carry a W. The
// F on parameter 9 makes its four bytes a floating-point value.
const std::string kGyroParams =
    "{\"Type\": \"Params\", " + kGyroFor + ", \"Data\": [\n"
    "{\"paramId\": 5, \"addr\": 10, \"size\": 1, \"spec\": \"RW\"},"
    "{\"paramId\": 7, \"addr\": 11, \"size\": 1, \"spec\": \"R\"},"
    "{\"paramId\": 8, \"addr\": 12, \"size\": 2, \"spec\": \"RW\"},"
    "{\"paramId\": 9, \"addr\": 14, \"size\": 4, \"spec\": \"RWF\"},"
    "{\"paramId\": 10, \"addr\": 18, \"size\": 2, \"spec\": \"R\"},"
    "{\"paramId\": 11, \"addr\": 20, \"size\": 2, \"spec\": \"R\"}]}";

TEST_F(DescValues, Expressions) {
  load({kGyroParams, "{\"Type\": \"Page\", " + kGyroFor + ", \"pageId\": 1, \"Data\": []}"});
  set(7, 0xFD);
  set(8, 2);
  // Parameter 7 is one byte wide, so 0xFD reads as -3 and not as 253. A failed evaluation gives 0,
  // the same as a comparison that is false.
  const struct {
    const char* text;
    int32_t value;
  } cases[] = {
      {"p(7) == 253", 0}, {"p(7) == -3", 1}, {"in(p(8), 1, 2, 3)", 1}, {"in(p(8), 5)", 0},
      {"ver()", 2 * 256 + 5}, {"min(4, -2, 9)", -2}, {"max(4, -2, 9)", 9}, {"min(3)", 3},
      {"p(5)", 0},       // not valid yet
      {"p(99)", 0},      // no such parameter: the evaluation fails
      {"in(1)", 0},      // too few arguments
      {"p(7, 8)", 0},    // p takes exactly one
      {"foo(1)", 0},     {"", 0},
  };
  for (const auto& c : cases) EXPECT_EQ(eval(c.text), c.value) << c.text;
  // A floating-point parameter counts by its value cut towards zero.
  const float f = -7.9f;
  uint32_t bits;
  // The parameter holds the float's bit pattern, so the bits are copied; a cast would convert the
  // number instead.
  memcpy(&bits, &f, 4);
  set(9, bits);
  EXPECT_EQ(eval("p(9)"), -7);
  // Starts as true, so the false checked below can only have been written by the call.
  bool found = true;
  EXPECT_EQ(DeviceSettings::ExprParseId("ver", 0, nullptr, &found, nullptr), 0);
  EXPECT_FALSE(found);
}

GuiParam pageItem(uint8_t type, uint16_t paramId, uint8_t group = 0) {
  GuiParam g;
  g.type = type;
  g.paramId = paramId;
  g.paramGroup = group;
  return g;
}

TEST_F(DescValues, HiddenRulesAndShowIf) {
  // The first rule hides group 2 while parameter 5 is anything but 0. The second hides items on
  // parameter 10 while parameter 8 is 3 or 4.
  load({kGyroParams,
        "{\"Type\": \"Hidden\", " + kGyroFor + ", \"Data\": ["
        "{\"paramId\": 5, \"valuesNot\": [0], \"paramGroup\": [2]},"
        "{\"paramId\": 8, \"values\": [3, 4], \"params\": [10]}]}",
        "{\"Type\": \"Page\", " + kGyroFor + ", \"pageId\": 1, \"Data\": []}"});
  const GuiParam grouped = pageItem(GuiParam::LABEL, 0, 2);
  const GuiParam other = pageItem(GuiParam::LABEL, 0, 3);
  const GuiParam ten = pageItem(GuiParam::INT, 10);
  const GuiParam tenLabel = pageItem(GuiParam::LABEL, 10);  // a label names no parameter

  EXPECT_TRUE(d.isGuiItemVisible(grouped));  // parameter 5 not valid: counts as 0
  set(5, 1);
  EXPECT_FALSE(d.isGuiItemVisible(grouped));
  EXPECT_TRUE(d.isGuiItemVisible(other));
  set(5, 0);
  EXPECT_TRUE(d.isGuiItemVisible(grouped));

  // Parameter 8 has no valid value yet, so the rule for 3 and 4 does not apply.
  EXPECT_TRUE(d.isGuiItemVisible(ten));
  set(8, 4);
  EXPECT_FALSE(d.isGuiItemVisible(ten));
  EXPECT_TRUE(d.isGuiItemVisible(tenLabel));
  EXPECT_FALSE(d.isGuiItemVisible(pageItem(GuiParam::HIDDEN, 0)));

  // In group 2 with parameter 5 at 1, the first rule alone would hide this item; the show-if that
  // holds must win over it.
  GuiParam shown = pageItem(GuiParam::LABEL, 0, 2);
  shown.showIf.assign("p(8) == 4");  // show-if decides before the rules
  set(5, 1);
  EXPECT_TRUE(d.isGuiItemVisible(shown));
  shown.showIf.assign("p(8) == 5");
  EXPECT_FALSE(d.isGuiItemVisible(shown));
}

TEST_F(DescValues, RuleOnAMissingParameterHides) {
  // Parameter 55 is not in the description. If it counted as 0, as a parameter that is merely not
  // valid does, valuesNot [0] would leave the item visible.
  load({kGyroParams,
        "{\"Type\": \"Hidden\", " + kGyroFor + ", \"Data\": [{\"paramId\": 55, \"valuesNot\": [0], \"paramGroup\": [2]}]}",
        "{\"Type\": \"Page\", " + kGyroFor + ", \"pageId\": 1, \"Data\": []}"});
  EXPECT_FALSE(d.isGuiItemVisible(pageItem(GuiParam::LABEL, 0, 2)));
}

TEST_F(DescValues, FailingShowIfBlinksBySecond) {
  load({kGyroParams, "{\"Type\": \"Page\", " + kGyroFor + ", \"pageId\": 1, \"Data\": []}"});
  GuiParam g = pageItem(GuiParam::LABEL, 0);
  g.showIf.assign("p(99) == 1");
  // The 946684800 seconds between the two epochs are an even number too, so the parity is the same
  // whichever one the code counts from.
  testhost::setClock(1700000000000ull);  // an even second since 1970 and since 2000
  const bool first = d.isGuiItemVisible(g);
  // One second flips the parity, and with it the visibility of an item whose show-if cannot be
  // evaluated.
  testhost::advance(1000);
  EXPECT_NE(d.isGuiItemVisible(g), first);
  EXPECT_EQ(first, (Config::getTimestamp() & 1) == 0);
}

TEST_F(DescValues, ReadOnly) {
  load({kGyroParams,
        "{\"Type\": \"Commands\", " + kGyroFor + ", \"Data\": [{\"addr\": 1, \"id\": 3, \"size\": 1, "
        "\"enableSwitch\": 1}, {\"addr\": 2, \"id\": 4, \"size\": 1}]}",
        "{\"Type\": \"Page\", " + kGyroFor + ", \"pageId\": 1, \"Data\": []}"});
  // An input item refers to a command through otherId. Command 3 has an enableSwitch and keeps its
  // item editable; command 4 has none, which makes the item read-only.
  GuiParam input = pageItem(GuiParam::INPUT, 0);
  input.otherId = 3;
  GuiParam plainInput = input;
  plainInput.otherId = 4;
  // A list on the read-only parameter 7 is editable by itself, as the first case shows, so only
  // the item's own flag can make this one read-only.
  GuiParam forced = pageItem(GuiParam::LIST, 7);
  forced.readOnly = true;
  const struct {
    GuiParam g;
    bool readOnly;
  } cases[] = {
      {pageItem(GuiParam::LIST, 7), false},  {pageItem(GuiParam::INT, 7), true},
      {pageItem(GuiParam::INT, 8), false},   {pageItem(GuiParam::INT, 99), true},
      {pageItem(GuiParam::TEXT, 5), false},  {pageItem(GuiParam::LINK, 0), false},
      {pageItem(GuiParam::LABEL, 0), true},  {pageItem(GuiParam::CHART, 8), true},
      {input, false},                    {plainInput, true},
      {forced, true},
  };
  for (const auto& c : cases) EXPECT_EQ(d.isGuiItemReadOnly(c.g), c.readOnly) << int(c.g.type);
}

TEST_F(DescValues, RefreshRequestsReads) {
  // The number item asks for parameter 7 after 100 ms, the text item for 4 values from parameter 8
  // on after 50 ms, and the label never asks.
  load({kGyroParams, "{\"Type\": \"Page\", " + kGyroFor + ", \"pageId\": 1, \"Data\": ["
                "{\"itemType\": \"int\", \"paramId\": 7, \"min\": 0, \"max\": 9, \"refresh\": 100},"
                "{\"itemType\": \"text\", \"paramId\": 8, \"values\": 4, \"refresh\": 50},"
                "{\"itemType\": \"label\"}]}"});
  auto requested = [&](uint16_t id) { return (d.getParamById(id)->flags & DevParam::READ_REQUEST) != 0; };
  // 40 ms is short of both periods, so nothing is requested yet.
  EXPECT_FALSE(d.refreshGuiParams(40));
  EXPECT_FALSE(requested(8));
  EXPECT_TRUE(d.refreshGuiParams(20));  // the text item's 50 ms ran out
  // 8 at 12 (2 bytes), 9 at 14 (4 bytes), 10 at 18, then 20: four parameters in a row.
  EXPECT_TRUE(requested(8) && requested(9) && requested(10) && requested(11));
  EXPECT_FALSE(requested(7));
  // The timers count up: 40 + 20 = 60 for the number item. The text item's timer restarted from 0
  // and did not keep the 10 ms it had run over.
  EXPECT_EQ(d.getGuiParam(0)->refreshTimer, 60);
  EXPECT_EQ(d.getGuiParam(1)->refreshTimer, 0);
  // 60 + 40 reaches exactly 100, which is enough. The text item stands at 40 and is not due, so
  // the true comes from the number item.
  EXPECT_TRUE(d.refreshGuiParams(40));
  EXPECT_TRUE(requested(7));
}

TEST_F(DescValues, ExportWritesChunksOf128InAddressOrder) {
  // 300 parameters make two full objects of 128 and a last one of 44.
  load({paramsObject(300), "{\"Type\": \"Page\", " + kGyroFor + ", \"pageId\": 1, \"Data\": []}"});
  set(300, 0xFFFF);  // address 2: the first one, -1 as a 16-bit value
  set(1, 1234);      // address 600: the last one
  ASSERT_EQ(d.exportDevice("Export/Gyro.jsn", "My gyro"), 0);
  const std::string text = testhost::readFile("Export/Gyro.jsn");
  const std::string head =
      "[{\"Type\":\"DevConfig\",\"HW\":[700],\"Protocol\":[1,4],\"Name\":\"My gyro\",\"Data\":[[2,-1],[4,0]";
  ASSERT_EQ(text.substr(0, head.size()), head);
  size_t objects = 0, pairs = 0;
  for (size_t at = text.find("DevConfig"); at != std::string::npos; at = text.find("DevConfig", at + 1)) ++objects;
  // Between two pairs stands "],[", which occurs nowhere else in the file: 127 + 127 + 43 = 297
  // separators, and the 3 objects make up the 300.
  for (size_t at = text.find("],["); at != std::string::npos; at = text.find("],[", at + 1)) ++pairs;
  EXPECT_EQ(objects, 3u);
  EXPECT_EQ(pairs + objects, 300u);  // one separator less than pairs in each object
  EXPECT_NE(text.find("[[258,0]"), std::string::npos);  // the second object starts at 129 * 2
  EXPECT_NE(text.find("[600,1234]]}]"), std::string::npos);
}

TEST_F(DescValues, ExportRoundTripsThroughImport) {
  load({kGyroParams, "{\"Type\": \"Page\", " + kGyroFor + ", \"pageId\": 1, \"Data\": []}"});
  set(5, 0x80);
  set(8, 0xFFFE);
  const float f = 2.75f;
  uint32_t bits;
  memcpy(&bits, &f, 4);
  set(9, bits);
  set(10, 77);  // not writable: not exported
  ASSERT_EQ(d.exportDevice("Export/G.jsn", "G"), 0);
  // Values are written signed by their size, so 0x80 in one byte becomes -128 and 0xFFFE in two
  // becomes -2. A float gets three entries: address, the number cut to 2, and its bits. A single
  // object stands without an enclosing array.
  EXPECT_EQ(testhost::readFile("Export/G.jsn"),
            "{\"Type\":\"DevConfig\",\"HW\":[700],\"Protocol\":[1,4],\"Name\":\"G\",\"Data\":"
            "[[10,-128],[12,-2],[14,2," + std::to_string(int32_t(bits)) + "]]}");

  // A second settings object, so the values checked below can only have come from the file.
  DeviceSettings other;
  testhost::writeFile("Devices/Gyro.jsn", testhost::readFile("Devices/Gyro.jsn"));
  ASSERT_EQ(other.loadAllSettings(gyro(), 1, nullptr, true), 0);
  ASSERT_EQ(other.importDevice("Export/G.jsn"), 0);
  EXPECT_EQ(other.getParamById(5)->value, 0x80u);
  EXPECT_EQ(other.getParamById(8)->value, 0xFFFEu);
  // The cut number alone would have given 2.0; the third entry brings back the .75.
  EXPECT_EQ(other.getParamById(9)->value, bits);  // the whole floating-point value
  for (uint16_t id : {5, 8, 9}) EXPECT_TRUE(other.getParamById(id)->flags & DevParam::CHANGED) << id;
  EXPECT_FALSE(other.getParamById(10)->flags & DevParam::CHANGED);
}

TEST_F(DescValues, ImportOfPairsAndErrors) {
  load({kGyroParams, "{\"Type\": \"Page\", " + kGyroFor + ", \"pageId\": 1, \"Data\": []}"});
  // The type in lower case and the protocols in another order must still match.
  const std::string head = "{\"Type\": \"devconfig\", \"HW\": [700], \"Protocol\": [4, 1], \"Data\": ";
  // A pair for a float parameter without its bits takes the integer as a number.
  testhost::writeFile("a.jsn", "[{\"Type\": \"Other\"}, 17, " + head + "[[10, 300], [99, 5]]},\n" +
                                   head + "[[12, 70000], [14, -3]]}]");
  // The object of another type, the bare 17 and the unknown address 99 are passed over without an
  // error, and both matching objects are applied.
  ASSERT_EQ(d.importDevice("a.jsn"), 0);
  // Values are cut to the parameter's size: 300 becomes 44 in one byte, and 70000 becomes 4464 in
  // two.
  EXPECT_EQ(d.getParamById(5)->value, 300u & 0xFF);
  EXPECT_EQ(d.getParamById(8)->value, 70000u & 0xFFFF);
  float f;
  memcpy(&f, &d.getParamById(9)->value, 4);
  EXPECT_EQ(f, -3.0f);

  struct Case {
    std::string file;
    int result;
  };
  // Result 2 means that the settings are for other hardware, 6 that the file is malformed or
  // incomplete. Several files hold good pairs ahead of the bad part, which shows that nothing is
  // applied until the whole file has been accepted.
  const std::vector<Case> cases = {
      {"{\"Type\": \"DevConfig\", \"HW\": [701], \"Protocol\": [1], \"Data\": [[10, 1]]}", 2},
      {"{\"Type\": \"DevConfig\", \"Protocol\": [1], \"Data\": [[10, 1]]}", 6},
      {"{\"Type\": \"DevConfig\", \"HW\": 700, \"Protocol\": 1}", 6},
      {"[" + head + "[[10, 9], [12, 9], [14]]}]", 6},
      {"[" + head + "[[10, 9]]},\n" + head + "[[12, \"x\"]]}]", 6},
      {"[" + head + "[[10, 9]]},\n" + head + "[[12, 9]]", 6},  // cut short
      {"", 6},
  };
  for (const Case& c : cases) {
    // Clears the marks left by the successful import above, which would otherwise fail the check
    // after each case.
    for (int i = 0; i < d.paramCount(); ++i) d.getDeviceParam(i)->flags &= ~DevParam::CHANGED;
    const uint32_t before5 = d.getParamById(5)->value;
    testhost::writeFile("b.jsn", c.file);
    EXPECT_EQ(d.importDevice("b.jsn"), c.result) << c.file;
    // A failed import changes nothing and marks nothing to write.
    EXPECT_EQ(d.getParamById(5)->value, before5) << c.file;
    for (int i = 0; i < d.paramCount(); ++i)
      EXPECT_FALSE(d.getDeviceParam(i)->flags & DevParam::CHANGED) << c.file;
  }
  // A file that does not exist has its own result, apart from the 6 for one that cannot be parsed.
  EXPECT_EQ(d.importDevice("missing.jsn"), 5);

}

TEST_F(DescValues, ExportWithoutCompatibilityOrFolder) {
  load({"{\"Type\": \"Params\", \"HW\": 700, \"Protocol\": 1, \"Data\": []}",
        "{\"Type\": \"Page\", " + kGyroFor + ", \"pageId\": 1, \"Data\": []}"});
  EXPECT_EQ(d.exportDevice("Export/E.jsn", "E"), 0);  // no parameters: an empty file
  EXPECT_TRUE(testhost::exists("Export/E.jsn"));
  // With no hardware to name as compatible, the export is refused before a file is created.
  d.compatibleHw.setSize(0);
  EXPECT_EQ(d.exportDevice("Export/F.jsn", "F"), 7);
  EXPECT_FALSE(testhost::exists("Export/F.jsn"));
}

}  // namespace
