// "File Browser" of one bus device: its top folder as fixed-width rows, a file copied into
// "./Export" on the card, files deleted on the device, the progress of the running transfer.
#pragma once

#include <stdint.h>

#include "devices/filetransfer.h"
#include "runtime/fwstring.h"
#include "ui/form.h"

class Model;
class DeviceStruct;

class FormFileTransferDialog : public Form {
public:
  FormFileTransferDialog(Model* model, DeviceStruct* ring, uint32_t deviceId);
  ~FormFileTransferDialog() override;

  bool buttonClicked(ButtonCode code, int count) override;
  bool timerCallback() override;
  int getTimeout() override { return 20; }
  int64_t returnValue() override { return 0; }
  void printForm(DisplayAdapter* adapter) override;

  bool transferRunning() const { return session.running(); }
  FileTransferSession session;

private:
  void buildMenu();
  void checkButtons();
  // The questions of a download, then its start; false when it did not start.
  bool downloadRow(int row);
  void deleteRow(int row);
  String title_, ok_, esc_, yes_, no_;
};
