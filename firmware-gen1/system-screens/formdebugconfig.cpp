/*
 * Builds a frame of fixed rows once and afterwards changes only the text of labels it kept
 * pointers to. The constructor creates the rows and stores the labels that show live data;
 * timerCallback reads the control set and the memory figures and writes them into those labels. F5
 * and Esc both close the form, and other keys are left unhandled.
 */
#include "system-screens/formdebugconfig.h"

#include <stdio.h>

#include "runtime/config.h"
#include "runtime/txhelpers.h"
#include "ui/selectbox.h"
#include "ui/textcomponents.h"
#include "ui/uihooks.h"

namespace {
enum : int { kDbgMenu = 42, kDbgOk = 10, kDbgNo = 9, kDbgYes = 8 };
constexpr int16_t kDbgCaption = 130;
constexpr int16_t kDbgValue = 210;
constexpr int16_t kDbgFirstColumn = 70;
constexpr int16_t kDbgColumn = 60;
constexpr int16_t kDbgInset = 10;
}  // namespace

FormDebugConfig::FormDebugConfig()
    : title_(uiText(kDbgMenu)), ok_(uiText(kDbgOk)), no_(uiText(kDbgNo)), yes_(uiText(kDbgYes)) {
  setTitle(&title_);
  buttons[4] = {KEY_TEXT, &ok_};
  setComponent(new Frame(int16_t(width), int16_t(height), 5, true, true));

  Row* backlit = new Row(2);
  backlit->addComponent(new Label("Backlit", FONT_14x18), kDbgCaption);
  Selectbox* box = new Selectbox(noYes_, 2, FONT_14x18, true);
  box->setIndex(1);
  backlit->addComponent(box, -1);
  content->addComponent(backlit);

  // Builds a caption and value pair and hands back the value label, so that timerCallback can
  // rewrite it. The row takes no focus because it is for reading only.
  auto memoryRow = [this](const char* caption) {
    Row* row = new Row(2);
    row->addComponent(new Label(caption, FONT_14x18), kDbgCaption);
    Label* value = new Label("", true, kDbgInset, FONT_14x18);
    row->addComponent(value, kDbgValue);
    row->disableFocus(true);
    content->addComponent(row);
    return value;
  };
  internalRam = memoryRow("Memory Internal");
  externalRam = memoryRow("Memory External");

  const char* const heads[5] = {"Inputs", "P1", "P2", "P3", "P4"};
  BigRow* head = new BigRow(5);
  for (int c = 0; c < 5; ++c)
    head->addComponent(new Label(heads[c], c != 0, kDbgInset, FONT_10x12_BOLD),
                       c == 0 ? kDbgFirstColumn : kDbgColumn);
  head->disableFocus(true);
  content->addComponent(head);
  const char* const rows[4] = {"Value", "Missing", "L-SW", "R-SW"};
  for (int k = 0; k < 4; ++k) {
    BigRow* r = new BigRow(5);
    r->addComponent(new Label(rows[k], FONT_14x18), kDbgFirstColumn);
    for (int c = 0; c < 4; ++c) {
      Label* l = new Label(k == 1 ? "-" : "", true, kDbgInset, FONT_14x18);
      r->addComponent(l, kDbgColumn);
      // The "Missing" row (k = 1) keeps its dashes, so its labels are not stored. The other rows
      // close the gap: k = 0, 2, 3 go to values rows 0, 1, 2, the order that first[] in
      // timerCallback relies on.
      if (k != 1) values[k == 0 ? 0 : k - 1][c] = l;
    }
    r->disableFocus(true);
    content->addComponent(r);
  }
  // Fills the labels before the first tick. It has to stay last, because it writes through each
  // stored label without a null check.
  timerCallback();
}

bool FormDebugConfig::timerCallback() {
  const int first[3] = {0, 8, 12};
  for (int k = 0; k < 3; ++k)
    for (int c = 0; c < 4; ++c) {
      // Twelve bytes hold the longest 32-bit value, the eleven characters of -2147483648, and the
      // terminator.
      char number[12];
      snprintf(number, sizeof number, "%d", config.controls.item(first[k] + c).rawValue);
      values[k][c]->setLabel(number);
    }
  String text;
  fillIntRam(text, "");
  internalRam->setLabel(text);
  // One string serves both memory texts, so it is emptied between them.
  text.clear();
  fillExtRam(text, "");
  externalRam->setLabel(text);
  return true;
}

bool FormDebugConfig::buttonClicked(ButtonCode code, int) {
  if (code != BTN_F5 && code != BTN_ESC) return false;
  removeForm();
  return true;
}
