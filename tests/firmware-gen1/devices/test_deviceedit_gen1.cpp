// The configuration pages of a bus device in this generation, against a device with register
// memory: the number box each "int" item gets and the values it shows, the item sizes in
// pixels, edits written to the device, the error page, a device that goes away, the options
// menu and its export, and ENTER in the Device Explorer opening the pages.
#include <functional>
#include <map>
#include <string>

#include "../../firmware/devices/registerpeer.h"
#include "devices/formdeviceedit.h"
#include "devices/formdeviceoptions.h"
#include "devices/formdevices.h"
#include "menus/formheliwizard.h"
#include "menus/heliwizard.h"
#include "model/model.h"
#include "model/modelhooks.h"
#include "system-screens/systemhooks.h"
#include "ui/forms_fixture.h"
#include "ui/intbox.h"
#include "ui/selectbox.h"
#include "ui/textcomponents.h"

using namespace devtest;

namespace {

constexpr uint32_t kId = 0x0A0B0C0D;

// Parameters: 1 at 0x10 (2 bytes), 2 at 0x12 (1 byte), 3 at 0x20 (4 bytes), 4 at 0x30 (2 bytes),
// 5 at 0x40 (1 byte, read only), 6 at 0x50 (4 bytes).
const char* kDescription = R"([
{"Type": "Params", "HW": 77, "Protocol": 2, "Name": "Gyro set-up", "Data": [
  {"paramId": 1, "addr": 16, "size": 2, "spec": "RW"},
  {"paramId": 2, "addr": 18, "size": 1, "spec": "RW"},
  {"paramId": 3, "addr": 32, "size": 4, "spec": "RW"},
  {"paramId": 4, "addr": 48, "size": 2, "spec": "RW"},
  {"paramId": 5, "addr": 64, "size": 1, "spec": "R"},
  {"paramId": 6, "addr": 80, "size": 4, "spec": "RW"}]},
{"Type": "Lists", "HW": 77, "Protocol": 2, "Data": [
  {"id": 1, "keys": ["Slow", "Fast"], "values": [10, 20]}]},
{"Type": "Page", "HW": 77, "Protocol": 2, "pageId": 1, "Data": [
  {"itemType": "int", "paramId": 1, "min": -1000, "max": 1000, "text": "us"},
  {"itemType": "list", "paramId": 2, "listId": 1},
  {"itemType": "int", "paramId": 3, "min": -40000, "max": 40000},
  {"itemType": "int", "paramId": 6, "min": -100, "max": 100},
  {"itemType": "int", "paramId": 4, "min": 0, "max": 60000},
  {"itemType": "int", "paramId": 9, "min": 0, "max": 10},
  {"itemType": "int", "paramId": 5, "min": 0, "max": 255, "width": 120, "height": 30},
  {"itemType": "openRow", "items": 2},
  {"itemType": "label", "text": "Gain", "width": 90},
  {"itemType": "int", "paramId": 2, "min": -100, "max": 100, "width": 140},
  {"itemType": "link", "text": "More >>", "page": 2}]},
{"Type": "Page", "HW": 77, "Protocol": 2, "pageId": 2, "Name": "More", "Data": [
  {"itemType": "label", "text": "Second page"}]}
])";

class DeviceEditGen1 : public Gen1FormsTest {
protected:
  void SetUp() override {
    Gen1FormsTest::SetUp();
    installSystemHooks();
    installModelHooks();
    deviceSettings.reset(true);
    testhost::writeFile("Devices/Gyro.jsn", kDescription);
    ASSERT_EQ(deviceSettings.addDevice(kId, 77, 0, 0, 2, 0, "Gyro", 1, 2, 0), 0);
    deviceSettings.getDeviceById(kId)->state = DEVICE_ACTIVE;
    peer.id = kId;
    peer.set(0x10, uint16_t(-10), 2);
    peer.set(0x12, 20, 1);
    peer.set(0x20, 70000, 4);
    peer.set(0x30, 50000, 2);
    peer.set(0x40, 7, 1);
    peer.set(0x50, 70000, 4);
  }
  void TearDown() override {
    deviceSettings.reset(true);
    while (zeta_log_is_open()) zeta_log_finish();
    Gen1FormsTest::TearDown();
  }

  // Runs the form with the device answering one packet a tick; keys of the script are pressed
  // at their tick and let go at the next; `step` (may be empty) sees the tick and closes the
  // top form by returning true.
  void run(Form* form, const std::map<unsigned, uint32_t>& keys, std::function<bool(unsigned)> step,
           unsigned limit = 2000) {
    runForm(
        form,
        [&](unsigned tick) {
          peer.serve(deviceSettings);
          testhost::releaseAllKeys();
          auto it = keys.find(tick);
          if (it != keys.end()) testhost::pressKeys(it->second);
          return step && step(tick);
        },
        true, limit);
  }
  static std::string status() { return statusMessage.data ? std::string(statusMessage.data) : std::string(); }

  RegisterPeer peer;
};

// Which box an "int" item gets, and what it shows once the device has answered.
TEST_F(DeviceEditGen1, NumberItemsTakeTheBoxTheirBoundsNeedAndShowTheDevicesValue) {
  FormDeviceEdit* f = new FormDeviceEdit(config.getModel(), &deviceSettings, kId);
  ASSERT_EQ(f->components.count, 11u);
  EXPECT_EQ(f->title, &f->settings.title);
  EXPECT_STREQ(f->title->data, "Gyro set-up");
  EXPECT_FALSE(f->content->isVisible()) << "the waiting screen shows until the values are in";
  struct Case {
    int item;
    bool wide;
    int32_t shown;
    const char* what;
  } const cases[] = {
      {0, false, -10, "within 16 bits"},
      {2, true, 70000, "bounds past 16 bits on a 4-byte parameter"},
      {3, false, 4464, "narrow bounds on a 4-byte parameter: the low 16 bits"},
      {4, true, 50000, "bounds past 16 bits on a 2-byte parameter: a 32-bit box, read unsigned"},
      {5, false, 0, "a parameter the description lacks"},
      {6, false, 7, "read only"},
  };
  bool checked = false;
  run(f, {}, [&](unsigned) {
    if (!f->content->isVisible()) return false;
    for (const Case& c : cases) {
      SCOPED_TRACE(c.what);
      FormComponent* box = f->itemComponent(c.item);
      auto* wide = dynamic_cast<Intbox32*>(box);
      auto* narrow = dynamic_cast<Intbox*>(box);
      EXPECT_EQ(wide != nullptr, c.wide);
      EXPECT_EQ(narrow != nullptr, !c.wide);
      if (wide) { EXPECT_EQ(wide->value, c.shown); }
      if (narrow) { EXPECT_EQ(narrow->value, c.shown); }
    }
    EXPECT_EQ(static_cast<KeyValueSelectbox*>(f->itemComponent(1))->selectedValue(), 20);
    EXPECT_FALSE(f->itemComponent(6)->isFocusable()) << "a read-only parameter";
    EXPECT_EQ(static_cast<Intbox32*>(f->itemComponent(4))->maximum, 60000) << "bounds kept whole";
    checked = true;
    return true;
  });
  EXPECT_TRUE(checked);
}

// Sizes from the description are pixels of this screen: an item with a height keeps its width
// and height, a row cell its item's width.
TEST_F(DeviceEditGen1, ItemSizesArePixelsOfThisScreen) {
  FormDeviceEdit f(config.getModel(), &deviceSettings, kId);
  FormComponent* sized = f.itemComponent(6);
  EXPECT_EQ(sized->width, 120);
  EXPECT_EQ(sized->height, 30);
  EXPECT_EQ(sized->padding, 10);
  auto* row = dynamic_cast<Row*>(f.itemComponent(7));
  ASSERT_NE(row, nullptr);
  EXPECT_EQ(row->childCount, 2);
  EXPECT_EQ(row->slotWidths[0], 90);
  EXPECT_EQ(row->slotWidths[1], 140);
  EXPECT_EQ(row->getComponent(1), f.itemComponent(9)) << "the items after an open row sit in it";
  EXPECT_EQ(f.content->count(), 9) << "seven items, the row with its two cells, the link";
}

TEST_F(DeviceEditGen1, AnEditIsWrittenToTheDeviceAndTheFormClosesWithF5) {
  FormDeviceEdit* f = new FormDeviceEdit(config.getModel(), &deviceSettings, kId);
  unsigned editedAt = 0, lastTick = 0;
  bool pressed = false;
  run(f, {}, [&](unsigned tick) {
    lastTick = tick;
    if (!editedAt && f->content->isVisible()) {
      static_cast<Intbox*>(f->itemComponent(0))->setValue(250, false);
      static_cast<Intbox32*>(f->itemComponent(4))->setValue(55000, false);
      editedAt = tick;
    }
    if (editedAt && !pressed && f->writesDone && peer.get(0x30, 2) == 55000) {
      testhost::pressKeys(BTN_F5);
      pressed = true;
    }
    return tick > 1500;
  });
  ASSERT_NE(editedAt, 0u);
  EXPECT_TRUE(pressed);
  EXPECT_LT(lastTick, 1500u) << "F5 closes the form once the values are written";
  EXPECT_EQ(int16_t(peer.get(0x10, 2)), 250);
  EXPECT_EQ(peer.get(0x30, 2), 55000u) << "the 32-bit box writes the parameter's two bytes";
  const std::vector<Bytes> writes = peer.sent('T');
  ASSERT_FALSE(writes.empty());
  EXPECT_EQ(writes[0][7], DeviceEditSession::WRITE_MODE);
}

// Items straight in the page's frame show the focus: the form frames the focused item's line,
// the frame follows the focus when a key moves it, and the page scrolls to show it.
TEST_F(DeviceEditGen1, TheFocusedItemIsFramedAndTheFrameFollowsTheKeys) {
  FormDeviceEdit* f = new FormDeviceEdit(config.getModel(), &deviceSettings, kId);
  unsigned shownAt = 0;
  // The rows of the form's surface whose left edge (the content's margin) is drawn, when the
  // form alone draws on a cleared screen.
  auto framedRows = [&] {
    display->clear();
    const uint32_t paper = testhost::screen::pixel(0, 0);
    DisplayAdapter root(display);
    f->printForm(&root);
    std::vector<int> rows;
    const int x = f->contentLeft + f->content->padding;
    for (int y = 0; y < 240; ++y)
      if (testhost::screen::pixel(x, y) != paper) rows.push_back(y);
    return rows;
  };
  auto expectedRows = [&] {
    const int i = f->content->focusedIndex;
    const int top = f->contentTop + f->content->padding + f->content->getComponentsTop(i) - f->content->scrollPos;
    std::vector<int> rows;
    for (int y = top; y < top + f->content->getComponent(i)->getHeight(); ++y) rows.push_back(y);
    return rows;
  };
  std::vector<int> first, firstExpected, second, secondExpected;
  int areaTop = 0, areaBottom = 0;  // the rows of the surface the content really has
  run(f, {}, [&](unsigned tick) {
    if (!shownAt && f->content->isVisible()) shownAt = tick;
    if (shownAt && tick == shownAt + 10) {
      first = framedRows();
      firstExpected = expectedRows();
      f->content->buttonClicked(BTN_DOWN, 1);
    }
    if (shownAt && tick == shownAt + 30) {
      second = framedRows();
      secondExpected = expectedRows();
      areaTop = f->contentTop;
      areaBottom = f->contentTop + int(f->height);
    }
    return shownAt && tick > shownAt + 30;
  });
  ASSERT_NE(shownAt, 0u);
  EXPECT_EQ(first, firstExpected);
  EXPECT_EQ(second, secondExpected);
  EXPECT_NE(first, second) << "DOWN moves the focus";
  // The frame scrolls the focused item into the part of the screen the form really has.
  ASSERT_FALSE(secondExpected.empty());
  EXPECT_GE(secondExpected.front(), areaTop);
  EXPECT_LT(secondExpected.back(), areaBottom);
}

TEST_F(DeviceEditGen1, AMissingDescriptionShowsTheErrorAndTheLine) {
  unlinkFile("./Devices/Gyro.jsn");
  FormDeviceEdit f(config.getModel(), &deviceSettings, kId);
  ASSERT_EQ(f.content->count(), 2);
  EXPECT_TRUE(f.content->isVisible());
  EXPECT_STREQ(static_cast<Label*>(f.content->getComponent(0))->label.data, "Error: Device not recognized");
  const std::string where = static_cast<Label*>(f.content->getComponent(1))->label.data;
  EXPECT_EQ(where.rfind("Gyro.jsn, Line: ", 0), 0u) << where;
}

TEST_F(DeviceEditGen1, ADeviceThatStopsAnsweringClosesTheForm) {
  FormDeviceEdit* f = new FormDeviceEdit(config.getModel(), &deviceSettings, kId);
  unsigned closedAt = 0;
  run(f, {}, [&](unsigned tick) {
    if (tick == 5) deviceSettings.getDeviceById(kId)->state = DEVICE_INACTIVE;
    closedAt = tick;
    return tick > 500;
  });
  EXPECT_LT(closedAt, 500u);
  EXPECT_EQ(status(), "Device disconnected");
  for (int s = 0; s < DeviceStruct::kCommandSlots; ++s) EXPECT_TRUE(deviceSettings.slot(s).isFree()) << s;
}

TEST_F(DeviceEditGen1, LinksPushPagesAndF1GoesBack) {
  FormDeviceEdit* f = new FormDeviceEdit(config.getModel(), &deviceSettings, kId);
  std::vector<std::string> titles;
  unsigned linkAt = 0, backAt = 0;
  run(f, {}, [&](unsigned tick) {
    if (!linkAt && f->content->isVisible()) {
      LinkSmall* link = static_cast<LinkSmall*>(f->itemComponent(10));
      link->fireCallback();
      linkAt = tick;
    }
    if (linkAt && !backAt && f->pageStack.count == 2 && !f->reloadPage) {
      titles.push_back(f->title ? f->title->data : "");
      f->buttonClicked(BTN_F1, 1);
      backAt = tick;
    }
    if (backAt && !f->reloadPage && tick > backAt + 1) {
      titles.push_back(f->title ? f->title->data : "");
      return true;
    }
    return false;
  });
  EXPECT_EQ(titles, (std::vector<std::string>{"More", "Gyro set-up"}));
}

TEST_F(DeviceEditGen1, TheOptionsRowsFollowTheFileFeature) {
  deviceSettings.addDevice(0x10002, 1, 0, 0, 1, 0, "FILES", 10, 10, Device::kFeatureFiles);
  struct Case {
    uint32_t id;
    std::map<unsigned, uint32_t> keys;
    int64_t result;
  } const cases[] = {
      // UP moves to the next row in this generation.
      {kId, {{3, BTN_ENTER}}, FormDeviceOptions::OPTION_EXPORT},
      {kId, {{3, BTN_UP}, {5, BTN_F5}}, FormDeviceOptions::OPTION_IMPORT},
      {kId, {{3, BTN_UP}, {5, BTN_UP}, {7, BTN_ENTER}}, FormDeviceOptions::OPTION_IMPORT},
      {0x10002, {{3, BTN_UP}, {5, BTN_UP}, {7, BTN_ENTER}}, FormDeviceOptions::OPTION_FILES},
      {0x10002, {{3, BTN_UP}, {5, BTN_ESC}}, FormDeviceOptions::OPTION_NONE},
  };
  for (const Case& c : cases) {
    run(new FormDeviceOptions(config.getModel(), c.id), c.keys, [&](unsigned tick) { return tick > 30; });
    EXPECT_EQ(fm->result, c.result) << c.id;
  }
  FormDeviceOptions files(config.getModel(), 0x10002);
  EXPECT_EQ(files.content->count(), 7);
  const std::string info = static_cast<Label*>(static_cast<Row*>(files.content->getComponent(6))->getComponent(0))->label.data;
  EXPECT_EQ(info, "1980/00/00 | Version  FW  A.0A, CFG 0");
}

// The helicopter assistant's flybarless line opens the unit's pages once it has a description.
TEST_F(DeviceEditGen1, TheHeliAssistantsFlybarlessLineOpensTheUnitsPages) {
  registerDeviceForms();
  const uint32_t unit = kId + 1;
  testhost::writeFile("Devices/Vantor 3.jsn", kDescription);
  ASSERT_EQ(deviceSettings.addDevice(unit, 77, 0, 0, 2, 0, "Vantor 3", 1, 2, 0), 0);
  deviceSettings.getDeviceById(unit)->state = DEVICE_ACTIVE;
  uint32_t found = 0;
  Model* m = config.getModel();
  m->modelType = MODEL_HELI;  // a flybarless helicopter: the assistant's first line
  m->heliFlag = 1;
  ASSERT_TRUE(HeliWizard::flybarlessPage(m, &found));
  ASSERT_EQ(found, unit);
  uint32_t opened = 0;
  const unsigned base = testhost::sleepCount();
  testhost::setSleepHook([&](unsigned n) {
    if (n - base > 500) stopAll = true;
    if (auto* pages = dynamic_cast<FormDeviceEdit*>(fm->topForm())) {
      opened = pages->deviceId;
      pages->removeForm();
    }
  });
  stopAll = false;
  uiHooks().turningOff = [] { return stopAll; };
  FormWizard wizard;
  wizard.runStep(HeliWizard::STEP_FLYBARLESS);
  testhost::setSleepHook(nullptr);
  EXPECT_FALSE(stopAll) << "the unit's pages never opened";
  EXPECT_EQ(opened, unit);
}

}  // namespace
