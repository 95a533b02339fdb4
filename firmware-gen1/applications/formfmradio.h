// The FM tuner's screen. The emulator has no tuner: the form keeps the tuner's region in
// "./FMRadio.jsn", read when it opens and written back, unchanged, when it closes.
#pragma once

#include <stdint.h>

#include "runtime/fwstring.h"
#include "runtime/json.h"
#include "ui/form.h"

class FormFMRadio : public Form {
public:
  static constexpr const char* kFile = "./FMRadio.jsn";
  static constexpr int kSaveFailed = 18;

  FormFMRadio();
  ~FormFMRadio() override = default;
  static Form* instance(void*);

  bool buttonClicked(ButtonCode code, int count) override;
  bool timerCallback() override { return true; }
  int getTimeout() override { return 40; }
  int64_t returnValue() override { return 0; }
  void printForm(DisplayAdapter*) override {}

  void loadRadio();
  // 0, also without writing while the user lock is closed; 18 when the file cannot be
  // written.
  int saveRadio();

  int32_t region = 0;

private:
  enum FileState : uint8_t { FILE_MISSING, FILE_OBJECT, FILE_UNREADABLE };
  // The file as read: its other members are written back as they were.
  Json read_;
  FileState state_ = FILE_MISSING;
  String title_, ok_;
};
