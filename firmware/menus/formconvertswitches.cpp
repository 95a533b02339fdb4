/*
 * Builds a list that pairs each control the model uses with a chosen control of this transmitter,
 * then writes the choices back. The constructor gathers the switch assignments, the choices and
 * the required positions first, because buildMenu2 decides from them which rows to make. rowIds
 * and rowBoxes run parallel to the list's rows, and chosenFor reads the current choice out of
 * them. On F5, apply turns the rows into moves, reassigns the required positions and converts the
 * model; the pane beside the list shows what the focused control is used for.
 */
#include "menus/formconvertswitches.h"

#include <string.h>

#include "menus/convertswitches.h"
#include "menus/menutable.h"
#include "model/model.h"
#include "runtime/config.h"
#include "runtime/locale.h"
#include "runtime/txhelpers.h"
#include "ui/font.h"
#include "ui/formmanager.h"
#include "ui/formregistry.h"
#include "ui/formyesno.h"
#include "ui/images.h"
#include "ui/label.h"
#include "ui/row.h"
#include "ui/selectbox.h"

namespace {

constexpr LocaleMessages kMsgRequired = 244;
constexpr LocaleMessages kMsgControlsAssignment = 715;
// Width of the list and, in printForm, the left edge of the pane beside it.
constexpr int kLeftPane = 180;

// The table's order with the third and fourth entries exchanged: names in order.
int listed(int i) { return i == 2 ? 3 : i == 3 ? 2 : i; }

// Finds the id in the hardware's switch table and returns the mask bit at the same index, so an id
// at entry 3 is judged by bit 3. An id not in the table, or a missing table, counts as not
// reversed. With ownFallback, hardware without a table is looked up in this transmitter's own.
bool isReversed(uint16_t hardware, int16_t id, bool ownFallback) {
  uint32_t mask = 0;
  const int16_t* table = Control::getSwitchTable(hardware, &mask);
  if (!table && ownFallback) table = Control::getSwitchTable(kHardwareNumber, &mask);
  for (int i = 0; table && i < 18; ++i)
    if (table[i] == id) return ((mask >> i) & 1) != 0;
  return false;
}

Form* screenFactory(Model* model, bool) { return new FormConvertSwitches(model); }
REGISTER_EXTERNAL_FORM(EXT_CONVERT_SWITCHES, screenFactory);

}  // namespace

// A null model means the form was opened on request: it takes the configured model, and changed
// starts at 1, so F5 asks before applying even if no box was touched. With a model given, F5 asks
// only after a change.
FormConvertSwitches::FormConvertSwitches(Model* m)
    : model(m ? m : config.getModel()), cancellable(m ? 0 : 1), changed(m ? 0 : 1) {
  if (cancellable) {
    setButton(0, SOFTKEY_TEXT, &locale.get(MSG_ESC));
    setButton(4, SOFTKEY_TEXT, &locale.get(MSG_OK));
  } else {
    setButton(4, SOFTKEY_IMAGE, &Images::ConfirmBig);
  }
  setTitle(&locale.get(kMsgControlsAssignment));
  Row* header = new Row();
  header->addComponent(new Label(locale.get(MSG_CONTROL).data, false, 10, Font::getFont(1)), 185);
  header->addComponent(new Label(locale.get(MSG_FUNCTION).data, false, 0, Font::getFont(1)), 190);
  header->flags = 0;
  addComponent(header);
  // The rows scroll beneath the heading; the right pane stands beside them.
  list = new Frame(kLeftPane, 0, true, false);
  addScrollingList(list);

  model->startEditing();
  // The form owns this list and deletes it in its destructor.
  switches = model->buildSwitches(0);
  model->finishEditing(false);

  // Entry 0 is "..." with key 0, which chosenFor and apply take as no control. It is why the
  // arrays have one place more than there are controls.
  choiceNames[0] = locale.get(MSG_ELLIPSIS).data;
  choiceKeys[0] = 0;
  choiceCount = 1;
  for (int i = 0; i < Control::kCount; ++i) {
    const ControlItem& c = config.controls.item(listed(i));
    if (c.isAbsent()) continue;
    choiceNames[choiceCount] = c.label;
    choiceKeys[choiceCount] = uint16_t(c.id);
    ++choiceCount;
    // Kept as a copy, because apply clears the positions in the configuration before it sets them
    // on their new controls.
    if (c.requiredPosition() != REQUIRED_NONE) required.append(Required{c.id, c.requiredPosition()});
  }
  buildMenu2();
  if (list->children.count > 0) {
    list->focusFront(0);
    setFocus(true, indexOfChild(list));
  }
}

FormConvertSwitches::~FormConvertSwitches() { delete switches; }

bool FormConvertSwitches::usesControl(int16_t id) const {
  if (switchesUseControl(switches, id)) return true;
  for (int i = 0; i < required.count; ++i)
    if (required.data[i].id == id) return true;
  return false;
}

void FormConvertSwitches::buildMenu2() {
  list->clearComponents();
  rowCount = 0;
  for (int i = 0; i < Control::kCount; ++i) {
    const ControlItem& c = config.controls.item(listed(i));
    // Absent controls are not skipped here, unlike in the choices: a model may use a control this
    // transmitter lacks, and that one needs a row most.
    if (!usesControl(c.id)) continue;
    Row* row = new Row();
    row->addComponent(new Label(c.label, false, 10, Font::getFont(1)), 60);
    row->addComponent(new Label(">>", false, 0, Font::getFont(3)), 30);
    KeyValueSelectbox* box = new KeyValueSelectbox(choiceNames, choiceCount, Font::getFont(0), false);
    // The boxes share the form's own name and key arrays, so those must not change while rows
    // exist.
    box->keys = choiceKeys;
    box->pickerMode = 1;
    box->setValue(getConvertedId(c.id, uint16_t(model->transmitterDifferent)));
    box->setChangeCallback(selectedIndexChanged, this);
    row->addComponent(box);
    // A row the list refuses is deleted and not counted, which keeps rowIds and rowBoxes at the
    // same index as the list's children.
    if (list->addComponent(row) != 0) {
      delete row;
      continue;
    }
    rowIds[rowCount] = c.id;
    rowBoxes[rowCount] = box;
    ++rowCount;
  }
}

void FormConvertSwitches::selectedIndexChanged(void* context, FormComponent*) {
  static_cast<FormConvertSwitches*>(context)->changed = 1;
}

// Returns 0 for "...", which drops the control, but the id itself when it has no row, so an
// unlisted control stays as it is.
int16_t FormConvertSwitches::chosenFor(int16_t id) {
  for (int i = 0; i < rowCount; ++i)
    if (rowIds[i] == id) {
      // No selection counts as "...".
      return rowBoxes[i]->selected < 0 ? 0 : int16_t(rowBoxes[i]->selectedValue());
    }
  return id;
}

void FormConvertSwitches::apply() {
  const uint16_t hardware = uint16_t(model->transmitterDifferent);
  ControlMove moves[Control::kCount];
  for (int r = 0; r < rowCount; ++r) moves[r] = ControlMove{rowIds[r], chosenFor(rowIds[r])};
  // Required positions follow their controls.
  for (int i = 0; i < Control::kCount; ++i) {
    ControlItem& c = config.controls.item(i);
    // All positions are cleared before any is set. Clearing control by control in the loop below
    // could wipe a position just moved there, for instance when two controls trade places.
    if (!c.isAbsent()) c.setRequiredPosition(REQUIRED_NONE, c.buttonMemory());
  }
  for (int i = 0; i < required.count; ++i) {
    const int16_t u = required.data[i].id;
    const int16_t n = chosenFor(u);
    if (n == 0) continue;
    ControlItem* target = config.controls.getItemById(n);
    if (!target) continue;
    ControlRequired position = required.data[i].position;
    // If just one of the two controls is reversed, down and up trade places, so REQUIRED_DOWN on a
    // normal switch becomes REQUIRED_UP on a reversed one. Other positions carry over as they are.
    if (isReversed(kHardwareNumber, n, false) != isReversed(hardware, u, true)) {
      if (position == REQUIRED_DOWN)
        position = REQUIRED_UP;
      else if (position == REQUIRED_UP)
        position = REQUIRED_DOWN;
    }
    target->setRequiredPosition(position, target->buttonMemory());
  }
  convertModelControls(model, switches, moves, rowCount);
}

bool FormConvertSwitches::buttonClicked(ButtonCode code, int count) {
  if (Form::buttonClicked(code, count)) return true;
  switch (code) {
    case BUTTON_F1:
    case BUTTON_ESC:
      // The key is consumed even when the form cannot be cancelled; it then does nothing.
      if (cancellable) Form::removeForm();
      return true;
    case BUTTON_F5: {
      if (changed) {
        FormManager* fm = FormManager::instance();
        fm->addForm(new FormYesNo(&locale.get(MSG_APPLY_CHANGES), &locale.get(kMsgControlsAssignment), nullptr, 0,
                                  false, 0),
                    true);
        // Answering no closes this form as well, with nothing applied.
        if (!fm->formResult) {
          Form::removeForm();
          return true;
        }
      }
      apply();
      Form::removeForm();
      return true;
    }
    default:
      return false;
  }
}

void FormConvertSwitches::printForm(DisplayAdapter* surface) {
  Form::printForm(surface);
  FormComponent* row = list->focusIndex >= 0 ? list->getComponent(list->focusIndex) : nullptr;
  // The focus index is used directly as an index into rowIds, so it must lie below rowCount.
  if (!row || list->focusIndex >= rowCount) return;
  const int16_t id = rowIds[list->focusIndex];
  const Font_Enum f0 = Font::getFont(0);
  const int lineHeight = Font::getFontHeight(f0);
  // The pane starts where the list does, under the heading, and ends at the right edge.
  const int top = getComponentsTop(indexOfChild(list));
  const int x = surface->offsetX() + kLeftPane + 5;
  const int room = surface->width() - kLeftPane - 10;
  int y = surface->offsetY() + top + 5;
  const int bottom = surface->offsetY() + surface->height();
  setColor(surface, COLOR_ROW_TEXT);
  // A line too long for the pane is written in a narrower size (the small one where the face
  // has no sizes between).
  auto line = [&](const char* text) {
    Font_Enum font = widget::fittingFont(text, f0, room);
    if (Font::getFontWidth(font, text, 0x7FFF) > room) font = Font::getFont(3);
    surface->string(x, y, text, font);
    y += lineHeight;
  };
  // Both loops stop before a line that would cross the bottom edge; required positions come after
  // the assignments and are the first to be left out.
  for (int i = 0; switches && i < switches->count && y + lineHeight <= bottom; ++i)
    if (firstTextOfControl(switches, i, id)) line(switches->data[i].label->data);
  for (int i = 0; i < required.count && y + lineHeight <= bottom; ++i)
    if (required.data[i].id == id) line(locale.get(kMsgRequired).data);
}
