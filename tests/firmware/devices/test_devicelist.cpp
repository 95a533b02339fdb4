// The device list: row texts, the tree under parents, online marks and rebuilds, simulated
// devices added on free ports with unused ids, what ENTER opens, and the ways in (menu code,
// main menu, helicopter assistant).
#include <algorithm>
#include <cstring>
#include <map>
#include <fstream>
#include <sstream>

#include "../ui/test_forms_fixture.h"
#include "devices/formdeviceedit.h"
#include "devices/formdevices.h"
#include "lua/formluaapp.h"
#include "lua/lua.h"
#include "menus/menutable.h"
#include "testhost.h"
#include "tuning/formwizard.h"
#include "ui/buttonbox.h"
#include "ui/images.h"
#include "system/systemimages.h"
#include "ui/label.h"
#include "ui/link.h"
#include "ui/row.h"

namespace {

const std::string kDatabase = "[{\"Name\": \"Servo\", \"HW\": 1298, \"Protocol\": 2, \"File\": \"Servo\"}]\n";

// The forms under test read the global device table, so a test fills it first and then builds the
// form. The form keeps a snapshot of what it showed, and its timer callback compares that with the
// table to refresh marks or rebuild rows.
class DeviceList : public FormsTest {
protected:
  void SetUp() override {
    FormsTest::SetUp();
    // The table outlives a single test, so it is emptied before and after each one.
    deviceSettings.resetAll();
  }
  void TearDown() override {
    deviceSettings.resetAll();
    FormsTest::TearDown();
  }
  static void add(uint32_t id, const char* name, uint32_t parent = 0, uint8_t port = 0, uint8_t ports = 0,
                  uint8_t protocol = 1, uint8_t features = 0) {
    // Every device gets hardware 1 and is set active right after it is added. Description files
    // written by the tests must name HW 1 to match.
    ASSERT_EQ(deviceSettings.addDevice(id, 1, parent, port, protocol, ports, name, 0, 1, features), 0);
    deviceSettings.getDeviceById(id)->state = DEVICE_ACTIVE;
  }
  static std::vector<uint32_t> ids(const FormDevices& f) {
    std::vector<uint32_t> out;
    for (unsigned i = 0; i < f.rows.count; ++i) out.push_back(f.rows[i].id);
    return out;
  }
  static unsigned rowOf(const FormDevices& f, uint32_t id) {
    const std::vector<uint32_t> shown = ids(f);
    // An id that isn't shown gives the number of rows, so callers compare the result with
    // rows.count.
    return unsigned(std::find(shown.begin(), shown.end(), id) - shown.begin());
  }
  // The text label of a row.
  static std::string rowLabel(FormDevices& f, int row) {
    // Row i of the list is also child i of the form; other children, such as the link at the
    // bottom, come after the rows.
    Row* r = static_cast<Row*>(f.children[unsigned(row)]);
    for (int i = 0; i < r->childCount; ++i)
      if (Label* l = dynamic_cast<Label*>(r->children[i])) return testhost::str(l->text);
    return "";
  }
  // Runs the list and presses the keys at their ticks; at `check` the callback looks.
  void drive(FormDevices* f, const std::map<unsigned, uint32_t>& keys, unsigned end,
             std::function<void(unsigned)> look = nullptr) {
    runForm(f, [&](unsigned tick) {
      // Keys are released at the start of each tick, so a press lasts one tick and the next one
      // counts as a new press.
      testhost::releaseAllKeys();
      auto it = keys.find(tick);
      if (it != keys.end()) testhost::pressKeys(it->second);
      if (look) look(tick);
      return tick >= end;
    }, true);
  }
};

TEST_F(DeviceList, RowTextsNameOrIdAndPort) {
  Device d;
  // The low half of the id is printed first: 0x00020001 gives 1, then 2, each padded to five
  // places.
  d.id = 0x00020001;
  String s;
  FormDevices::rowText(d, &s);
  EXPECT_EQ(testhost::str(s), "[    1:    2] ");
  strcpy(d.name, "SENSOR");
  // The name is padded to 14 characters before the port, which keeps the ports in one column. Port
  // 0 prints no bracket.
  d.port = 2;
  FormDevices::rowText(d, &s);
  EXPECT_EQ(testhost::str(s), "SENSOR        [2]");
}

TEST_F(DeviceList, ChildrenHangUnderTheirParentIndentedWithTheTreeMark) {
  add(0x20000, "RX", 0, 0, 2);
  add(0x30000, "TOP");
  // The children are added after TOP, yet they must appear directly below RX: rows follow the
  // tree, not the order in the table.
  add(0x20001, "VARIO", 0x20000, 1);
  add(0x20002, "GPS", 0x20000, 2, 0, 0);
  FormDevices f;
  // The model's receivers are in the table as well (registered when the list opens).
  std::vector<uint32_t> shown = ids(f);
  // Only a minimum is checked, because opening the list adds the model's receivers. For the same
  // reason positions are looked up by id.
  ASSERT_GE(shown.size(), 4u);
  auto at = [&](uint32_t id) { return int(std::find(shown.begin(), shown.end(), id) - shown.begin()); };
  EXPECT_EQ(at(0x20001), at(0x20000) + 1);
  EXPECT_EQ(at(0x20002), at(0x20000) + 2);
  EXPECT_EQ(rowLabel(f, at(0x20001)), "VARIO         [1]");
  Row* child = static_cast<Row*>(f.children[unsigned(at(0x20001))]);
  EXPECT_EQ(child->columnWidths[0], 8) << "indented one level";
  EXPECT_EQ(static_cast<Buttonbox*>(child->children[1])->picture, &Images::TreeL);
  Row* gps = static_cast<Row*>(f.children[unsigned(at(0x20002))]);
  // The device with protocol 0 shows "N/A" in its last column.
  EXPECT_EQ(testhost::str(static_cast<Label*>(gps->children[gps->childCount - 1])->text), "N/A");
  // rfind with position 0 tests whether the text begins with "RC Switch".
  EXPECT_EQ(testhost::str(static_cast<LinkSmall*>(f.children[f.children.count - 1])->text).rfind("RC Switch", 0), 0u);
  EXPECT_EQ(config.getModel()->receiverId1, bus::kSimReceiverB);
}

TEST_F(DeviceList, MarksFollowTheTableAndAChangedHardwareRebuilds) {
  add(0x20000, "A");
  FormDevices f;
  const unsigned row = rowOf(f, 0x20000);
  ASSERT_LT(row, f.rows.count);
  EXPECT_EQ(f.rows[row].statusBox->picture, &Images::ConfirmSmall);
  deviceSettings.getDeviceById(0x20000)->state = DEVICE_INACTIVE;
  // A changed state only swaps the picture in the existing row.
  f.timerCallback();
  EXPECT_EQ(f.rows[row].statusBox->picture, &Images::RejectSmall);
  // The pointer is kept for comparison only. After the rebuild it must not be dereferenced, as the
  // row it belonged to has been replaced.
  Buttonbox* before = f.rows[row].statusBox;
  deviceSettings.getDeviceById(0x20000)->hw = 99;
  f.timerCallback();
  EXPECT_NE(f.rows[row].statusBox, before) << "same count, other hardware: rebuilt";
  EXPECT_EQ(f.snapshot[row].hw, 99);
}

TEST_F(DeviceList, SimulatedDevicesTakeTheNextPortAnUnusedIdOrAreRefused) {
  testhost::writeFile("Devices/Devices.jsn", kDatabase);
  struct Case {
    std::vector<uint8_t> usedPorts;
    uint8_t ports;
    // The new port is one above the highest in use, and gaps aren't filled: ports 1 and 3 of 4
    // give 4, not 2. With 1 and 2 of 2 taken, the next would be 3, so the device is refused.
    int newPort;  // 0: refused
  } cases[] = {{{1, 2}, 2, 0}, {{1, 3}, 4, 4}, {{}, 1, 1}};
  for (const Case& c : cases) {
    deviceSettings.resetAll();
    Form::resetStatus();
    add(0x20000, "HUB", 0, 0, c.ports);
    for (uint8_t p : c.usedPorts) add(0x21000u + p, "CHILD", 0x20000, p);
    FormDevices* f = new FormDevices();
    // The focused row decides the parent of the new device.
    f->setFocus(true, int(rowOf(*f, 0x20000)));
    // F1 opens the database as a list: Up picks the first entry, Enter takes it.
    drive(f, {{3, BUTTON_F1}, {8, BUTTON_UP}, {12, BUTTON_ENTER}}, 30);
    Device* added = nullptr;
    for (int i = 0; i < deviceSettings.deviceCount(); ++i) {
      Device* d = deviceSettings.getDevice(i);
      // The hub and its children have ids above kLastManualId, so an id in this range can only be
      // the device added through the form.
      if (d->id != 0 && d->id <= bus::kLastManualId) added = d;
    }
    if (c.newPort == 0) {
      EXPECT_EQ(added, nullptr);
      EXPECT_EQ(testhost::str(Form::statusMessage), "Not enough EXT ports of parent device");
      continue;
    }
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(added->port, c.newPort);
    EXPECT_EQ(added->parent, 0x20000u);
    EXPECT_EQ(added->hw, 1298);
    EXPECT_EQ(added->protocol, 2);
    EXPECT_STREQ(added->name, "Servo");
    EXPECT_EQ(added->verH, 10);
  }
}

TEST_F(DeviceList, AHandAddedIdNeverMeetsOneInTheTable) {
  for (unsigned seed = 1; seed <= 20; ++seed) {
    deviceSettings.resetAll();
    srand(seed);
    // Seeding twice with the same value makes this first draw the one that unusedManualId() will
    // get, so its first choice is known to collide.
    const uint32_t first = uint32_t(rand()) % bus::kLastManualId;
    // The id the random pick lands on, and the next one, are taken already.
    deviceSettings.addDevice(first ? first : 1, 1);
    deviceSettings.addDevice(first + 1, 1);
    srand(seed);
    const uint32_t id = FormDevices::unusedManualId(&deviceSettings);
    EXPECT_NE(id, 0u);
    EXPECT_LT(id, bus::kLastManualId);
    EXPECT_EQ(deviceSettings.getDeviceById(id), nullptr) << "seed " << seed;
  }
}

TEST_F(DeviceList, EnterOpensThePagesOrSaysThereIsNoConfiguration) {
  add(0x20000, "Servo", 0, 0, 0, 2);
  add(0x30000, "Nodesc", 0, 0, 0, 2);
  add(0x40000, "Plain", 0, 0, 0, 0);
  testhost::writeFile("Devices/Servo.jsn",
                      "[{\"Type\": \"Params\", \"HW\": 1, \"Protocol\": 2, \"Data\": []},"
                      " {\"Type\": \"Page\", \"HW\": 1, \"Protocol\": 2, \"pageId\": 1, \"Data\": []}]");
  struct Case {
    uint32_t id;
    bool opens;
    const char* message;
  } cases[] = {{0x20000, true, ""}, {0x30000, false, "Unable to open configuration"}, {0x40000, false, ""}};
  for (const Case& c : cases) {
    Form::resetStatus();
    FormDevices* f = new FormDevices();
    f->setFocus(true, int(rowOf(*f, c.id)));
    bool opened = false;
    drive(f, {{3, BUTTON_ENTER}}, 20, [&](unsigned) {
      // The page is removed as soon as it is seen, which returns control to the list for the
      // remaining ticks.
      if (dynamic_cast<FormDeviceEdit*>(fm->topForm())) {
        opened = true;
        Form::removeForm();
      }
    });
    EXPECT_EQ(opened, c.opens) << std::hex << c.id;
    EXPECT_EQ(testhost::str(Form::statusMessage), c.message) << std::hex << c.id;
  }
}

TEST_F(DeviceList, TheMenusAndTheAssistantOpenTheForms) {
  Form* list = createMenuForm(MENU_DEVICE_EXPLORER);
  EXPECT_NE(dynamic_cast<FormDevices*>(list), nullptr);
  // The form was created but never run, so the test deletes it itself.
  delete list;
  add(0x20000, "VANTOR1", 0, 0, 0, 2);
  // The assistant reaches the device pages through a function pointer, which has to be set before
  // it can be called.
  ASSERT_NE(FormWizard::deviceEdit, nullptr);
  Form* pages = FormWizard::deviceEdit(config.getModel(), &deviceSettings, 0x20000);
  FormDeviceEdit* edit = dynamic_cast<FormDeviceEdit*>(pages);
  ASSERT_NE(edit, nullptr);
  EXPECT_EQ(edit->deviceId, 0x20000u);
  delete pages;
}

}  // namespace

namespace {
TEST_F(DeviceList, TheMainMenusF5OpensTheList) {
  bool listed = false;
  runForm(createMenuForm(MENU_MAIN_MENU_FORM), [&](unsigned tick) {
    testhost::releaseAllKeys();
    if (tick == 5) testhost::pressKeys(BUTTON_F5);
    // Seeing the list on top at any tick is enough; it is removed again and the loop ends after
    // tick 30.
    if (dynamic_cast<FormDevices*>(fm->topForm())) {
      listed = true;
      Form::removeForm();
    }
    return tick > 30;
  });
  EXPECT_TRUE(listed);
}
}  // namespace

namespace {
TEST_F(DeviceList, ADevicesOwnAppIsLoadedAndListedInTheModel) {
  Lua::init();
  add(0x20000, "Tool", 0, 0, 0, 2);
  // The app is found by the device's name: "Tool" leads to Apps/Tool.lua.
  testhost::writeFile("Apps/Tool.lua", "return { init = function() print('tool init') end }");
  // The model's app list starts empty, so a count of 1 afterwards comes from this device alone.
  config.getModel()->luaApps.setSize(0);
  FormDevices* f = new FormDevices();
  f->setFocus(true, int(rowOf(*f, 0x20000)));
  drive(f, {{3, BUTTON_ENTER}}, 20);
  const uint32_t id = Lua::appIdOf("Tool.lua");
  EXPECT_NE(Lua::getAppById(id), nullptr);
  ASSERT_EQ(config.getModel()->luaApps.count, 1);
  EXPECT_EQ(config.getModel()->luaApps[0].appId, id);
  // Without a form of its own there is nothing to show.
  EXPECT_EQ(testhost::str(Form::statusMessage), "Unable to open configuration");
  Lua::close();
}

TEST_F(DeviceList, ADevicesOwnAppWithAFormOpensItWithTheDevicesId) {
  Lua::init();
  add(0x20000, "Tool", 0, 0, 0, 2);
  testhost::writeFile("Apps/Tool.lua", R"(return { name = 'Tool app', init = function()
      system.registerForm(1, MENU_APPS, 'Tool form', function(page, value) print('form', value) end)
    end })");
  config.getModel()->luaApps.setSize(0);
  FormDevices* f = new FormDevices();
  f->setFocus(true, int(rowOf(*f, 0x20000)));
  std::string title;
  drive(f, {{3, BUTTON_ENTER}}, 20, [&](unsigned) {
    // The app's form is on top only while it is open, so its title is copied before the form is
    // removed.
    if (FormLuaApp* app = dynamic_cast<FormLuaApp*>(FormManager::instance()->topForm())) {
      if (app->title) title = testhost::str(*app->title);
      Form::removeForm();
    }
  });
  // The title is the app's name, not the "Tool form" given when the form was registered.
  EXPECT_EQ(title, "Tool app") << "the app's form opened under the app's name; status: "
                               << testhost::str(Form::statusMessage);
  Lua::close();
}
}  // namespace
