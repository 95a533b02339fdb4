// The listing behind the file pickers of both generations: one folder of the storage card with
// "None" first, then folders, then files, each by name without regard to case; at most 500
// entries; names starting with "." and names longer than 14 bytes left out; files filtered by
// extension; the path walked through folders without ever leaving the card. The forms of each
// generation show it twenty entries a page.
#pragma once

#include <stdint.h>

#include "runtime/fwstring.h"
#include "runtime/vector.h"

// One entry of a file list.
struct Filestr2 {
  static constexpr int kNameBytes = 14;
  char name[kNameBytes + 1];
  int32_t value;  // -1 a folder; else the size in bytes or the FAT date; 0 for "None"

  // An entry with the name (empty when it does not fit) and value, every other byte 0.
  static Filestr2 make(const char* name, int32_t value);
  // The "None" entry first, then folders, then files, each by name without regard to case.
  bool operator<(const Filestr2& other) const;
  bool isNone() const;
  bool isFolder() const { return value == -1; }
  // Copies a name that fits (at most 14 bytes); false, and nothing copied, when it does not.
  bool setName(const char* text);
};

namespace filepage {
constexpr int kPageSize = 20;
// The name of the "None" entry in the lists (no file can be called so: it starts with ".").
extern const char* const kNoneName;

// A page of a list shows the entries from its first one (a multiple of 20) on rows 1 to 20,
// between a previous-page row (row 0) and a next-page row.
// The first entry of the page that shows the entry.
int16_t pageOf(int index);
// The first entry of the page before (never below 0).
int16_t previousPage(int firstRow);
// The entry on a row of the page; -1 for the page rows and for rows past the end of the list.
int entryOnRow(int firstRow, int row, int count);
// True when entries follow the page.
bool hasNextPage(int firstRow, int count);
}  // namespace filepage

class FileListing {
public:
  static constexpr uint16_t kMaxEntries = 500;
  static constexpr int kFilterBytes = 32;
  enum : uint8_t {
    ALLOW_DELETE = 0x1,
    HIDE_EXTENSION = 0x2,
    SHOW_DATE = 0x4,
    BROWSE_FOLDERS = 0x8,
  };

  int16_t firstRow = 0;      // the first entry of the page shown
  Vector<Filestr2> entries;
  Vector<Filestr2> folders;  // the path from the top down to the current folder
  Filestr2 lastEntry;        // focused after a reload; empty name: none
  char extensions[kFilterBytes] = {};
  uint8_t extensionCount = 0;
  String* path;  // the caller's: the folder on entry, the choice on exit
  uint8_t listOptions;

  // filter: extensions separated by any character other than a letter or digit ("wav,mp3").
  FileListing(String* path, const char* filter, uint8_t options);

  // Splits the caller's path into the folders (".." climbs, never above the top).
  void splitStartPath();
  // Lists the folder of the path (climbing towards the top when it cannot be opened); the page
  // becomes the one that holds the last entry.
  void loadFiles();
  // Rebuilds the caller's path from the folders: ".." climbs one folder and focuses the folder
  // left, "..." climbs and focuses the element left as a file, "/" goes to the top, "." stays,
  // and a name is joined to the folder; false when the path does not fit a String.
  bool buildPath(const char* name);
  // True for the entry the last move left focused (same name without regard to case, same
  // folder-ness).
  bool isLastEntry(const Filestr2& entry) const;
  // The entry of row 1 to 20 of the page; null for the page rows and rows past the list.
  const Filestr2* entryOfRow(int row) const;
  bool filterActive() const { return extensionCount > 0 && extensions[0] != 0; }
  bool passesFilter(const char* name) const;
  bool has(uint8_t option) const { return (listOptions & option) != 0; }
  // The current folder joined from the folders.
  bool folderPath(String* out) const;

  // The name of an entry as its row shows it (without its extension when they are hidden),
  // and its value: a file's size or date ("2024/03/09"), nothing for a folder.
  void shownName(const Filestr2& entry, String* out) const;
  void valueText(const Filestr2& entry, String* out) const;

  // What ENTER on an entry did: the choice is in the caller's String (CHOSEN), the listing
  // moved to another folder and is to be read again (MOVED), or the path of the choice would
  // not fit (FAILED, nothing changed).
  enum EnterResult : uint8_t { CHOSEN, MOVED, FAILED };
  EnterResult enter(const Filestr2& entry);
  // ESC: with folder browsing below the top, climbs one folder (true: read it again); false
  // when the picker is to close.
  bool leaveFolder();
  // Deletes the file of the entry in the current folder; false when it could not be deleted.
  bool deleteFile(const Filestr2& entry) const;
  // After the entry on `row` of the page from `page` was deleted and the list read again:
  // sets the page to show and gives the row to focus (or the nearest focusable row before
  // it); -1: the last focusable row of the page.
  int pageAfterDelete(int16_t page, int row);

private:
  void parseFilter(const char* filter);
};
