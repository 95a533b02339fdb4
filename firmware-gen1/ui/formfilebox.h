// The full-screen list of a file selection box: its names twenty a page, "None" first, with
// rows to the page before and after. ENTER or F5 takes the focused name, F3 clears the choice
// to "None" and stays, ESC leaves the box as it was. Returns 1 when a name was taken.
#pragma once

#include <stdint.h>

#include "runtime/fwstring.h"
#include "ui/form.h"

class FileSelectbox;

class FormFilebox : public Form {
public:
  FileSelectbox* box;  // not owned
  int16_t firstRow = 0;
  uint8_t result = 0;

  explicit FormFilebox(FileSelectbox* box);
  // Builds the page that starts at firstRow.
  void buildMenu();
  bool buttonClicked(ButtonCode code, int count) override;
  bool timerCallback() override;
  int getTimeout() override { return 100; }
  int64_t returnValue() override { return result; }
  // The index of the box's entry on a row of the page; -1 for the page rows.
  int entryOfRow(int row) const;

  // Opens the list over a file selection box; true when a name was taken.
  static bool pick(FormComponent* box);

private:
  String title_, clear_, ok_;
  int entryCount() const;
};
