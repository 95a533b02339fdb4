/*
 * Lists the controls that a model's switch assignments use and moves those assignments to the
 * controls chosen beside them. The constructor collects the assignments and the target names, and
 * buildMenu2 makes a row for each control in use. F5 hands the rows to convert, after a question
 * if changed is set. Meanwhile printForm shows, beside the list, the assignments of the focused
 * row's control. The vectors listed and boxes run parallel to the rows, so a row's index is valid
 * in both.
 */
#include "menus/formconvertswitches.h"

#include "menus/convertswitches.h"
#include "model/model.h"
#include "runtime/config.h"
#include "runtime/font.h"
#include "runtime/txhelpers.h"
#include "system-screens/formyesno.h"
#include "system-screens/systemhooks.h"
#include "ui/displayadapter.h"
#include "ui/formmanager.h"
#include "ui/images_sources.h"
#include "ui/selectbox.h"
#include "ui/textcomponents.h"

namespace {

enum : int {
  kCsOk = 10,
  kCsEsc = 24,
  kCsControl = 133,
  kCsFunction = 142,
  kCsApplyChanges = 360,
  kCsControlsAssignment = 715,
};
constexpr int kCsListWidth = 110;
constexpr int16_t kCsNameWidth = 32;
constexpr int16_t kCsArrowWidth = 17;
constexpr int16_t kCsMargin = 1;
constexpr uint8_t kCsBoxPadding = 5;
constexpr int kCsTextX = 115;
constexpr int kCsTextY = 5;

// The table's order with the third and fourth entries exchanged.
int csListed(int i) { return i == 2 ? 3 : i == 3 ? 2 : i; }

// An absent control or an empty label still needs something visible in the list, hence the
// question marks.
const char* csName(const ControlItem& c) { return c.isAbsent() || !c.label[0] ? "??" : c.label; }

}  // namespace

Form* FormConvertSwitches::instance(void*) { return new FormConvertSwitches(nullptr); }

// Without a model, changed starts as true, so F5 asks even if no box was touched. With one, it
// asks only after a choice was changed.
FormConvertSwitches::FormConvertSwitches(Model* m)
    : model(m ? m : config.getModel()), escAllowed(m == nullptr), changed(m == nullptr),
      title_(text(kCsControlsAssignment)), esc_(text(kCsEsc)), ok_(text(kCsOk)),
      control_(text(kCsControl)), function_(text(kCsFunction)) {
  if (escAllowed) {
    buttons[0] = {KEY_TEXT, &esc_};
    buttons[4] = {KEY_TEXT, &ok_};
  } else {
    buttons[4] = {KEY_PICTURE, &Images::ConfirmBig};
  }
  setTitle(&title_);
  Row* header = new Row(2);
  header->addComponent(new Label(control_, 1), 120);
  header->addComponent(new Label(function_, 1), 190);
  setFirstRow(header);
  formFlags |= CONTENT_OPAQUE;
  setComponent(new Frame(kCsListWidth, int16_t(height), 5, true, true));

  model->startEditing();
  // The form owns this vector and deletes it in its destructor; rows, drawing and conversion all
  // work on it.
  switches = model->buildSwitches(0);
  model->finishEditing(false);

  targetNames[0].assign("...");
  targetIds[0] = 0;
  for (int i = 0; i < Control::kCount; ++i) {
    // Ids are one-based table positions: i = 2 is listed as 3, so it gets id 4 and the name of
    // item 3.
    const int16_t id = int16_t(csListed(i) + 1);
    targetNames[i + 1].assign(csName(config.controls.item(id - 1)));
    targetIds[i + 1] = id;
  }
  // The boxes take pointers to these members, so the names have to live as long as the form.
  for (int i = 0; i < kTargets; ++i) targetTexts[i] = &targetNames[i];
  buildMenu2();
}

FormConvertSwitches::~FormConvertSwitches() { delete switches; }

// Can be called again: it empties the rows and both vectors together and then puts the focus back.
void FormConvertSwitches::buildMenu2() {
  const int focus = content->focusedIndex;
  content->clearComponents();
  listed.setSize(0);
  boxes.setSize(0);
  const uint16_t hardware = uint16_t(model->transmitterDifferent);
  for (int i = 0; i < Control::kCount; ++i) {
    const ControlItem& c = config.controls.item(csListed(i));
    // An absent control is identified by its table position, not by the id in its entry.
    const int16_t id = c.isAbsent() ? int16_t(csListed(i) + 1) : c.id;
    if (!switchesUseControl(switches, id)) continue;
    Row* row = new Row(3);
    // The three cells share the frame's 100 inner pixels: small margins leave the name, the
    // arrows and every target name their room.
    row->addComponent(new Label(csName(c), false, kCsMargin, 1), kCsNameWidth);
    auto* arrows = new Label(">>", false, 1, 3);
    arrows->height = 18;
    row->addComponent(arrows, kCsArrowWidth);
    KeyValueSelectbox* box = new KeyValueSelectbox(targetTexts, targetIds, kTargets, 0);
    box->padding = kCsBoxPadding;
    box->boxFlags |= ListBox::USE_PICKER;
    // The suggested target is set before the callback is attached, so it does not count as a
    // change by the user.
    box->setValue(getConvertedId(id, hardware));
    box->callback = selectedIndexChanged;
    box->callbackContext = this;
    // Leaves 110 - 10 - 32 - 17 = 51 pixels for the target.
    row->addComponent(box, kCsListWidth - 2 * 5 - kCsNameWidth - kCsArrowWidth);
    content->addComponent(row);
    listed.append(id);
    boxes.append(box);
  }
  content->setFocus(true, focus > 0 ? focus : 0);
}

void FormConvertSwitches::selectedIndexChanged(void* context, FormComponent*) {
  static_cast<FormConvertSwitches*>(context)->changed = true;
}

void FormConvertSwitches::convert() {
  ControlMove moves[Control::kCount];
  // buildMenu2 adds at most one row per control; the limit keeps moves from being overrun
  // regardless.
  const int count = listed.count < Control::kCount ? listed.count : Control::kCount;
  for (int i = 0; i < count; ++i) moves[i] = ControlMove{listed.data[i], boxes.data[i]->selectedValue()};
  convertModelControls(model, switches, moves, count);
}

bool FormConvertSwitches::buttonClicked(ButtonCode code, int) {
  switch (code) {
    case BTN_F1:
    case BTN_ESC:
      // When cancelling is not allowed the key is still reported as handled, and the form stays
      // open.
      if (escAllowed) removeForm();
      return true;
    case BTN_F5: {
      if (changed) {
        FormManager* manager = FormManager::instance(nullptr);
        String question(text(kCsApplyChanges));
        manager->addForm(new FormYesNo(&question, &title_, nullptr, 0, false, 0), true);
        // The answer is read straight after addForm, which therefore has to wait for it. Anything
        // but 1 closes this form without converting; it does not lead back to the list.
        if (manager->result != 1) {
          removeForm();
          return false;
        }
      }
      convert();
      removeForm();
      return false;
    }
    default:
      return false;
  }
}

void FormConvertSwitches::printForm(DisplayAdapter* a) {
  const int row = content->focusedIndex;
  // Also covers an empty list, where no row can have the focus.
  if (row < 0 || row >= listed.count) return;
  const int16_t id = listed.data[row];
  const int lineHeight = Font::getFontHeight(0);
  int y = kCsTextY;
  setColor(a, 1);
  for (int i = 0; switches && i < switches->count; ++i) {
    if (!firstTextOfControl(switches, i, id)) continue;
    // Assignments that would start below the display are left out.
    if (y >= a->height) break;
    a->string(kCsTextX, y, switches->data[i].label->data, 0);
    y += lineHeight;
  }
}
