// The file browser: lists one folder of the storage card ("None" first, then folders, then
// files, at most 500 entries, twenty a page), filters files by extension, shows each file's
// size or date, optionally walks through folders and deletes files. Returns 1 when a choice
// was made; the caller's String then holds the chosen path (empty for "None").
#pragma once

#include <stdint.h>

#include "runtime/vector.h"
#include "ui/filepage.h"
#include "ui/form.h"

class Label;

class FormSelectFile : public Form {
public:
  static constexpr uint16_t kMaxEntries = 500;
  static constexpr int kFilterBytes = 32;
  enum : uint8_t {
    ALLOW_DELETE = 0x1,
    HIDE_EXTENSION = 0x2,
    SHOW_DATE = 0x4,
    BROWSE_FOLDERS = 0x8,
  };

  int16_t firstRow = 0;
  Vector<Filestr2> entries;
  Vector<Filestr2> folders;  // the path from the top down to the current folder
  Filestr2 lastEntry;        // focused after a reload; empty name: none
  Label* rowLabels[2 * filepage::kPageSize] = {};
  uint8_t result = 0;
  char extensions[kFilterBytes] = {};
  uint8_t extensionCount = 0;
  String* path;  // the caller's: the folder on entry, the choice on exit
  uint8_t options;

  FormSelectFile(String* path, const char* filter, bool allowDelete, bool hideExtension,
                 bool showDate, bool browseFolders);

  // Lists the folder of the path (climbing towards the top when it cannot be opened).
  void loadFiles();
  // Builds the rows of the page that starts at firstRow.
  void buildMenu();
  // Rebuilds the caller's path from the folders: "..", "...", "/", "." or a name (see the
  // source); false when the path does not fit a String.
  bool buildPath(const char* name);
  void checkButtons();

  bool buttonClicked(ButtonCode code, int count) override;
  bool timerCallback() override;
  int16_t getTimeout() override { return 100; }
  int64_t returnValue() override { return result; }

  // The entry of a row of the page; null for the page rows and rows past the list.
  const Filestr2* entryOfRow(int row) const;
  bool filterActive() const { return extensionCount > 0 && extensions[0] != 0; }
  bool passesFilter(const char* name) const;

private:
  void parseFilter(const char* filter);
  void splitStartPath();
  bool has(uint8_t option) const { return (options & option) != 0; }
  // The current folder joined from the folders.
  bool folderPath(String* out) const;
  void reload();
  void deleteFocused();
};
