// The full-screen list of a file selection box: the box's names twenty a page, "None" first;
// Enter or F5 takes the focused name, F3 clears the choice to "None", Escape leaves.
// Returns 1 when the box's selection was changed.
#pragma once

#include <stdint.h>

#include "ui/filepage.h"
#include "ui/form.h"

class FileSelectbox;
class Label;

class FormFilebox : public Form {
public:
  FileSelectbox* box;  // not owned
  int16_t firstRow = 0;
  Label* rowLabels[2 * filepage::kPageSize] = {};
  uint8_t result = 0;
  uint8_t focusPending = 1;  // the focus still has to go to the selected entry

  explicit FormFilebox(FileSelectbox* box);

  void buildMenu();
  bool buttonClicked(ButtonCode code, int count) override;
  bool timerCallback() override;
  int16_t getTimeout() override { return 100; }
  int64_t returnValue() override { return result; }

  // The index of the box's entry on a row of the page; -1 for the page rows.
  int entryOfRow(int row) const;

private:
  void checkButtons();
  void select(int index);
};
