// The file browser of a bus device (its root folder, downloads into "./Export", deletes, the
// progress of the running transfer), and a small progress form for a transfer run elsewhere.
#pragma once

#include <stdint.h>

#include "devices/deviceftp.h"
#include "devices/filetransfer.h"
#include "runtime/files.h"
#include "runtime/fwstring.h"
#include "runtime/vector.h"
#include "ui/form.h"

class Model;
class DeviceStruct;

// Progress frame, bar and texts of a transfer, shared by both forms.
void drawTransferProgress(DisplayAdapter* surface, uint32_t done, uint32_t total, bool listing,
                          bool withText);

class FormFileTransferDialog : public Form {
public:
  static constexpr int kLocalPathMax = FileTransferSession::kLocalPathMax;
  static constexpr const char* kExportFolder = FileTransferSession::kExportFolder;

  FormFileTransferDialog(Model* model, DeviceStruct* ring, uint32_t deviceId);
  ~FormFileTransferDialog() override;

  bool buttonClicked(ButtonCode code, int count) override;
  bool timerCallback() override;
  int16_t getTimeout() override { return 20; }
  void printForm(DisplayAdapter* surface) override;

  bool transferRunning() const { return session.running(); }
  const Vector<FileFolder>& entries() const { return session.listing; }
  bool exitPrompt() const { return session.exitPrompt; }
  const String& downloadPath() const { return session.localPath; }

  // Downloads the entry of a row after the questions; false when it did not start.
  bool downloadRow(int row);
  void deleteRow(int row);
  void refresh();

private:
  void buildMenu();
  void checkButtons();

  FileTransferSession session;
  String titleText;
};

class FormFileProgress : public Form {
public:
  FormFileProgress(DeviceFTP* transfer, const String* leftText, const String* rightText);
  ~FormFileProgress() override;

  bool buttonClicked(ButtonCode code, int count) override;
  bool timerCallback() override;
  int16_t getTimeout() override { return 20; }
  void printForm(DisplayAdapter* surface) override;
  int64_t returnValue() override { return 0; }

private:
  void checkButtons();

  DeviceFTP* transfer;
  String left;
  String right;
  String titleText;
  uint64_t lastTime;
  bool exitPrompt_ = false;
};
