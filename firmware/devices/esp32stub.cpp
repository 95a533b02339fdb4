// The stand-in of the Bluetooth module where the transmitter's ESP32 is missing.
#include "hal/bluetooth.h"

#include <string.h>

// Holds the name last given to ESP_BTC_pairDevice. ESP_BTC_getDeviceToPair returns this buffer
// itself, so a pointer taken earlier shows the next pairing or reset.
char paired[64] = {};

namespace {

constexpr uint8_t kSearchPolls = 50;
const char kFoundDevice[] = "B7Pro";

struct Esp32State {
  uint8_t enabled;
  int32_t status;
  uint8_t pollCount;
  uint8_t classicMin;
  uint8_t classicMax;
  uint8_t lowEnergy;
};

Esp32State esp32State = {};

}  // namespace

void esp32StubReset() {
  esp32State = Esp32State{};
  memset(paired, 0, sizeof paired);
}

extern "C" {

void ESP32_PowerEnable(bool on) {
  // Switching to the state already held changes nothing, so a repeated power-on leaves a running
  // search or a connection as it is.
  if (uint8_t(on) == esp32State.enabled) return;
  esp32State.enabled = uint8_t(on);
  esp32State.status = on ? BTC_STATUS_IDLE : BTC_STATUS_OFF;
}

bool ESP32_IsEnabled(void) { return esp32State.enabled != 0; }

bool ESP32_IsReady(void) { return esp32State.enabled != 0; }

void ESP_BTC_startDiscovery(void) {
  esp32State.status = BTC_STATUS_SEARCHING;
  esp32State.pollCount = 1;
}

// The search advances only by polling: the start sets the count to 1, the first 49 calls answer
// BTC_STATUS_SEARCHING, and the 50th raises the count to 51, past kSearchPolls, and settles on
// BTC_STATUS_SEARCHED.
int32_t ESP_BTC_getStatus(void) {
  if (esp32State.status != BTC_STATUS_SEARCHING || esp32State.pollCount == 0) return esp32State.status;
  ++esp32State.pollCount;
  if (esp32State.pollCount <= kSearchPolls) return BTC_STATUS_SEARCHING;
  esp32State.status = BTC_STATUS_SEARCHED;
  esp32State.pollCount = 0;
  return esp32State.status;
}

// Goes by the numeric order of the BTC_STATUS values, so renumbering them changes the answer here
// and in ESP_BTC_pairedDevicesCnt.
int ESP_BTC_discoveredDevicesCnt(void) { return esp32State.status > BTC_STATUS_SEARCHING ? 1 : 0; }

const char* ESP_BTC_getDiscoveredDeviceName(int) { return kFoundDevice; }

void ESP_BTC_pairDevice(const char* name) {
  // Bounded: a longer name is cut to what the buffer holds.
  size_t n = name ? strnlen(name, sizeof paired - 1) : 0;
  if (n) memcpy(paired, name, n);
  // n is at most 63, so the terminator fits. A null or empty name leaves an empty string and still
  // ends in BTC_STATUS_CONNECTED.
  paired[n] = 0;
  esp32State.status = BTC_STATUS_CONNECTED;
}

const char* ESP_BTC_getDeviceToPair(void) { return paired; }

int ESP_BTC_pairedDevicesCnt(void) { return esp32State.status > BTC_STATUS_SEARCHING ? 2 : 0; }

void ESP_BTC_SetTxPower(uint8_t minimum, uint8_t maximum) {
  esp32State.classicMin = minimum;
  esp32State.classicMax = maximum;
}

void ESP_BTC_GetTxPower(uint8_t* minimum, uint8_t* maximum) {
  if (minimum) *minimum = esp32State.classicMin;
  if (maximum) *maximum = esp32State.classicMax;
}

void ESP_BLE_SetTxPower(uint8_t level) { esp32State.lowEnergy = level; }

void ESP_BLE_GetTxPower(uint8_t* level) {
  if (level) *level = esp32State.lowEnergy;
}

int ESP_BLE_SendTelem(const uint8_t*, uint16_t) { return 1; }

}  // extern "C"
