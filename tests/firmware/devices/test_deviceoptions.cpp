// The device options menu: its header and info texts, the rows by feature, and the option it
// returns.
#include <map>

#include "../ui/test_forms_fixture.h"
#include "devices/formdeviceoptions.h"
#include "testhost.h"

namespace {

// Each test fills the global device table, opens the menu for one id and reads the option from the
// form manager's result once the form has run.
class DeviceOptions : public FormsTest {
protected:
  void SetUp() override {
    FormsTest::SetUp();
    deviceSettings.resetAll();
  }
  void TearDown() override {
    deviceSettings.resetAll();
    FormsTest::TearDown();
  }

  // Opens the menu on the device, presses the keys at their ticks; the form's result.
  int64_t choose(uint32_t id, const std::map<unsigned, uint32_t>& keys) {
    runForm(new FormDeviceOptions(config.getModel(), id), [&](unsigned tick) {
      testhost::releaseAllKeys();
      auto it = keys.find(tick);
      if (it != keys.end()) testhost::pressKeys(it->second);
      // Ends the run when the keys haven't closed the menu, as in the F1 case below.
      return tick > 40;
    });
    return fm->formResult;
  }
};

TEST_F(DeviceOptions, HeaderPadsBothIdHalves) {
  Device d;
  // The low half, 65, is printed before the high half, 7, each padded to five places.
  d.id = (7u << 16) | 65u;
  strcpy(d.name, "ESC80");
  String s;
  deviceoptions::headerText(d, &s);
  EXPECT_STREQ(s.data, "ESC80 [   65:    7]");
  deviceoptions::headerText(Device(), &s);
  EXPECT_STREQ(s.data, " [    0:    0]") << "a device that left the table";
  // The minor number is padded with a zero, the major with a space, so 2 and 5 read " 2.05". A
  // date that was never set prints as 1980/00/00.
  d.verH = 0x2;
  d.verL = 0x5;
  deviceoptions::infoText(d, &s);
  EXPECT_STREQ(s.data, "1980/00/00 | Version  FW  2.05, CFG 0");
}

TEST_F(DeviceOptions, RowsFollowTheFileFeatureAndEnterReturnsTheOption) {
  // The two devices differ in the file feature only, so any difference in rows comes from it.
  deviceSettings.addDevice(0x10001, 1, 0, 0, 1, 0, "PLAIN", 0, 1, 0);
  deviceSettings.addDevice(0x10002, 1, 0, 0, 1, 0, "FILES", 0, 1, Device::kFeatureFiles);
  // The focus starts on export, and each Up moves one row on: import, then files. Without the
  // files row a second Up stays on import instead of wrapping. F5 confirms like ENTER, while ESC
  // and F1 choose nothing.
  struct Case {
    uint32_t id;
    std::map<unsigned, uint32_t> keys;
    int64_t result;
  } cases[] = {
      {0x10002, {{5, BUTTON_ENTER}}, FormDeviceOptions::OPTION_EXPORT},
      {0x10002, {{5, BUTTON_UP}, {8, BUTTON_F5}}, FormDeviceOptions::OPTION_IMPORT},
      {0x10002, {{5, BUTTON_UP}, {8, BUTTON_UP}, {11, BUTTON_ENTER}}, FormDeviceOptions::OPTION_FILES},
      // Without files the import row is the last one.
      {0x10001, {{5, BUTTON_UP}, {8, BUTTON_UP}, {11, BUTTON_ENTER}}, FormDeviceOptions::OPTION_IMPORT},
      {0x10002, {{5, BUTTON_UP}, {8, BUTTON_ESC}}, FormDeviceOptions::OPTION_NONE},
      {0x10002, {{5, BUTTON_F1}}, FormDeviceOptions::OPTION_NONE},
  };
  for (size_t i = 0; i < sizeof cases / sizeof cases[0]; ++i)
    EXPECT_EQ(choose(cases[i].id, cases[i].keys), cases[i].result) << "case " << i;
  {
    FormDeviceOptions plain(config.getModel(), 0x10001);
    EXPECT_EQ(plain.children.count, 6) << "header, spacer, export, import, spacer, info";
    FormDeviceOptions files(config.getModel(), 0x10002);
    EXPECT_EQ(files.children.count, 7);
    // Header and spacer take indexes 0 and 1, so the focus starts on the export row.
    EXPECT_EQ(files.focusIndex, 2);
  }
}

}  // namespace
