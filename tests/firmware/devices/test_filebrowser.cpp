// The device file browser driven through the form stack, with a device answering on the ring.
#include <fstream>
#include <map>
#include <sstream>
#include <sys/stat.h>

#include "../ui/test_forms_fixture.h"
#include "devices/formfiletransfer.h"
#include "ftppeer.h"
#include "ui/formtextbox.h"
#include "hal/hal.h"
#include "testhost.h"

using namespace devtest;

namespace {

// Drives the file browser through the form stack by key scripts while a simulated device answers
// each tick, and checks the listing, downloads, deletion and the ways a transfer can end.
// runBrowser joins the parts: it serves the device, presses the scripted keys and hands the open
// form to the test's callbacks. Results are read from three places: the form while it is open, the
// card's files, and the peer's own files. The last test shows the separate progress form following
// a transfer it did not start.
class Browser : public FormsTest {
protected:
  void SetUp() override {
    FormsTest::SetUp();
    deviceSettings.resetAll();
    deviceSettings.addDevice(peer.id, 7, 0, 0, 1, 0, "GYRO", 1, 2, Device::kFeatureFiles);
    deviceSettings.getDeviceById(peer.id)->state = DEVICE_ACTIVE;
    peer.files = {{"b.txt", std::string(45, 'b')}, {"A.txt", "alpha"}};
    peer.folders = {{"sub", true}};
  }
  void TearDown() override {
    deviceSettings.resetAll();
    while (zeta_log_is_open()) zeta_log_finish();
    FormsTest::TearDown();
  }

  // Runs the browser: the device answers every tick, keys of the script are pressed at their
  // tick and let go at the next, `during` runs at each tick; at `end` `atEnd` looks at the
  // form, which then closes unless it closed itself.
  void runBrowser(const std::map<unsigned, uint32_t>& keys, unsigned end,
                  const std::function<void(FormFileTransferDialog*)>& atEnd = {},
                  const std::function<void(unsigned)>& during = {}) {
    browser = new FormFileTransferDialog(config.getModel(), &deviceSettings, peer.id);
    // Assumed true until the run reaches its end tick. A form that closes by itself stops the
    // callback sooner and leaves this set.
    closedEarly = true;
    runForm(browser, [&](unsigned tick) {
      peer.serve(deviceSettings);
      // Releasing first makes each scripted key last one tick, so a later press of the same key
      // counts as a new one.
      testhost::releaseAllKeys();
      // Runs before this tick's keys are pressed, so a check at tick 48 sees the effect of keys up
      // to tick 47.
      if (during) during(tick);
      // Checked before the script is looked up: a key set for the end tick is not pressed.
      if (tick >= end) {
        closedEarly = false;
        if (atEnd) atEnd(browser);
        return true;
      }
      auto it = keys.find(tick);
      if (it != keys.end()) testhost::pressKeys(it->second);
      return false;
    });
  }

  std::vector<std::string> names(FormFileTransferDialog* f) const {
    std::vector<std::string> out;
    for (unsigned i = 0; i < f->entries().count; ++i) out.push_back(f->entries()[i].name.data);
    return out;
  }

  // The message is static in Form, so it can still be read after the browser has closed.
  std::string status() const { return Form::statusMessage.data; }

  FtpPeer peer;
  FormFileTransferDialog* browser = nullptr;
  bool closedEarly = false;
};

TEST_F(Browser, ListsFoldersFirstThenFilesByNameWithoutCase) {
  runBrowser({}, 40, [&](FormFileTransferDialog* f) {
    EXPECT_EQ(names(f), (std::vector<std::string>{"sub", "A.txt", "b.txt"}));
    EXPECT_FALSE(f->transferRunning());
    EXPECT_EQ(f->children.count, 3);
    EXPECT_STREQ(f->title->data, "File Browser (GYRO)");
    EXPECT_TRUE(zeta_log_is_open()) << "the browser traces the bus while open";
  });
  // Read after the run: closing must finish the trace and leave automatic polling on.
  EXPECT_FALSE(zeta_log_is_open());
  EXPECT_TRUE(deviceSettings.autoPoll);
}

TEST_F(Browser, DownloadIntoTheProposedExportPath) {
  // Row 2 is b.txt; ENTER asks, F5 confirms, F5 accepts the path.
  runBrowser({{30, BUTTON_UP}, {32, BUTTON_UP}, {34, BUTTON_ENTER}, {38, BUTTON_F5}, {42, BUTTON_F5}},
             100, [&](FormFileTransferDialog* f) {
               EXPECT_FALSE(f->transferRunning());
               EXPECT_EQ(status(), "Stored  \"Ok\"");
             });
  // The file is compared byte for byte with what the peer holds, so a lost or repeated block would
  // show.
  EXPECT_EQ(cardFileBytes("Export/b.txt"), std::string(45, 'b'));
}

TEST_F(Browser, OverwriteNoReturnsToThePathEntry) {
  // The file already on the card is what brings up the overwrite question after the path is
  // accepted.
  testhost::writeFile("Export/A.txt", "old");
  int textboxes = 0;
  // ENTER, yes, accept path, overwrite? no (F1), path entry again: leave it (ESC).
  runBrowser({{30, BUTTON_UP}, {34, BUTTON_ENTER}, {38, BUTTON_F5}, {42, BUTTON_F5}, {46, BUTTON_F1},
              {50, BUTTON_ESC}},
             80, {}, [&](unsigned tick) {
               // Tick 48 lies between No at 46 and ESC at 50, so the first path entry, accepted at
               // tick 42, is not counted.
               if (tick == 48 && dynamic_cast<FormTextbox*>(fm->topForm())) ++textboxes;
             });
  EXPECT_EQ(textboxes, 1) << "the path entry came back after No";
  EXPECT_EQ(cardFileBytes("Export/A.txt"), "old");
}

TEST_F(Browser, CancellingADownloadRemovesThePartialFile) {
  // 2000 bytes keep the download going through the checks at ticks 52 and 58 and the second ESC at
  // 60.
  peer.files["b.txt"] = std::string(2000, 'b');
  bool prompt = false, resumed = false;
  // The keys ask to leave twice: ESC at 50 is answered with No at 54, ESC at 60 with yes at 64.
  runBrowser({{30, BUTTON_UP}, {32, BUTTON_UP}, {34, BUTTON_ENTER}, {38, BUTTON_F5}, {42, BUTTON_F5},
              {50, BUTTON_ESC}, {54, BUTTON_F1}, {60, BUTTON_ESC}, {64, BUTTON_F5}},
             90, {}, [&](unsigned tick) {
               if (tick == 52) prompt = browser->exitPrompt() && browser->transferRunning();
               if (tick == 58) resumed = !browser->exitPrompt() && browser->transferRunning();
             });
  EXPECT_TRUE(prompt) << "ESC during a download asks first";
  EXPECT_TRUE(resumed) << "No keeps the download running";
  EXPECT_FALSE(cardFileExists("Export/b.txt"));
  // A cancelled download ends with the same message as a failed one.
  EXPECT_EQ(status(), "Unable to read parameters");
}

TEST_F(Browser, AnEarlyEndIsAFailureNotAStoredFile) {
  // The peer ends after 20 of the 45 bytes, so the download finishes short of the file's size.
  peer.endAfterBytes = 20;
  runBrowser({{30, BUTTON_UP}, {32, BUTTON_UP}, {34, BUTTON_ENTER}, {38, BUTTON_F5}, {42, BUTTON_F5}},
             120);
  EXPECT_FALSE(cardFileExists("Export/b.txt"));
  EXPECT_EQ(status(), "Unable to read parameters");
}

TEST_F(Browser, ADeviceLeavingMidTransferClosesTheBrowserWithoutAFile) {
  peer.files["b.txt"] = std::string(2000, 'b');
  runBrowser({{30, BUTTON_UP}, {32, BUTTON_UP}, {34, BUTTON_ENTER}, {38, BUTTON_F5}, {42, BUTTON_F5}},
             200, {}, [&](unsigned tick) {
               // By tick 50 the path has been accepted and the download is under way. No key
               // closes the form afterwards, so a close before tick 200 is its own doing.
               if (tick == 50) deviceSettings.getDeviceById(peer.id)->state = DEVICE_INACTIVE;
             });
  EXPECT_TRUE(closedEarly);
  EXPECT_FALSE(cardFileExists("Export/b.txt"));
  EXPECT_TRUE(deviceSettings.autoPoll);
}

TEST_F(Browser, DeleteListsAgain) {
  // Row 1 is A.txt: F4, yes.
  runBrowser({{30, BUTTON_UP}, {34, BUTTON_F4}, {38, BUTTON_F5}}, 100, [&](FormFileTransferDialog* f) {
    EXPECT_EQ(names(f), (std::vector<std::string>{"sub", "b.txt"}));
  });
  // Asks the peer itself: the file must be gone from the device, not just from the list on screen.
  EXPECT_EQ(peer.files.count("A.txt"), 0u);
}

TEST_F(Browser, AnUnsafeDeviceNameIsNotOffered) {
  // Joined to the export folder this name would give Export/../evil, which is the file evil in the
  // card's root.
  peer.files = {{"../evil", "x"}};
  peer.folders.clear();
  // The usual download keys without UP, since no folder or other file precedes the entry.
  runBrowser({{34, BUTTON_ENTER}, {38, BUTTON_F5}, {42, BUTTON_F5}}, 80, [&](FormFileTransferDialog* f) {
    EXPECT_FALSE(f->transferRunning());
  });
  EXPECT_FALSE(cardFileExists("evil"));
  // Not even the export folder is created, so no download was begun.
  EXPECT_FALSE(cardFileExists("Export"));
}

TEST_F(Browser, ProgressFormFollowsAnotherOwnersTransfer) {
  std::string content(45, 's');
  testhost::writeFile("up.bin", content);
  DeviceFTP ftp(config.getModel(), &deviceSettings);
  // The transfer belongs to ftp and is started before the form exists. The form only gets a
  // pointer, so ftp has to outlive the run.
  ASSERT_EQ(ftp.sendFile("up.bin", "up.bin", peer.id), 0);
  const String left("up.bin"), right("GYRO");
  int ticks = 0;
  runForm(new FormFileProgress(&ftp, &left, &right), [&](unsigned tick) {
    peer.serve(deviceSettings);
    // Keeps the last tick seen. The callback would stop the run at tick 301, so a value below 300
    // means the form closed itself.
    ticks = int(tick);
    return tick > 300;
  });
  EXPECT_LT(ticks, 300) << "the form closes once the transfer finished";
  EXPECT_EQ(peer.files["up.bin"], content);
}

}  // namespace
