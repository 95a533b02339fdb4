// Picks a telemetry log for the data analyzer: the day folders of "./Log", newest first, then
// the logs of one day with their start time, model name and size, ten a page. ENTER or F5 on
// a log writes its path into the caller's String and closes with result 1; F3 deletes the
// focused folder or log behind the user lock. The listing rules are shared with the second
// generation (telemetry/logpicker).
#pragma once

#include <stdint.h>

#include "telemetry/logpicker.h"
#include "runtime/fwstring.h"
#include "ui/form.h"

class FormDataSelectLog : public Form {
public:
  logpicker::Page listing;
  logpicker::PageState state;
  logpicker::PageState rootState;  // the top level as it was left for a day
  int rootFocus = 0;
  uint8_t atRoot = 1;
  String folder;  // "./Log/<day>" inside a day
  String* output;
  int result = 0;

  explicit FormDataSelectLog(String* output);

  void buildMenu();
  void checkButtons();
  static void selectedIndexChanged(void*, FormComponent*) {}
  bool buttonClicked(ButtonCode code, int count) override;
  bool timerCallback() override;
  int getTimeout() override { return 100; }
  int64_t returnValue() override { return result; }

private:
  // The entry of a row; null for the page rows.
  const FileFolder* entryOfRow(int row) const;
  const char* listedFolder() const { return atRoot ? logpicker::kLogRoot : folder.data; }
  void turnBack(const FileFolder* keyEntry);
  void deleteFocused();
  String title_, esc_, ok_;
};
