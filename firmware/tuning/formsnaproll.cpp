/*
 * Edits the snap-roll record of one flight mode in a grid with one column per direction. The
 * constructor builds the rows and then setValues copies the stored record into the boxes. An edit
 * travels the other way: selectedIndexChanged collects the boxes into a fresh record and hands it
 * to wingmix::writeSnap. Both paths share shownFlightMode and the loading member, through which
 * filling the boxes is told apart from an edit by the user. The timer shows the running direction
 * on the first softkey, and the scope button switches the record between global and per flight
 * mode.
 */
#include "tuning/formsnaproll.h"

#include "menus/menutable.h"
#include "menus/wingmix.h"
#include "menus/setupstep.h"
#include "runtime/config.h"
#include "runtime/locale.h"
#include "tuning/groupflags.h"
#include "ui/images_sources.h"
#include "ui/modelpictures.h"
#include "ui/buttonbox.h"
#include "ui/display.h"
#include "ui/images.h"
#include "ui/inputbox.h"
#include "ui/intbox.h"
#include "ui/label.h"
#include "ui/row.h"
#include "ui/selectbox.h"

namespace {
enum : int { TXT_SR_TITLE = 505, TXT_SR_MASTER = 506, TXT_SR_SINGLE = 507, TXT_SR_SWITCH = 140,
             TXT_SR_DELAY = 139 };
constexpr uint8_t kSrHelpPage = 67;

// Has the shape of the copy callback that scope::toggle takes. Only the source mode is used; the
// target mode and the context are ignored.
void snapCopy(Model* model, int from, int, void*) { wingmix::copySnap(model, from); }
}  // namespace

// The order here is the column order of the grid and the index order of the record's arrays, so it
// must not be changed on its own. An index outside 0 to 3 gives the Dec picture: 2 yields TopLeft,
// -1 yields Dec.
const Image* FormSnapRoll::directionImage(int direction) {
  static const Image* const images[4] = {&Images::TopRight, &Images::DownRight, &Images::TopLeft,
                                         &Images::DownLeft};
  return direction >= 0 && direction < 4 ? images[direction] : &Images::Dec;
}

Form* FormSnapRoll::instance(void*) { return new FormSnapRoll(); }

// The box is both added to the row and returned, because the form reads its value later through
// the returned pointer. The last argument is ignored.
Intbox32* FormSnapRoll::createIntbox(int minimum, int maximum, int initial, String* unit, Row* row, int16_t) {
  auto* b = new Intbox32(minimum, maximum, initial, 1, 4, unit, Font_Enum(0));
  b->setOption(Intbox32::HIDE_ICON, true);
  b->setChangeCallback(&selectedIndexChanged, this);
  row->addComponent(b, 77);
  return b;
}

FormSnapRoll::FormSnapRoll() : AeroTuneForm(config.getModel()) {
  setTitle(&text(TXT_SR_TITLE));
  helpPage = kSrHelpPage;
  setButton(0, SOFTKEY_IMAGE, &Images::Dec);
  setButton(1, SOFTKEY_IMAGE, &Images::ServoDisplay);
  setButton(4, SOFTKEY_TEXT, &text(MSG_OK));
  shownFlightMode = 0;  // the first timer tick takes the active mode
  // Held until the constructor ends, so the building and the first setValues, which takes a second
  // guard on the same member, both count as loading.
  scope::Loading guard(loading);
  // The positions match the stored mode: 0 is the master variant, 1 the single one.
  modeNames[0] = &locale.get(LocaleMessages(TXT_SR_MASTER));
  modeNames[1] = &locale.get(LocaleMessages(TXT_SR_SINGLE));
  String* pct = &locale.get(LocaleMessages(TXT_PERCENT));
  String* sec = &locale.get(LocaleMessages(TXT_SECONDS));

  Row* first = new Row();
  first->addComponent(new Label(text(TXT_MODE).data, false, 5, Font_Enum(1)));
  modeBox = new Selectbox(modeNames, 2, Font_Enum(0), false);
  first->addComponent(modeBox);
  first->addComponent(new Spacer(10, 0), 10);
  masterLabel = new Label(text(TXT_SR_SWITCH).data, false, 5, Font_Enum(0));
  first->addComponent(masterLabel);
  masterBox = new Inputbox(nullptr, Font_Enum(0));
  first->addComponent(masterBox);
  scopeButton = new Buttonbox(nullptr, &Images::Global, Font_Enum(0));
  scopeButton->alignment = Buttonbox::ALIGN_RIGHT;
  first->addComponent(scopeButton, 50);
  addComponent(first);
  addComponent(new Spacer(0, 5));
  addComponent(divider(COLOR_TEXT, true));

  Row* head = new Row();
  head->disableFocus(true);
  // The empty spacer takes the place of the row labels, so the four arrows stand above the value
  // columns, which have the same width of 77.
  head->addComponent(new Spacer(0, 0));
  for (int d = 0; d < 4; ++d) {
    Buttonbox* b = new Buttonbox(nullptr, directionImage(d), Font_Enum(0));
    b->disableFocus(true);
    head->addComponent(b, 77);
  }
  addComponent(head);

  // The names are fetched in a read-only edit session, closed with false. They are kept in members
  // because the labels below are given pointers to their characters.
  model->startEditing();
  functionName(model, 1, TXT_AILERONS, names[0]);
  functionName(model, 2, TXT_ELEVATOR, names[1]);
  functionName(model, 3, TXT_RUDDER, names[2]);
  const bool applies = wingmix::snapApplies(model);
  model->finishEditing(false);
  // One loop serves three member arrays: surfaces[1][2] is elevatorBoxes[2], and row r belongs to
  // function r + 1.
  Intbox32** surfaces[3] = {aileronBoxes, elevatorBoxes, rudderBoxes};
  for (int r = 0; r < 3; ++r) {
    Row* row = new Row();
    row->addComponent(new Label(names[r].data, false, 5, Font_Enum(0)));
    for (int d = 0; d < 4; ++d) surfaces[r][d] = createIntbox(-125, 125, 0, pct, row, 0);
    addComponent(row);
  }
  Row* switches = new Row();
  switches->addComponent(new Label(text(TXT_SR_SWITCH).data, false, 5, Font_Enum(0)));
  for (int d = 0; d < 4; ++d) {
    switchBoxes[d] = new Inputbox(nullptr, Font_Enum(0));
    switchBoxes[d]->setChangeCallback(&selectedIndexChanged, this);
    switches->addComponent(switchBoxes[d], 77);
  }
  addComponent(switches);
  Intbox32** fades[2] = {fadeInBoxes, fadeOutBoxes};
  for (int r = 0; r < 2; ++r) {
    Row* row = new Row();
    row->addComponent(new Label(text(TXT_SR_DELAY).data, false, 5, Font_Enum(0)));
    Buttonbox* icon = new Buttonbox(nullptr, r == 0 ? &Images::Inc : &Images::Dec, Font_Enum(0));
    icon->disableFocus(true);
    row->addComponent(icon, 30);
    for (int d = 0; d < 4; ++d) {
      // The value counts tenths of a second, so 25 reads as 2.5 and the upper limit of 100 is 10
      // seconds.
      fades[r][d] = createIntbox(0, 100, 0, sec, row, 0);
      fades[r][d]->setDecimals(1);
    }
    addComponent(row);
  }
  modeBox->setChangeCallback(&selectedIndexChanged, this);
  masterBox->setChangeCallback(&selectedIndexChanged, this);
  scopeButton->setChangeCallback(&globalLocalChanged, this);
  // The components exist by now, but they are filled only if the mix applies to this model.
  if (!scope::appliesOrClose(applies)) return;
  setValues();
}

void FormSnapRoll::setValues() {
  scope::Loading guard(loading);
  model->startEditing();
  // Without such a flight mode the boxes keep what they show; the edit session is still closed
  // below.
  if (FlightMode* fm = model->getFlightMode(shownFlightMode)) {
    const SnapRoll& s = fm->snapRoll;
    masterBox->item = s.masterSwitch;
    // The master switch has a meaning only in mode 0, so its label and box are hidden in the other
    // mode.
    masterLabel->setVisible(s.mode == 0);
    masterBox->setVisible(s.mode == 0);
    scopeButton->picture = scope::picture(scope::snapRollFlag(model).isSet());
    modeBox->setIndex(s.mode ? 1 : 0);
    for (int d = 0; d < 4; ++d) {
      aileronBoxes[d]->setValue(s.aileron[d], true);
      elevatorBoxes[d]->setValue(s.elevator[d], true);
      rudderBoxes[d]->setValue(s.rudder[d], true);
      fadeInBoxes[d]->setValue(s.delayPos[d], true);
      fadeOutBoxes[d]->setValue(s.delayNeg[d], true);
      switchBoxes[d]->item = s.switches[d];
    }
  }
  model->finishEditing(false);
}

// Serves the mode, master switch, number and switch boxes alike. The sender does not matter,
// because the whole record is rebuilt from the boxes whichever of them changed.
void FormSnapRoll::selectedIndexChanged(void* context, FormComponent*) {
  auto* self = static_cast<FormSnapRoll*>(context);
  if (!self || scope::ignored(self->loading, self->shownFlightMode)) return;
  SnapRoll r;
  // A selection of -1 or 0 both give mode 0.
  r.mode = self->modeBox->selected > 0 ? 1 : 0;
  r.masterSwitch = self->masterBox->item;
  // Repeated from setValues, since the mode may be the very thing that changed and the boxes are
  // not reloaded here.
  self->masterLabel->setVisible(r.mode == 0);
  self->masterBox->setVisible(r.mode == 0);
  for (int d = 0; d < 4; ++d) {
    // The narrowing loses nothing: deflections are limited to -125 to 125 and fit int8_t, delays
    // to 0 to 100 and fit uint8_t.
    r.aileron[d] = int8_t(self->aileronBoxes[d]->value);
    r.elevator[d] = int8_t(self->elevatorBoxes[d]->value);
    r.rudder[d] = int8_t(self->rudderBoxes[d]->value);
    r.delayPos[d] = uint8_t(self->fadeInBoxes[d]->value);
    r.delayNeg[d] = uint8_t(self->fadeOutBoxes[d]->value);
    r.switches[d] = self->switchBoxes[d]->item;
  }
  Model* m = self->model;
  m->startEditing();
  wingmix::writeSnap(m, self->shownFlightMode, r);
  m->finishEditing(true);
}

void FormSnapRoll::globalLocalChanged(void* context, FormComponent*) {
  auto* self = static_cast<FormSnapRoll*>(context);
  if (!self) return;
  scope::toggle(self->model, self->shownFlightMode, self->loading, self->scopeButton,
                scope::snapRollFlag(self->model), &snapCopy, nullptr, scope::COPY_ONCE);
}

bool FormSnapRoll::timerCallback() {
  // The base goes first because its tick takes over the active flight mode.
  AeroTuneForm::timerCallback();
  model->startEditing();
  const int direction = wingmix::snapRunning(model);
  model->finishEditing(false);
  setButton(0, SOFTKEY_IMAGE, directionImage(direction));
  return true;
}

bool FormSnapRoll::buttonClicked(ButtonCode code, int count) {
  if (Form::buttonClicked(code, count)) return true;
  // The first softkey only displays the direction, so its press is consumed here and does not
  // reach handleAeroKeys.
  if (code == BUTTON_F1) return true;
  return handleAeroKeys(code, false);
}

void FormSnapRoll::printForm(DisplayAdapter* s) {
  // The background must be painted before the base draws the components, or it would cover them.
  Form::setColor(s, COLOR_ROW);
  s->filledRoundedRectangle(s->offsetX(), s->offsetY(), s->width(), s->height(), 5);
  Form::printForm(s);
}
