/*
 * Runs two pages over the shared control set, to which both hold a pointer. The first page draws
 * live values and has a calibrating state: F1 starts it after a question, the timer feeds samples
 * to the run, and F1 again applies and saves them while F4 drops them. The second page keeps two
 * parallel arrays, the buttons and the control index behind each, which buildMenu fills and the
 * timer uses to refresh the pictures. Its result tells the first page whether to close as well.
 */
#include "system-screens/forminputs.h"

#include <stdlib.h>

#include "model/control.h"
#include "model/controlsetup.h"
#include "runtime/config.h"
#include "system-screens/formswitches.h"
#include "system-screens/formyesno.h"
#include "system-screens/laterforms.h"
#include "system-screens/systemhooks.h"
#include "ui/formmanager.h"
#include "ui/images.h"
#include "ui/textcomponents.h"

namespace {

enum : int {
  kInEsc = 24,
  kInOk = 10,
  kInTitle1 = 232,
  kInTitle2 = 233,
  kInCalib = 234,
  kInInstructions = 235,  // four lines
  kInSaveResults = 313,
  kInReallyCalibrate = 397,
};
constexpr int kInHelpPage = 88;
constexpr int kInBox = 70;

bool isLevelBar(ControlType t) { return t == CONTROL_PROPORTIONAL || t == CONTROL_PROPORTIONAL_CENTER; }

// The enumerator is the index, so the table has to keep the order of ControlSetup::SwitchPicture.
const Image* pictureOf(ControlSetup::SwitchPicture p) {
  static const Image* const kPictures[] = {&Images::SwitchNone, &Images::SwitchUp, &Images::SwitchMid,
                                           &Images::SwitchDown, &Images::SwitchOn, &Images::SwitchOff};
  return kPictures[p];
}

// The switches at these indexes of the Sorel series' table are mounted the other way round.
int sorelOrientation(int index) { return index == 9 || index == 10 || index == 12 ? -1 : 1; }

void centred(DisplayAdapter* a, const char* s, int y, Font_Enum font) {
  a->string((int(a->width) - Font::getFontWidth(font, s, -1)) / 2, y, s, font);
}

}  // namespace

// ---- First page

Form* FormInputs::instance(void*) { return new FormInputs(); }

FormInputs::FormInputs()
    : items(&config.controls.item(0)), title_(text(kInTitle1)), calib_(text(kInCalib)), esc_(text(kInEsc)),
      ok_(text(kInOk)) {
  setKeys();
  setHelp(kInHelpPage);
  setTitle(&title_);
  setComponent(new Frame(int16_t(width), int16_t(height), 5, true, true));
  buildMenu();
}

FormInputs::~FormInputs() {}

// The key styles follow the calibrating flag, so this has to be called after each change of it.
void FormInputs::setKeys() {
  buttons[0] = {uint32_t(calibrating ? KEY_TEXT_MARKED : KEY_TEXT), &calib_};
  buttons[2] = {uint32_t(calibrating ? KEY_PICTURE_INACTIVE : KEY_PICTURE), &Images::ButtonRight};
  buttons[3] = {uint32_t(calibrating ? KEY_TEXT : KEY_TEXT_INACTIVE), &esc_};
  buttons[4] = {uint32_t(calibrating ? KEY_TEXT_INACTIVE : KEY_TEXT), &ok_};
}

void FormInputs::buildMenu() {
  proportionals = 0;
  for (int i = 0; i < Control::kCount; ++i)
    if (isLevelBar(items[i].type)) ++proportionals;
  run.start();
}

bool FormInputs::timerCallback() {
  if (calibrating) run.sample(config.controls);
  return true;
}

// The ranges are applied first because the save writes the control set. Calibration mode ends
// whatever the save returns; a result of 5, for example, shows text 318.
int FormInputs::finishCalibration() {
  run.apply(config.controls);
  const int rc = config.controls.save();
  if (rc != 0) Form::setStatusMessage(text(kInSaveResults + rc), 3, 0, Form::kStatusSeconds);
  calibrating = false;
  setKeys();
  return rc;
}

bool FormInputs::buttonClicked(ButtonCode code, int) {
  FormManager* manager = FormManager::instance(nullptr);
  switch (code) {
    case BTN_F1:
      if (calibrating) {
        finishCalibration();
        return true;
      }
      // The lock is asked again after the password form: if it still holds, the key press ends
      // here.
      if (config.isLocked()) openLaterForm(LF_PASSWORD, true, 0);
      if (config.isLocked() || !manager) return true;
      {
        String question(text(kInReallyCalibrate));
        manager->addForm(new FormYesNo(&question, nullptr, nullptr, 0, false, 0), true);
      }
      if (manager->result == 1) {
        // The run is emptied before the flag is set, so that the first sample taken by
        // timerCallback falls into a fresh run.
        run.start();
        calibrating = true;
        setKeys();
      }
      return true;
    case BTN_F4:
      if (!calibrating) return false;
      // Leaves without applying the run, so the samples do not reach the controls' calibration.
      calibrating = false;
      setKeys();
      return true;
    case BTN_F3:
    case BTN_ENTER:
      if (calibrating || !manager) return true;
      manager->addForm(new FormInputs2(), true);
      // A result of 1 means the second page was left with Ok, which closes this page too. After a
      // step back the proportional controls are counted anew.
      if (manager->result == 1) removeForm();
      else buildMenu();
      return true;
    case BTN_F5:
    case BTN_ESC:
      // During calibration the key is consumed without effect; the page can be left only after F1
      // or F4 has ended it.
      if (!calibrating) removeForm();
      return true;
    default:
      return false;
  }
}

void FormInputs::printControl2D(int x, int y, int16_t horizontal, int16_t vertical, DisplayAdapter* a) {
  const int half = kInBox / 2;
  Form::setColor(a, 1);
  a->rectangle(x, y, kInBox, kInBox);
  a->line(x, y + half, x + kInBox - 1, y + half);
  a->line(x + half, y, x + half, y + kInBox - 1);
  // Scales a deflection of 4000 to half the box, 35 pixels; 2000 gives 17 after truncation. The
  // vertical part is negated because y grows downwards.
  const int dx = horizontal * half / 4000, dy = -vertical * half / 4000;
  Form::setColor(a, 0);
  // Blanks a small square in colour 0 first, so the axis lines do not run through the marker.
  a->filledRectangle(x + half - 3 + dx, y + half - 3 + dy, 7, 7);
  Form::setColor(a, 2);
  const int cx = x + half + dx, cy = y + half + dy;
  a->line(cx - 7, cy, cx + 7, cy);
  a->line(cx, cy - 7, cx, cy + 7);
  a->filledRectangle(cx - 1, cy - 1, 3, 3);
  a->circle(cx, cy, 5);
}

void FormInputs::printControl1D(int x, int y, int16_t value, int w, int h, DisplayAdapter* a) {
  Form::setColor(a, 1);
  a->rectangle(x, y, unsigned(w), unsigned(h));
  // The bar's lower end stays at y + 68 and only its top moves. A value of 4000 gives e = -33 and
  // a height of 66, 0 gives 33, and -4000 gives 0. The test below keeps a zero or negative height
  // from being passed on as unsigned.
  const int e = -value * 33 / 4000;
  Form::setColor(a, 2);
  if (33 - e > 0) a->filledRectangle(x + 2, y + 35 + e, unsigned(w - 4), unsigned(33 - e));
}

void FormInputs::printForm(DisplayAdapter* a) {
  Form::setColor(a, 1);
  if (calibrating) {
    for (int line = 0; line < 4; ++line) centred(a, text(kInInstructions + line), 80 + 14 * line, FONT_10x12_BOLD);
  } else {
    a->string(5, 10, "4", FONT_10x12_BOLD);
    a->bitmap(Images::ArrowV, 7, 32);
    a->string(60, 80, "3", FONT_10x12_BOLD);
    a->bitmap(Images::ArrowH, 42, 80);
    a->string(95, 10, "2", FONT_10x12_BOLD);
    a->bitmap(Images::ArrowV, 97, 32);
    a->string(155, 80, "1", FONT_10x12_BOLD);
    a->bitmap(Images::ArrowH, 132, 80);
  }
  printControl2D(20, 10, items[3].getValue(true), items[2].getValue(true), a);
  printControl2D(110, 10, items[0].getValue(true), items[1].getValue(true), a);
  int w = 20, pitch = 30, h = 89;
  // More controls get narrower and closer bars: four at the widest setting end at x = 300, six at
  // the middle one at 310, and eight at the narrowest at 315.
  if (proportionals >= 7) w = 13, pitch = 16, h = 85;
  else if (proportionals >= 5) w = 15, pitch = 21, h = 87;
  // Even the shortest box, 85 - 14 = 71, still encloses the bar, which ends 68 below the top.
  if (calibrating) h -= 14;
  int k = 0;
  for (int i = 0; i < Control::kCount; ++i) {
    if (!isLevelBar(items[i].type)) continue;
    const int x = 190 + pitch * k;
    if (!calibrating) {
      char number[4];
      // Numbering goes on from the four stick axes, and k counts drawn bars, not control indexes.
      // The sixth bar has n = 10 and takes the two-digit branch.
      const int n = 5 + k;
      number[0] = n < 10 ? char('0' + n) : char('0' + n / 10);
      number[1] = n < 10 ? 0 : char('0' + n % 10);
      number[2] = 0;
      Form::setColor(a, 1);
      a->string(x + (w - Font::getFontWidth(FONT_10x12_BOLD, number, -1)) / 2, 75, number, FONT_10x12_BOLD);
    }
    printControl1D(x, 10, items[i].getValue(true), w, h, a);
    ++k;
  }
}

// ---- Second page

FormInputs2::FormInputs2() : items(&config.controls.item(0)), title_(text(kInTitle2)), ok_(text(kInOk)) {
  buttons[1] = {KEY_PICTURE, &Images::ButtonLeft};
  buttons[4] = {KEY_TEXT, &ok_};
  setHelp(kInHelpPage);
  setTitle(&title_);
  setComponent(new Frame(int16_t(width), int16_t(height), 5, true, true));
  buildMenu();
  // Replaces the first picture of each type, set by buildMenu, with the one for the switch's
  // present position.
  timerCallback();
}

FormInputs2::~FormInputs2() {
  free(switchButtons);
  free(listed);
}

void FormInputs2::buildMenu() {
  rebuild = false;
  // Read before the components are cleared, so that the focus can return to the same row.
  const int focused = content->focusedIndex;
  content->clearComponents();
  buttonCount = 0;
  BigRow* row = nullptr;
  for (int i = 0; i < Control::kCount; ++i) {
    const ControlType t = items[i].type;
    if (!ControlSetup::listedAsSwitch(t)) continue;
    if (buttonCount == capacity) {
      const int grown = capacity + 8;
      auto* b = static_cast<Buttonbox**>(realloc(switchButtons, sizeof(Buttonbox*) * size_t(grown)));
      // Each pointer is stored as soon as its own realloc succeeds, since the old block is gone by
      // then. The capacity rises only when both have grown; otherwise the list ends with the
      // entries it has.
      if (b) switchButtons = b;
      auto* l = static_cast<int16_t*>(realloc(listed, sizeof(int16_t) * size_t(grown)));
      if (l) listed = l;
      if (!b || !l) break;
      capacity = grown;
    }
    if (!row || buttonCount % kPerRow == 0) {
      row = new BigRow(kPerRow);
      content->addComponent(row);
    }
    Buttonbox* b = new Buttonbox(String(items[i].label), pictureOf(ControlSetup::firstPicture(t)), FONT_14x18);
    b->toggle = 1;
    b->callback = changedCallback;
    b->callbackContext = this;
    row->addComponent(b);
    switchButtons[buttonCount] = b;
    listed[buttonCount] = int16_t(i);
    ++buttonCount;
  }
  if (content->count() == 0) return;
  // Clamps the old row to the new count: row 3 of a list now two rows long becomes row 1. If focus
  // cannot be set from there, the second call tries backwards.
  const int start = focused < 0 ? 0 : focused < content->count() ? focused : content->count() - 1;
  if (!content->setFocus(true, start)) content->setFocusBack(true, start);
}

void FormInputs2::changedCallback(void* form, FormComponent* sender) {
  FormInputs2* f = static_cast<FormInputs2*>(form);
  Buttonbox* pressed = static_cast<Buttonbox*>(sender);
  // A press opens the control's set-up; the button keeps no state.
  pressed->selected = 0;
  for (int k = 0; k < f->buttonCount; ++k) {
    if (f->switchButtons[k] != pressed) continue;
    if (FormManager* manager = FormManager::instance(nullptr)) manager->addForm(new FormSwitches(f->listed[k]), true);
    // Rebuilding at this point would clear the components, the sender among them, inside the
    // sender's own callback. The flag leaves it to the next timer tick or redraw.
    f->rebuild = true;
    return;
  }
}

bool FormInputs2::timerCallback() {
  if (rebuild) buildMenu();
  for (int k = 0; k < buttonCount; ++k) {
    const int j = listed[k];
    ControlItem& item = items[j];
    if (item.type == CONTROL_NONE) continue;
    int d = item.getValue(true);
    // Reverses the value for switches mounted the other way round: at index 10, 4000 becomes -4000
    // before the picture is chosen.
    if (isSorelXX() && j <= 19) d *= sorelOrientation(j);
    switchButtons[k]->image = pictureOf(ControlSetup::switchPicture(item.type, int16_t(d)));
  }
  return true;
}

void FormInputs2::printForm(DisplayAdapter*) {
  // A redraw that comes before the next tick carries out the pending rebuild, and going through
  // timerCallback gives the new buttons their live pictures too.
  if (rebuild) timerCallback();
}

bool FormInputs2::buttonClicked(ButtonCode code, int) {
  switch (code) {
    case BTN_F5:
      // Handed out by returnValue; 1 makes the first page close as well, while 0 from F2 or Esc
      // returns to it.
      result = 1;
      removeForm();
      return true;
    case BTN_F2:
    case BTN_ESC:
      result = 0;
      removeForm();
      return true;
    default:
      return false;
  }
}
