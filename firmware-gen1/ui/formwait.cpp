/*
 * Centres a picture and an optional text above it, then requests its own removal from within the
 * drawing, so closing waits for no key.
 */
#include "ui/formwait.h"

#include "runtime/font.h"
#include "ui/displayadapter.h"
#include "ui/images.h"
#include "ui/uihooks.h"

namespace {
constexpr int kWaitOk = 10;
constexpr int kWaitPictureTop = 80;
constexpr int kWaitTextTop = 40;
}  // namespace

FormWaitLoad::FormWaitLoad(String* title, String* t) : text(t), ok_(uiText(kWaitOk)) {
  if (title) setTitle(title);
  // The key points at ok_, so that string has to be a member, not a local of the constructor.
  buttons[4] = {KEY_TEXT, &ok_};
}

void FormWaitLoad::printForm(DisplayAdapter* a) {
  const Image& wait = Images::WaitSmall;
  a->bitmap(wait, (int(a->width) - wait.width) / 2, kWaitPictureTop);
  if (text) {
    const int tw = Font::getFontWidth(FONT_14x18_BOLD, text->data, -1);
    a->string((int(a->width) - tw) / 2, kWaitTextTop, text->data, FONT_14x18_BOLD);
  }
  removeForm();
}

bool FormWaitLoad::buttonClicked(ButtonCode code, int) {
  if (code != BTN_F5 && code != BTN_ESC) return false;
  removeForm();
  return true;
}
