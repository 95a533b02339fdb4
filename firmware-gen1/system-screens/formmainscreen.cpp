/*
 * Edits three values of the active model: the two paging switches and the item shown in the clock
 * panel. The constructor fills two parallel lists, names and entries, from a fixed set and the
 * model's telemetry, then builds the boxes and loads them from the model. A change in any box
 * writes all three values back at once, so there is no separate save step. Model access is
 * bracketed by startEditing and finishEditing, and the updating flag keeps loading from being
 * taken for a user's change.
 */
#include "system-screens/formmainscreen.h"

#include "model/mainscreenclock.h"
#include "model/model.h"
#include "runtime/config.h"
#include "system-screens/systemhooks.h"
#include "telemetry/picklist.h"
#include "ui/inputbox.h"
#include "telemetry/telemetryselect.h"
#include "ui/textcomponents.h"

namespace {

enum : int {
  kMsOk = 10,
  kMsVoltageRx = 258,
  kMsAntenna = 377,
  kMsMemory = 387,
  kMsModelTime = 446,
  kMsTitle = 526,
  kMsPrevious = 527,
  kMsFollowing = 528,
  kMsClockPanel = 582,
  kMsDefault = 583,
};
constexpr int kMsHelpPage = 45;

}  // namespace

Form* FormMainScreenSettings::instance(void*) { return new FormMainScreenSettings(); }

// The model is taken once, here, and may be null: the form then lists just the fixed entries, and
// setValues and the callback return without doing anything.
FormMainScreenSettings::FormMainScreenSettings()
    : model(config.getModel()), title_(text(kMsTitle)), ok_(text(kMsOk)) {
  buttons[4] = {KEY_TEXT, &ok_};
  setHelp(kMsHelpPage);
  setTitle(&title_);
  setComponent(new Frame(int16_t(width), int16_t(height), 5, true, true));
  struct Fixed {
    int text;
    DisplayedType type;
    uint8_t param;
    bool debugOnly;
  };
  const Fixed fixed[] = {{kMsDefault, DISPLAYED_NONE, 0, false},
                         {kMsVoltageRx, DISPLAYED_SYSTEM, 4, false},
                         {kMsAntenna, DISPLAYED_SYSTEM, 2, false},
                         {kMsModelTime, DISPLAYED_SYSTEM, 10, false},
                         {kMsMemory, DISPLAYED_SYSTEM, 6, true}};
  // Each name is appended together with its entry, because the selector's index is used for both
  // lists. The memory entry shifts what follows: the model's own items start at index 4 normally
  // and at 5 in debug mode, so an index alone is no lasting identifier.
  for (const Fixed& f : fixed) {
    if (f.debugOnly && !config.debug) continue;
    names.append(new String(text(f.text)));
    entries.append(TimerTelemList(f.type, 0, f.param));
  }
  if (model) {
    model->startEditing();
    appendTelemetry(model, names, entries, kPickSections);
    model->finishEditing(false);
  }
  buildMenu();
  setValues();
  content->setFocus(true, 0);
}

// This form owns the name strings, including those added by appendTelemetry, so they must all come
// from new.
FormMainScreenSettings::~FormMainScreenSettings() {
  // The selector shows the names: it goes first.
  delete content;
  // The base class destructor still runs after this one and must not find the deleted frame.
  content = nullptr;
  for (unsigned i = 0; i < names.count; ++i) delete names.data[i];
}

void FormMainScreenSettings::buildMenu() {
  // Lets the loop set both member pointers while building two identical rows.
  Inputbox** inputs[2] = {&previousInput, &followingInput};
  const int captions[2] = {kMsPrevious, kMsFollowing};
  for (int k = 0; k < 2; ++k) {
    Row* r = new Row(2);
    r->addComponent(new Label(text(captions[k]), 0), 250);
    Inputbox* box = new Inputbox(nullptr, 0);
    box->callback = selectedIndexChanged;
    box->callbackContext = this;
    r->addComponent(box, -1);
    content->addComponent(r);
    *inputs[k] = box;
  }
  content->addComponent(new Spacer(0, 8));
  content->addComponent(new Label(text(kMsClockPanel), FONT_14x18_BOLD));
  Row* r = new Row(1);
  clockBox = new TelemetrySelectBox(entries, names, 0, false);
  clockBox->callback = selectedIndexChanged;
  clockBox->callbackContext = this;
  r->addComponent(clockBox, -1);
  content->addComponent(r);
}

void FormMainScreenSettings::setValues() {
  if (!model) return;
  updating = true;
  model->startEditing();
  previousInput->switchItem = model->menuLeftSwitch;
  followingInput->switchItem = model->menuRightSwitch;
  clockBox->setIndex(MainScreenClock::chosenEntry(model, entries.data, int(entries.count)));
  model->finishEditing(false);
  updating = false;
}

// Rewrites all three values whichever box called, and passes true to finishEditing where the
// reading methods pass false.
void FormMainScreenSettings::selectedIndexChanged(void* form, FormComponent*) {
  FormMainScreenSettings* f = static_cast<FormMainScreenSettings*>(form);
  if (f->updating || !f->model) return;
  Model* m = f->model;
  m->startEditing();
  m->menuLeftSwitch = *f->previousInput->selectedSwitch();
  m->menuRightSwitch = *f->followingInput->selectedSwitch();
  MainScreenClock::store(m, f->entries.data, int(f->entries.count), f->clockBox->selectedIndex());
  m->finishEditing(true);
}

// F5 and ESC both merely close the form; ESC undoes nothing, as changes are already in the model.
bool FormMainScreenSettings::buttonClicked(ButtonCode code, int) {
  if (code != BTN_F5 && code != BTN_ESC) return false;
  removeForm();
  return true;
}
