// Device file transfer: one stop-and-wait operation at a time over the command ring.
#include "devices/deviceftp.h"

#include <string.h>

#include "model/model.h"

namespace {

// The ring is shared with the bus bridge: every ring call runs inside the model's bracket
// (unless the caller holds it already).
class FtpRingBracket {
public:
  // opened_ records whether this object opened the bracket itself, so a nested one leaves the
  // closing to the outer holder. A null model opens nothing.
  explicit FtpRingBracket(Model* m) : model_(m), opened_(m && m->startEditingIf()) {}
  ~FtpRingBracket() {
    if (opened_) model_->finishEditing(false);
  }

private:
  Model* model_;
  bool opened_;
};

// A packet with at most its chunk number carries no data and ends the transfer; the other form is
// a chunk number followed by the letters ENDF. Whatever goes on to acceptChunk therefore has at
// least two bytes.
bool ftpIsEndMarker(const uint8_t* data, uint8_t length) {
  return length <= 1 || (length == 5 && memcmp(data + 1, "ENDF", 4) == 0);
}

int32_t ftpReadInt32(const uint8_t* p) { return int32_t(bus::readId(p)); }

}  // namespace

DeviceFTP::DeviceFTP(Model* model, DeviceStruct* ring) : model_(model), ring_(ring) {}

DeviceFTP::~DeviceFTP() {
  chunk_ = 0;
  releaseTransfer(false);
  setPolling(true);
}

void DeviceFTP::setPolling(bool on) {
  FtpRingBracket bracket(model_);
  ring_->autoPoll = on;
}

bool DeviceFTP::queue(uint8_t letter, uint32_t deviceId, uint8_t limit) {
  FtpRingBracket bracket(model_);
  return ring_->addGeneralBufferCommand(letter, packet_, packetLength_, deviceId, limit, 0);
}

bool DeviceFTP::take(uint8_t letter, uint32_t deviceId, uint8_t* data, uint8_t* length) {
  FtpRingBracket bracket(model_);
  *length = 0;
  return ring_->getResponse(letter, deviceId, data, length, nullptr);
}

// Reads operation_ to decide whether to unlink, so callers run it before they set OP_NONE. The
// file is closed before it is removed.
void DeviceFTP::releaseTransfer(bool keepReceived) {
  if (file_) {
    if (file_->open) closeFile(&file_->file);
    file_->open = 0;
    // A receive that did not complete leaves no partial file behind.
    if (!keepReceived && operation_ == OP_RECEIVE && file_->localPath.length)
      unlinkFile(file_->localPath.data);
    delete file_;
    file_ = nullptr;
  }
  delete list_;
  list_ = nullptr;
}

void DeviceFTP::cleanUp() {
  chunk_ = 0;
  setPolling(true);
  releaseTransfer(false);
}

// operation_ stays set, so the start methods answer 7 until resetOperation or cancelOperation
// clears it.
void DeviceFTP::fail() {
  cleanUp();
  state_ = ST_ERROR;
}

void DeviceFTP::resetOperation() {
  cleanUp();
  operation_ = OP_NONE;
  state_ = ST_DONE;
  deviceId_ = 0;
  packetLength_ = 0;
}

void DeviceFTP::cancelOperation() {
  {
    FtpRingBracket bracket(model_);
    ring_->reset(false);
  }
  cleanUp();
  deviceId_ = 0;
  packetLength_ = 0;
  operation_ = OP_NONE;
  // ST_CANCELLED instead of ST_DONE makes operationFinished return false although no operation is
  // left.
  state_ = ST_CANCELLED;
}

// The packet is the path with its zero: "a.txt" gives packetLength_ 6, and the longest path, 22
// characters, fills the 23 data bytes the ring accepts. Callers must have checked the length,
// since the copy does not. A refused request is no error: the state stays at the waiting one and
// processStateRWL tries again.
int DeviceFTP::start(uint8_t operation, uint32_t deviceId, const char* path) {
  const size_t n = strlen(path);
  state_ = ST_DONE;
  deviceId_ = deviceId;
  operation_ = operation;
  memcpy(packet_, path, n + 1);
  packetLength_ = uint8_t(n + 1);
  sinceAnswer_ = 0;
  uint8_t letter = bus::kDelete;
  uint8_t waiting = ST_DELETE_REQUEST;
  uint8_t queued = ST_REQUEST_SENT;
  if (operation != OP_DELETE) {
    // List, receive and send count chunks from 1 and run with automatic polling off; a delete
    // leaves both alone.
    chunk_ = 1;
    setPolling(false);
    if (operation == OP_LIST) {
      letter = bus::kList;
      waiting = ST_LIST_REQUEST;
    } else if (operation == OP_RECEIVE) {
      letter = bus::kReadFile;
      waiting = ST_RECEIVE_REQUEST;
    } else {
      letter = bus::kWriteFile;
      waiting = ST_SEND_REQUEST;
      queued = ST_WRITE_SENT;
    }
  }
  // From here on packetLength_ doubles as a flag: nonzero means packet_ still has to get into the
  // ring.
  if (queue(letter, deviceId, kRequestLimit)) {
    state_ = queued;
    packetLength_ = 0;
  } else {
    state_ = waiting;
  }
  return 0;
}

int DeviceFTP::listFiles(uint32_t deviceId, const char* folder) {
  if (!folder) folder = "";
  // OP_NONE also means that list_ and file_ are null, because both ways back to it release them
  // first. Assigning a new object therefore loses nothing.
  if (operation_ != OP_NONE || strlen(folder) > kMaxPath) return 7;
  list_ = new (std::nothrow) Vector<FileFolder>();
  if (!list_) return 7;
  return start(OP_LIST, deviceId, folder);
}

int DeviceFTP::receiveFile(const char* devicePath, const char* localPath, uint32_t deviceId,
                           int32_t size) {
  if (!devicePath || !localPath) return 7;
  if (operation_ != OP_NONE || size < 0 || strlen(devicePath) > kMaxPath) return 7;
  FILE* f = nullptr;
  if (openFileWrite(localPath, &f) != 0) return 5;
  file_ = new FileRecord();
  file_->file = f;
  file_->open = 1;
  file_->size = uint32_t(size);
  file_->localPath.assign(localPath);
  return start(OP_RECEIVE, deviceId, devicePath);
}

int DeviceFTP::sendFile(const char* localPath, const char* devicePath, uint32_t deviceId) {
  if (!devicePath || !localPath) return 7;
  if (operation_ != OP_NONE || strlen(devicePath) > kMaxPath) return 7;
  FILE* f = nullptr;
  if (openFileRead(localPath, &f) != 0) return 5;
  const long size = fSize(&f);
  file_ = new FileRecord();
  file_->file = f;
  file_->open = 1;
  // For a send the size serves only as the progress total. The end is found by reading, so a size
  // that is not positive becomes 0 without stopping the transfer.
  file_->size = size > 0 ? uint32_t(size) : 0;
  return start(OP_SEND, deviceId, devicePath);
}

int DeviceFTP::deleteFile(const char* devicePath, uint32_t deviceId) {
  if (!devicePath) return 7;
  if (operation_ != OP_NONE || strlen(devicePath) > kMaxPath) return 7;
  return start(OP_DELETE, deviceId, devicePath);
}

int DeviceFTP::updateDeviceFTP(uint16_t elapsedMs) {
  // The limit is tested before the elapsed time is added: without an answer, in steps of 100 ms,
  // the tenth call reaches 1000 and the eleventh fails. ST_ERROR returns 0 here so that a failure
  // is reported once.
  if (sinceAnswer_ >= kTimeoutMs) {
    if (state_ == ST_ERROR) return 0;
    fail();
    return 1;
  }
  sinceAnswer_ = uint16_t(sinceAnswer_ + elapsedMs);
  switch (state_) {
    case ST_RECEIVE_REQUEST:
    case ST_SEND_REQUEST:
    case ST_LIST_REQUEST:
    case ST_DELETE_REQUEST:
      return processStateRWL();
    case ST_REQUEST_SENT:
      return processStateRequestSent();
    case ST_WRITE_SENT:
      return processStateWriteRequestSent();
    case ST_FINISHING:
      return processStateWaitingFinished();
    default:
      return 0;
  }
}

int DeviceFTP::processStateRWL() {
  uint8_t letter = bus::kList;
  uint8_t next = ST_REQUEST_SENT;
  if (state_ == ST_RECEIVE_REQUEST) letter = bus::kReadFile;
  else if (state_ == ST_DELETE_REQUEST) letter = bus::kDelete;
  else if (state_ == ST_SEND_REQUEST) {
    letter = bus::kWriteFile;
    next = ST_WRITE_SENT;
  }
  // A waiting request holds at least the path's zero, so an empty packet here is an inconsistent
  // state.
  if (packetLength_ == 0) {
    fail();
    return 1;
  }
  if (queue(letter, deviceId_, kRequestLimit)) {
    state_ = next;
    packetLength_ = 0;
  }
  return 0;
}

int DeviceFTP::acceptChunk(const uint8_t* data, uint8_t length) {
  // A repeated or skipped chunk ends the whole operation; it is not requested again.
  if (data[0] != chunk_) {
    fail();
    return 1;
  }
  if (operation_ == OP_LIST) {
    // chunk, signed 32-bit size, name, zero
    if (length < 6 || data[length - 1] != 0) {
      fail();
      return 1;
    }
    FileFolder entry;
    const int32_t size = ftpReadInt32(data + 1);
    entry.name.assign(reinterpret_cast<const char*>(data + 5));
    // The sign tells folders from files: -1 gives size 0 with kAttrDirectory, 300 gives a file of
    // 300 bytes.
    entry.size = size < 0 ? 0 : uint32_t(size);
    entry.attributes = size < 0 ? kAttrDirectory : 0;
    list_->append(entry);
  } else {
    const unsigned n = unsigned(length - 1);
    // More data than announced is as wrong as a write error.
    if (file_->done + n > file_->size || writeFile(data + 1, n, &file_->file) != 0) {
      fail();
      return 1;
    }
    file_->done += n;
  }
  // The acknowledgement returns the number just accepted, so it is stored before chunk_ moves on;
  // after 255 the count continues with 0. When the ring refuses it, processStateRequestSent sends
  // it later.
  packet_[0] = chunk_;
  packetLength_ = 1;
  ++chunk_;
  if (queue(bus::kAck, 0, kRequestLimit)) packetLength_ = 0;
  return 0;
}

int DeviceFTP::processStateRequestSent() {
  // An owed acknowledgement goes out before another answer is taken, because the next chunk would
  // overwrite packet_.
  if (packetLength_ != 0) {
    if (queue(bus::kAck, 0, kRequestLimit)) packetLength_ = 0;
    return 0;
  }
  uint8_t data[CommandSlot::kDataSize];
  uint8_t length = 0;
  if (take(bus::kData, 0, data, &length)) {
    sinceAnswer_ = 0;
    if (ftpIsEndMarker(data, length)) {
      if (operation_ == OP_RECEIVE) {
        // An end before every announced byte arrived is a failed transfer, not a file.
        if (!file_ || file_->done != file_->size) {
          fail();
          return 1;
        }
        chunk_ = 0;
        setPolling(true);
        // This closes the complete file and clears file_, so a failure while the device is still
        // finishing no longer removes it.
        releaseTransfer(true);
      }
      state_ = ST_FINISHING;
      return 1;
    }
    if (operation_ == OP_LIST && list_) return acceptChunk(data, length);
    if (operation_ == OP_RECEIVE && file_) return acceptChunk(data, length);
    return 0;
  }
  if (take(bus::kError, 0, data, &length)) {
    sinceAnswer_ = 0;
    fail();
    return 1;
  }
  // A delete is answered under its own letter and with the device id, unlike data and errors; a
  // first byte of 0 means success.
  if (take(bus::kDelete, deviceId_, data, &length)) {
    sinceAnswer_ = 0;
    if (length > 0 && data[0] == 0) {
      state_ = ST_FINISHING;
    } else {
      fail();
    }
    return 1;
  }
  return 0;
}

// The device sets the pace: the next chunk is read after the last one was acknowledged with its
// own number. The request itself is acknowledged as 1, so data starts with chunk 2. A file of 45
// bytes goes out as chunks 2, 3 and 4 with 20, 20 and 5 bytes, and an empty chunk 5 marks the end.
int DeviceFTP::processStateWriteRequestSent() {
  if (packetLength_ != 0) {
    if (queue(bus::kData, 0, kRequestLimit)) packetLength_ = 0;
    return 0;
  }
  uint8_t data[CommandSlot::kDataSize];
  uint8_t length = 0;
  if (take(bus::kAck, 0, data, &length)) {
    sinceAnswer_ = 0;
    if (length == 0 || data[0] != chunk_ || !file_) {
      fail();
      return 1;
    }
    // The file was closed when the empty chunk was prepared, so this acknowledgement belongs to
    // that last chunk.
    if (!file_->open) {
      state_ = ST_FINISHING;
      return 1;
    }
    ++chunk_;
    int count = 0;
    if (readFile(packet_ + 1, kChunkData, &file_->file, &count) != 0) {
      fail();
      return 1;
    }
    if (count < 0) count = 0;
    file_->done += uint32_t(count);
    if (count == 0) {
      closeFile(&file_->file);
      file_->open = 0;
    }
    packet_[0] = chunk_;
    packetLength_ = uint8_t(1 + count);
    if (queue(bus::kData, 0, kRequestLimit)) packetLength_ = 0;
    return 0;
  }
  if (take(bus::kError, 0, data, &length)) {
    sinceAnswer_ = 0;
    fail();
    return 1;
  }
  return 0;
}

// Asks for the progress until the device answers 0. Queuing the query on each call does not pile
// up requests, because the ring refuses a second pending one for the same nonzero id.
int DeviceFTP::processStateWaitingFinished() {
  uint8_t data[CommandSlot::kDataSize];
  uint8_t length = 0;
  if (take(bus::kProgress, deviceId_, data, &length)) {
    if (length > 0 && data[0] == 0) {
      state_ = ST_DONE;
      return 1;
    }
    return 0;
  }
  const uint8_t query = 0;
  FtpRingBracket bracket(model_);
  ring_->addGeneralBufferCommand(bus::kProgress, &query, 1, deviceId_, kFinishLimit, 0);
  return 0;
}

// ST_DONE with an operation still set means its result can be fetched, such as the list, until
// resetOperation. Without an operation the answer is true unless the last one was cancelled.
bool DeviceFTP::operationFinished(uint8_t* operation) const {
  if (operation) *operation = operation_;
  if (operation_ != OP_NONE) return state_ == ST_DONE;
  return state_ != ST_CANCELLED;
}

bool DeviceFTP::getOperationProgress(uint32_t* done, uint32_t* total) {
  *done = 0;
  *total = 0;
  DeviceState present;
  {
    FtpRingBracket bracket(model_);
    present = ring_->getDeviceState(deviceId_);
  }
  // A false result leaves both counts at 0. For a list the total stays 0 and done counts the
  // entries received so far.
  if (present != DEVICE_ACTIVE || state_ == ST_ERROR || state_ == ST_CANCELLED) return false;
  if (file_) {
    *done = file_->done;
    *total = file_->size;
  } else if (list_) {
    *done = list_->count;
  }
  return true;
}
