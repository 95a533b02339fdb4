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
  // left, "..." climbs without focus, "/" goes to the top, "." stays, and a name is joined to
  // the folder; false when the path does not fit a String.
  bool buildPath(const char* name);
  // The entry of row 1 to 20 of the page; null for the page rows and rows past the list.
  const Filestr2* entryOfRow(int row) const;
  bool filterActive() const { return extensionCount > 0 && extensions[0] != 0; }
  bool passesFilter(const char* name) const;
  bool has(uint8_t option) const { return (listOptions & option) != 0; }
  // The current folder joined from the folders.
  bool folderPath(String* out) const;

private:
  void parseFilter(const char* filter);
};
