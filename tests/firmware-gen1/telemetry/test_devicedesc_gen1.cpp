// Device descriptions as this generation reads them: the same files and results as the second
// generation, a page item's font kept as the number (0-4) of this generation's bitmap fonts.
#include <string.h>

#include <string>
#include <vector>

#include "devices/devicesettings.h"
#include "gen1_telemetry_fixture.h"

namespace {

// These values match the hw and protocol of servo(). An object that carries others is skipped, so
// both places have to change together.
const std::string kFor = "\"HW\": [1298], \"Protocol\": 2";
const std::string kParams = "{\"Type\": \"Params\", " + kFor + ", \"Name\": \"Servo\", \"Data\": [\n"
                            "  {\"paramId\": 7, \"addr\": 32, \"size\": 1, \"spec\": \"RW\"},\n"
                            "  {\"paramId\": 0, \"addr\": 40, \"size\": 1, \"spec\": \"R\"}]}";

// The name has to agree with the file the tests write, "Devices/Servo.jsn".
Device servo() {
  Device d;
  d.id = 0x0A0B0C0D;
  strcpy(d.name, "Servo");
  d.hw = 1298;
  d.protocol = 2;
  d.state = DEVICE_ACTIVE;
  return d;
}

// Builds an array of two objects, the parameters first and then page 1, the page number the tests
// ask for when loading. Empty items give a page without entries.
std::string description(const std::string& items, const std::string& params = kParams) {
  return "[\n" + params + ",\n{\"Type\": \"Page\", " + kFor + ", \"pageId\": 1, \"Data\": [" + items + "]}\n]\n";
}

class Gen1Descriptions : public Gen1TelemetryTest {
protected:
  void SetUp() override {
    Gen1TelemetryTest::SetUp();
    strcpy(config.language, "en");
  }
};

TEST_F(Gen1Descriptions, AnItemsFontIsABitmapFontNumber) {
  struct Case {
    const char* font;  // the item's "font", or null for none
    // Numbers outside 0 to 4 are brought to the nearer end: 7 becomes 4 and -1 becomes 0. An item
    // without a font gets 0.
    Font_Enum expected;
  } const cases[] = {{nullptr, 0}, {"0", 0}, {"2", 2}, {"4", 4}, {"7", 4}, {"-1", 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.font ? c.font : "none");
    // The closing brace is left off until the file is written, so that the font can still be
    // appended.
    std::string item = "{\"itemType\": \"label\", \"text\": \"A\"";
    if (c.font) item += std::string(", \"font\": ") + c.font;
    testhost::writeFile("Devices/Servo.jsn", description(item + "}"));
    DeviceSettings d;
    ASSERT_EQ(d.loadAllSettings(servo(), 1, nullptr, true), 0);
    ASSERT_EQ(d.guiParamCount(), 1);
    EXPECT_EQ(d.getGuiParam(0)->font, c.expected);
    // With one item loaded, -1 and 1 are the indices just outside the range, and both give null.
    EXPECT_EQ(d.getGuiParam(-1), nullptr);
    EXPECT_EQ(d.getGuiParam(1), nullptr);
  }
}

TEST_F(Gen1Descriptions, ParametersAreCheckedAsTheyAreRead) {
  struct Case {
    const char* what;
    std::string params;
    int result;
    int count;
  } const cases[] = {
      {"a paramId of 0 is passed over", kParams, 0, 1},
      {"a size of 5 ends the reading",
       "{\"Type\": \"Params\", " + kFor + ", \"Data\": [{\"paramId\": 7, \"addr\": 32, \"size\": 5, \"spec\": \"R\"}]}",
       19, 0},
      {"an object of another device is skipped",
       "{\"Type\": \"Params\", \"HW\": [1], \"Protocol\": 2, \"Data\": [{\"paramId\": 7, \"addr\": 1, \"size\": 1, "
       "\"spec\": \"R\"}]}",
       0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The same file is overwritten for each case and read by a fresh DeviceSettings, so no
    // parameters carry over from the case before.
    testhost::writeFile("Devices/Servo.jsn", description("", c.params));
    DeviceSettings d;
    EXPECT_EQ(d.loadAllSettings(servo(), 1, nullptr, true), c.result);
    EXPECT_EQ(d.paramCount(), c.count);
  }
}

}  // namespace
