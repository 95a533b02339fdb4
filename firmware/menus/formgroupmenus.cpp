/*
 * Shows lists of links to other forms and decides which links apply to the current model. The base
 * class builds plain menus from a row table, while the model and fine tuning menus override
 * buildMenu and test model fields. The derived constructors call buildMenu and then restoreRow,
 * since a virtual call from the base constructor would not reach their overrides. Focus changes
 * are written to menu level 1 by a callback, and restoreRow reads them back when a menu is created
 * again. Links that can alter the model's rows set changed, on which the ENTER handling rebuilds
 * the list.
 */
#include "menus/formgroupmenus.h"

#include "lua/lua.h"

#include "menus/menutable.h"
#include "model/model.h"
#include "runtime/config.h"
#include "runtime/locale.h"
#include "ui/formmanager.h"
#include "ui/images.h"
#include "ui/link.h"
#include "ui/theme.h"

namespace {

// optionBits1 of the model: governor and the three gyro settings.
constexpr uint8_t kGovernorOn = 0x01;
// Bits 1 to 3; one of them is enough for the gyro row. Options 0x04 show it, options 0x01 switch
// on the governor alone.
constexpr uint8_t kGyrosOn = 0x0E;
constexpr int kFunctionAileron = 1;

const GroupMenuRow kAdvancedRows[] = {
    {357, &Images::Sensors, MENU_OTHER_OPTIONS},    {77, &Images::StickSetup, MENU_STICKS_SWITCHES},
    {78, &Images::Wireless, MENU_TRAINER},          {356, &Images::LogSw, MENU_LOGICAL_SWITCHES},
    {372, &Images::NoteIcon, MENU_EVENT_SOUNDS},    {604, &Images::NoteIcon, MENU_SOUND_OF_CONTROLS},
    {606, &Images::Function, MENU_TELEMETRY_CONTROLS}, {649, &Images::Microphone, MENU_VOICE_COMMANDS},
    {497, &Images::Sequencer, MENU_SEQUENCER},      {484, &Images::Gyro, MENU_ACCELEROMETER},
};

const GroupMenuRow kTimersRows[] = {
    {71, &Images::Timer, MENU_TIMERS},        {354, &Images::Alarm, MENU_ALARMS},
    {450, &Images::VarioIcon, MENU_VARIO},    {474, &Images::Voice, MENU_VOICE_OUTPUT},
    {693, &Images::Servos, MENU_SERVO_TELEMETRY}, {72, &Images::Sensors, MENU_SENSORS},
    {73, &Images::MainScreen, MENU_DISPLAYED_TELEMETRY},
    {526, &Images::MainScreen2, MENU_MAIN_SCREEN_SETTINGS},
};

const GroupMenuRow kSystemRows[] = {
    {74, &Images::Config, MENU_CONFIGURATION},  {75, &Images::Function, MENU_SERVO_TEST},
    {76, &Images::StickSetup, MENU_VIEW_INPUTS}, {79, &Images::Servos, MENU_RECEIVER_OUTPUT},
    {378, &Images::NoteIcon, MENU_SYSTEM_SOUND}, {456, &Images::Volume, MENU_SOUND_VOLUME},
    {310, &Images::Usb, MENU_USB},              {730, &Images::Bluetooth, MENU_BLUETOOTH},
    {740, &Images::PowerLed, MENU_POWER_LED},   {58, &Images::Info, MENU_INFO},
};

}  // namespace

// ---- the shared pattern ----------------------------------------------------------------------

FormGroupMenu::FormGroupMenu(LocaleMessages title, bool innerFrame, const GroupMenuRow* rows, int rowCount,
                             int luaMenu)
    : list(this), model(config.getModel()), titleId(title), rows_(rows), rowCount_(rowCount), luaMenu_(luaMenu) {
  setDisableButtons(true);
  setTitle(&locale.get(title));
  setBorder(BORDER_ROUNDED, COLOR_ROW, true, COLOR_ROW, true);
  // Without an inner frame the list stays the form itself, which is why the focus code below sets
  // an outer focus only when list differs from this.
  if (innerFrame) {
    list = new Frame(-1, 5, true, false);
    addScrollingList(list);
  }
  list->setChangeCallback(indexChangedCallback, this);
}

// A link that the list does not accept is still owned here and has to be deleted, or it would
// leak.
void FormGroupMenu::addRow(const GroupMenuRow& row, bool rebuilds) {
  Link* link = new Link(locale.get(row.label), menuFactory(row.form), row.picture);
  if (rebuilds) link->setChangeCallback(changedCallback, this);
  if (list->addComponent(link) != 0) delete link;
}

void FormGroupMenu::buildMenu() {
  if (!rows_) return;
  list->clearComponents();
  for (int i = 0; i < rowCount_; ++i) addRow(rows_[i]);
  Lua::appendLuaLinks(list, luaMenu_);
}

// The focus index is read before buildMenu clears the rows and is set again if that row still
// exists and can take the focus. Rebuilding ahead of Form::printForm lets the new texts appear in
// the same drawing.
void FormGroupMenu::printForm(DisplayAdapter* surface) {
  if (language_.changed()) {
    const int row = list->focusIndex;
    buildMenu();
    if (row >= 0 && row < list->children.count && list->children.data[row]->isFocusable()) {
      list->setFocus(true, row);
      if (list != this) setFocus(true, indexOfChild(list));
    }
  }
  Form::printForm(surface);
}

// The stored value is read as a signed byte, so 0xFF gives -1 and is replaced by 0 in the memory.
// An index beyond the list, possible because the rows depend on the model, leaves the focus as the
// caller set it.
void FormGroupMenu::restoreRow() {
  const int8_t row = int8_t(TGetMenu(1));
  if (row < 0) {
    TSetMenu(1, 0);
    return;
  }
  if (row < list->children.count && list->children.data[row]->isFocusable()) {
    list->setFocus(true, row);
    if (list != this) setFocus(true, indexOfChild(list));
  }
}

void FormGroupMenu::indexChangedCallback(void* context, FormComponent*) {
  FormGroupMenu* f = static_cast<FormGroupMenu*>(context);
  TSetMenu(1, int8_t(f->list->focusIndex));
}

// Leaves only a mark; buttonClicked rebuilds later, so the rows are not cleared while one of them
// is still running its callback.
void FormGroupMenu::changedCallback(void* context, FormComponent*) {
  static_cast<FormGroupMenu*>(context)->changed = 1;
}

bool FormGroupMenu::buttonClicked(ButtonCode code, int count) {
  if (Form::buttonClicked(code, count)) {
    if (code == BUTTON_ENTER && changed) buildMenu();
    return true;
  }
  if (code == BUTTON_ESC) {
    Form::removeForm();
    return true;
  }
  return false;
}

// ---- Model -----------------------------------------------------------------------------------

Form* FormModelMenu::instance(void*) { return new FormModelMenu(); }
REGISTER_MENU_FORM(MENU_MODEL_MENU, FormModelMenu::instance);

FormModelMenu::FormModelMenu() : FormGroupMenu(37, true) {
  buildMenu();
  restoreRow();
}

// The focus index is taken before the rows are cleared. The model's values are copied between
// startEditing and finishEditing, so the rows are built after the edit has ended.
void FormModelMenu::buildMenu() {
  const int noted = list->focusIndex;
  list->clearComponents();
  model->startEditing();
  const bool loaded = model->stateWord != 0;
  const bool swash = model->modelType == MODEL_HELI && model->swashType != Model::kSwashMechanical &&
                     model->heliFlag != 1;
  model->finishEditing(false);
  // The first three rows ask for a rebuild, because another model or model type changes which of
  // the rows below exist.
  addRow({59, &Images::Select, MENU_SELECT_MODEL}, true);
  addRow({60, &Images::NewModel, MENU_NEW_MODEL}, true);
  if (loaded) {
    addRow({61, &Images::Basic, MENU_BASIC_PROPERTIES}, true);
    addRow({627, &Images::Images, MENU_IMAGE_SETTINGS});
    addRow({62, &Images::Function, MENU_FUNCTIONS});
    addRow({63, &Images::Servos, MENU_SERVO_ASSIGNMENT});
    if (swash) addRow({338, &Images::Swashmix, MENU_SWASH_MIX});
    addRow({64, &Images::ServoSetup, MENU_SERVO_SETUP});
    addRow({548, &Images::DevExplorer, MENU_DEVICE_EXPLORER});
  }
  if (list->children.count > 0) {
    // A helicopter with the swash row has nine rows, indices 0 to 8. If the last was focused and
    // the rebuilt list has eight, 8 is out of range and the focus goes to the front.
    if (noted < 0 || !list->focusFront(noted < list->children.count ? noted : 0))
      list->focusFront(0);
  }
  changed = 0;
}

// ---- Fine Tuning -----------------------------------------------------------------------------

Form* FormFineTuningMenu::instance(void*) { return new FormFineTuningMenu(); }
REGISTER_MENU_FORM(MENU_FINE_TUNING_MENU, FormFineTuningMenu::instance);

FormFineTuningMenu::FormFineTuningMenu() : FormGroupMenu(54, true) {
  buildMenu();
  restoreRow();
}

// Type, tail, wing, options and servo count are read within one edit, so that the choices below
// describe the same state of the model.
void FormFineTuningMenu::buildMenu() {
  list->clearComponents();
  model->startEditing();
  const int32_t type = model->modelType;
  const uint8_t options = model->optionBits1;
  const int32_t tail = model->tailType;
  const int32_t wing = model->wingType;
  const int ailerons = model->getServoCount(kFunctionAileron);
  model->finishEditing(false);
  addRow({65, &Images::Fmode, MENU_FLIGHT_MODES});
  addRow({361, &Images::Digitrim, MENU_DIGITAL_TRIM});
  addRow({66, &Images::Function, MENU_FLIGHT_MODE_TRIM});
  addRow({67, &Images::Expo, MENU_DR_EXPO});
  addRow({70, &Images::CurveIcon, MENU_FUNCTION_CURVES});
  if (type == MODEL_HELI) {
    // A helicopter gets the gyro row whatever its options; the copter and aero branches require a
    // gyro bit.
    addRow({339, &Images::Gyro, MENU_GYRO});
    if (options & kGovernorOn) addRow({342, &Images::Swashmix, MENU_GOVERNOR});
    addRow({461, &Images::ThroLimit, MENU_THROTTLE_LIMIT});
  } else if (type == MODEL_COPTER) {
    if (options & kGyrosOn) addRow({339, &Images::Gyro, MENU_GYRO});
  } else if (type == MODEL_AERO) {
    // The tests are independent, so rows add up: two ailerons, tail 2, wing 0 and options 0x04
    // give aileron differential, ailevator, snap roll and gyro.
    if (ailerons > 1) addRow({367, &Images::Diff, MENU_AILERON_DIFF});
    if (tail == 1) addRow({384, &Images::VTailIcon, MENU_VTAIL});
    if (tail == 2) addRow({385, &Images::Ailevator, MENU_AILEVATOR});
    if (tail == 4) addRow({386, &Images::Delta, MENU_DELTA});
    if (wing != 0) addRow({441, &Images::Butterfly, MENU_BUTTERFLY});
    if (tail == 0 || tail == 2 || tail == 3) addRow({505, &Images::Snaproll, MENU_SNAP_ROLL});
    if (options & kGyrosOn) addRow({339, &Images::Gyro, MENU_GYRO});
  }
  addRow({68, &Images::Mix, MENU_FREE_MIXES});
  Lua::appendLuaLinks(list, 2);
  list->focusFront(0);
  changed = 0;
}

// ---- Advanced Properties, Timers/Sensors, System ----------------------------------------------

Form* FormAdvancedMenu::instance(void*) { return new FormAdvancedMenu(); }
REGISTER_MENU_FORM(MENU_ADVANCED_MENU, FormAdvancedMenu::instance);

FormAdvancedMenu::FormAdvancedMenu()
    : FormGroupMenu(266, false, kAdvancedRows, int(sizeof kAdvancedRows / sizeof kAdvancedRows[0]), 3) {
  buildMenu();
  // Sets a fallback focus first, because restoreRow changes nothing when the noted row is missing
  // or cannot take the focus.
  focusFront(0);
  restoreRow();
}

Form* FormTimersMenu::instance(void*) { return new FormTimersMenu(); }
REGISTER_MENU_FORM(MENU_TIMERS_MENU, FormTimersMenu::instance);

FormTimersMenu::FormTimersMenu()
    : FormGroupMenu(55, false, kTimersRows, int(sizeof kTimersRows / sizeof kTimersRows[0]), 4) {
  buildMenu();
  focusFront(0);
  restoreRow();
}

Form* FormSystemMenu::instance(void*) { return new FormSystemMenu(); }
REGISTER_MENU_FORM(MENU_SYSTEM_MENU, FormSystemMenu::instance);

FormSystemMenu::FormSystemMenu()
    : FormGroupMenu(57, false, kSystemRows, int(sizeof kSystemRows / sizeof kSystemRows[0]), 6) {
  buildMenu();
  focusFront(0);
  restoreRow();
}

// Tested before the base class, so the second F2 press of a series toggles the memory display and
// goes no further; a single F2 takes the ordinary path.
bool FormSystemMenu::buttonClicked(ButtonCode code, int count) {
  if (code == BUTTON_F2 && count == 2) {
    displayMemory = displayMemory ? 0 : 1;
    FormManager::instance()->ignoreHeldKeys = 1;
    return true;
  }
  return FormGroupMenu::buttonClicked(code, count);
}
