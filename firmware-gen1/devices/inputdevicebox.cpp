/*
 * Draws a command's source name on the left and its value on the right, and on ENTER opens the
 * form that deviceFormFactory makes for the command. Without a command or factory, ENTER only
 * fires the callback and gives the focus back.
 */
#include "devices/inputdevicebox.h"

#include <string.h>

#include "runtime/font.h"
#include "ui/displayadapter.h"
#include "ui/form.h"
#include "ui/formmanager.h"

InputDevicebox::DeviceFormFactory InputDevicebox::deviceFormFactory = nullptr;

InputDevicebox::InputDevicebox(Command* c, Font_Enum f) : FormComponent(true), command(c), font(f) {
  width = 0xFFFF;
  padding = 10;
  height = uint16_t(Font::getFontHeight(f));
}

void InputDevicebox::printComponent(DisplayAdapter* a, bool focused) {
  if (!isVisible()) return;
  const int W = a->width;
  const Font_Enum f = Font_Enum(focused ? font | 8 : font);
  a->setColor(GetColor(focused ? 3 : 1));
  // One byte longer than name, so a name that fills all its bytes still ends.
  char shown[sizeof name + 1] = {};
  strncpy(shown, name[0] ? name : "...", sizeof name);
  a->string(padding / 2, 0, shown, f);
  if (name[0]) {
    String number("");
    number.int2string(value, 0, 0, '.', false);
    const int lw = Font::getFontWidth(font, number.data, -1);
    // Right-aligned with a 2-pixel margin: width 50 and text 20 start at 28, while text wider than
    // 48 starts at 0.
    a->string(lw > W - 2 ? 0 : W - 2 - lw, 0, number, f);
  }
  a->line(1, height - 1, W - 2, height - 1, true);
}

bool InputDevicebox::buttonClicked(ButtonCode code, int) {
  if (code != BTN_ENTER) return false;
  if (command && deviceFormFactory) {
    if (Form* form = deviceFormFactory(command)) FormManager::instance(nullptr)->addForm(form, true);
  }
  fireCallback();
  returnFocus();
  preventDefault();
  return true;
}
