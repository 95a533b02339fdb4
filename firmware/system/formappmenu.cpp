/*
 * Builds two list screens from tables and the current model. The applications menu turns a local
 * table into links, adds the Lua links after them, and keeps its focused row in a menu slot, so
 * reopening the menu lands on the same row. The settings screen fills two parallel lists, names
 * for display and entries for what a name stands for, and hands both to the top-bar box. Its boxes
 * write to the model as soon as they change, while a loading flag blocks those writes as long as
 * the boxes are being filled.
 */
#include "system/formappmenu.h"
#include "lua/lua.h"

#include "menus/menutable.h"
#include "model/mainscreenclock.h"
#include "model/model.h"
#include "runtime/config.h"
#include "runtime/locale.h"
#include "system/systemimages.h"
#include "ui/buttonbox.h"
#include "ui/images.h"
#include "ui/images_sources.h"
#include "ui/inputbox.h"
#include "ui/label.h"
#include "ui/link.h"
#include "ui/row.h"
#include "telemetry/telemetryselect.h"

namespace {

enum : int {
  MSG_DEFAULT_ENTRY = 22,
  MSG_DATA_ANALYZER = 56,
  MSG_FLIGHT_MODES = 65,
  MSG_VOLTAGE_RX = 258,
  MSG_AUDIO_PLAYER = 347,
  MSG_ANTENNA = 377,
  MSG_MEMORY = 387,
  MSG_RAVLET = 395,
  MSG_MAIN_SCREEN = 526,
  MSG_PREVIOUS_PAGE = 527,
  MSG_FOLLOWING_PAGE = 528,
  MSG_APPLICATIONS = 549,
  MSG_MICROPHONE_APP = 643,
  MSG_SLIDESHOW = 644,
  MSG_USER_APPS = 675,
  MSG_FILE_BROWSER = 704,
  MSG_HELP = 711,
  MSG_TOP_BAR = 736,
};


struct AppEntry {
  int text;
  const Image* picture;
  uint8_t form;
  bool help;
};

}  // namespace

// ---- FormAppMenu -------------------------------------------------------------------------------

Form* FormAppMenu::instance(void*) { return new FormAppMenu(); }

FormAppMenu::FormAppMenu() {
  setTitle(&locale.get(MSG_APPLICATIONS));
  backgroundFlag = 6;
  setDisableButtons(true);
  const AppEntry entries[] = {
      {MSG_DATA_ANALYZER, &Images::DataAnalyzer, MENU_DATA_ANALYZER, false},
      {MSG_AUDIO_PLAYER, &Images::Player, MENU_AUDIO_PLAYER, false},
      {MSG_RAVLET, &Images::Ravlet, MENU_RAVLET, false},
      {MSG_SLIDESHOW, &Images::Images, MENU_IMAGE_SLIDESHOW, false},
      {MSG_MICROPHONE_APP, &Images::Microphone, MENU_MICROPHONE, false},
      {MSG_HELP, &Images::Help, MENU_HELP, true},
      {MSG_FILE_BROWSER, &Images::FolderLinkIcon, MENU_FILE_BROWSER, false},
      {MSG_USER_APPS, &Images::App, MENU_LUA_SETTINGS, false},
  };
  for (const AppEntry& e : entries) {
    // Leaving out the help link moves later links up one row: the file browser is row 6 with help
    // and row 5 without it.
    if (e.help && locale.isChineseActive()) continue;
    Link* link = new Link(locale.get(e.text), menuFactory(e.form), e.picture);
    // A non-zero result means the form did not take the link, so it is still owned here and has to
    // be deleted.
    if (addComponent(link) != 0) delete link;
  }
  // The Lua links must be in place before the focus is restored, or a remembered row among them
  // would lie beyond children.count.
  Lua::appendLuaLinks(this, 5);
  setChangeCallback(&indexChangedCallback, this);
  // A negative value means no row has been stored yet: the first row gets the focus and 0 is
  // stored. A stored row past the end, say 9 in a list of 8, leaves setFocus uncalled.
  const int8_t row = int8_t(TGetMenu(1));
  if (row >= 0) {
    if (row < children.count) setFocus(true, row);
  } else {
    focusFront(0);
    TSetMenu(1, 0);
  }
}

void FormAppMenu::indexChangedCallback(void* context, FormComponent*) {
  // Stores the row at every focus change, so no save is needed on closing. The slot is read back
  // as int8_t, which limits usable rows to 127.
  TSetMenu(1, int8_t(static_cast<FormAppMenu*>(context)->focusIndex));
}

bool FormAppMenu::buttonClicked(ButtonCode code, int count) {
  if (Form::buttonClicked(code, count)) return true;
  if (code == BUTTON_ESC) {
    Form::removeForm();
    return true;
  }
  return false;
}

// ---- FormMainScreenSettings --------------------------------------------------------------------

Form* FormMainScreenSettings::instance(void*) { return new FormMainScreenSettings(); }

// Takes ownership of the name in both outcomes, so a caller must not touch it after false.
// Comparing the count before and after catches a full list as well as an append that added
// nothing. Callers extend entries only on true, which keeps names and entries at the same index.
bool FormMainScreenSettings::appendZetaParamItem(String* name) {
  const uint16_t before = names.count;
  if (before < kMaxEntries) names.append(name);
  if (names.count == before) {
    delete name;
    return false;
  }
  return true;
}

FormMainScreenSettings::FormMainScreenSettings() {
  setButton(4, SOFTKEY_TEXT, &locale.get(MSG_OK));
  setTitle(&locale.get(MSG_MAIN_SCREEN));
  backgroundFlag = 6;

  struct Own {
    int text;
    uint8_t kind, param;
  };
  const Own own[] = {{MSG_TIME, DISPLAYED_SYSTEM, 15}, {MSG_VOLTAGE_RX, DISPLAYED_SYSTEM, 4},
                     {MSG_ANTENNA, DISPLAYED_SYSTEM, 2}, {MSG_MODEL_TIME, DISPLAYED_SYSTEM, 10},
                     {MSG_MEMORY, DISPLAYED_SYSTEM, 6}};
  String* first = new String(locale.get(MSG_DEFAULT_ENTRY));
  first->append(" (");
  first->append(locale.get(MSG_FLIGHT_MODES));
  first->append(')');
  if (appendZetaParamItem(first)) entries.append(TimerTelemList(DISPLAYED_NONE, 0, 0));
  for (const Own& o : own) {
    // Skipping this row shifts what follows: the first timer is entry 6 with debug on and entry 5
    // with it off. An index is therefore meaningful only within this form, and the model's choice
    // is looked up through MainScreenClock.
    if (o.param == 6 && config.debug == 0) continue;
    if (appendZetaParamItem(new String(locale.get(o.text)))) entries.append(TimerTelemList(o.kind, 0, o.param));
  }
  // The model's timers and telemetry values.
  Model* m = config.getModel();
  // Timers and sensors are read inside the editing bracket. It ends with false here and in
  // setValues, which only read, and with true where the model is written.
  m->startEditing();
  for (int i = 0; i < m->timers.count; ++i) {
    const Timer& t = m->timers.data[i];
    if (appendZetaParamItem(new String(t.name))) entries.append(TimerTelemList(DISPLAYED_TIMER, t.id));
  }
  for (int i = 0; i < m->sensors.count; ++i) {
    const Telemetry& t = m->sensors.data[i];
    String* name = new String(t.label);
    // A sensor labelled Alt with unit m is listed as "Alt [m]"; without a unit the label stands
    // alone.
    if (t.unit[0]) {
      name->append(" [");
      name->append(t.unit);
      name->append(']');
    }
    if (appendZetaParamItem(name)) entries.append(TimerTelemList(DISPLAYED_SENSOR, int32_t(t.id), t.param));
  }
  m->finishEditing(false);

  loading = 1;
  auto switchRow = [this](int text, const SwitchItem& item) {
    Row* r = new Row();
    r->addComponent(new Label(locale.get(text).data, false, 10, Font_Enum(0)));
    Inputbox* box = new Inputbox(&item, Font_Enum(0));
    box->setChangeCallback(&selectedIndexChanged, this);
    r->addComponent(box);
    addComponent(r);
    return box;
  };
  previousBox = switchRow(MSG_PREVIOUS_PAGE, m->menuLeftSwitch);
  followingBox = switchRow(MSG_FOLLOWING_PAGE, m->menuRightSwitch);
  addComponent(new Spacer(0, 10));
  Label* label = new Label(locale.get(MSG_TOP_BAR).data, false, 10, Font_Enum(0));
  label->disableFocus(true);
  addComponent(label);
  topBarBox = new TelemetrySelectBox(entries, names, Font_Enum(0), false);
  topBarBox->setChangeCallback(&selectedIndexChanged, this);
  Row* r = new Row();
  r->addComponent(topBarBox);
  addComponent(r);
  loading = 0;
  setValues();
}

// The rows go first because the top-bar box was given the names that are deleted next.
FormMainScreenSettings::~FormMainScreenSettings() {
  clearComponents();
  for (int i = 0; i < names.count; ++i) delete names.data[i];
}

void FormMainScreenSettings::setValues() {
  loading = 1;
  Model* m = config.getModel();
  m->startEditing();
  previousBox->item = m->menuLeftSwitch;
  followingBox->item = m->menuRightSwitch;
  // Translates the model's stored choice into a position in entries, the reverse of the store call
  // in selectedIndexChanged.
  topBarBox->setIndex(MainScreenClock::chosenEntry(m, entries.data, entries.count));
  m->finishEditing(false);
  loading = 0;
}

// Shared by all three boxes: whichever changed, all three values are written. Without the loading
// test, a callback during filling would copy half-loaded boxes over the model's settings.
void FormMainScreenSettings::selectedIndexChanged(void* context, FormComponent*) {
  auto* f = static_cast<FormMainScreenSettings*>(context);
  if (f->loading) return;
  Model* m = config.getModel();
  m->startEditing();
  m->menuLeftSwitch = f->previousBox->item;
  m->menuRightSwitch = f->followingBox->item;
  MainScreenClock::store(m, f->entries.data, f->entries.count, f->topBarBox->selected);
  m->finishEditing(true);
}

bool FormMainScreenSettings::buttonClicked(ButtonCode code, int count) {
  if (Form::buttonClicked(code, count)) return true;
  // F5 is the softkey set as number 4, since the keys count from 0. Changes are already in the
  // model, so closing has nothing to store.
  if (code == BUTTON_F5 || code == BUTTON_ESC) {
    Form::removeForm();
    return true;
  }
  return false;
}
