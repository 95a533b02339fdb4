// The file browser: shows the listing of one folder of the storage card (ui/filelisting.h)
// twenty entries a page with each file's size or date, optionally walks through folders and
// deletes files. Returns 1 when a choice was made; the caller's String then holds the chosen
// path (empty for "None").
#pragma once

#include <stdint.h>

#include "runtime/vector.h"
#include "ui/filepage.h"
#include "ui/form.h"

class Label;

class FormSelectFile : public Form, public FileListing {
public:
  Label* rowLabels[2 * filepage::kPageSize] = {};
  uint8_t result = 0;

  FormSelectFile(String* path, const char* filter, bool allowDelete, bool hideExtension,
                 bool showDate, bool browseFolders);

  // Builds the rows of the page that starts at firstRow.
  void buildMenu();
  void checkButtons();

  bool buttonClicked(ButtonCode code, int count) override;
  bool timerCallback() override;
  int16_t getTimeout() override { return 100; }
  int64_t returnValue() override { return result; }

private:
  void reload();
  void deleteFocused();
};
