/*
 * Shows the live control positions on two pages and calibrates the controls from the first. The
 * first page has two states, viewing and calibrating, and the flag for them decides what the keys
 * do, what they look like and whether the timer collects samples. Calibration values are applied
 * and saved only on confirmation. The second page lists the switches as buttons and opens a setup
 * form for the one pressed. Its result tells the first page whether to close as well or to stay
 * open.
 */
#include "system/forminputs.h"

#include "model/control.h"
#include "model/controlsetup.h"
#include "runtime/config.h"
#include "runtime/locale.h"
#include "system/formpassword.h"
#include "system/formswitches.h"
#include "system/systemimages.h"
#include "ui/buttonbox.h"
#include "ui/font.h"
#include "ui/formmanager.h"
#include "ui/formyesno.h"
#include "ui/images.h"
#include "ui/label.h"
#include "ui/row.h"
#include "ui/theme.h"

using widget::textWidth;
using widget::useColor;

namespace {

enum : int {
  MSG_VIEW_INPUTS1 = 232,
  MSG_VIEW_INPUTS2 = 233,
  MSG_CALIB = 234,
  MSG_INSTRUCTION1 = 235,  // to 238
  MSG_REALLY_CALIBRATE = 397,
};

// Sizes in pixels for both the stick boxes and the bars; the bars are as tall as the boxes, so
// they share the top and bottom edges.
constexpr int kBox = 100;
constexpr int kBarWidth = 24;
constexpr int kBarPitch = 34;
constexpr int kBarX = 250;
constexpr int kTop = 10;

// The table must follow the order of SwitchPicture, because the value is used directly as an
// index.
const Image* pictureOf(ControlSetup::SwitchPicture p) {
  static const Image* const kPictures[] = {&Images::SwitchNone, &Images::SwitchUp, &Images::SwitchMid,
                                           &Images::SwitchDown, &Images::SwitchOn, &Images::SwitchOff};
  return kPictures[p];
}

}  // namespace

// ---- FormInputs -----------------------------------------------------------------------------

Form* FormInputs::instance(void*) { return new FormInputs(); }

// Holds the address of the first control and indexes from it, which needs the controls to lie in
// one array.
FormInputs::FormInputs() : items(&config.controls.item(0)) {
  setTitle(&locale.get(MSG_VIEW_INPUTS1));
  setKeys();
  buildMenu();
}

// Must be called after each change of calibrating, or the softkeys show the wrong state. Index 0
// is F1, so index 3 is the F4 key that cancels.
void FormInputs::setKeys() {
  setButton(0, calibrating ? SOFTKEY_TEXT_HIGHLIGHTED : SOFTKEY_TEXT, &locale.get(MSG_CALIB));
  setButton(2, calibrating ? SOFTKEY_IMAGE_DISABLED : SOFTKEY_IMAGE, &Images::ButtonRight);
  setButton(3, calibrating ? SOFTKEY_TEXT : SOFTKEY_TEXT_DISABLED, &locale.get(MSG_ESC));
  setButton(4, calibrating ? SOFTKEY_TEXT_DISABLED : SOFTKEY_TEXT, &locale.get(MSG_OK));
}

// Creates no rows, since the page is painted in printForm; it only returns to viewing with a fresh
// run.
void FormInputs::buildMenu() {
  calibrating = false;
  run.start();
}

// The run is restarted first, so that samples from an earlier attempt cannot widen the new ranges.
void FormInputs::startCalibration() {
  run.start();
  calibrating = true;
  setKeys();
}

// Samples are taken only while calibrating; returning true is unconditional.
bool FormInputs::timerCallback() {
  if (calibrating) run.sample(config.controls);
  return true;
}

// Applies the collected run before saving, since save writes what the controls hold. A result
// other than 0 is shown as a status message, chosen by adding it to the message base. Calibration
// ends either way.
int FormInputs::confirmCalibration() {
  run.apply(config.controls);
  const int result = config.controls.save();
  if (result != 0) Form::setStatusMessage(&locale.get(MSG_RESULT_BASE + result), 3);
  calibrating = false;
  setKeys();
  return result;
}

bool FormInputs::buttonClicked(ButtonCode code, int n) {
  if (Form::buttonClicked(code, n)) return true;
  FormManager* fm = FormManager::instance();
  switch (code) {
    case BUTTON_F1:
      // F1 has two roles: while viewing it starts calibration after the password and a question,
      // while calibrating it confirms.
      if (calibrating) {
        confirmCalibration();
        return true;
      }
      if (!FormPassword::unlock()) return true;
      fm->addForm(new FormYesNo(&locale.get(MSG_REALLY_CALIBRATE), nullptr, nullptr, 0, false, 0), true);
      if (fm->formResult) startCalibration();
      return true;
    case BUTTON_F4:
      if (!calibrating) return false;
      // Leaves without calling apply, so the samples are dropped and the old calibration stays.
      calibrating = false;
      setKeys();
      return true;
    case BUTTON_F3:
    case BUTTON_ENTER:
      if (calibrating) return true;
      fm->addForm(new FormInputs2(), true);
      // A result of 1 means OK was pressed on the second page, and this page closes too; 0 means
      // back, and this page starts afresh.
      if (fm->formResult) Form::removeForm();
      else buildMenu();
      return true;
    case BUTTON_F5:
    case BUTTON_ESC:
      // While calibrating the key is swallowed, so the page cannot be closed in the middle of a
      // run.
      if (!calibrating) Form::removeForm();
      return true;
    default:
      return false;
  }
}

// Draws a stick box with a marker, given two control indexes rather than values.
void FormInputs::printControl2D(int x, int y, int horizontal, int vertical, DisplayAdapter* s) {
  const int ox = s->offsetX() + x, oy = s->offsetY() + y;
  useColor(COLOR_TEXT);
  s->roundedRectangle(ox, oy, kBox, kBox, 5);
  s->hLineOrdered(ox, ox + kBox - 1, oy + kBox / 2);
  s->vLineOrdered(oy, oy + kBox - 1, ox + kBox / 2);
  // 8000 units span the box: a value of 4000 moves the marker 4000 * 100 / 8000 = 50 pixels, just
  // to the edge, and 0 leaves it in the middle.
  const int px = ox + kBox / 2 + items[horizontal].getValue(true) * kBox / 8000;
  // Subtracted, because screen y grows downwards and a larger value should move the marker up.
  const int py = oy + kBox / 2 - items[vertical].getValue(true) * kBox / 8000;
  useColor(COLOR_BACKGROUND);
  // Blanks a patch first, so the marker stands out from the cross lines beneath it.
  s->filledRectangle(px - 3, py - 3, 7, 7);
  useColor(COLOR_ACCENT);
  s->hLineOrdered(px - 7, px + 7, py);
  s->vLineOrdered(py - 7, py + 7, px);
  s->filledRectangle(px - 1, py - 1, 3, 3);
  s->circle(px, py, 5);
}

void FormInputs::printControl1D(int value, int x, const char* label, DisplayAdapter* s) {
  const int ox = s->offsetX() + x, oy = s->offsetY() + kTop;
  useColor(COLOR_TEXT);
  s->roundedRectangle(ox, oy, kBarWidth, kBox, 3);
  const int inner = kBox - 4;
  // The top of the fill, measured down inside the frame: with 96 pixels, a value of 0 gives 48, a
  // half-filled bar; 4000 gives 0, full; -4000 gives 96, empty.
  const int a = value * inner / -8000 + inner / 2;
  useColor(COLOR_ACCENT);
  // Skips the empty bar, and also values below the range, where the height would be negative.
  if (inner - a > 0) s->filledRectangle(ox + 2, oy + 2 + a, kBarWidth - 4, inner - a);
  useColor(COLOR_TEXT);
  const Font_Enum small = Font::getFont(3);
  s->string(ox + (kBarWidth - textWidth(label, small)) / 2, oy + kBox + 4, label, small);
}

// Runs after the base form has drawn, so sticks and bars lie on top of it. Values are read at draw
// time.
void FormInputs::printForm(DisplayAdapter* s) {
  Form::printForm(s);
  printControl2D(20, kTop, 3, 2, s);
  printControl2D(140, kTop, 0, 1, s);
  const Font_Enum small = Font::getFont(3);
  useColor(COLOR_TEXT);
  const char* const vertical[2] = {"4", "2"};
  const char* const horizontal[2] = {"3", "1"};
  for (int k = 0; k < 2; ++k) {
    const int bx = s->offsetX() + 20 + 120 * k, by = s->offsetY() + kTop;
    s->string(bx - 14, by + 10, vertical[k], small);
    // The text calls take screen coordinates, but drawBitmap is given form coordinates, so the
    // offset is taken off again.
    s->drawBitmap(Images::ArrowV.data, bx - s->offsetX() - 16, by - s->offsetY() + 38, Images::ArrowV.width, Images::ArrowV.height,
                  uint8_t(255), Images::ArrowV.format);
    s->string(bx + 10, by + kBox + 4, horizontal[k], small);
    s->drawBitmap(Images::ArrowH.data, bx - s->offsetX() + 38, by - s->offsetY() + kBox + 6, Images::ArrowH.width, Images::ArrowH.height,
                  uint8_t(255), Images::ArrowH.format);
  }
  int k = 0;
  for (int i = 0; i < Control::kCount; ++i) {
    const ControlType t = items[i].type;
    // Only proportional controls get a bar. The separate counter k keeps the bars side by side
    // when others are skipped: the third is at 250 + 2 * 34 = 318.
    if (t != CONTROL_PROPORTIONAL && t != CONTROL_PROPORTIONAL_CENTER) continue;
    printControl1D(items[i].getValue(true), kBarX + kBarPitch * k, items[i].label, s);
    ++k;
  }
  if (!calibrating) return;
  const Font_Enum font = Font::getFont(0);
  useColor(COLOR_TEXT);
  for (int line = 0; line < 4; ++line)
    drawTextCentred(s, locale.get(MSG_INSTRUCTION1 + line).data, 140 + line * Font::getFontHeight(font), font);
}

// ---- FormInputs2 ----------------------------------------------------------------------------

FormInputs2::FormInputs2() : items(&config.controls.item(0)) {
  setTitle(&locale.get(MSG_VIEW_INPUTS2));
  setButton(1, SOFTKEY_IMAGE, &Images::ButtonLeft);
  setButton(4, SOFTKEY_TEXT, &locale.get(MSG_OK));
  buildMenu();
  // Replaces the default pictures from buildMenu with the current positions before the page is
  // first shown.
  timerCallback();
}

// Lists the switches in rows of kPerRow buttons. The flag is cleared first, so one request causes
// one rebuild.
void FormInputs2::buildMenu() {
  rebuild = false;
  result = 0;
  const int row = focusIndex;
  clearComponents();
  buttonCount = 0;
  Row* r = nullptr;
  for (int i = 0; i < Control::kCount; ++i) {
    const ControlType t = items[i].type;
    if (!ControlSetup::listedAsSwitch(t)) continue;
    if (!r || r->childCount == kPerRow) {
      r = new Row();
      // A result other than 0 means the form did not take the row, so it is still ours to delete;
      // further rows are not tried.
      if (addComponent(r) != 0) {
        delete r;
        break;
      }
    }
    const Image* picture = pictureOf(ControlSetup::firstPicture(t));
    Buttonbox* b = new Buttonbox(new String(items[i].label), picture, Font_Enum(0));
    b->setChangeCallback(&changedCallback, this);
    if (r->addComponent(b) != 0) {
      delete b;
      // The count is not raised for a refused button, so buttons and listed stay in step.
      continue;
    }
    buttons[buttonCount] = b;
    listed[buttonCount] = int16_t(i);
    ++buttonCount;
  }
  // Goes back to the old row if it still exists, otherwise to the front.
  if (row < 0 || !setFocus(true, row)) focusFront(0);
}

// Carries out a pending rebuild before touching the buttons, then picks each picture from the type
// and present value of its control.
bool FormInputs2::timerCallback() {
  if (rebuild) buildMenu();
  for (int k = 0; k < buttonCount; ++k) {
    ControlItem& item = items[listed[k]];
    buttons[k]->picture = pictureOf(ControlSetup::switchPicture(item.type, item.getValue(true)));
  }
  return true;
}

void FormInputs2::changedCallback(void* context, FormComponent* sender) {
  auto* self = static_cast<FormInputs2*>(context);
  auto* b = static_cast<Buttonbox*>(sender);
  if (!b->selected) return;
  // Reset at once, so the button acts as a push key and can be pressed again.
  b->selected = 0;
  int index = -1;
  for (int k = 0; k < self->buttonCount; ++k)
    if (self->buttons[k] == b) index = self->listed[k];
  if (index < 0) return;
  FormManager::instance()->addForm(new FormSwitches(int16_t(index)), true);
  // Only requested here: the sender is still inside its own callback, and rebuilding now would
  // remove it while it is in use.
  self->rebuild = true;
}

bool FormInputs2::buttonClicked(ButtonCode code, int n) {
  if (Form::buttonClicked(code, n)) return true;
  switch (code) {
    case BUTTON_F5:
      // FormInputs reads this after the page closes: 1 closes it too, 0 returns to it.
      result = 1;
      Form::removeForm();
      return true;
    case BUTTON_F2:
    case BUTTON_ESC:
      result = 0;
      Form::removeForm();
      return true;
    default:
      return false;
  }
}

void FormInputs2::printForm(DisplayAdapter* s) {
  // Without this, the first draw after the setup form closes could show the old labels until the
  // next timer call.
  if (rebuild) timerCallback();
  Form::printForm(s);
}
