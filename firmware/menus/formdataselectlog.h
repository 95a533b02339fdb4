// Picks a telemetry log: the day folders of "./Log" newest first, then the logs of one day
// newest first with their start time, model name and size, in pages of ten. ENTER or F5 on a
// log writes its path into the caller's String and closes with result 1; F3 deletes the
// focused folder or log behind the user lock.
#pragma once

#include <stdint.h>

#include "runtime/files.h"
#include "runtime/fwstring.h"
#include "ui/form.h"

class FormDataSelectLog : public Form {
public:
  static constexpr int kPage = 10;
  static constexpr const char* kLogRoot = "./Log";

  // Where a listing stands: the entry next to which the page is built (none: the first page),
  // which side of it the page lies on, and the entries before the page.
  struct PageState {
    FileFolder key;
    bool hasKey = false;
    bool preceding = false;
    int32_t offset = 0;
  };

  FileFolder page[kPage];
  int pageCount = 0;
  int folderTotal = 0;  // qualifying entries of the listed folder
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

  // List order: a file ranks above a folder, then names without regard to case; > 0 when a
  // ranks above b.
  static int rank(const FileFolder& a, const FileFolder& b);
  // Whether deleting the card path must first stop the log the model is writing: the path is
  // that log or its folder.
  static bool stopsRunningLog(const char* path);
  // Deletes the entry of the row without asking and rebuilds the page; false when it failed
  // (the status line says so).
  bool deleteEntry(int row);

  // The text of a day folder's row ("2024/01/31" for 20240131, else the name).
  static void folderText(const char* name, String* out);
  // The start time of a log's name ("12:30:05" for 12-30-05.log, else its first 8 characters).
  static void startTimeText(const char* name, String* out);

private:
  // The entry of a row; null for the previous and next rows.
  const FileFolder* entryOfRow(int row) const;
  void checkButtons();
  void deleteFocused();
  // One page back; keyEntry is the entry the previous page ends before.
  void turnBack(const FileFolder* keyEntry);
  const char* listedFolder() const { return atRoot ? kLogRoot : folder.data; }
};
