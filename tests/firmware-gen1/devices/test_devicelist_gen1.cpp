// The Device Explorer of this generation over the device table: fixed-width rows as a tree, the
// online marks and rebuilds of the refresh, the model's receivers on opening, the reset key and
// what ENTER does with a device.
#include <string>

#include "devices/formdevices.h"
#include "model/model.h"
#include "model/modelhooks.h"
#include "system-screens/systemhooks.h"
#include "ui/forms_fixture.h"
#include "ui/images.h"
#include "ui/images_sources.h"
#include "ui/textcomponents.h"

namespace {

class DeviceListGen1 : public Gen1FormsTest {
protected:
  void SetUp() override {
    Gen1FormsTest::SetUp();
    installSystemHooks();
    installModelHooks();
    ASSERT_NE(config.getModel(), nullptr);
    deviceSettings.reset(true);
  }
  void TearDown() override {
    deviceSettings.reset(true);
    Gen1FormsTest::TearDown();
  }
  static BigRow* row(FormDevices& f, int i) { return dynamic_cast<BigRow*>(f.content->getComponent(i)); }
  // The row's name label, found among its cells.
  static std::string name(FormDevices& f, int i) {
    BigRow* r = row(f, i);
    for (int c = 0; r && r->getComponent(c); ++c)
      if (auto* l = dynamic_cast<Label*>(r->getComponent(c))) return l->label.data;
    return "?";
  }
  static std::string status() { return statusMessage.data ? std::string(statusMessage.data) : std::string(); }
};

TEST_F(DeviceListGen1, DevicesAreListedAsATreeOfFixedWidthRows) {
  config.getModel()->receiverId1 = 0;
  deviceSettings.addDevice(0x0A0B0C0D, 0x0102, 0, 0, 3, 2, "Hub", 1, 1, 0);
  deviceSettings.addDevice(0x00000005, 0x0103, 0x0A0B0C0D, 2, 0, 0, "Sensor", 1, 1, 0);
  FormDevices f;
  // The hub, its sensor under it, the model's receiver (no name) and the closing link.
  ASSERT_EQ(f.content->count(), 4);
  EXPECT_EQ(name(f, 0), "Hub           ");
  EXPECT_EQ(name(f, 1), "Sensor        [2]");
  EXPECT_EQ(name(f, 2), "[ 4369: 4369] ");
  EXPECT_TRUE(f.isDeviceIndex(2));
  EXPECT_FALSE(f.isDeviceIndex(3));
  EXPECT_EQ(f.rows.count, 3u);
  struct Cell {
    int row, slot, width;
  } const cells[] = {
      {0, 0, 230}, {0, 1, 30}, {0, 2, 40},                              // a device on the bus
      {1, 0, 8},   {1, 1, 20}, {1, 2, 202}, {1, 3, 30}, {1, 4, 50},     // under the hub, no protocol
  };
  for (const Cell& c : cells) {
    SCOPED_TRACE(c.row * 10 + c.slot);
    BigRow* r = row(f, c.row);
    ASSERT_NE(r, nullptr);
    ASSERT_LT(c.slot, r->childCount);
    EXPECT_EQ(r->slotWidths[c.slot], c.width);
  }
  auto* tree = dynamic_cast<Buttonbox*>(row(f, 1)->getComponent(1));
  ASSERT_NE(tree, nullptr);
  EXPECT_EQ(tree->image, &Images::TreeL);
  auto* none = dynamic_cast<Label*>(row(f, 1)->getComponent(4));
  ASSERT_NE(none, nullptr);
  EXPECT_STREQ(none->label.data, "N/A");
}

TEST_F(DeviceListGen1, TheRefreshMarksOnlineDevicesAndRebuildsOnAChangedTable) {
  config.getModel()->receiverId1 = 0;
  FormDevices f;
  ASSERT_EQ(f.rows.count, 1u);
  EXPECT_EQ(f.rows[0].stateBox->image, &Images::RejectSmall);
  deviceSettings.getDeviceById(bus::kSimReceiverB)->state = DEVICE_ACTIVE;
  f.timerCallback();
  EXPECT_EQ(f.rows[0].stateBox->image, &Images::ConfirmSmall);
  // A device with file transfer arrives: the list is rebuilt and F2 is offered on its row.
  deviceSettings.addDevice(0x12345678, 0x0102, 0, 0, 1, 0, "Files", 1, 1, Device::kFeatureFiles);
  f.timerCallback();
  ASSERT_EQ(f.rows.count, 2u);
  EXPECT_EQ(f.buttons[1].kind, uint32_t(KEY_PICTURE_INACTIVE)) << "the receiver has no files";
  f.content->setFocus(true, 1);
  f.timerCallback();
  EXPECT_EQ(f.buttons[1].kind, uint32_t(KEY_PICTURE));
  // Other hardware under the same id: rebuilt as well.
  deviceSettings.getDeviceById(0x12345678)->hw = 0x0777;
  f.timerCallback();
  EXPECT_EQ(f.copy[unsigned(f.rows[1].id == 0x12345678 ? 1 : 0)].hw, 0x0777);
}

TEST_F(DeviceListGen1, OpeningKeepsAPairedReceiverAndF3ResetsTheTable) {
  Model* m = config.getModel();
  m->receiverId1 = 0x00C0FFEE;
  m->receiverId2 = 0;
  const uint8_t changedBefore = m->changed;
  {
    FormDevices f;
    EXPECT_EQ(m->receiverId1, 0x00C0FFEEu) << "a paired receiver keeps its id";
    EXPECT_EQ(m->receiverId2, bus::kSimReceiverA);
    ASSERT_NE(deviceSettings.getDeviceById(0x00C0FFEE), nullptr);
    deviceSettings.addDevice(0x12345678, 0x0102, 0, 0, 1, 0, "Extra", 1, 1, 0);
    f.timerCallback();
    EXPECT_EQ(f.rows.count, 2u);
    EXPECT_TRUE(f.buttonClicked(BTN_F3, 1));
    EXPECT_EQ(f.rows.count, 1u);
    EXPECT_EQ(deviceSettings.getDeviceById(0x12345678), nullptr);
  }
  EXPECT_EQ(m->changed, changedBefore) << "opening the list does not mark the model as changed";
}

TEST_F(DeviceListGen1, EnterOpensWhatTheDeviceBrings) {
  config.getModel()->receiverId1 = 0;
  testhost::writeFile("Devices/Described.jsn", "[]\n");
  testhost::writeFile("Devices/Empty.jsn", "");
  struct Case {
    const char* name;
    uint8_t protocol;
    std::string status;
  } const cases[] = {
      // Its pages open; the device is not online, so they close at once.
      {"Described", 1, "Device disconnected"},
      {"Empty", 1, "Unable to open configuration"},   // an empty description is none
      {"Plain", 1, "Unable to open configuration"},
      {"NoConfig", 0, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    deviceSettings.reset(true);
    Form::setStatusMessage(static_cast<const char*>(nullptr), 0);
    deviceSettings.addDevice(0x12345678, 0x0102, 0, 0, c.protocol, 0, c.name, 1, 1, 0);
    FormDevices f;
    ASSERT_EQ(f.rows[0].id, 0x12345678u);
    f.content->setFocus(true, 0);
    f.buttonClicked(BTN_ENTER, 1);
    EXPECT_EQ(status(), c.status);
  }
}

}  // namespace
