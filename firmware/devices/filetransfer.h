// What the device file browser of either generation does apart from drawing its rows and asking
// its questions: the transfer with the device, the sorted listing, the local file of a download
// (removed again when the download does not complete), the tick and the keys' state.
#pragma once

#include <stdint.h>

#include "devices/deviceftp.h"
#include "runtime/files.h"
#include "runtime/fwstring.h"
#include "runtime/vector.h"

class Model;
class DeviceStruct;

class FileTransferSession {
public:
  static constexpr int kLocalPathMax = 32;
  static constexpr const char* kExportFolder = "./Export";
  enum : int {
    kMsgYes = 8, kMsgNo = 9, kMsgOk = 10, kMsgEsc = 24, kMsgResultBase = 313, kMsgReallyDelete = 351,
    kMsgStored = 538, kMsgReadFailed = 546, kMsgWriteFailed = 547, kMsgSetFilename = 552,
    kMsgOverwrite = 553, kMsgTransferTitle = 698, kMsgReallyExit = 699, kMsgSaveFile = 703,
    kMsgBrowserTitle = 704,
  };
  // The keys as both generations number them.
  enum : uint32_t { KEY_F1 = 1, KEY_F2 = 2, KEY_F3 = 4, KEY_F4 = 8, KEY_F5 = 16, KEY_ESC = 32,
                    KEY_ENTER = 64, KEY_MENU = 128, KEY_POWER = 1024 };

  // Opens the bus trace and starts listing the device's top folder.
  FileTransferSession(Model* model, DeviceStruct* ring, uint32_t deviceId);
  ~FileTransferSession();
  FileTransferSession(const FileTransferSession&) = delete;
  FileTransferSession& operator=(const FileTransferSession&) = delete;

  bool running() const { return ftp.operation() != DeviceFTP::OP_NONE; }
  // "File Browser", with " (<name>)" when the table knows the device.
  void title(String* out);
  // Lists the top folder again (not while a transfer runs).
  void refresh();
  // The entry of a row that may be downloaded, or null; a name that could lead out of the export
  // folder is refused with a message.
  const FileFolder* downloadable(int row);
  // "./Export/<name>", the path first offered.
  static void proposedPath(const FileFolder& entry, String* path);
  // Creates the path's folders and starts the download; false (with a message) when it did not.
  bool startDownload(const FileFolder& entry, const String& path);
  void startDelete(const FileFolder& entry);
  void dropPartialDownload();

  enum Step : uint8_t { STEP_NONE, STEP_CLOSE, STEP_REBUILD };
  // The 20 ms tick: the device gone closes, else the transfer steps; a finished listing,
  // download or delete is taken, a failed one reported (and its partial file removed).
  Step tick();
  enum KeyAction : uint8_t { ACT_NONE, ACT_CLOSE, ACT_DOWNLOAD, ACT_REFRESH, ACT_DELETE, ACT_HANDLED };
  // What a key does: the questions of a download or a delete are the caller's. ACT_NONE: not
  // handled.
  KeyAction key(uint32_t code);

  static const String& message(int id);
  static void showResult(int code);

  Model* model;
  DeviceStruct* ring;
  uint32_t deviceId;
  DeviceFTP ftp;
  Vector<FileFolder> listing;
  String localPath;
  bool exitPrompt = false;

private:
  void takeListing();
  uint64_t lastTime;
};
