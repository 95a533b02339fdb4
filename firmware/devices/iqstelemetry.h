// The servo telemetry decoder: unsolicited device reports (device id, pin, protocol, status
// bits and raw value bytes) decoded by the description file "./Devices/TELEM.jsn" into named
// values and status messages. One global instance, fed by the model runtime every tick.
#pragma once

#include <stdint.h>

#include "devices/devices.h"
#include "runtime/fwstring.h"
#include "runtime/vector.h"

class JsonValue;
struct JsonKeyValue;

enum IQSDiscovery : uint8_t {
  IQS_NORMAL = 0,        // status messages and values
  IQS_LIST_DEVICES = 1,  // only the name entries of the reporting devices and pins
  IQS_ONE_DEVICE = 2,    // the values of the discovered device and pin
  IQS_ANY_VALUE = 3,     // any value that a description can decode
};

// One status bit of a protocol.
struct IQSStatus {
  static constexpr int kFileSize = 15;  // 14 characters and the terminator
  static constexpr uint8_t kNoValue = 255;

  uint8_t bit = 0;
  String text;
  char file[kFileSize] = {};
  uint8_t meaning = 0;
  uint8_t valueOffset = kNoValue;

  bool operator<(const IQSStatus& o) const {
    return bit != o.bit ? bit < o.bit : valueOffset < o.valueOffset;
  }
  // Found by bit number alone.
  bool operator==(uint8_t b) const { return bit == b; }
  bool operator<(uint8_t b) const { return bit < b; }
};

// A value entry's place: device id, pin and value offset (255, the name entry, first).
struct IQSKey {
  uint32_t deviceId;
  uint8_t pin;
  uint8_t offset;
};
bool operator<(const IQSParam& a, const IQSParam& b);
bool operator<(const IQSParam& a, const IQSKey& k);
bool operator==(const IQSParam& a, const IQSKey& k);

class IQSTelemetry {
public:
  static constexpr uint8_t kNameOffset = 255;
  static constexpr uint8_t kFullReport = 7;
  static constexpr uint8_t kNewCycle = 255;
  static constexpr int16_t kHoldMs = 4000;
  static constexpr int32_t kGapCapMs = 500;
  static constexpr int32_t kDisconnectScore = 6000;
  static constexpr int kResultLoad = 19;
  static constexpr const char* kPath = "./Devices/TELEM.jsn";

  char language[3] = {};
  String name;
  Vector<IQSParam>* values = nullptr;
  Vector<IQSStatus>* statuses = nullptr;
  IQSDiscovery state = IQS_NORMAL;
  uint32_t currentId = 0;
  uint8_t currentPin = 0;
  uint8_t currentProtocol = 0;
  uint8_t currentStatus = 0;
  uint32_t discoveredId = 0;
  uint8_t discoveredPin = 0;
  uint8_t statusBitIndex = kNewCycle;
  int16_t holdTime = 0;
  int32_t disconnectScore = 0;
  int32_t gapTime = 0;

  IQSTelemetry();
  ~IQSTelemetry();
  IQSTelemetry(const IQSTelemetry&) = delete;
  IQSTelemetry& operator=(const IQSTelemetry&) = delete;

  // Reads the description file: 0, or 19 when it could not be read or an object was invalid.
  int loadIQTelemetryProperties();
  static bool LoadCallback(JsonValue* value, int32_t* error, void* decoder);
  int loadLanguages(Vector<JsonKeyValue*>* members);
  // 0 the object applies, 6 it does not, 4 it has no "Protocol".
  int checkDevice(Vector<JsonKeyValue*>* members);
  int loadTelem(Vector<JsonKeyValue*>* members);
  int loadStatus(Vector<JsonKeyValue*>* members);

  // Appends unless an entry with the same device id, pin and value offset is held.
  void findServoParamAndAppend(const IQSParam& entry);
  // Decodes value bytes of the current device and pin; true when at least one was decoded.
  bool updateValues(const uint8_t* bytes, uint8_t count);
  // The per-tick entry: 0, or 19 when the description could not be loaded.
  int updateBuffer(const uint8_t* packet, uint8_t length, uint16_t elapsedMs);
  // The normal-decoding path of updateBuffer: status messages and disconnections.
  int checkStatusCode(const uint8_t* packet, uint8_t length, uint16_t elapsedMs);

  // Lists, language, name and the current packet forgotten; the discovery state stays.
  void reset();
  void discoverDevice(uint32_t deviceId, uint8_t pin);
  void setDiscoveryState(IQSDiscovery newState);
  void resetServoStatusFields();

  // Entries of the list of values (sorted first when appended to); 0 without a list.
  int valueCount() const { return values ? values->count : 0; }
  const IQSParam* value(int index);
  // The entry with that device id, pin and offset; null when absent.
  const IQSParam* findValue(uint32_t deviceId, uint8_t pin, uint8_t offset);

private:
  void sortValues();
  int findIndex(uint32_t deviceId, uint8_t pin, uint8_t offset);
  const IQSStatus* findStatus(uint8_t bit);
  void takePacket(const uint8_t* packet);
  // "<name> - " when the table knows the device, then "Pin <pin>".
  void appendDevicePart(String& text, uint32_t deviceId, uint8_t pin);
};

// The one decoder of the firmware.
extern IQSTelemetry iqstelemetrydb;

namespace iqs {
// The built-in sample reports of a simulated device (id bytes 11 22 33 44, protocol 1).
constexpr uint8_t kSampleLength = 25;
extern const uint8_t kSampleReportA[kSampleLength];
extern const uint8_t kSampleReportB[kSampleLength];
// The model runtime's tick counter of the sample reports back to its start (tests).
void resetSampleCounter();
}  // namespace iqs
