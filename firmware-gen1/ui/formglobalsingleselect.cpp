/*
 * Lets the user pick one of four scopes from a list and hands the choice back through returnValue.
 * The row number is the scope value itself, so the order of the rows, of the pictures and of the
 * Scope enum must stay the same.
 */
#include "ui/formglobalsingleselect.h"

#include "runtime/messages.h"
#include "ui/images_sources.h"
#include "ui/textcomponents.h"
#include "ui/uihooks.h"

namespace {
enum : int {
  kMsgScopeGlobal = 207,
  kMsgScopeSeparate = 208,
  kMsgScopeTitle = 464,
  kMsgScopeGroup = 532,
};
constexpr int kPictureWidth = 50;
}  // namespace

FormGlobalSingleSelect::FormGlobalSingleSelect(int scope)
    : openedScope(int16_t(scope)), result(int16_t(scope)) {
  esc_.assign(uiText(MSG_ESC));
  ok_.assign(uiText(MSG_OK));
  title_.assign(uiText(kMsgScopeTitle));
  buttons[0] = {KEY_TEXT, &esc_};
  buttons[4] = {KEY_TEXT, &ok_};
  setTitle(&title_);
  setComponent(new Frame(int16_t(width), int16_t(height), 5, true, true));
  buildMenu();
}

void FormGlobalSingleSelect::buildMenu() {
  // Indexed by scope; a new scope needs its picture at the same position.
  static const Image* const pictures[kScopes] = {&Images::Global, &Images::Single, &Images::FM_A,
                                                 &Images::FM_B};
  content->clearComponents();
  for (int scope = 0; scope < kScopes; ++scope) {
    String text;
    if (scope == GLOBAL) {
      text.assign(uiText(kMsgScopeGlobal));
    } else if (scope == SEPARATE) {
      text.assign(uiText(kMsgScopeSeparate));
    } else {
      text.assign(uiText(kMsgScopeGroup));
      text.append(scope == GROUP_A ? " A" : " B");
    }
    auto* picture = new Buttonbox(pictures[scope]);
    picture->disableFocus(true);
    auto* label = new Label(text, FONT_14x18);
    auto* row = new Row(2);
    // As an unsigned 16-bit width, -1 is 0xFFFF, the whole width the container offers.
    row->setDimensions(-1, 20, 6);
    row->addComponent(picture, kPictureWidth);
    row->addComponent(label, scope == GLOBAL ? 200 : 250);
    content->addComponent(row);
  }
  // A scope out of range (a damaged model) focuses the first row.
  content->setFocus(true, result >= 0 && result < kScopes ? result : 0);
}

bool FormGlobalSingleSelect::buttonClicked(ButtonCode code, int) {
  switch (code) {
    case BTN_F5:
    case BTN_ENTER:
      // A focus outside the four rows leaves result unchanged, and the form still closes. Opened
      // with scope 9, the form focuses row 0: ENTER then returns 0, ESC returns 9.
      if (content->focusedIndex >= 0 && content->focusedIndex < kScopes)
        result = content->focusedIndex;
      removeForm();
      return true;
    case BTN_F1:
    case BTN_ESC:
      result = openedScope;
      removeForm();
      return true;
    case BTN_MENU:
      // Keeps the form and the key defaults from acting on MENU while the list is open.
      FormComponent::preventDefault();
      return true;
    default:
      return false;
  }
}
