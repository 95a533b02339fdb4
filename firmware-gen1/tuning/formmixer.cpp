/*
 * Implements four screens for the model's free mixes: the list, a form that adds a mix, the
 * settings of one mix and its curve editor. They address a mix by its index, which is also its row
 * in the list, and leave reading and writing of records to the freemix functions, mostly together
 * with the flight mode being shown. The list, the adding form and the settings write changes to
 * the model as they are made, so closing a screen stores nothing further. A form opened on top of
 * another returns control when it closes, and the opener then rebuilds or reloads its boxes. While
 * boxes are filled from the model, the loading flag keeps their callbacks from writing back.
 */
#include "tuning/formmixer.h"

#include <stdio.h>

#include <algorithm>

#include "menus/freemix.h"
#include "menus/menucodes.h"
#include "menus/tuneform.h"
#include "model/model.h"
#include "runtime/config.h"
#include "runtime/font.h"
#include "system-screens/systemhooks.h"
#include "ui/curvebox.h"
#include "ui/formmanager.h"
#include "ui/images.h"
#include "ui/images_sources.h"
#include "ui/inputbox.h"
#include "ui/intbox.h"
#include "ui/selectbox.h"
#include "ui/textcomponents.h"

namespace {

enum : int {
  kMxOk = 10,
  kMxEdit = 12,
  kMxCopy = 13,
  kMxPercent = 26,
  kMxSeconds = 27,
  kMxTitle = 68,
  kMxTrim = 115,
  kMxDelay = 139,
  kMxSwitch = 140,
  kMxFrom = 147,
  kMxTo = 148,
  kMxValue = 149,
  kMxCurveTitle = 150,
  kMxGlobal = 207,
  kMxSingleDirection = 283,
  kMxReallyDelete = 351,
  kMxApplyChanges = 360,
  kMxCurve = 366,
  kMxAileronDiff = 367,
  kMxMasterValue = 388,
  kMxSourceHead = 389,
  kMxSwitchHead = 390,
  kMxMixOutput = 391,
  kMxMasterLink = 392,
  kMxSlaveLink = 393,
  kMxSlaveDr = 394,
  kMxThrottleAsymmetric = 462,
  kMxAdvanced = 463,
};

const Image* mxScopePicture(bool global) { return global ? &Images::Global : &Images::Single; }
const Image* mxOptionPicture(bool on) { return on ? &Images::ConfirmSmall : &Images::RejectSmall; }

Buttonbox* mxPicture(const Image* image) {
  auto* b = new Buttonbox(image);
  // These pictures only indicate something, so the focus must pass over them to the fields that
  // can be changed.
  b->disableFocus(true);
  return b;
}

// The captions' column of the adding form; its boxes share one left edge beside it.
constexpr int16_t kMxAddCaptionWidth = 135;

Intbox* mxPercentBox(int16_t minimum, int16_t maximum, int16_t initial) {
  auto* box = new Intbox(minimum, maximum, initial, 1, 4, nullptr, FONT_14x18);
  box->setToAppend(text(kMxPercent));
  box->boxFlags |= Intbox::NO_LIST_ICON;
  return box;
}

// The name of a mix's source or destination as the settings and the curve editor show it.
const char* mxFunctionName(Model* model, int16_t code, bool source) {
  int16_t id = 0;
  // Either a label comes back, or null with the number of a fixed text put into id.
  const char* label = freemix::name(model, code, source, &id);
  return label ? label : text(id);
}

}  // namespace

// ---- The list

Form* FormMixer::instance(void*) { return new FormMixer(); }

// Collects the selectable functions once, then builds the rows from them. The list of names does
// not change while the form is open; only the rows are rebuilt.
FormMixer::FormMixer()
    : model(config.getModel()), title_(text(kMxTitle)), copy_(text(kMxCopy)), edit_(text(kMxEdit)),
      ok_(text(kMxOk)) {
  // Set until the rows are filled, so that changedCallback does not take the loading of a box for
  // an edit by the user.
  loading = 1;
  buttons[0] = {KEY_TEXT, &copy_};
  buttons[1] = {KEY_PICTURE, &Images::Add};
  buttons[2] = {KEY_PICTURE, &Images::Delete};
  buttons[3] = {KEY_TEXT, &edit_};
  buttons[4] = {KEY_TEXT, &ok_};
  setHelp(30);
  setTitle(&title_);
  Row* heading = new Row(4);
  heading->addComponent(new Label(text(kMxFrom), true, 0, FONT_14x18_BOLD), 95);
  heading->addComponent(new Label(text(kMxTo), true, 0, FONT_14x18_BOLD), 110);
  heading->addComponent(new Spacer(15, 0), 15);
  heading->addComponent(new Label(text(kMxValue), false, 0, FONT_14x18_BOLD), 90);
  setFirstRow(heading);
  Frame* frame = new Frame(int16_t(width), int16_t(height), 5, true, true);
  // Which keys apply depends on the focused row, so the frame's callback does nothing but run
  // checkButtons.
  frame->callback = selectedIndexChanged;
  frame->callbackContext = this;
  setComponent(frame);
  // The mode whose values the boxes show and into which edits are written; timerCallback moves it
  // along with the active mode.
  shownFlightMode = model ? int16_t(model->currentFlightMode) : -1;
  if (model) {
    model->startEditing();
    freemix::Choice list[freemix::kMaxChoices];
    // The last sourceOnly entries can be a source but not a destination. With 12 choices and
    // sourceOnly 2, the source boxes offer 12 names and the destination boxes the first 10, and an
    // index means the same function in both.
    const int n = freemix::choices(model, list, freemix::kMaxChoices, &sourceOnly);
    for (int i = 0; i < n; ++i) {
      ModelFunction* f = list[i].textId ? nullptr : model->getFunctionById(list[i].code);
      // names and codes grow together, so the index selected in a box is also the index of its
      // code. The strings belong to this form.
      names.append(new String(f ? f->label.data : text(list[i].textId)));
      codes.append(list[i].code);
    }
    model->finishEditing(false);
  }
  buildMenu();
  loading = 0;
  checkButtons();
}

FormMixer::~FormMixer() {
  // The vector holds bare pointers, so the strings created in the constructor have to be deleted
  // one by one.
  for (int i = 0; i < names.count; ++i) delete names.data[i];
}

Intbox* FormMixer::createIntbox(int16_t limit) {
  Intbox* box = mxPercentBox(int16_t(-limit), limit, 0);
  box->callback = changedCallback;
  box->callbackContext = this;
  return box;
}

int FormMixer::focusedRow() {
  // The result doubles as the mix index. It is -1 for an empty list or a focus outside the rows,
  // and callers test for that before they touch a mix.
  const int i = content->focusedIndex;
  return i >= 0 && i < content->count() ? i : -1;
}

// Throws away all rows and builds them anew from the model, as needed when the number of mixes has
// changed; for changed values alone setValues is enough.
void FormMixer::buildMenu() {
  const int remembered = content->focusedIndex;
  // These vectors point at boxes inside the rows, so they are emptied together with the content
  // and never refer to rows that have been cleared.
  sources.count = destinations.count = values.count = scopes.count = 0;
  content->clearComponents();
  if (!model) return;
  model->startEditing();
  const int rows = freemix::rows(model, shownFlightMode);
  model->finishEditing(false);
  for (int i = 0; i < rows; ++i) {
    Row* row = new Row(4);
    auto* source = new Selectbox(names.data, names.count, FONT_14x18, true);
    auto* destination = new Selectbox(names.data, names.count - sourceOnly, FONT_14x18, true);
    source->height = destination->height = 18;
    source->callback = destination->callback = changedCallback;
    source->callbackContext = destination->callbackContext = this;
    Intbox* value = createIntbox(100);
    auto* scope = new Buttonbox(&Images::Global);
    scope->callback = globalLocalChanged;
    scope->callbackContext = this;
    row->addComponent(source, 110);
    row->addComponent(destination, 110);
    // The value box holds "-100%" whole.
    row->addComponent(value, 51);
    row->addComponent(scope, 50);
    content->addComponent(row);
    // One entry per row goes into each vector, in row order; setValues and changedCallback rely on
    // index i being mix i in all four.
    sources.append(source);
    destinations.append(destination);
    values.append(value);
    scopes.append(scope);
  }
  setValues();
  if (content->count() == 0) return;
  // The focus stays on the same index if it can. After the last of four rows is deleted, the
  // remembered index 3 no longer exists and the focus goes to row 2; after row 1 is deleted, it
  // rests on the mix that moved up.
  const int start = remembered < 0 ? 0 : remembered;
  if (start < content->count()) content->setFocus(true, start);
  else content->setFocusBack(true, content->count() - 1);
}

void FormMixer::setValues() {
  if (!model) return;
  // The old state is put back at the end instead of 0, because the constructor calls this while it
  // is still loading.
  const uint8_t before = loading;
  loading = 1;
  model->startEditing();
  for (int i = 0; i < sources.count; ++i) {
    freemix::RowView row;
    // A mix that cannot be read leaves its row as it was.
    if (!freemix::readRow(model, shownFlightMode, i, &row)) continue;
    // Boxes work with indices and the model with codes, so the code is searched in the list. If it
    // is not there, the selection is left alone.
    for (int k = 0; k < codes.count; ++k)
      if (codes.data[k] == row.source) {
        sources.data[i]->setIndex(k);
        break;
      }
    // Stops before the source-only entries, which the destination box does not contain.
    for (int k = 0; k < codes.count - sourceOnly; ++k)
      if (codes.data[k] == row.destination) {
        destinations.data[i]->setIndex(k);
        break;
      }
    values.data[i]->setValue(row.value, true);
    scopes.data[i]->image = mxScopePicture(row.global);
  }
  model->finishEditing(false);
  loading = before;
}

// Makes the four keys active first and then takes away those that do not apply, so the result does
// not depend on their earlier state.
void FormMixer::checkButtons() {
  buttons[0].kind = KEY_TEXT;
  buttons[1].kind = KEY_PICTURE;
  buttons[2].kind = KEY_PICTURE;
  buttons[3].kind = KEY_TEXT;
  if (focusedRow() < 0) {
    buttons[0].kind = KEY_TEXT_INACTIVE;
    buttons[2].kind = KEY_PICTURE_INACTIVE;
    buttons[3].kind = KEY_TEXT_INACTIVE;
  }
  if (!model) return;
  model->startEditing();
  FlightMode* active = model->getFlightMode(int(model->currentFlightMode));
  // Copying and adding both need a free place in the active flight mode's values, so both keys go
  // inactive when it is full.
  const bool full = active && active->mixValues.count >= active->mixValues.capacity;
  model->finishEditing(false);
  if (full) {
    buttons[1].kind = KEY_PICTURE_INACTIVE;
    buttons[0].kind = KEY_TEXT_INACTIVE;
  }
}

void FormMixer::selectedIndexChanged(void* context, FormComponent*) {
  static_cast<FormMixer*>(context)->checkButtons();
}

// Handles source, destination and value alike: it writes the whole focused row and does not look
// at which box has changed.
void FormMixer::changedCallback(void* context, FormComponent*) {
  auto* self = static_cast<FormMixer*>(context);
  if (self->loading) return;
  Model* m = self->model;
  const int r = self->focusedRow();
  m->startEditing();
  if (r >= 0 && r < self->sources.count) {
    const int s = self->sources.data[r]->selectedIndex(), d = self->destinations.data[r]->selectedIndex();
    // The stored connection supplies the code for a box without a selection, so changing only the
    // value cannot lose a source or destination that is not in the list.
    FunctionMixDest* dest = m->getMixConnection(r);
    if (dest)
      freemix::writeRow(m, self->shownFlightMode, r, s >= 0 ? self->codes.data[s] : dest->source,
                        d >= 0 ? self->codes.data[d] : dest->destination, int8_t(self->values.data[r]->value));
  }
  m->finishEditing(true);
}

void FormMixer::globalLocalChanged(void* context, FormComponent* sender) {
  auto* self = static_cast<FormMixer*>(context);
  const int r = self->focusedRow();
  if (r < 0 || !tuneform::takeClick(self->loading, 0, sender)) return;
  auto* button = static_cast<Buttonbox*>(sender);
  // The picture doubles as the state: Single means the mix is local to the flight mode. Only the
  // step from local to global asks first, and a refusal leaves both model and picture untouched.
  if (button->image == &Images::Single && !tuneform::ask(kMxApplyChanges, kMxGlobal)) return;
  Model* m = self->model;
  m->startEditing();
  // toggleGlobal reports the new state, so the picture follows the model and is not merely
  // flipped.
  button->image = mxScopePicture(freemix::toggleGlobal(m, self->shownFlightMode, r));
  m->finishEditing(true);
}

bool FormMixer::buttonClicked(ButtonCode code, int) {
  FormManager* manager = FormManager::instance(nullptr);
  const int r = focusedRow();
  switch (code) {
    case BTN_F1:
      if (r < 0) return true;
      model->startEditing();
      {
        // Only a result of 0 means that a copy was made. It is then looked for at the end of the
        // list, and the focus goes there.
        const int copied = model->copyMix(r);
        model->finishEditing(true);
        if (copied == 0) {
          buildMenu();
          content->setFocus(true, content->count() - 1);
        }
      }
      checkButtons();
      return true;
    case BTN_F2: {
      // This counts the model's mixes, whereas checkButtons goes by the room in the active flight
      // mode; at the limit no form is opened.
      if (model->mixes.count >= Model::kMaxMixes) {
        checkButtons();
        return true;
      }
      manager->addForm(new FormMixerAdd(names, codes, sourceOnly), true);
      // Read straight away, as the settings form opened next may leave a result of its own.
      const int64_t added = manager->result;
      if (added == FormMixerAdd::RESULT_ADVANCED)
        manager->addForm(new FormMixerSetting(model, model->mixes.count - 1), true);
      // Rebuilt only now, after the settings form if there was one, so the new row shows what was
      // set there as well.
      if (added != FormMixerAdd::RESULT_NONE) {
        buildMenu();
        if (content->count() > 0) content->setFocus(true, content->count() - 1);
      }
      checkButtons();
      return true;
    }
    case BTN_F3:
      if (r < 0) return true;
      // The list is rebuilt after a refusal too; nothing has changed then, and the focus returns
      // to the same row.
      if (tuneform::ask(kMxReallyDelete, 0)) {
        model->startEditing();
        model->deleteMix(r);
        model->finishEditing(true);
      }
      buildMenu();
      checkButtons();
      return true;
    case BTN_F4:
      if (r < 0) return true;
      manager->addForm(new FormMixerSetting(model, r), true);
      // The settings form neither adds nor removes a mix, so reloading the values is enough.
      setValues();
      return true;
    case BTN_F5:
    case BTN_ESC:
      removeForm();
      return true;
    default:
      return false;
  }
}

bool FormMixer::timerCallback() {
  // The boxes are reloaded only when follow reports another flight mode; the rows themselves stay.
  if (!tuneform::follow(model, &shownFlightMode)) return false;
  setValues();
  return true;
}

// ---- Adding a mix

FormMixerAdd::FormMixerAdd(Vector<String*>& n, Vector<int16_t>& c, int only)
    : model(config.getModel()), names(n), codes(c), sourceOnly(only), title_(text(kMxTitle)) {
  buttons[0] = {KEY_PICTURE, &Images::Backward};
  // Inactive until a destination is chosen, since no mix can be created without one.
  buttons[4] = {KEY_PICTURE_INACTIVE, &Images::Forward};
  setTitle(&title_);
  setComponent(new Frame(int16_t(width), int16_t(height), 5, true, true));
  buildMenu();
}

void FormMixerAdd::buildMenu() {
  // This spacer is component 0, which is why the focus at the end goes to component 1, the source
  // row.
  content->addComponent(new Spacer(-1, 5));
  Row* from = new Row(2);
  from->addComponent(new Label(text(kMxFrom), FONT_14x18), kMxAddCaptionWidth);
  sourceBox = new Selectbox(names.data, names.count, FONT_14x18, false);
  sourceBox->callback = valueboxIndexChanged;
  sourceBox->callbackContext = this;
  from->addComponent(sourceBox);
  content->addComponent(from);
  throttleRow = new Row(2);
  throttleRow->addComponent(new Label(text(kMxThrottleAsymmetric), FONT_10x12_BOLD), 260);
  throttleButton = new Buttonbox(&Images::ConfirmSmall);
  throttleButton->callback = valueboxIndexChanged;
  throttleButton->callbackContext = this;
  throttleRow->addComponent(throttleButton);
  // The row applies to a throttle source only. Visibility and focus are set separately, here and
  // in valueboxIndexChanged, so that the focus cannot land on a hidden row.
  throttleRow->setVisible(false);
  throttleRow->disableFocus(true);
  content->addComponent(throttleRow);
  Row* to = new Row(2);
  to->addComponent(new Label(text(kMxTo), FONT_14x18), kMxAddCaptionWidth);
  destinationBox = new Selectbox(names.data, names.count - sourceOnly, FONT_14x18, false);
  destinationBox->callback = selectedIndexChanged;
  destinationBox->callbackContext = this;
  to->addComponent(destinationBox);
  content->addComponent(to);
  content->addComponent(new Spacer(-1, 22));
  Row* value = new Row(2);
  value->addComponent(new Label(text(kMxMasterValue), FONT_14x18), kMxAddCaptionWidth);
  valueBox = mxPercentBox(-100, 100, 0);
  valueBox->callback = valueboxIndexChanged;
  valueBox->callbackContext = this;
  value->addComponent(valueBox);
  content->addComponent(value);
  content->addComponent(new Spacer(-1, 4));
  advancedRow = new Row(1);
  advancedLink = new LinkSmall(String(text(kMxAdvanced)), -1, FONT_14x18_BOLD);
  advancedRow->addComponent(advancedLink);
  advancedRow->setVisible(false);
  content->addComponent(advancedRow);
  content->setFocus(true, 1);
}

int16_t FormMixerAdd::selectedCode(Selectbox* box) {
  const int i = box->selectedIndex();
  // No selection gives 0, which updateMix refuses as a destination.
  return i >= 0 && i < codes.count ? codes.data[i] : 0;
}

// Serves the source box, the value box and the throttle button. Only the button has a choice to
// flip; all three then refresh the throttle row and pass the state on to the mix.
void FormMixerAdd::valueboxIndexChanged(void* context, FormComponent* sender) {
  auto* self = static_cast<FormMixerAdd*>(context);
  if (sender == self->throttleButton) {
    if (!tuneform::takeClick(0, 0, sender)) return;
    self->throttleChoice = !self->throttleChoice;
    self->throttleButton->image = mxOptionPicture(self->throttleChoice);
  }
  // The index is tested as well because selectedCode returns 0 for an empty box, and that must not
  // be taken for a function.
  const bool throttle = self->sourceBox->selectedIndex() >= 0 && self->selectedCode(self->sourceBox) == FUNC_THROTTLE;
  self->throttleRow->setVisible(throttle);
  self->throttleRow->disableFocus(!throttle);
  self->updateMix();
}

void FormMixerAdd::selectedIndexChanged(void* context, FormComponent*) {
  auto* self = static_cast<FormMixerAdd*>(context);
  // The first entry counts as no choice, just like a negative index.
  const bool chosen = self->destinationBox->selectedIndex() > 0;
  self->buttons[4].kind = chosen ? KEY_PICTURE : KEY_PICTURE_INACTIVE;
  self->advancedRow->setVisible(chosen);
  self->updateMix();
}

// The first call with a valid destination creates the mix, and later ones update it through
// mixIndex. Choosing a source alone returns UI_UNSUPPORTED; choosing the destination next creates
// the mix, and a changed value after that only updates it. 0 means that the mix exists, which the
// keys require before they report it as added.
int FormMixerAdd::updateMix() {
  const int16_t source = selectedCode(sourceBox), destination = selectedCode(destinationBox);
  const int8_t value = int8_t(valueBox->value);
  if (mixIndex < 0) {
    if (destination < 1) return UI_UNSUPPORTED;
    model->startEditing();
    const int r = freemix::create(model, source, destination, value, throttleChoice, &mixIndex);
    model->finishEditing(true);
    return r;
  }
  model->startEditing();
  freemix::update(model, mixIndex, source, destination, value, throttleChoice);
  model->finishEditing(true);
  return 0;
}

bool FormMixerAdd::buttonClicked(ButtonCode code, int) {
  switch (code) {
    case BTN_ENTER:
      // Enter acts on the visible advanced link only; anywhere else the key is swallowed and the
      // form stays open.
      if (content->getComponent(content->focusedIndex) == advancedRow && advancedRow->isVisible() &&
          updateMix() == 0) {
        result = RESULT_ADVANCED;
        removeForm();
      }
      return true;
    case BTN_F5:
      // Without a usable destination the form stays open, whereas Esc below closes it in any case.
      if (updateMix() == 0) {
        result = RESULT_ADDED;
        removeForm();
      }
      return true;
    case BTN_ESC:
      // Esc keeps a mix that has already been created and reports it as added, so that the list is
      // rebuilt.
      if (updateMix() == 0) result = RESULT_ADDED;
      removeForm();
      return true;
    case BTN_F1:
      // Going back is the one way to discard the mix: it has been in the model since the
      // destination was chosen and must be deleted there.
      if (mixIndex >= 0) {
        model->startEditing();
        model->deleteMix(mixIndex);
        model->finishEditing(true);
        mixIndex = -1;
      }
      result = RESULT_NONE;
      removeForm();
      return true;
    case BTN_MENU:
      FormComponent::preventDefault();
      return true;
    default:
      return false;
  }
}

// ---- Settings of one mix

FormMixerSetting::FormMixerSetting(Model* m, int mix)
    : model(m ? m : config.getModel()), mixIndex(mix), title_(text(kMxTitle)), ok_(text(kMxOk)) {
  // Stays set while the boxes are built and is cleared at the end of setValues.
  loading = 1;
  model->startEditing();
  if (FunctionMixDest* dest = model->getMixConnection(mixIndex)) servoCount = model->getServoCount(dest->destination);
  model->finishEditing(false);
  // No more than four output columns are built, however many servos the destination has.
  if (servoCount > 4) servoCount = 4;
  shownFlightMode = int16_t(model->currentFlightMode);
  buttons[0] = {KEY_EMPTY, nullptr};
  buttons[1] = {KEY_PICTURE, &Images::ServoDisplay};
  buttons[2] = {KEY_EMPTY, nullptr};
  buttons[3] = {KEY_PICTURE, &Images::Curve};
  buttons[4] = {KEY_TEXT, &ok_};
  setHelp(30);
  setTitle(&title_);
  setComponent(new Frame(int16_t(width), int16_t(height), 5, true, true));
  buildMenu();
  setValues();
}

// Returns the record for the shown flight mode, or null. It opens no edit access itself, so
// callers do so around the call and around their use of the pointer.
FunctionMix* FormMixerSetting::shownMix() { return freemix::record(model, shownFlightMode, mixIndex); }

void FormMixerSetting::buildMenu() {
  model->startEditing();
  // What the layout depends on is read here in one go; the rows are then built without holding the
  // model.
  const freemix::Ends ends = freemix::ends(model, mixIndex);
  heading_.assign(mxFunctionName(model, ends.source, true));
  heading_.append(" >> ");
  heading_.append(mxFunctionName(model, ends.destination, false));
  const bool throttleSource = ends.throttleSource;
  // An aero model has the row for every mix. A general model has it only when it has more than one
  // motor and the destination is its throttle: with two motors the row appears, with one it does
  // not.
  const bool directionRow = model->modelType == MODEL_AERO ||
                            (model->modelType == MODEL_GENERAL && model->motorCount > 1 &&
                             ends.destination == FUNC_THROTTLE && model->getFunctionById(FUNC_THROTTLE));
  model->finishEditing(false);

  // Adds a caption with an on/off button and, on request, a picture between them. The caption is
  // 220 wide with the 40 wide picture and 260 without, so the buttons stand in one column.
  // Pointers of rows that are not built are not set here, and setOptionPictures and buttonChanged
  // test for that.
  auto option = [this](int message, Buttonbox** picture, Buttonbox** button) {
    Row* row = new Row(3);
    row->addComponent(new Label(text(message), FONT_14x18), picture ? 220 : 260);
    if (picture) {
      *picture = mxPicture(&Images::Inc);
      row->addComponent(*picture, 40);
    }
    *button = new Buttonbox(&Images::RejectSmall);
    (*button)->callback = buttonChanged;
    (*button)->callbackContext = this;
    row->addComponent(*button, 50);
    content->addComponent(row);
    return row;
  };

  Row* r1 = new Row(2);
  r1->addComponent(new Label(heading_, FONT_14x18_BOLD), 260);
  scopeButton = new Buttonbox(&Images::Global);
  scopeButton->callback = globalLocalChanged;
  scopeButton->callbackContext = this;
  r1->addComponent(scopeButton, 50);
  content->addComponent(r1);
  content->addComponent(new Spacer(-1, 4));
  Row* r3 = new Row(3);
  r3->addComponent(new Label(text(kMxMasterValue), FONT_14x18), 150);
  r3->addComponent(new Label(text(kMxSwitch), FONT_14x18), 90);
  r3->addComponent(new Label(text(kMxCurve), true, 10, FONT_14x18), 68);
  r3->disableFocus(true);
  content->addComponent(r3);
  BigRow* r4 = new BigRow(5);
  valueBox = mxPercentBox(-100, 100, 0);
  valueBox->callback = selectedIndexChanged;
  valueBox->callbackContext = this;
  r4->addComponent(valueBox, 90);
  r4->addComponent(new Spacer(60, 0), 60);
  // Starts without an item; setValues puts the mix's switch into it.
  switchBox = new Inputbox(nullptr, FONT_14x18);
  switchBox->callback = selectedIndexChanged;
  switchBox->callbackContext = this;
  r4->addComponent(switchBox, 75);
  r4->addComponent(new Spacer(35, 0), 35);
  preview = new CurveSmallbox(FONT_14x18);
  preview->callback = curveClicked;
  preview->callbackContext = this;
  r4->addComponent(preview, 40);
  content->addComponent(r4);
  content->addComponent(new Spacer(-1, 15));
  Row* r6 = new Row(3);
  r6->addComponent(new Spacer(95, 0), 95);
  auto* sourceHead = new Label(text(kMxSourceHead), FONT_10x12_BOLD);
  auto* switchHead = new Label(text(kMxSwitchHead), FONT_10x12_BOLD);
  sourceHead->setCenterAlignment(true);
  switchHead->setCenterAlignment(true);
  r6->addComponent(sourceHead, 100);
  r6->addComponent(switchHead, 115);
  r6->disableFocus(true);
  content->addComponent(r6);
  BigRow* r7 = new BigRow(6);
  r7->addComponent(new Label(text(kMxDelay), FONT_14x18_BOLD), 85);
  const int16_t delayWidths[4] = {50, 50, 55, 55};
  // The order is delayNeg, delayPos, switchDelayNeg, switchDelayPos, the same as in setValues and
  // in the settings written back. The gap before the third box separates the source pair from the
  // switch pair. With one decimal, the range 0 to 100 reads as 0.0 to 10.0.
  for (int k = 0; k < 4; ++k) {
    delays[k] = new Intbox(0, 100, 0, 1, 4, nullptr, FONT_14x18);
    delays[k]->setToAppend(text(kMxSeconds));
    delays[k]->setDecimals(1);
    delays[k]->boxFlags |= Intbox::NO_LIST_ICON;
    delays[k]->callback = selectedIndexChanged;
    delays[k]->callbackContext = this;
    if (k == 2) r7->addComponent(new Spacer(15, 0), 15);
    r7->addComponent(delays[k], delayWidths[k]);
  }
  content->addComponent(r7);
  content->addComponent(new Spacer(-1, 8));
  // One servo gets no output rows, so its boxes do not exist even though servoCount is 1.
  if (servoCount > 1) {
    // The boxes take what "125%" needs; the caption has the rest of the row, and each servo's
    // name stands right-aligned over its box.
    const int16_t boxWidth = int16_t(servoCount * 60 <= 190 ? 60 : 190 / servoCount);
    const int16_t captionWidth = int16_t(290 - servoCount * boxWidth);
    BigRow* captions = new BigRow(int16_t(servoCount + 1));
    // The extra 20 pixels match the arrow picture in the rows below, so the names stand over their
    // boxes.
    captions->addComponent(new Spacer(int16_t(captionWidth + 20), 0), int16_t(captionWidth + 20));
    for (int k = 0; k < servoCount; ++k) {
      servoNames_[k].assign("S");
      servoNames_[k].append(char('1' + k));
      captions->addComponent(new Label(servoNames_[k].data, true, 2, FONT_10x12_BOLD), boxWidth);
    }
    captions->disableFocus(true);
    content->addComponent(captions);
    BigRow* pos = new BigRow(int16_t(servoCount + 2));
    BigRow* neg = new BigRow(int16_t(servoCount + 2));
    pos->addComponent(new Label(text(kMxMixOutput), FONT_14x18_BOLD), captionWidth);
    neg->addComponent(new Spacer(captionWidth, 0), captionWidth);
    pos->addComponent(mxPicture(&Images::Inc), 20);
    neg->addComponent(mxPicture(&Images::Dec), 20);
    for (int k = 0; k < servoCount; ++k) {
      outputs[k] = mxPercentBox(0, 125, 100);
      outputsNeg[k] = mxPercentBox(0, 125, 100);
      outputs[k]->callback = outputsNeg[k]->callback = selectedIndexChanged;
      outputs[k]->callbackContext = outputsNeg[k]->callbackContext = this;
      pos->addComponent(outputs[k], boxWidth);
      neg->addComponent(outputsNeg[k], boxWidth);
    }
    content->addComponent(pos);
    content->addComponent(neg);
    content->addComponent(new Spacer(-1, 8));
  }
  if (throttleSource) option(kMxThrottleAsymmetric, nullptr, &throttleButton);
  if (directionRow) {
    option(kMxSingleDirection, &directionPicture, &directionButton);
    directionPicture->image = &Images::SingleDir;
  }
  option(kMxMasterLink, &masterLinkPicture, &masterLinkButton);
  masterLinkPicture->setVisible(false);
  option(kMxSlaveLink, &slaveLinkPicture, &slaveLinkButton);
  slaveLinkPicture->setVisible(false);
  option(kMxTrim, nullptr, &trimButton);
  option(kMxSlaveDr, nullptr, &slaveDrButton);
  // Kept because setOptionPictures shows this row only for an aileron destination.
  diffRow = option(kMxAileronDiff, nullptr, &diffButton);
  content->setFocus(true, 0);
}

// Brings the option buttons in line with the stored record. It relies on its callers, setValues
// and buttonChanged, to hold the edit access.
void FormMixerSetting::setOptionPictures() {
  FunctionMix* mix = shownMix();
  FunctionMixDest* dest = model->getMixConnection(mixIndex);
  // Both are needed: most options are bits of the flight mode's record, while the throttle option
  // and the destination belong to the connection. If either is missing, the pictures stay as they
  // are.
  if (!mix || !dest) return;
  const uint8_t o = mix->options;
  if (directionButton && directionPicture) {
    directionButton->image = mxOptionPicture(o & FunctionMix::DIRECTION);
    directionPicture->image = (o & FunctionMix::DIRECTION) ? &Images::SingleDir : &Images::DoubleDir;
  }
  Buttonbox* linkButtons[2] = {masterLinkButton, slaveLinkButton};
  Buttonbox* linkPictures[2] = {masterLinkPicture, slaveLinkPicture};
  for (int k = 0; k < 2; ++k) {
    // A link has three states: 0 is off and hides the picture, 2 shows Dec, and another value
    // shows Inc.
    const int l = freemix::link(*mix, k);
    linkButtons[k]->image = mxOptionPicture(l != 0);
    linkPictures[k]->setVisible(l != 0);
    linkPictures[k]->image = l == 2 ? &Images::Dec : &Images::Inc;
  }
  trimButton->image = mxOptionPicture(o & FunctionMix::M_TRIM);
  slaveDrButton->image = mxOptionPicture(o & FunctionMix::S_DR);
  diffButton->image = mxOptionPicture(o & FunctionMix::S_DIFF);
  diffRow->setVisible(dest->destination == FUNC_AILERON);
  if (throttleButton) throttleButton->image = mxOptionPicture(dest->flags & FunctionMixDest::FROM_LOW_END);
}

void FormMixerSetting::setValues() {
  loading = 1;
  model->startEditing();
  if (FunctionMix* mix = shownMix()) {
    previewCurve.take(*mix);
    // The preview gets pointers, so they lead to a member of this form and not into the model's
    // record, which is only accessed while editing is open.
    preview->setValues(&previewCurve.type, previewCurve.xs, previewCurve.ys);
    scopeButton->image = mxScopePicture(freemix::global(model, mixIndex));
    valueBox->setValue(mix->intensity, true);
    switchBox->switchItem = mix->mixSwitch;
    const int d[4] = {mix->delayNeg, mix->delayPos, mix->switchDelayNeg, mix->switchDelayPos};
    for (int k = 0; k < 4; ++k) delays[k]->setValue(int16_t(d[k]), true);
    for (int k = 0; k < servoCount; ++k) {
      // With a single servo the loop runs once without any box, hence the test.
      if (outputs[k]) outputs[k]->setValue(mix->outputPos[k], true);
      if (outputsNeg[k]) outputsNeg[k]->setValue(mix->outputNeg[k], true);
    }
    setOptionPictures();
  }
  // Loading the form counts as an edit of the model.
  model->finishEditing(true);
  loading = 0;
}

// Collects all boxes and writes them as one set, whichever of them has changed; the option buttons
// go through buttonChanged instead.
void FormMixerSetting::selectedIndexChanged(void* context, FormComponent*) {
  auto* self = static_cast<FormMixerSetting*>(context);
  if (self->loading) return;
  freemix::Settings s;
  s.value = int8_t(self->valueBox->value);
  for (int k = 0; k < 4; ++k) s.delays[k] = uint8_t(self->delays[k]->value);
  s.mixSwitch = self->switchBox->switchItem;
  s.outputs = 0;
  // Stops at the first missing box, so outputs tells writeSettings how many pairs are filled: 3
  // for three servos, 0 for a single one.
  for (int k = 0; k < self->servoCount && self->outputs[k] && self->outputsNeg[k]; ++k) {
    s.outputPos[k] = int8_t(self->outputs[k]->value);
    s.outputNeg[k] = int8_t(self->outputsNeg[k]->value);
    s.outputs = k + 1;
  }
  Model* m = self->model;
  m->startEditing();
  freemix::writeSettings(m, self->shownFlightMode, self->mixIndex, s);
  m->finishEditing(true);
}

void FormMixerSetting::buttonChanged(void* context, FormComponent* sender) {
  auto* self = static_cast<FormMixerSetting*>(context);
  if (self->shownFlightMode < 0 || self->mixIndex < 0 || !tuneform::takeClick(self->loading, 0, sender)) return;
  // Maps each button to its option. Buttons of rows that were not built are null here and are
  // skipped in the loop.
  const struct {
    Buttonbox* button;
    freemix::Option option;
  } options[] = {{self->directionButton, freemix::OPT_DIRECTION},  {self->masterLinkButton, freemix::OPT_MASTER_LINK},
                 {self->slaveLinkButton, freemix::OPT_SLAVE_LINK}, {self->trimButton, freemix::OPT_TRIM},
                 {self->slaveDrButton, freemix::OPT_SLAVE_DR},     {self->diffButton, freemix::OPT_DIFF},
                 {self->throttleButton, freemix::OPT_THROTTLE_ASYMMETRIC}};
  Model* m = self->model;
  m->startEditing();
  for (const auto& o : options)
    if (o.button && o.button == sender) freemix::toggleOption(m, self->shownFlightMode, self->mixIndex, o.option);
  // Called before finishEditing, as it reads the record without opening access itself.
  self->setOptionPictures();
  m->finishEditing(true);
}

void FormMixerSetting::globalLocalChanged(void* context, FormComponent* sender) {
  auto* self = static_cast<FormMixerSetting*>(context);
  if (self->mixIndex < 0 || !tuneform::takeClick(self->loading, 0, sender)) return;
  Model* m = self->model;
  m->startEditing();
  const bool wasGlobal = freemix::global(m, self->mixIndex);
  // Access is given back before the question, which waits for the user, and opened again for the
  // change.
  m->finishEditing(false);
  if (!wasGlobal && !tuneform::ask(kMxApplyChanges, kMxGlobal)) return;
  m->startEditing();
  self->scopeButton->image = mxScopePicture(freemix::toggleGlobal(m, self->shownFlightMode, self->mixIndex));
  m->finishEditing(true);
}

void FormMixerSetting::curveClicked(void* context, FormComponent*) {
  auto* self = static_cast<FormMixerSetting*>(context);
  FormManager::instance(nullptr)->addForm(new FormMixerEdit(self->model, self->mixIndex), true);
  // The curve may have been changed in the editor, so the preview has to be loaded again.
  self->setValues();
}

int FormMixerSetting::effectiveValue() {
  model->startEditing();
  FunctionMixDest* dest = model->getMixConnection(mixIndex);
  // A missing connection counts as weight 0. The value comes from the box, which setValues and the
  // user keep current.
  const int16_t weight = dest ? dest->delayedSwitch : 0;
  model->finishEditing(false);
  return freemix::effectiveValue(valueBox->value, switchBox->switchItem.isAssigned(), weight);
}

void FormMixerSetting::printForm(DisplayAdapter* a) {
  // Both go with the lines when the content has scrolled, and leave with them.
  const int shift = content ? content->scrollPos : 0;
  Form::setColor(a, ColorRole(1));
  // The separator lies at 80 in the unscrolled content: scrolled by 30 it is drawn at 50, and
  // scrolled by 90 it would be at -10 and is left out.
  if (80 - shift >= 0) a->line(5, 80 - shift, int(a->width) - 6, 80 - shift);
  // The value in effect stands in the master value's row, in the empty cell beside its box and
  // centred on the row's height, as the row stands: on its focus bar in the bar's text colour.
  BigRow* row = static_cast<BigRow*>(valueBox->parent);
  const int y = rowY(row) + (int(row->getHeight()) - Font::getFontHeight(FONT_10x12_BOLD)) / 2;
  if (y < 0) return;
  char number[16];
  // Four places keep the brackets still between -100 and 100: 5 gives "(   5)" and -100 gives
  // "(-100)". Even the longest int needs only 14 bytes with its brackets and the end mark.
  snprintf(number, sizeof number, "(%4d)", effectiveValue());
  // Starts 4 pixels after the value box's cell but never left of 95; with a padding of 5 and a
  // slot of 90 that is 99.
  const int x = std::max(95, int(content->padding) + row->slotWidths[0] + 4);
  Form::setColor(a, textRoleOver(row, x, Font::getFontWidth(FONT_10x12_BOLD, number, -1)));
  a->string(x, y, number, FONT_10x12_BOLD);
}

bool FormMixerSetting::buttonClicked(ButtonCode code, int) {
  // F4 opens the curve here; the other keys have the meaning that tuneform::monitorKeys gives
  // them.
  if (code != BTN_F4) return tuneform::monitorKeys(this, code);
  if (mixIndex >= 0) curveClicked(this, nullptr);
  return true;
}

bool FormMixerSetting::timerCallback() {
  if (tuneform::follow(model, &shownFlightMode)) setValues();
  // True even without a change of flight mode, unlike in the list, because the value in effect can
  // change at any time.
  return true;
}

// ---- The curve of one mix

FormMixerEdit::FormMixerEdit(Model* m, int mix) : FormCurveEditor(m, kMxCurveTitle, 30, 12), mixIndex(mix) {
  buildMenu();
  loading = 0;
  // Called once directly, so the form does not wait for the first timer tick to be up to date.
  timerCallback();
}

void FormMixerEdit::buildMenu() {
  model->startEditing();
  const freemix::Ends ends = freemix::ends(model, mixIndex);
  if (ends.sourceNamed) source_.assign(mxFunctionName(model, ends.source, true));
  destination_.assign(mxFunctionName(model, ends.destination, false));
  model->finishEditing(false);
  // A source without a name is replaced by an empty space, so the lines below keep a gap above
  // them.
  if (ends.sourceNamed) content->addComponent(new Label(source_, FONT_14x18));
  else content->addComponent(new Spacer(-1, 16));
  content->addComponent(new Label(">>>", FONT_10x12_BOLD));
  content->addComponent(new Label(destination_, FONT_14x18));
  content->addComponent(new Spacer(-1, 4));
  addCurveRows(ends.global, 0);
  setValues();
  content->setFocus(true, 0);
}

void FormMixerEdit::setValues() {
  // Saved and restored, because buildMenu calls this before the constructor clears the flag.
  const uint8_t before = loading;
  loading = 1;
  model->startEditing();
  if (FunctionMix* mix = freemix::record(model, shownFlightMode, mixIndex))
    showCurve(mix->curveType, mix->curveX, mix->curveY, mix->smoothCurve != 0, false);
  model->finishEditing(false);
  loading = before;
}

void FormMixerEdit::storeCurve(CurveType type, const int8_t* xs, const int8_t* ys) {
  if (mixIndex >= 0) freemix::writeCurve(model, shownFlightMode, mixIndex, type, xs, ys);
}

int FormMixerEdit::toggleSmooth() {
  // -1 says that there is no record to switch; otherwise the new state comes back as 1 or 0.
  if (!freemix::record(model, shownFlightMode, mixIndex)) return -1;
  return freemix::toggleSmooth(model, shownFlightMode, mixIndex) ? 1 : 0;
}

void FormMixerEdit::setMarker() {
  // The marker stands at the delayed source value and the output that belongs to it; without a
  // connection it is not moved.
  if (FunctionMixDest* dest = model->getMixConnection(mixIndex)) curve->setPoint(dest->delayedA, freemix::markerOutput(*dest));
}
