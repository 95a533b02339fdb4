// The device file browser of this generation driven through its form loop, with a device that
// answers on the ring: the listing, a download into "./Export", one that ends early, a delete,
// a device name that would leave the export folder, and F2 of the Device Explorer opening it.
#include <functional>
#include <map>
#include <string>

#include "../../firmware/devices/ftppeer.h"
#include "devices/formdevices.h"
#include "devices/formfiletransfer.h"
#include "model/model.h"
#include "model/modelhooks.h"
#include "system-screens/systemhooks.h"
#include "ui/forms_fixture.h"

using namespace devtest;

namespace {

class BrowserGen1 : public Gen1FormsTest {
protected:
  void SetUp() override {
    Gen1FormsTest::SetUp();
    installSystemHooks();
    installModelHooks();
    deviceSettings.reset(true);
    deviceSettings.addDevice(peer.id, 7, 0, 0, 1, 0, "GYRO", 1, 2, Device::kFeatureFiles);
    deviceSettings.getDeviceById(peer.id)->state = DEVICE_ACTIVE;
    peer.files = {{"b.txt", std::string(45, 'b')}, {"A.txt", "alpha"}};
    peer.folders = {{"sub", true}};
  }
  void TearDown() override {
    deviceSettings.reset(true);
    while (zeta_log_is_open()) zeta_log_finish();
    Gen1FormsTest::TearDown();
  }

  // Runs the form: the device answers every tick, a key of the script is pressed at its tick
  // and let go at the next; at `end` `atEnd` looks at the browser (null when it closed).
  void run(Form* form, const std::map<unsigned, uint32_t>& keys, unsigned end,
           const std::function<void(FormFileTransferDialog*)>& atEnd = {},
           const std::function<void(unsigned)>& during = {}) {
    closedEarly = true;
    runForm(form, [&](unsigned tick) {
      peer.serve(deviceSettings);
      testhost::releaseAllKeys();
      if (during) during(tick);
      if (tick >= end) {
        closedEarly = false;
        if (atEnd) atEnd(dynamic_cast<FormFileTransferDialog*>(fm->topForm()));
        return true;
      }
      auto it = keys.find(tick);
      if (it != keys.end()) testhost::pressKeys(it->second);
      return false;
    });
  }
  void runBrowser(const std::map<unsigned, uint32_t>& keys, unsigned end,
                  const std::function<void(FormFileTransferDialog*)>& atEnd = {},
                  const std::function<void(unsigned)>& during = {}) {
    browser = new FormFileTransferDialog(config.getModel(), &deviceSettings, peer.id);
    run(browser, keys, end, atEnd, during);
  }
  static std::vector<std::string> names(FormFileTransferDialog* f) {
    std::vector<std::string> out;
    for (unsigned i = 0; i < f->session.listing.count; ++i) out.push_back(f->session.listing[i].name.data);
    return out;
  }
  static std::string status() { return statusMessage.data ? std::string(statusMessage.data) : std::string(); }

  FtpPeer peer;
  FormFileTransferDialog* browser = nullptr;
  bool closedEarly = false;
};

TEST_F(BrowserGen1, ListsFoldersFirstThenFilesInFixedWidthRows) {
  runBrowser({}, 40, [&](FormFileTransferDialog* f) {
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(names(f), (std::vector<std::string>{"sub", "A.txt", "b.txt"}));
    EXPECT_EQ(f->content->count(), 3);
    auto* row = static_cast<Row*>(f->content->getComponent(2));
    EXPECT_EQ(row->slotWidths[0], 30);
    EXPECT_EQ(row->slotWidths[1], 200);
    EXPECT_STREQ(f->title->data, "File Browser (GYRO)");
    EXPECT_TRUE(zeta_log_is_open()) << "the browser traces the bus while open";
  });
  EXPECT_FALSE(zeta_log_is_open());
}

TEST_F(BrowserGen1, ADownloadEndsInExportOrNowhere) {
  struct Case {
    const char* what;
    int endAfter;  // bytes the device serves before it ends the file; -1: all
    const char* status;
    bool stored;
  } const cases[] = {
      {"whole", -1, "Stored  \"Ok\"", true},
      {"ended early", 20, "Unable to read parameters", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    unlinkFile("./Export/b.txt");
    if (c.endAfter >= 0) peer.endAfterBytes = c.endAfter;
    // Up twice reaches b.txt; ENTER asks, F5 says yes, F5 takes the offered path.
    runBrowser({{30, BTN_UP}, {32, BTN_UP}, {34, BTN_ENTER}, {38, BTN_F5}, {42, BTN_F5}}, 120);
    EXPECT_EQ(status(), c.status);
    EXPECT_EQ(cardFileExists("Export/b.txt"), c.stored);
    if (c.stored) { EXPECT_EQ(testhost::readFile("Export/b.txt"), std::string(45, 'b')); }
  }
}

TEST_F(BrowserGen1, DeleteAsksAndListsAgain) {
  // Up reaches A.txt: F4, yes.
  runBrowser({{30, BTN_UP}, {34, BTN_F4}, {38, BTN_F5}}, 100, [&](FormFileTransferDialog* f) {
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(names(f), (std::vector<std::string>{"sub", "b.txt"}));
  });
  EXPECT_EQ(peer.files.count("A.txt"), 0u);
}

TEST_F(BrowserGen1, ADeviceNameThatLeavesTheExportFolderIsNotDownloaded) {
  peer.files = {{"../evil", "x"}};
  peer.folders.clear();
  runBrowser({{34, BTN_ENTER}, {38, BTN_F5}, {42, BTN_F5}}, 80, [&](FormFileTransferDialog* f) {
    ASSERT_NE(f, nullptr);
    EXPECT_FALSE(f->transferRunning());
  });
  EXPECT_FALSE(cardFileExists("evil"));
  EXPECT_FALSE(cardFileExists("Export"));
}

TEST_F(BrowserGen1, F2OfTheDeviceExplorerOpensTheBrowserOfAFileDevice) {
  config.getModel()->receiverId1 = 0;
  bool opened = false;
  FormDevices* list = new FormDevices();
  run(list, {{5, BTN_F2}}, 60, {}, [&](unsigned) {
    if (auto* f = dynamic_cast<FormFileTransferDialog*>(fm->topForm())) opened = opened || f->session.deviceId == peer.id;
  });
  EXPECT_TRUE(opened);
}

}  // namespace
