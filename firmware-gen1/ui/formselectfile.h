// The file browser of the storage card: one folder's listing (ui/filelisting.h) twenty entries
// a page, each file with its size or date; optionally walks through folders and deletes
// files. Returns 1 when a choice was made; the caller's String then holds the chosen path
// (empty for "None"). A null String closes the form at once.
#pragma once

#include <stdint.h>

#include "runtime/fwstring.h"
#include "ui/filelisting.h"
#include "ui/form.h"

class FormSelectFile : public Form {
public:
  FileListing list;
  uint8_t result = 0;

  FormSelectFile(String* path, const char* filter, bool allowDelete, bool hideExtension,
                 bool showDate, bool browseFolders);

  // Builds the rows of the page that starts at list.firstRow.
  void buildMenu();
  // The delete key: shown on a file's row, inactive on the others.
  void checkButtons();

  bool buttonClicked(ButtonCode code, int count) override;
  bool timerCallback() override;
  int getTimeout() override { return 100; }
  int64_t returnValue() override { return result; }

private:
  String title_, back_, ok_;
  void reload();
  void deleteFocused();
  void close(uint8_t chosen);
};
