/*
 * Shows one control in a fixed stack of rows and hides those that don't apply to its type.
 * setValues loads the rows from the control table, the model or the configuration, and the box
 * callbacks write changes straight back. The `updating` flag separates the two directions: while
 * it is set, the callbacks ignore changes the form makes itself. List positions and control table
 * indices differ, so listIndex serves the layout and controlIndex the table.
 */
#include "system-screens/formswitches.h"

#include "model/control.h"
#include "model/controlsetup.h"
#include "model/model.h"
#include "runtime/config.h"
#include "system-screens/systemhooks.h"
#include "ui/images.h"
#include "ui/images_sources.h"
#include "ui/selectbox.h"
#include "ui/textcomponents.h"

namespace {

enum : int {
  kSwYes = 8,
  kSwNo = 9,
  kSwOk = 10,
  kSwNone = 16,
  kSwAuto = 17,
  kSwDots = 25,
  kSwTitle = 77,
  kSwRequired = 244,
  kSwOn = 245,
  kSwOff = 246,
  kSwControlNo = 247,
  kSwType = 248,
  kSwProportional = 249,
  kSwStdSwitch = 251,
  kSw3PosSwitch = 252,
  kSwButton = 253,
  kSwStatus = 255,
  kSwMemory = 256,
  kSwTopOn = 307,
  kSwBottomOff = 308,
  kSwCenter = 309,
};
constexpr int kSwHelpPage = 72;
// Must keep the order of ControlSetup::Kinds, because the index chosen in typeBox is used to look
// up both. Index 1, "none", is also the fallback in setValues.
constexpr int kSwKindTexts[ControlSetup::kKinds] = {kSwAuto, kSwNone, kSwStdSwitch, kSw3PosSwitch, kSwButton,
                                                    kSwProportional};

}  // namespace

Form* FormSwitches::instance(void*) { return new FormSwitches(0); }

FormSwitches::FormSwitches(int16_t listIndex) : title_(text(kSwTitle)), ok_(text(kSwOk)), percent_("%") {
  buttons[1] = {KEY_PICTURE, &Images::ButtonLeft};
  buttons[2] = {KEY_PICTURE, &Images::ButtonRight};
  buttons[4] = {KEY_TEXT, &ok_};
  setHelp(kSwHelpPage);
  setTitle(&title_);
  setComponent(new Frame(int16_t(width), int16_t(height), 5, true, true));

  // Filled in list order, so an index in the selection box is also an index here. The form owns
  // the array and its strings, and the destructor frees both.
  names = new String*[Control::kCount];
  for (int a = 0; a < Control::kCount; ++a) {
    const ControlItem& item = config.controls.item(ControlSetup::listToControl(a));
    names[nameCount++] = new String(item.label);
  }
  for (int k = 0; k < ControlSetup::kKinds; ++k) {
    kinds_[k].assign(text(kSwKindTexts[k]));
    kindEntries_[k] = &kinds_[k];
  }
  memory_[0].assign(text(kSwNo));
  memory_[1].assign(text(kSwYes));
  memoryEntries_[0] = &memory_[0];
  memoryEntries_[1] = &memory_[1];
  // The order is that of the values of requiredPosition: setValues uses that number as the index,
  // and buttonChangeCallback stores the index as the position.
  const int required[4] = {kSwNone, kSwBottomOff, kSwTopOn, kSwCenter};
  for (int k = 0; k < 4; ++k) {
    required_[k].assign(text(required[k]));
    requiredEntries_[k] = &required_[k];
  }

  // Set while the rows are built, so a callback fired by setting a box returns before it reaches
  // boxes that are still null.
  updating = true;
  // [0] the control
  Row* r = new Row(2);
  r->addComponent(new Label(text(kSwControlNo), FONT_14x18_BOLD), -1);
  controlList = new Selectbox(names, nameCount, FONT_14x18_BOLD, true);
  // A list index out of range falls back to the first control.
  controlList->setIndex(listIndex >= 0 && listIndex < nameCount ? listIndex : 0);
  controlList->callback = changeCallback;
  controlList->callbackContext = this;
  r->addComponent(controlList, -1);
  // Rows are later found by their place in `content`, so they must be added in the order of
  // SwitchRow. The spacer counts too: it holds place 3, and leaving it out would make ROW_ON reach
  // the "off" row.
  content->addComponent(r);
  // [1] the kind as a label
  r = new Row(2);
  r->addComponent(new Label(text(kSwType), FONT_14x18_BOLD), 160);
  typeLabel = new Label(text(kSwDots), true, 0, FONT_14x18);
  r->addComponent(typeLabel, 140);
  r->disableFocus(true);
  content->addComponent(r);
  // [2] the kind to choose
  r = new Row(2);
  typeCaption = new Label(text(kSwType), FONT_14x18_BOLD);
  r->addComponent(typeCaption, 160);
  typeBox = new Selectbox(kindEntries_, ControlSetup::kKinds, FONT_14x18, true);
  typeBox->callback = optionButtonCallback;
  typeBox->callbackContext = this;
  r->addComponent(typeBox, 150);
  content->addComponent(r);
  // [3]
  content->addComponent(new Spacer(0, 10));
  // [4], [5] the switch positions
  Intbox** boxes[2] = {&onBox, &offBox};
  const int captions[2] = {kSwOn, kSwOff};
  for (int k = 0; k < 2; ++k) {
    r = new Row(2);
    r->addComponent(new Label(text(captions[k]), FONT_14x18), -1);
    Intbox* box = new Intbox(-100, 100, int16_t(k == 0 ? 75 : -75), 1, 3, &percent_, FONT_14x18);
    // The defaults are 75 percent for "on" and -75 percent for "off".
    box->defaultValue = int16_t(k == 0 ? 75 : -75);
    box->boxFlags |= Intbox::SHOW_BAR | Intbox::SHOW_VALUE;
    box->callback = buttonChangeCallback;
    box->callbackContext = this;
    r->addComponent(box, -1);
    content->addComponent(r);
    *boxes[k] = box;
  }
  // [6] button memory
  r = new Row(2);
  r->addComponent(new Label(text(kSwMemory), FONT_14x18), -1);
  memoryBox = new Selectbox(memoryEntries_, 2, FONT_14x18, true);
  memoryBox->callback = buttonChangeCallback;
  memoryBox->callbackContext = this;
  r->addComponent(memoryBox, -1);
  content->addComponent(r);
  // [7] required position
  r = new Row(2);
  r->addComponent(new Label(text(kSwRequired), FONT_14x18), 180);
  requiredBox = new Selectbox(requiredEntries_, 4, FONT_14x18, true);
  requiredBox->callback = buttonChangeCallback;
  requiredBox->callbackContext = this;
  r->addComponent(requiredBox, -1);
  content->addComponent(r);
  // [8] the live state
  r = new Row(3);
  r->addComponent(new Label(text(kSwStatus), FONT_14x18), 150);
  // Only a bar from the centre over the whole cell: no number and, never edited, no list icon.
  statusBar = new Intbox(-4000, 4000, 0, 1, 4, nullptr, FONT_14x18);
  statusBar->boxFlags = uint8_t((statusBar->boxFlags & ~Intbox::SHOW_VALUE) | Intbox::SHOW_BAR |
                                Intbox::CENTRED_BAR | Intbox::NO_LIST_ICON);
  statusBar->padding = 0;
  statusBar->disableFocus(true);
  r->addComponent(statusBar, 130);
  statusPicture = new Buttonbox(&Images::ConfirmSmall);
  statusPicture->disableFocus(true);
  r->addComponent(statusPicture, 25);
  r->disableFocus(true);
  content->addComponent(r);
  // Cleared before setValues, which sets the flag again for its own work and clears it at the end.
  updating = false;
  setValues();
  content->setFocus(true, 0);
}

FormSwitches::~FormSwitches() {
  // The list shows the names: it goes first.
  delete content;
  // Cleared so that the pointer to the deleted frame can't be used again.
  content = nullptr;
  for (int k = 0; k < nameCount; ++k) delete names[k];
  delete[] names;
}

// Gives -1 both before the list exists and when its selection lies outside the names, so callers
// need only test for a negative index.
int FormSwitches::listIndex() const {
  const int a = controlList ? controlList->selectedIndex() : -1;
  return a >= 0 && a < nameCount ? a : -1;
}

int FormSwitches::controlIndex() const {
  const int a = listIndex();
  // The two numberings part at entries 2 and 3: list entry 2 gives control 3.
  return a < 0 ? -1 : ControlSetup::listToControl(a);
}

void FormSwitches::setValues() {
  const int a = listIndex();
  if (a < 0) return;
  updating = true;
  ControlItem& item = config.controls.item(controlIndex());
  const ControlType t = item.type;
  typeLabel->setLabel(text(ControlSetup::kindNameMessage(t)));
  // Only sticks and proportional controls have a point at which they switch, so only they get the
  // on and off rows. Memory is for buttons alone.
  const bool positions = t == CONTROL_STICK || t == CONTROL_PROPORTIONAL || t == CONTROL_PROPORTIONAL_CENTER;
  row(ROW_ON)->setVisible(positions);
  row(ROW_OFF)->setVisible(positions);
  row(ROW_MEMORY)->setVisible(t == CONTROL_BUTTON);
  row(ROW_REQUIRED)->setVisible(positions || t == CONTROL_SWITCH_2POS || t == CONTROL_SWITCH_3POS ||
                                t == CONTROL_BUTTON);

  // These two entries keep their kind in the model, not in the configuration, so it is read
  // between startEditing and finishEditing(false), which reports no change. Without a model the
  // kind counts as 0.
  if (a == ControlSetup::kStickControl1 || a == ControlSetup::kStickControl2) {
    int32_t own = 0;
    if (Model* m = config.getModel()) {
      m->startEditing();
      own = m->stickControls[a - ControlSetup::kStickControl1];
      m->finishEditing(false);
    }
    typeBox->setIndex(ControlSetup::kindIndex(own));
    row(ROW_TYPE_LABEL)->setVisible(false);
    row(ROW_TYPE)->setVisible(true);
    typeCaption->setVisible(true);
  } else if (a < Control::kProportional) {
    // Entries before the first proportional one, the two stick controls above apart, have a fixed
    // kind: it is shown as a label with nothing to choose.
    row(ROW_TYPE_LABEL)->setVisible(true);
    row(ROW_TYPE)->setVisible(false);
  } else {
    const int k = a - Control::kProportional;
    // The configuration holds kinds for kControlTypes entries only; beyond them "none" is shown
    // instead of reading past the array.
    typeBox->setIndex(k < Config::kControlTypes ? ControlSetup::kindIndex(config.controlTypes[k]) : 1);
    // Up to entry 19 the present kind stands as a label above the choice, so the second caption is
    // hidden to avoid showing it twice.
    row(ROW_TYPE_LABEL)->setVisible(a <= 19);
    row(ROW_TYPE)->setVisible(true);
    typeCaption->setVisible(false);
  }
  onBox->setValue(Model::toRelative(item.switchOn), true);
  offBox->setValue(Model::toRelative(item.switchOff), true);
  memoryBox->setIndex(item.buttonMemory() ? 1 : 0);
  // The mask keeps the index within the box's four entries.
  requiredBox->setIndex(int(item.requiredPosition()) & 3);
  // The arrows are greyed at both ends of the list, matching buttonClicked, which doesn't wrap
  // around.
  buttons[1].kind = a == 0 ? KEY_PICTURE_INACTIVE : KEY_PICTURE;
  buttons[2].kind = a == nameCount - 1 ? KEY_PICTURE_INACTIVE : KEY_PICTURE;
  updating = false;
  // Brings the live row to the new control at once instead of at the next 100 ms tick.
  timerCallback();
}

void FormSwitches::changeCallback(void* form, FormComponent*) {
  FormSwitches* f = static_cast<FormSwitches*>(form);
  if (!f->updating) f->setValues();
}

void FormSwitches::optionButtonCallback(void* form, FormComponent*) {
  FormSwitches* f = static_cast<FormSwitches*>(form);
  const int index = f->controlIndex();
  const int chosen = f->typeBox->selectedIndex();
  if (f->updating || index < 0 || chosen < 0 || chosen >= ControlSetup::kKinds) return;
  f->updating = true;
  Model* m = config.getModel();
  if (m) m->startEditing();
  // Takes the control table's index, not the list's. The model is open for editing around the
  // call, since the kind of a stick control is kept there; finishEditing(true) then marks it
  // changed.
  ControlSetup::storeKind(m, index, ControlSetup::Kinds[chosen]);
  if (m) m->finishEditing(true);
  f->updating = false;
  // A new kind can change which rows apply, so the whole form is loaded again.
  f->setValues();
}

void FormSwitches::buttonChangeCallback(void* form, FormComponent* sender) {
  FormSwitches* f = static_cast<FormSwitches*>(form);
  const int index = f->controlIndex();
  if (f->updating || index < 0) return;
  int32_t on = f->onBox->selectedValue(), off = f->offBox->selectedValue();
  if (sender == f->onBox || sender == f->offBox) {
    // The second argument tells which box the user moved, and the pair comes back adjusted. Both
    // boxes are then rewritten under `updating`, or their callbacks would start this method again.
    ControlSetup::keepOnAboveOff(sender == f->onBox, &on, &off);
    f->updating = true;
    f->onBox->setValue(int16_t(on), true);
    f->offBox->setValue(int16_t(off), true);
    f->updating = false;
  }
  ControlItem& item = config.controls.item(index);
  // The model file keeps these per control: the model is marked changed so that they are
  // saved with it.
  Model* m = config.getModel();
  if (m) m->startEditing();
  // All four settings are passed on whichever box changed. The result goes to finishEditing, so
  // the model is marked changed only when storePositions reports true.
  const bool stored = ControlSetup::storePositions(item, on, off, f->requiredBox->selectedIndex(),
                                                   f->memoryBox->selectedIndex() == 1);
  if (m) m->finishEditing(stored);
}

bool FormSwitches::timerCallback() {
  const int index = controlIndex();
  if (index < 0) return true;
  ControlItem& item = config.controls.item(index);
  statusBar->setValue(item.getValue(true), true);
  // The bar takes getValue(true), the picture the sign of getValue(false): above zero confirm,
  // below zero reject, exactly zero a third picture.
  const int16_t reading = item.getValue(false);
  statusPicture->image = reading > 0 ? &Images::ConfirmSmall : reading < 0 ? &Images::RejectSmall : &Images::Rec;
  return true;
}

void FormSwitches::printForm(DisplayAdapter* a) {
  const int listed = listIndex();
  // The limits are list positions, not control table indices.
  if (listed >= 8 && listed <= 17) {
    Form::setColor(a, 1);
    a->bitmap(Images::TreeL, 60, 47);
  }
}

bool FormSwitches::buttonClicked(ButtonCode code, int) {
  const int a = listIndex();
  switch (code) {
    case BTN_F2:
    case BTN_F3: {
      // At the first entry F2 gives -1 and nothing moves, but the key still counts as handled.
      const int next = a + (code == BTN_F3 ? 1 : -1);
      if (a >= 0 && next >= 0 && next < nameCount) {
        // Holds back changeCallback during setIndex, so the values are loaded once, by the call
        // below.
        updating = true;
        controlList->setIndex(next);
        updating = false;
        setValues();
      }
      return true;
    }
    // Both keys just close the form: the callbacks have already stored each change, so ESC takes
    // nothing back.
    case BTN_F5:
    case BTN_ESC:
      removeForm();
      return true;
    default:
      return false;
  }
}
