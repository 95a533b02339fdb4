// The file explorer of this generation: the devices it lists as a tree under "SD Card", their
// presence marks, ENTER opening a device's file browser, and the viewer a chosen file gets.
#include <string>
#include <vector>

#include "devices/explorerfiles.h"
#include "devices/formexplorer.h"
#include "devices/formfiletransfer.h"
#include "model/modelhooks.h"
#include "system-screens/systemhooks.h"
#include "ui/forms_fixture.h"
#include "ui/images.h"
#include "ui/images_sources.h"
#include "ui/textcomponents.h"

namespace {

// Starts each test with the hooks installed and an empty device table. The table is a global that
// outlives a test, so it is reset on the way in and again on the way out.
class ExplorerGen1 : public Gen1FormsTest {
protected:
  void SetUp() override {
    Gen1FormsTest::SetUp();
    installSystemHooks();
    installModelHooks();
    deviceSettings.reset(true);
  }
  void TearDown() override {
    deviceSettings.reset(true);
    while (zeta_log_is_open()) zeta_log_finish();
    Gen1FormsTest::TearDown();
  }
  // The name column of each device row (the first row is "SD Card").
  static std::vector<std::string> names(FormExplorer& f) {
    std::vector<std::string> out;
    // Row 0 is a LinkSmall, so the count starts at 1; the unchecked cast below relies on the rows
    // after it being BigRow.
    for (int r = 1; r < f.content->count(); ++r) {
      auto* row = static_cast<BigRow*>(f.content->getComponent(r));
      for (int c = 0; c < row->childCount; ++c)
        if (auto* l = dynamic_cast<Label*>(row->getComponent(c))) {
          std::string s = l->label.data;
          // Only trailing padding is cut: "Hub" loses its blanks, while "Gyro          [1]" ends
          // in a bracket and keeps its inner ones. An all-blank label gives npos + 1 = 0 and so an
          // empty entry. Any other label besides ">>" would add an extra name.
          if (s != ">>") out.push_back(s.substr(0, s.find_last_not_of(' ') + 1));
        }
    }
    return out;
  }
};

TEST_F(ExplorerGen1, OnlyFileDevicesAreListedAsATreeUnderTheCard) {
  // Hub (files) > Gyro (files, port 1); Plain (no files) > Hidden (files); Solo (files).
  deviceSettings.addDevice(0x100, 1, 0, 0, 1, 2, "Hub", 1, 1, Device::kFeatureFiles);
  deviceSettings.addDevice(0x200, 2, 0x100, 1, 1, 0, "Gyro", 1, 1, Device::kFeatureFiles);
  deviceSettings.addDevice(0x300, 3, 0, 0, 1, 1, "Plain", 1, 1, 0);
  // Has files itself, but its parent 0x300 has none; the expected names contain neither of them.
  deviceSettings.addDevice(0x400, 4, 0x300, 1, 1, 0, "Hidden", 1, 1, Device::kFeatureFiles);
  deviceSettings.addDevice(0x500, 5, 0, 0, 1, 0, "Solo", 1, 1, Device::kFeatureFiles);
  FormExplorer f(config.getModel());
  ASSERT_GE(f.content->count(), 1);
  EXPECT_STREQ(static_cast<LinkSmall*>(f.content->getComponent(0))->label.data, "SD Card");
  EXPECT_EQ(names(f), (std::vector<std::string>{"Hub", "Gyro          [1]", "Solo"}));
  ASSERT_EQ(f.rows.count, 3u);
  // Content index 2 is Gyro: the card is 0 and Hub is 1. f.rows leaves the card out, hence its
  // count of 3.
  auto* child = static_cast<BigRow*>(f.content->getComponent(2));
  EXPECT_EQ(child->slotWidths[0], 8) << "indented by 8 pixels a level";
  EXPECT_TRUE(static_cast<Buttonbox*>(child->getComponent(1))->image == &Images::TreeL);
  EXPECT_EQ(child->slotWidths[2], 202);
}

TEST_F(ExplorerGen1, APresenceMarkFollowsTheDeviceAndEnterOpensItsBrowser) {
  deviceSettings.addDevice(0x500, 5, 0, 0, 1, 0, "Solo", 1, 1, Device::kFeatureFiles);
  deviceSettings.getDeviceById(0x500)->state = DEVICE_ACTIVE;
  FormExplorer* f = new FormExplorer(config.getModel());
  std::vector<const Image*> marks;
  bool browserFor500 = false;
  // The state changes at tick 3 and the mark is read again at tick 5, which leaves the form time
  // to refresh in between. The same device is rows[0] but content row 1, after the card.
  runForm(f, [&](unsigned tick) {
    if (tick == 2) marks.push_back(f->rows[0].presence->image);
    if (tick == 3) deviceSettings.getDeviceById(0x500)->state = DEVICE_INACTIVE;
    if (tick == 5) {
      marks.push_back(f->rows[0].presence->image);
      f->content->setFocus(true, 1);
      testhost::pressKeys(BTN_ENTER);
    }
    if (tick == 6) testhost::releaseAllKeys();
    // Checked on every tick, so the loop ends as soon as the browser is on top. If it never opens,
    // the limit of 200 ticks ends the run and browserFor500 stays false.
    if (auto* b = dynamic_cast<FormFileTransferDialog*>(fm->topForm())) {
      browserFor500 = b->session.deviceId == 0x500;
      return true;
    }
    return tick > 200;
  });
  EXPECT_EQ(marks, (std::vector<const Image*>{&Images::ConfirmSmall, &Images::RejectSmall}));
  EXPECT_TRUE(browserFor500);
}

// The table also covers a dot in a folder name: "dir.png/file" has no extension of its own, and
// the leading "./" of the first path must not count as one.
TEST(ExplorerFiles, AChosenFileGetsTheViewerOfItsExtensionInAnyCase) {
  struct Case {
    const char* path;
    explorer::Viewer viewer;
  } const cases[] = {
      {"./Pics/Photo.PNG", explorer::VIEW_PICTURE}, {"a.jpg", explorer::VIEW_PICTURE},
      {"b.JPEG", explorer::VIEW_PICTURE},           {"Notes.Txt", explorer::VIEW_PAGE},
      {"help/index.htm", explorer::VIEW_PAGE},      {"x.HTML", explorer::VIEW_PAGE},
      {"song.mp3", explorer::VIEW_NONE},            {"beep.WAV", explorer::VIEW_NONE},
      {"noext", explorer::VIEW_NONE},               {"dir.png/file", explorer::VIEW_NONE},
      {"model.jsn", explorer::VIEW_NONE},           {"", explorer::VIEW_NONE},
  };
  for (const Case& c : cases) EXPECT_EQ(explorer::viewerFor(c.path), c.viewer) << c.path;
}

}  // namespace
