/*
 * Turns button codes into the key set of LuaOptions and carries out the action bits that come
 * back: open the list, start or end editing, report a change. The selector draws the current
 * option; the list form reads the same Lua table through its owner and writes a new choice back
 * with select. Option numbers start at 1 in both classes, and a current value below 1 means that
 * no option is shown.
 */
#include "lua/luaselectbox.h"

#include "lua/lua.h"
#include "runtime/font.h"
#include "system-screens/systemhooks.h"
#include "ui/formmanager.h"
#include "ui/selectbox.h"
#include "ui/textcomponents.h"

namespace {

constexpr int kSelectMsgOk = 10;
constexpr int kSelectMsgEsc = 24;
constexpr int kSelectMsgTitle = 464;
constexpr int kListRowHeight = 18;
constexpr int kListPadding = 30;

LuaOptions::Key optionKey(ButtonCode code) {
  switch (code) {
    case BTN_RELEASE: return LuaOptions::KEY_RELEASED;
    case BTN_ENTER: return LuaOptions::KEY_ENTER;
    case BTN_UP: return LuaOptions::KEY_UP;
    case BTN_DOWN: return LuaOptions::KEY_DOWN;
    case BTN_ESC: return LuaOptions::KEY_ESC;
    case BTN_MENU: return LuaOptions::KEY_MENU;
    default: return LuaOptions::KEY_OTHER;
  }
}

}  // namespace

LuaSelectbox::LuaSelectbox(int32_t optionsRef, int index, Font_Enum f)
    : FormComponent(true), LuaOptions(optionsRef, index), font(f) {
  width = 0xFFFF;
  padding = 10;
  height = uint16_t(Font::getFontHeight(f));
}

bool LuaSelectbox::setFocus(bool focus) {
  if (!focus) setFlag(EDITING, false);
  return FormComponent::setFocus(focus);
}

void LuaSelectbox::printComponent(DisplayAdapter* a, bool focused) {
  if (!isVisible()) return;
  printListText(this, a, current < 1 ? nullptr : text.data, font, editing(), alignRight(), focused);
}

bool LuaSelectbox::buttonClicked(ButtonCode code, int) {
  const unsigned actions = key(optionKey(code), editing());
  if (!actions) return false;
  FormManager* fm = FormManager::instance(nullptr);
  if ((actions & OPEN_LIST) && fm) {
    fm->addForm(new LuaFormSelectbox(this), true);
    // The result is read right after addForm returns, and the callback fires here for a choice
    // made in the list.
    if (fm->result != 0) fireCallback();
  }
  if (actions & START_EDIT) {
    setFlag(EDITING, true);
    // Editing starts again from the saved option.
    current = saved;
  }
  if (actions & END_EDIT) {
    setFlag(EDITING, false);
    returnFocus();
  }
  // The list case is left out because its callback was already handled above; otherwise one choice
  // could be reported twice.
  if ((actions & CHANGED) && !(actions & OPEN_LIST)) fireCallback();
  if ((actions & WAIT_RELEASE) && fm) fm->ignoreHeldKeys = 1;
  preventDefault();
  return true;
}

LuaFormSelectbox::LuaFormSelectbox(LuaSelectbox* box)
    : owner(box), titleText(text(kSelectMsgTitle)), escText(text(kSelectMsgEsc)), okText(text(kSelectMsgOk)) {
  setTitle(&titleText);
  buttons[0] = {KEY_TEXT, &escText};
  buttons[4] = {KEY_TEXT, &okText};
  Frame* frame = new Frame(int16_t(width), int16_t(height), 5, true, true);
  setComponent(frame);
  const char* option = Lua::getTableOption(owner->options, 1);
  // In the body n is the number of the option at hand, so it can be compared with the owner's
  // current one.
  for (int n = 1; option; option = Lua::getTableOptionNext(++n)) {
    Row* row = new Row(1);
    Label* label = new Label(option, false, kListPadding, Font_Enum(n == owner->current ? 1 : 0));
    label->height = kListRowHeight;
    row->addComponent(label, -1);
    // A row the frame did not take is still owned here and must be deleted; the list then ends
    // with the options added so far.
    if (frame->addComponent(row) != UI_OK) {
      delete row;
      break;
    }
  }
  Lua::clearStack();
  // Rows count from 0 and options from 1, so option 3 focuses row 2. An empty list gets no focus.
  if (frame->count() > 0) frame->setFocus(true, owner->current < 1 ? 0 : owner->current - 1);
}

bool LuaFormSelectbox::buttonClicked(ButtonCode code, int) {
  switch (code) {
    case BTN_F1:
    case BTN_ESC:
      result = 0;
      removeForm();
      return true;
    case BTN_F5:
    case BTN_ENTER: {
      const int n = content->focusedIndex + 1;
      // Confirming the option already set gives 0, the same as leaving with Escape. With option 2
      // set, row index 3 gives n = 4, result 1 and select(4); an index of -1 gives n = 0 and
      // selects nothing.
      result = n >= 1 && n != owner->current ? 1 : 0;
      if (result) owner->select(n);
      removeForm();
      return true;
    }
    default:
      return false;
  }
}
