// File transfer with a bus device: list its root folder, copy a device file to the card, copy a
// card file to the device and delete a device file, stop-and-wait over the command ring.
#pragma once

#include <stdint.h>
#include <stdio.h>

#include "devices/devices.h"
#include "runtime/files.h"
#include "runtime/fwstring.h"
#include "runtime/vector.h"

class Model;

class DeviceFTP {
public:
  enum Operation : uint8_t { OP_NONE = 0, OP_RECEIVE = 1, OP_SEND = 2, OP_LIST = 3, OP_DELETE = 4 };
  enum State : uint8_t {
    ST_DONE = 0,
    ST_RECEIVE_REQUEST = 1,
    ST_SEND_REQUEST = 2,
    ST_LIST_REQUEST = 3,
    ST_ERROR = 4,
    ST_REQUEST_SENT = 5,
    ST_WRITE_SENT = 6,
    ST_CANCELLED = 7,
    ST_FINISHING = 8,
    ST_DELETE_REQUEST = 9,
  };
  static constexpr int kMaxPath = 22;
  static constexpr uint8_t kChunkData = 20;
  static constexpr uint16_t kTimeoutMs = 1000;
  static constexpr uint8_t kRequestLimit = 35;
  static constexpr uint8_t kFinishLimit = 15;

  DeviceFTP(Model* model, DeviceStruct* ring);
  ~DeviceFTP();
  DeviceFTP(const DeviceFTP&) = delete;
  DeviceFTP& operator=(const DeviceFTP&) = delete;

  // 0 started; 7 busy or a bad path/size; 5 the local file could not be opened or created.
  int listFiles(uint32_t deviceId, const char* folder);
  int receiveFile(const char* devicePath, const char* localPath, uint32_t deviceId, int32_t size);
  int sendFile(const char* localPath, const char* devicePath, uint32_t deviceId);
  int deleteFile(const char* devicePath, uint32_t deviceId);

  // Advances the transfer; nonzero when this call ended a phase or failed the operation.
  int updateDeviceFTP(uint16_t elapsedMs);
  bool operationFinished(uint8_t* operation) const;
  bool getOperationProgress(uint32_t* done, uint32_t* total);
  const Vector<FileFolder>* getFileList() const { return operation_ == OP_LIST ? list_ : nullptr; }
  void cancelOperation();
  void resetOperation();
  void cleanUp();

  uint8_t operation() const { return operation_; }
  uint8_t state() const { return state_; }
  uint32_t deviceId() const { return deviceId_; }

private:
  struct FileRecord {
    FILE* file = nullptr;
    uint8_t open = 0;
    uint32_t size = 0;
    uint32_t done = 0;
    String localPath;  // of a receive: removed when the transfer does not complete
  };

  int start(uint8_t operation, uint32_t deviceId, const char* path);
  void releaseTransfer(bool keepReceived);
  void fail();
  bool queue(uint8_t letter, uint32_t deviceId, uint8_t limit);
  bool take(uint8_t letter, uint32_t deviceId, uint8_t* data, uint8_t* length);
  void setPolling(bool on);
  int processStateRWL();
  int processStateRequestSent();
  int processStateWriteRequestSent();
  int processStateWaitingFinished();
  int acceptChunk(const uint8_t* data, uint8_t length);

  Model* model_;
  DeviceStruct* ring_;
  uint8_t operation_ = OP_NONE;
  uint8_t state_ = ST_DONE;
  uint8_t chunk_ = 0;
  uint8_t packet_[CommandSlot::kDataSize] = {};
  uint8_t packetLength_ = 0;
  FileRecord* file_ = nullptr;
  Vector<FileFolder>* list_ = nullptr;
  uint32_t deviceId_ = 0;
  uint16_t sinceAnswer_ = 0;
};
