/*
 * Draws how far an input is deflected and, in the assignment box, lets ENTER open a form that
 * edits the box's own copy of the assignment. Both components draw through printInputGauge, which
 * scales a value to the bar's pixel height. The box replaces the gauge with a confirm or reject
 * icon for an on/off item and with the list icon while nothing is assigned.
 */
#include "ui/inputbox.h"

#include "runtime/colorprofile.h"
#include "ui/formmanager.h"
#include "ui/images.h"
#include "ui/uihooks.h"

namespace {

constexpr int16_t kFullScale = 4000;
constexpr int kDotsMessage = 25;

// Bit 8 is forced both ways, so a font that already carries it still comes out plain when not
// highlighted.
Font_Enum inputFont(Font_Enum font, bool highlighted) {
  return Font_Enum(highlighted ? font | 8 : font & ~8);
}

// Values within 199 of a full deflection count as full.
int16_t snapFull(int16_t v) {
  // 3850 becomes 4000 and -4199 becomes -4000, while 3800 stays as it is.
  if (v >= -4199 && v <= -3801) return -kFullScale;
  if (v >= 3801 && v <= 4199) return kFullScale;
  return v;
}

}  // namespace

Form* (*Inputbox::assignmentForm)(SwitchItem* item) = nullptr;

void printInputGauge(DisplayAdapter* a, int x0, int h, int16_t value, int16_t range, bool centred,
                     bool focused) {
  a->setColor(GetColor(focused ? 6 : 0));
  a->filledRectangle(x0 - 9, 1, 8, unsigned(h > 2 ? h - 2 : 0));
  a->setColor(GetColor(focused ? 3 : 1));
  a->rectangle(x0 - 10, 0, 10, unsigned(h));
  a->setColor(GetColor(8));
  const int v = value;
  if (centred) {
    a->line(x0 - 10, h / 2, x0 - 1, h / 2);
    // A zero range leaves just the middle line and keeps the divisions below from dividing by
    // zero.
    if (range == 0) return;
    if (v > 0) {
      // Multiplying first keeps the fraction: h 16, v 2000 and range 4000 give 7 * 2000 / 4000 = 3
      // pixels.
      const int g = (h - 2) / 2 * v / range;
      a->filledRectangle(x0 - 9, h / 2 - g, 8, unsigned(g));
    } else {
      const int g = (h - 2) / 2 * v / -range;
      a->filledRectangle(x0 - 9, h / 2, 8, unsigned(g));
    }
  } else if (v > 0) {
    // This form ignores range and measures against kFullScale; zero and negative values draw no
    // bar.
    const int g = (h - 2) * v / kFullScale;
    a->filledRectangle(x0 - 9, h - 1 - g, 8, unsigned(g));
  }
}

Inputbox::Inputbox(const SwitchItem* item, Font_Enum f)
    : FormComponent(true), switchItem(item ? *item : SwitchItem(false, false)), font(f) {
  width = 0xFFFF;
  padding = 10;
  height = uint16_t(Font::getFontHeight(f));
}

void Inputbox::printComponent(DisplayAdapter* a, bool focused) {
  if (!isVisible()) return;
  const int W = a->width, P = padding, fh = Font::getFontHeight(font);
  a->setColor(GetColor(focused ? 3 : 1));
  const bool unassigned = !switchItem.isAssigned();
  if (unassigned) {
    a->bitmap(Images::ListIcon, W - P - 15, fh / 2 - 7, Font_Enum(focused ? 8 : 0));
  } else {
    int16_t v = switchItem.getValue();
    if (switchItem.isProportional()) {
      v = snapFull(v);
      printInputGauge(a, W - P, height, v, kFullScale,
                      (switchItem.flags & SwitchItem::FULL_RANGE) != 0, focused);
    } else {
      const Image& icon = v >= 1 ? Images::ConfirmSmall : Images::RejectSmall;
      if (v < 1) a->setColor(GetColor(4));
      a->bitmap(icon, W - P - icon.width, fh / 2 - icon.height / 2, Font_Enum(focused ? 8 : 0));
    }
  }
  a->setColor(GetColor(focused ? 3 : 1));
  const char* label = unassigned ? uiText(kDotsMessage) : switchItem.getLabel();
  if (!label) label = "";
  const Font_Enum shown = inputFont(font, focused);
  const int end = W - P - P / 2 - 16;
  a->string(end - Font::getFontWidth(shown, label, -1), 0, label, shown);
}

bool Inputbox::buttonClicked(ButtonCode code, int) {
  if (code != BTN_ENTER) return false;
  if (assignmentForm) {
    // The form receives a pointer into this box, so the box must live as long as the form uses it.
    if (Form* form = assignmentForm(&switchItem)) FormManager::instance(nullptr)->addForm(form, true);
  }
  // Also runs when no form was opened, so a callback can't conclude that the assignment changed.
  fireCallback();
  returnFocus();
  preventDefault();
  return true;
}

InputViewbox::InputViewbox(int16_t r, int16_t v) : FormComponent(false), value(v), range(r ? r : 1) {
  width = 12;
  height = 16;
  padding = 0;
}

void InputViewbox::printComponent(DisplayAdapter* a, bool focused) {
  if (!isVisible()) return;
  printInputGauge(a, a->width - 2, height, value, range, true, focused);
}
