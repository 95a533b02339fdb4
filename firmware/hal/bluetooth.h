// The Bluetooth module's driver (an ESP32 on the transmitter): power, classic discovery and
// pairing, transmit power and telemetry over Bluetooth Low Energy. Firmware thread only.
// Without the module a stand-in answers: switched on at once, a search that finds one device
// after 50 status polls, a pairing that stays pending.
#pragma once

#include <stdint.h>

extern "C" {
// Module status codes of ESP_BTC_getStatus.
enum : int32_t {
  BTC_STATUS_OFF = 0,
  BTC_STATUS_IDLE = 1,
  BTC_STATUS_SEARCHING = 2,
  BTC_STATUS_SEARCHED = 3,
  BTC_STATUS_CONNECTING = 5,
  BTC_STATUS_CONNECTED = 6,
  BTC_STATUS_DISCONNECTING = 7,
};

// Name of the device last given for pairing (63 bytes and the terminator).
extern char paired[64];

void ESP32_PowerEnable(bool on);
bool ESP32_IsEnabled(void);
bool ESP32_IsReady(void);
void ESP_BTC_startDiscovery(void);
int32_t ESP_BTC_getStatus(void);
int ESP_BTC_discoveredDevicesCnt(void);
const char* ESP_BTC_getDiscoveredDeviceName(int index);
void ESP_BTC_pairDevice(const char* name);
const char* ESP_BTC_getDeviceToPair(void);
int ESP_BTC_pairedDevicesCnt(void);
void ESP_BTC_SetTxPower(uint8_t minimum, uint8_t maximum);
void ESP_BTC_GetTxPower(uint8_t* minimum, uint8_t* maximum);
void ESP_BLE_SetTxPower(uint8_t level);
void ESP_BLE_GetTxPower(uint8_t* level);
int ESP_BLE_SendTelem(const uint8_t* data, uint16_t length);
}

// Back to the state at program start (tests).
void esp32StubReset();
