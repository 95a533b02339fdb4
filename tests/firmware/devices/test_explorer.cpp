// The device explorer: the tree of devices with files, presence marks, rebuilds, and the
// device browser it opens.
#include <map>

#include "../ui/test_forms_fixture.h"
#include "devices/formexplorer.h"
#include "devices/formfiletransfer.h"
#include "menus/menutable.h"
#include "testhost.h"
#include "system/formmainpage.h"
#include "ui/images.h"

namespace {

// Fills a small device table by hand and checks the tree that FormExplorer makes of it: which
// devices get a row, in which order, how a row's text is laid out, and what the timer does when a
// device goes quiet or vanishes. Tests that build the form directly call timerCallback themselves;
// the last one runs the form on the form stack with keys pressed at fixed ticks. The device table
// is global, so it is emptied before and after each test.
class Explorer : public FormsTest {
protected:
  void SetUp() override {
    FormsTest::SetUp();
    deviceSettings.resetAll();
  }
  // The loop repeats until the log reports closed, so no open log reaches the next test. The base
  // TearDown comes last, mirroring SetUp.
  void TearDown() override {
    deviceSettings.resetAll();
    while (zeta_log_is_open()) zeta_log_finish();
    FormsTest::TearDown();
  }
  // A parent of 0 puts the device at the top of the tree. The ASSERT ends only this helper, not
  // the test that called it.
  static void add(uint32_t id, const char* name, uint8_t features, uint32_t parent = 0, uint8_t port = 0) {
    ASSERT_EQ(deviceSettings.addDevice(id, 1, parent, port, 1, 0, name, 0, 1, features), 0);
    deviceSettings.getDeviceById(id)->state = DEVICE_ACTIVE;
  }
  static std::vector<uint32_t> ids(const FormExplorer& f) {
    std::vector<uint32_t> out;
    for (unsigned i = 0; i < f.rows.count; ++i) out.push_back(f.rows[i].id);
    return out;
  }
};

TEST_F(Explorer, OnlyTheCardWithoutDevicesOfferingFiles) {
  add(0x100, "PLAIN", 0);
  FormExplorer f(config.getModel());
  // The single child is the card's own row, which rows does not count.
  EXPECT_EQ(f.children.count, 1);
  EXPECT_TRUE(f.rows.count == 0);
}

TEST_F(Explorer, ChildrenFollowTheirParentAndOrphansAreLeftOut) {
  add(0x100, "HUB", Device::kFeatureFiles);
  add(0x200, "LONELY", Device::kFeatureFiles, 0x999, 1);  // its parent is not in the table
  add(0x300, "CHILD", Device::kFeatureFiles, 0x100, 2);
  add(0x400, "TOP", Device::kFeatureFiles);
  add(0x500, "NOFILES", 0, 0x100, 3);
  add(0x600, "GRANDCHILD", Device::kFeatureFiles, 0x300, 1);
  add(0x700, "SELF", Device::kFeatureFiles, 0x700, 1);  // names itself as parent
  FormExplorer f(config.getModel());
  // Depth first: 0x100, its child 0x300 and grandchild 0x600 come before the next top device
  // 0x400. 0x500 is missing because it offers no files, and 0x700 because no top device leads to
  // it.
  EXPECT_EQ(ids(f), (std::vector<uint32_t>{0x100, 0x300, 0x600, 0x400}));
  Device d;
  strcpy(d.name, "CHILD");
  d.port = 2;
  String s;
  FormExplorer::rowText(d, &s);
  // Names are padded to 14 characters: CHILD gets nine spaces, the twelve-letter name below gets
  // two. Port 0 leaves the bracket out.
  EXPECT_STREQ(s.data, "CHILD         [2]");
  strcpy(d.name, "ABCDEFGHIJKL");
  d.port = 0;
  FormExplorer::rowText(d, &s);
  EXPECT_STREQ(s.data, "ABCDEFGHIJKL  ");
}

TEST_F(Explorer, PresenceFollowsTheTableAndADroppedDeviceRebuilds) {
  add(0x100, "A", Device::kFeatureFiles);
  add(0x200, "B", Device::kFeatureFiles);
  FormExplorer f(config.getModel());
  ASSERT_EQ(f.rows.count, 2);
  // An inactive device is still in the table, so its row stays and only the mark changes.
  deviceSettings.getDeviceById(0x200)->state = DEVICE_INACTIVE;
  f.timerCallback();
  EXPECT_EQ(f.rows[1].presence->picture, &Images::RejectSmall);
  EXPECT_EQ(f.rows[0].presence->picture, &Images::ConfirmSmall);
  deviceSettings.resetAll();
  add(0x100, "A", Device::kFeatureFiles);
  f.timerCallback();
  EXPECT_EQ(ids(f), (std::vector<uint32_t>{0x100}));
}

TEST_F(Explorer, EnterOnADeviceOpensItsBrowserAndTheMenuCodeOpensTheExplorer) {
  add(0x100, "A", Device::kFeatureFiles);
  bool browserSeen = false;
  Form* opened = menuFactory(MENU_FILE_BROWSER)(nullptr);
  ASSERT_NE(dynamic_cast<FormExplorer*>(opened), nullptr);
  runForm(opened, [&](unsigned tick) {
    testhost::releaseAllKeys();
    if (tick == 5) testhost::pressKeys(BUTTON_UP);
    if (tick == 8) testhost::pressKeys(BUTTON_ENTER);
    // Looked at between ENTER at tick 8 and ESC at tick 14, the only time the browser can be on
    // top.
    if (tick == 12) browserSeen = dynamic_cast<FormFileTransferDialog*>(fm->topForm()) != nullptr;
    if (tick == 14) testhost::pressKeys(BUTTON_ESC);
    return tick > 20;
  });
  EXPECT_TRUE(browserSeen);
}

}  // namespace
