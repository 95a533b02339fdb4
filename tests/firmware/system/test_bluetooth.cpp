// The Bluetooth page against the stand-in module: the enable box, the status with its
// blinking dot, the two device lists and pairing by Enter on a found device.
#include "hal/bluetooth.h"
#include "system/formbluetooth.h"
#include "ui/buttonbox.h"
#include "ui/images.h"
#include "ui/label.h"
#include "ui/link.h"
#include "ui/row.h"
#include "system_forms_fixture.h"

namespace {

class BluetoothForm : public SystemFormTest {
protected:
  void SetUp() override {
    SystemFormTest::SetUp();
    esp32StubReset();
  }
  void TearDown() override {
    esp32StubReset();
    SystemFormTest::TearDown();
  }
  static void clickEnable(FormBluetooth& f) {
    f.enableBox->setFocus();
    f.enableBox->buttonClicked(BUTTON_ENTER, 1);
  }
  static LinkSmall* linkAt(FormBluetooth& f, int row) { return static_cast<LinkSmall*>(f.getComponent(row)); }
};

TEST_F(BluetoothForm, OffShowsOnlyTheEnabledRowAndF3DoesNothing) {
  FormBluetooth f;
  EXPECT_EQ(f.componentCount(), 1);
  EXPECT_EQ(f.enableBox->picture, &Images::RejectSmall);
  EXPECT_EQ(f.softKeys[2].type, SOFTKEY_IMAGE_DISABLED);
  EXPECT_FALSE(f.buttonClicked(BUTTON_F3, 1));
  EXPECT_EQ(ESP_BTC_getStatus(), BTC_STATUS_OFF);
}

TEST_F(BluetoothForm, SwitchedOnSearchBlinksThenListsAndPairs) {
  FormBluetooth f;
  clickEnable(f);
  EXPECT_TRUE(ESP32_IsReady());
  ASSERT_TRUE(f.timerCallback());  // rebuilt at the next tick
  EXPECT_EQ(f.enableBox->picture, &Images::ConfirmSmall);
  EXPECT_EQ(f.softKeys[2].type, SOFTKEY_IMAGE);
  ASSERT_NE(f.statusLabel, nullptr);
  EXPECT_STREQ(f.statusLabel->text.data, "Idle");
  // Enabled, Status, spacer, "Known devices", spacer, "Available devices": both lists empty.
  EXPECT_EQ(f.componentCount(), 6);
  EXPECT_EQ(f.firstKnownRow, 4);
  EXPECT_EQ(f.firstAvailableRow, 6);

  ASSERT_TRUE(f.buttonClicked(BUTTON_F3, 1));
  ASSERT_TRUE(f.timerCallback());  // the status changed
  EXPECT_STREQ(f.statusLabel->text.data, "Searching...");
  // The tick that saw the change and its rebuild polled twice; one poll a tick from here.
  std::vector<std::string> texts;
  while (!f.timerCallback()) {
    texts.push_back(f.statusLabel->text.data);
    ASSERT_LT(texts.size(), 60u);
  }
  // The 50th poll ends the search; the dot shows from the 7th tick of a 15-tick cycle.
  EXPECT_EQ(2 + texts.size() + 1, 50u);
  ASSERT_GE(texts.size(), 15u);
  EXPECT_EQ(texts[5], "Searching...");
  EXPECT_EQ(texts[6], "Searching....");
  EXPECT_EQ(texts[13], "Searching....");
  EXPECT_EQ(texts[14], "Searching...");
  EXPECT_STREQ(f.statusLabel->text.data, "Idle");
  // Two known links and one available: "B7Pro".
  EXPECT_EQ(f.firstAvailableRow, f.firstKnownRow + 2 + 2);
  ASSERT_EQ(f.componentCount(), f.firstAvailableRow + 1);
  LinkSmall* found = linkAt(f, f.firstAvailableRow);
  EXPECT_STREQ(found->text.data, "B7Pro");
  EXPECT_EQ(found->font, Font_Enum(0));
  ASSERT_TRUE(found->buttonClicked(BUTTON_ENTER, 1));
  EXPECT_EQ(ESP_BTC_getStatus(), BTC_STATUS_CONNECTED);
  ASSERT_TRUE(f.timerCallback());
  EXPECT_STREQ(f.statusLabel->text.data, "Connected");
  // The connected device is drawn bold among the available ones, and is the known one.
  EXPECT_EQ(linkAt(f, f.firstAvailableRow)->font, Font_Enum(1));
  EXPECT_STREQ(linkAt(f, f.firstKnownRow)->text.data, "B7Pro");

  // Switched off: back to the one row.
  clickEnable(f);
  ASSERT_TRUE(f.timerCallback());
  EXPECT_EQ(f.componentCount(), 1);
  EXPECT_EQ(f.softKeys[2].type, SOFTKEY_IMAGE_DISABLED);
}

TEST_F(BluetoothForm, StatusTexts) {
  const char* want[8] = {"Idle", "Idle", "Searching...", "Idle", "Idle", "Connecting...", "Connected",
                         "Disconnecting..."};
  for (int s = 0; s < 8; ++s) EXPECT_STREQ(FormBluetooth::statusText(s), want[s]) << s;
  EXPECT_STREQ(FormBluetooth::statusText(42), "Idle");
}

}  // namespace

namespace {

// Switched on, with the devices a search found: the next stop after the enable row is the first
// known device, past the status row (it takes no focus), and back.
TEST_F(BluetoothForm, TheStatusRowTakesNoFocus) {
  FormBluetooth f;
  clickEnable(f);
  ASSERT_TRUE(f.timerCallback());
  ASSERT_TRUE(f.buttonClicked(BUTTON_F3, 1));
  ASSERT_TRUE(f.timerCallback());  // searching
  int polls = 0;
  while (!f.timerCallback()) ASSERT_LT(++polls, 60);  // rebuilt with what it found
  ASSERT_GT(f.componentCount(), int(f.firstKnownRow));
  EXPECT_FALSE(f.getComponent(1)->isFocusable());
  f.focusNear(0);
  ASSERT_EQ(f.focusIndex, 0);
  ASSERT_TRUE(f.focusNext());
  EXPECT_EQ(f.focusIndex, f.firstKnownRow);
  ASSERT_TRUE(f.focusPrev());
  EXPECT_EQ(f.focusIndex, 0);
}

}  // namespace
