// The stand-in Bluetooth module: power, the search that ends at the 50th status poll, pairing,
// transmit power levels.
#include <gtest/gtest.h>

#include <string>

#include "hal/bluetooth.h"

namespace {

// The stub keeps its state in the module, not in an object, so it is reset on both sides of each
// test. Reading the status is not neutral: during a search each ESP_BTC_getStatus() call counts as
// a poll and moves the search on.
class Esp32Stub : public ::testing::Test {
protected:
  void SetUp() override { esp32StubReset(); }
  void TearDown() override { esp32StubReset(); }
};

TEST_F(Esp32Stub, PowerSwitchesTheStatusOnlyOnAChange) {
  EXPECT_FALSE(ESP32_IsReady());
  EXPECT_EQ(ESP_BTC_getStatus(), BTC_STATUS_OFF);
  ESP32_PowerEnable(true);
  EXPECT_TRUE(ESP32_IsReady());
  EXPECT_TRUE(ESP32_IsEnabled());
  EXPECT_EQ(ESP_BTC_getStatus(), BTC_STATUS_IDLE);
  // A running search serves as the marker here: had the second power-on reset the status, it would
  // read idle.
  ESP_BTC_startDiscovery();
  ESP32_PowerEnable(true);  // already on: the search goes on
  EXPECT_EQ(ESP_BTC_getStatus(), BTC_STATUS_SEARCHING);
  ESP32_PowerEnable(false);
  EXPECT_FALSE(ESP32_IsReady());
  EXPECT_EQ(ESP_BTC_getStatus(), BTC_STATUS_OFF);
}

TEST_F(Esp32Stub, SearchFindsOneDeviceAtTheFiftiethPoll) {
  ESP32_PowerEnable(true);
  ESP_BTC_startDiscovery();
  // Only status calls advance the search. The two count calls in each round don't, or it would end
  // long before the 50th poll.
  for (int poll = 1; poll <= 49; ++poll) {
    ASSERT_EQ(ESP_BTC_getStatus(), BTC_STATUS_SEARCHING) << poll;
    ASSERT_EQ(ESP_BTC_discoveredDevicesCnt(), 0) << poll;
    ASSERT_EQ(ESP_BTC_pairedDevicesCnt(), 0) << poll;
  }
  EXPECT_EQ(ESP_BTC_getStatus(), BTC_STATUS_SEARCHED);
  // Further polls leave the finished search as it is.
  EXPECT_EQ(ESP_BTC_getStatus(), BTC_STATUS_SEARCHED);
  EXPECT_EQ(ESP_BTC_discoveredDevicesCnt(), 1);
  // Paired devices, too, are reported only once the search has ended.
  EXPECT_EQ(ESP_BTC_pairedDevicesCnt(), 2);
  EXPECT_STREQ(ESP_BTC_getDiscoveredDeviceName(0), "B7Pro");
  // A new search starts over.
  ESP_BTC_startDiscovery();
  EXPECT_EQ(ESP_BTC_getStatus(), BTC_STATUS_SEARCHING);
  EXPECT_EQ(ESP_BTC_discoveredDevicesCnt(), 0);
}

TEST_F(Esp32Stub, PairingStaysConnectedAndTheNameIsBounded) {
  ESP32_PowerEnable(true);
  ESP_BTC_pairDevice("B7Pro");
  EXPECT_STREQ(ESP_BTC_getDeviceToPair(), "B7Pro");
  // 100 polls are twice what ends a search, so polling is shown not to disturb a connection.
  for (int i = 0; i < 100; ++i) ASSERT_EQ(ESP_BTC_getStatus(), BTC_STATUS_CONNECTED);
  const std::string longName(200, 'x');
  ESP_BTC_pairDevice(longName.c_str());
  // A name of 200 characters is cut to 63, and an empty one clears the stored name.
  EXPECT_EQ(std::string(ESP_BTC_getDeviceToPair()), std::string(63, 'x'));
  ESP_BTC_pairDevice("");
  EXPECT_STREQ(ESP_BTC_getDeviceToPair(), "");
}

TEST_F(Esp32Stub, TransmitPowerLevelsAndNullPointers) {
  ESP_BTC_SetTxPower(3, 7);
  uint8_t lo = 0, hi = 0;
  // Either pointer may be null; the other level is still written.
  ESP_BTC_GetTxPower(nullptr, &hi);
  EXPECT_EQ(hi, 7);
  ESP_BTC_GetTxPower(&lo, nullptr);
  EXPECT_EQ(lo, 3);
  ESP_BLE_SetTxPower(9);
  uint8_t le = 0;
  ESP_BLE_GetTxPower(&le);
  EXPECT_EQ(le, 9);
  ESP_BLE_GetTxPower(nullptr);
  const uint8_t data[4] = {1, 2, 3, 4};
  EXPECT_EQ(ESP_BLE_SendTelem(data, 4), 1);
  // Power switched off and on keeps the levels and the pairing name.
  ESP_BTC_pairDevice("B7Pro");
  // The levels and the name were set with the power off, and they must also survive the off and on
  // that follows.
  ESP32_PowerEnable(true);
  ESP32_PowerEnable(false);
  ESP32_PowerEnable(true);
  ESP_BTC_GetTxPower(&lo, &hi);
  EXPECT_EQ(lo, 3);
  EXPECT_EQ(hi, 7);
  EXPECT_STREQ(ESP_BTC_getDeviceToPair(), "B7Pro");
}

}  // namespace
