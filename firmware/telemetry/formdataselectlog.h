// Picks a telemetry log: the day folders of "./Log" newest first, then the logs of one day
// newest first with their start time, model name and size, in pages of ten. ENTER or F5 on a
// log writes its path into the caller's String and closes with result 1; F3 deletes the
// focused folder or log behind the user lock.
#pragma once

#include <stdint.h>

#include "telemetry/logpicker.h"
#include "runtime/files.h"
#include "runtime/fwstring.h"
#include "ui/form.h"

class FormDataSelectLog : public Form {
public:
  static constexpr int kPage = logpicker::kPage;
  static constexpr const char* kLogRoot = logpicker::kLogRoot;
  using PageState = logpicker::PageState;

  logpicker::Page listing;
  FileFolder (&page)[kPage] = listing.entries;
  int& pageCount = listing.count;
  int& folderTotal = listing.total;  // qualifying entries of the listed folder
  PageState state;
  PageState rootState;  // the root listing as it was left for a folder
  int rootFocus = 0;
  uint8_t atRoot = 1;
  String folder;  // empty at the root, else "./Log/<day>"
  String* output;
  int result = 0;

  explicit FormDataSelectLog(String* output);

  void buildMenu();
  bool buttonClicked(ButtonCode code, int count) override;
  bool timerCallback() override;
  int16_t getTimeout() override { return 100; }
  int64_t returnValue() override { return result; }

  static int rank(const FileFolder& a, const FileFolder& b) { return logpicker::rank(a, b); }
  static bool stopsRunningLog(const char* path) { return logpicker::stopsRunningLog(path); }
  // Deletes the entry of the row without asking and rebuilds the page; false when it failed
  // (the status line says so).
  bool deleteEntry(int row);

  static void folderText(const char* name, String* out) { logpicker::folderText(name, out); }
  static void startTimeText(const char* name, String* out) { logpicker::startTimeText(name, out); }

private:
  // The entry of a row; null for the previous and next rows.
  const FileFolder* entryOfRow(int row) const;
  void checkButtons();
  void deleteFocused();
  // One page back; keyEntry is the entry the previous page ends before.
  void turnBack(const FileFolder* keyEntry);
  const char* listedFolder() const { return atRoot ? kLogRoot : folder.data; }
};
