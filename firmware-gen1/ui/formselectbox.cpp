/*
 * Shows the entries of a selection box as a modal list and writes the chosen one back into the
 * box. pick builds the form for the box's type and blocks in addForm; accept changes the box and
 * sets result, which the manager fetches through returnValue before it deletes the form. The box
 * belongs to the caller and must outlive the picker.
 */
#include "ui/formselectbox.h"

#include "ui/formmanager.h"
#include "ui/selectbox.h"
#include "ui/textcomponents.h"
#include "ui/uihooks.h"

namespace {
enum : int { kMsgOk = 10, kMsgEsc = 24, kMsgSelectOption = 464 };
}  // namespace

FormSelectbox::FormSelectbox(Selectbox* b) { init(b, KIND_SELECT); }
FormSelectbox::FormSelectbox(KeyValueSelectbox* b) { init(b, KIND_KEY_VALUE); }
FormSelectbox::FormSelectbox(CharSelectbox* b) { init(b, KIND_CHAR); }

// kind decides the cast, so it has to match the real type of box.
const char* FormSelectbox::optionText(int i) const {
  switch (kind) {
    case KIND_SELECT: return static_cast<Selectbox*>(box)->options[i]->data;
    case KIND_KEY_VALUE: return static_cast<KeyValueSelectbox*>(box)->options[i]->data;
    default: return static_cast<CharSelectbox*>(box)->options[i];
  }
}

void FormSelectbox::init(ListBox* b, Kind k) {
  box = b;
  kind = k;
  openedIndex = b->savedIndex;
  esc_.assign(uiText(kMsgEsc));
  ok_.assign(uiText(kMsgOk));
  title_.assign(uiText(kMsgSelectOption));
  buttons[0] = {KEY_TEXT, &esc_};
  buttons[4] = {KEY_TEXT, &ok_};
  setTitle(&title_);
  setComponent(new Frame(int16_t(width), int16_t(height), 5, true, true));
  // A box without a list offers nothing to pick.
  bool listed = false;
  switch (kind) {
    case KIND_SELECT: listed = static_cast<Selectbox*>(b)->options != nullptr; break;
    case KIND_KEY_VALUE: listed = static_cast<KeyValueSelectbox*>(b)->options != nullptr; break;
    default: listed = static_cast<CharSelectbox*>(b)->options != nullptr; break;
  }
  const int n = listed && b->count > 0 ? b->count : 0;
  // One row per entry and no others, so a row's number is also the option's index; accept relies
  // on this. The current entry is set in bold.
  for (int i = 0; i < n; ++i) {
    const char* text = optionText(i);
    auto* label = new Label(text ? text : "", i == openedIndex ? FONT_14x18_BOLD : FONT_14x18);
    label->setDimensions(-1, 18, 30);
    auto* row = new Row(1);
    row->addComponent(label);
    content->addComponent(row);
  }
  // An index outside the list falls back to the first row: 7 in a list of 5 focuses row 0.
  content->setFocus(true, openedIndex > 0 && openedIndex < n ? openedIndex : 0);
}

void FormSelectbox::accept() {
  const int focused = content->focusedIndex;
  // Picking the entry that is already set leaves result at 0, so pick reports no change.
  if (focused < 0 || focused >= box->count || focused == box->savedIndex) return;
  if (kind == KIND_CHAR) {
    static_cast<CharSelectbox*>(box)->setIndex(focused);
  } else {
    box->index = box->savedIndex = int16_t(focused);
  }
  result = 1;
}

bool FormSelectbox::buttonClicked(ButtonCode code, int) {
  switch (code) {
    case BTN_F5:
    case BTN_ENTER:
      accept();
      removeForm();
      return true;
    case BTN_F1:
    case BTN_ESC:
      removeForm();
      return true;
    default:
      return false;
  }
}

bool FormSelectbox::pick(FormComponent* component) {
  FormSelectbox* form = nullptr;
  if (auto* s = dynamic_cast<Selectbox*>(component))
    form = new FormSelectbox(s);
  else if (auto* k = dynamic_cast<KeyValueSelectbox*>(component))
    form = new FormSelectbox(k);
  else if (auto* c = dynamic_cast<CharSelectbox*>(component))
    form = new FormSelectbox(c);
  if (!form) return false;
  FormManager* fm = FormManager::instance(nullptr);
  if (!fm) {
    // No manager has taken the form over yet, so it is deleted here; after addForm the manager
    // does that.
    delete form;
    return false;
  }
  fm->addForm(form, true);
  // The form is gone by now, so its outcome is read from the manager.
  return fm->result == 1;
}
