// The rules of the log picker that both generations share: the day folders of "./Log" and the
// logs of one day, newest first, read a page of ten at a time next to a key entry; the texts
// of their rows; paging; and deleting an entry (the running log stopped first when it is that
// log or its day). The forms only draw the rows and map the keys.
#pragma once

#include <stdint.h>

#include "runtime/files.h"
#include "runtime/fwstring.h"

namespace logpicker {

constexpr int kPage = 10;
constexpr const char* kLogRoot = "./Log";
constexpr int kPathBytes = 256;

// Where a listing stands: the entry next to which the page is built (none: the first page),
// which side of it the page lies on, and the entries before the page.
struct PageState {
  FileFolder key;
  bool hasKey = false;
  bool preceding = false;
  int32_t offset = 0;
};

// One page of a folder and how many entries of the folder qualify.
struct Page {
  FileFolder entries[kPage];
  int count = 0;
  int total = 0;
};

bool isFolder(const FileFolder& f);
// List order: a file ranks above a folder, then names without regard to case; > 0 when a
// ranks above b.
int rank(const FileFolder& a, const FileFolder& b);
// Reads the page of the folder ("./Log": day folders only; a day: names holding ".LOG" in any
// case); names starting with '.' are left out.
void readPage(const char* folder, bool root, const PageState& state, Page* out);
// The previous-page row shows while the page is not the first; the next-page row while the
// page is full and entries follow it.
bool previousShown(const PageState& state);
bool nextShown(const PageState& state, const Page& page);

// The text of a day folder's row ("2024/01/31" for 20240131, else the name without bytes
// above ASCII).
void folderText(const char* name, String* out);
// The start time of a log's name ("12:30:05" for 12-30-05.log, else its first 8 characters).
void startTimeText(const char* name, String* out);
// The text of a log's row: its start time and, when its first line is a "#" line, that line
// with the "#" turned into a blank.
void logText(const char* folder, const FileFolder& entry, String* out);
// folder + "/" + name; false when it does not fit the picker's paths.
bool entryPath(const char* folder, const char* name, String* out);

// One page back from the state; keyEntry is the entry the previous page ends before (the
// first of the page, or the entry just deleted).
void turnBack(PageState* state, const FileFolder* keyEntry);
// One page on after the page's last entry.
void turnNext(PageState* state, const Page& page);

// Whether deleting the card path must first stop the log the model is writing: the path is
// that log or its folder (or it cannot be told).
bool stopsRunningLog(const char* path);
// Deletes the entry of the folder (a day folder with everything in it); the running log is
// stopped first when it is concerned. 0, or the file API's result.
int deleteEntry(const char* folder, const FileFolder& entry);

}  // namespace logpicker
