/*
 * Lists the free mixes of the model for one flight mode, lets source, destination, value and scope
 * be changed in place, and leads through adding a mix. Row i of the list stands for mix i:
 * buildMenu creates the boxes, setValues loads them and changedCallback writes the focused row
 * back, with the loading flag keeping the two directions apart. The add form writes to the model
 * as soon as a destination is picked, so its cancel key has to delete that mix again. Its result
 * reaches the list as formResult and decides what is opened and rebuilt.
 */
#include "tuning/formmixer.h"

#include "menus/freemix.h"
#include "model/model.h"
#include "runtime/config.h"
#include "tuning/flightscope.h"
#include "tuning/tunetexts.h"
#include "ui/buttonbox.h"
#include "ui/formmanager.h"
#include "ui/images.h"
#include "ui/intbox.h"
#include "ui/label.h"
#include "ui/link.h"
#include "ui/row.h"
#include "ui/selectbox.h"

using namespace tune;

namespace {

// Going global: the shown mode's settings of the mix into every other mode.
void mixCopySettings(Model* model, int from, int, void* context) {
  // The context points to the mix index, a local variable of globalLocalChanged, so it is valid
  // only while that call runs.
  freemix::copyToAll(model, from, *static_cast<int*>(context));
}

}  // namespace

// Names and codes are filled in step, so the selected index of a box also finds its code.
// masterOnly receives the number of entries that can only be a source. These must stand last,
// because slave boxes simply get a shorter count: 12 names with masterOnly 1 leave the first 11 as
// destinations.
MixFunctionChoices::MixFunctionChoices(Model* model) {
  model->startEditing();
  freemix::Choice list[freemix::kMaxChoices];
  const int n = freemix::choices(model, list, freemix::kMaxChoices, &masterOnly);
  for (int i = 0; i < n; ++i) {
    // A nonzero textId means a fixed text. Otherwise the code belongs to a function of the model,
    // whose own label is shown.
    ModelFunction* f = list[i].textId ? nullptr : model->getFunctionById(list[i].code);
    names.append(new String(f ? f->label : tx(list[i].textId)));
    codes.append(list[i].code);
  }
  model->finishEditing(false);
}

MixFunctionChoices::~MixFunctionChoices() {
  // The vector holds bare pointers, so the strings made in the constructor are deleted one by one.
  for (int i = 0; i < names.count; ++i) delete names.data[i];
}

// A code that is not on offer gives -1, on which setValues leaves the box as it is.
int MixFunctionChoices::find(int16_t code) const {
  for (int i = 0; i < codes.count; ++i)
    if (codes.data[i] == code) return i;
  return -1;
}

// ---- The list ----

Form* FormMixer::instance(void*) { return new FormMixer(); }

// The class declares model before choices, so it is initialised first. choices reads the functions
// through it and would get an unset pointer if the two were swapped.
FormMixer::FormMixer() : model(config.getModel()), choices(model) {
  setTitle(&tx(TM_FREE_MIXES));
  helpPage = 30;
  backgroundFlag = 6;
  setButton(0, SOFTKEY_TEXT, &tx(TM_COPY));
  setButton(1, SOFTKEY_IMAGE, &Images::Add);
  setButton(2, SOFTKEY_IMAGE, &Images::Delete);
  setButton(3, SOFTKEY_TEXT, &tx(TM_EDIT));
  setButton(4, SOFTKEY_TEXT, &tx(TM_OK));
  Row* header = new Row();
  // The widths of 158 repeat those of the boxes in buildMenu, which puts the headings over their
  // columns.
  header->addComponent(new Label(tx(TM_FROM).data, true, 0, Font_Enum(1)), 158);
  header->addComponent(new Label(tx(TM_TO).data, true, 0, Font_Enum(1)), 158);
  // "Value" stands right-aligned over the value column, apart from "To".
  header->addComponent(new Spacer(0, 0));
  header->addComponent(new Label(tx(TM_VALUE).data, true, 0, Font_Enum(1)));
  header->addComponent(new Spacer(0, 0), int16_t(Images::Global.width));
  header->disableFocus(true);
  addComponent(header);
  list = new Frame(-1, 5, true, false);
  list->setChangeCallback(&selectedIndexChanged, this);
  addScrollingList(list);
  // The mode must be known before buildMenu, which counts and loads the rows for it.
  shownFlightMode = scope::activeMode(model);
  buildMenu();
  checkButtons();
}

// The range is symmetric: a limit of 100 gives -100 to 100, which fits the int8_t that
// changedCallback casts the value to.
Intbox32* FormMixer::createIntbox(int16_t limit) {
  auto* box = new Intbox32(-limit, limit, 0, 1, 4, &tx(TM_PERCENT), Font_Enum(0));
  box->setChangeCallback(&changedCallback, this);
  return box;
}

int FormMixer::focusedRow() { return tune::focusedRow(list); }

// Makes the rows anew after a mix is added, copied or deleted. The four vectors hold the boxes of
// row i at index i and are emptied along with the list, so that no index leads to a box of the
// former rows. setValues has to follow the loop, as it walks these vectors.
void FormMixer::buildMenu() {
  masters.setSize(0);
  slaves.setSize(0);
  values.setSize(0);
  scopes.setSize(0);
  // Read before the list is cleared and applied at the end, when there are rows again to take the
  // focus.
  const int remembered = list->focusIndex;
  list->clearComponents();
  model->startEditing();
  const int rows = freemix::rows(model, shownFlightMode);
  model->finishEditing(false);
  for (int i = 0; i < rows; ++i) {
    Row* row = new Row();
    auto* master = new Selectbox(choices.names.data, choices.names.count, Font_Enum(0), true);
    auto* slave = new Selectbox(choices.names.data, choices.names.count - choices.masterOnly, Font_Enum(0), true);
    master->setChangeCallback(&changedCallback, this);
    slave->setChangeCallback(&changedCallback, this);
    Intbox32* value = createIntbox(100);
    Buttonbox* scopeButton = new Buttonbox(nullptr, &Images::Global, Font_Enum(0));
    scopeButton->setChangeCallback(&globalLocalChanged, this);
    row->addComponent(master, 158);
    row->addComponent(slave, 158);
    row->addComponent(value);
    row->addComponent(scopeButton, 50);
    list->addComponent(row);
    masters.append(master);
    slaves.append(slave);
    values.append(value);
    scopes.append(scopeButton);
  }
  setValues();
  list->focusNear(remembered);
}

void FormMixer::setValues() {
  // While the guard holds, changedCallback returns at once, so setting a box here cannot write a
  // half-loaded row back into the model.
  scope::Loading guard(loading);
  model->startEditing();
  for (int i = 0; i < masters.count; ++i) {
    freemix::RowView row;
    // A row that cannot be read keeps what it showed before.
    if (!freemix::readRow(model, shownFlightMode, i, &row)) continue;
    const int mi = choices.find(row.source);
    if (mi >= 0) masters.data[i]->setIndex(mi);
    const int si = choices.find(row.destination);
    if (si >= 0) slaves.data[i]->setIndex(si);
    values.data[i]->setValue(row.value, true);
    scopes.data[i]->picture = scope::picture(row.global);
  }
  model->finishEditing(false);
}

void FormMixer::checkButtons() {
  const bool row = focusedRow() >= 0;
  model->startEditing();
  // The room is judged by the active flight mode, and a maximum of 0 does not count as full. With
  // 8 values of at most 8, copy and add are both refused; with 7 of 8, add is offered and copy
  // needs a focused row besides.
  bool full = false;
  if (FlightMode* active = model->getFlightMode(scope::activeMode(model)))
    full = active->mixValues.maximum != 0 && active->mixValues.count == active->mixValues.maximum;
  model->finishEditing(false);
  setButton(0, textKey(row && !full), &tx(TM_COPY));
  setButton(1, imageKey(!full), &Images::Add);
  setButton(2, imageKey(row), &Images::Delete);
  setButton(3, textKey(row), &tx(TM_EDIT));
}

void FormMixer::selectedIndexChanged(void* context, FormComponent*) {
  static_cast<FormMixer*>(context)->checkButtons();
}

// The sender is not looked at: the focused row is taken as the changed one, and its source,
// destination and value are written together.
void FormMixer::changedCallback(void* context, FormComponent*) {
  auto* self = static_cast<FormMixer*>(context);
  const int r = self->focusedRow();
  if (self->loading || r < 0 || r >= self->masters.count) return;
  Model* m = self->model;
  m->startEditing();
  if (FunctionMixDest* dest = m->getMixConnection(r)) {
    // A box without a selection has a negative index. The stored source or destination is then
    // written back unchanged, and codes is not indexed out of range.
    const int mi = self->masters.data[r]->selected, si = self->slaves.data[r]->selected;
    freemix::writeRow(m, self->shownFlightMode, r, mi >= 0 ? self->choices.codes.data[mi] : dest->source,
                      si >= 0 ? self->choices.codes.data[si] : dest->destination, int8_t(self->values.data[r]->value));
  }
  m->finishEditing(true);
}

void FormMixer::globalLocalChanged(void* context, FormComponent* sender) {
  auto* self = static_cast<FormMixer*>(context);
  int r = self->focusedRow();
  if (r < 0) return;
  FunctionMixDest* dest = self->model->getMixConnection(r);
  if (!dest) return;
  // The flags are passed by address, so the toggle works on the ALL_MODES bit of this very mix.
  // The row index travels as the context that mixCopySettings reads.
  scope::toggle(self->model, self->shownFlightMode, self->loading, static_cast<Buttonbox*>(sender),
                scope::Flag{&dest->flags, FunctionMixDest::ALL_MODES}, &mixCopySettings, &r, scope::COPY_ONCE);
}

// A change of flight mode alters the values but not the boxes, so the rows are reloaded and not
// rebuilt.
bool FormMixer::timerCallback() {
  if (!scope::follow(model, &shownFlightMode)) return false;
  setValues();
  return true;
}

bool FormMixer::buttonClicked(ButtonCode code, int count) {
  // A key taken by the base form may have moved the focus, on which copy, delete and edit depend.
  if (Form::buttonClicked(code, count)) {
    checkButtons();
    return true;
  }
  FormManager* fm = FormManager::instance();
  const int r = focusedRow();
  switch (code) {
    case BUTTON_F1:
      if (r < 0) return true;
      model->startEditing();
      {
        const int copied = model->copyMix(r);
        model->finishEditing(true);
        // Zero means that the copy was made. The list is then rebuilt and its last row focused;
        // after any other result the rows stay as they are.
        if (copied == 0) {
          buildMenu();
          list->setFocus(true, list->componentCount() - 1);
        }
      }
      checkButtons();
      return true;
    case BUTTON_F2: {
      if (model->mixes.count >= Model::kMaxMixes) {
        checkButtons();
        return true;
      }
      fm->addForm(new FormMixerAdd(choices.names, choices.codes, choices.masterOnly), true);
      // The add form has closed by now, and formResult carries its returnValue. For
      // RESULT_ADVANCED the settings open on mixes.count - 1, which relies on a new mix being the
      // last one. RESULT_NONE leaves the list alone.
      const int64_t added = fm->formResult;
      if (added == FormMixerAdd::RESULT_ADVANCED)
        fm->addForm(new FormMixerSetting(model, model->mixes.count - 1), true);
      if (added != FormMixerAdd::RESULT_NONE) {
        buildMenu();
        if (list->componentCount() > 0) list->setFocus(true, list->componentCount() - 1);
      }
      checkButtons();
      return true;
    }
    case BUTTON_F3:
      if (r < 0) return true;
      if (ask(&tx(TM_REALLY_DELETE), nullptr)) {
        model->startEditing();
        model->deleteMix(r);
        model->finishEditing(true);
      }
      buildMenu();
      checkButtons();
      return true;
    case BUTTON_F4:
      if (r < 0) return true;
      fm->addForm(new FormMixerSetting(model, r), true);
      // The settings form can change value and scope but adds or removes no mix, so a reload is
      // enough.
      setValues();
      return true;
    case BUTTON_F5:
    case BUTTON_ESC:
      removeForm();
      return true;
    default:
      return false;
  }
}

// ---- Adding a mix ----

FormMixerAdd::FormMixerAdd(Vector<String*>& n, Vector<int16_t>& c, int only)
    : model(config.getModel()), names(n), codes(c), masterOnly(only) {
  setButton(0, SOFTKEY_IMAGE, &Images::Backward);
  // Disabled at first, as no destination is chosen yet; selectedIndexChanged enables it.
  setButton(4, SOFTKEY_IMAGE_DISABLED, &Images::Forward);
  setTitle(&tx(TM_FREE_MIXES));
  backgroundFlag = 6;
  buildMenu();
}

void FormMixerAdd::buildMenu() {
  addComponent(new Spacer(0, 5));
  Row* from = new Row();
  from->addComponent(new Label(tx(TM_FROM).data, false, 10, Font_Enum(0)));
  masterBox = new Selectbox(names.data, names.count, Font_Enum(0), true);
  masterBox->setChangeCallback(&valueboxIndexChanged, this);
  from->addComponent(masterBox);
  addComponent(from);
  asymmetricRow = new Row();
  asymmetricRow->addComponent(new Label(tx(TM_THROTTLE_ASYMMETRIC).data, false, 10, Font_Enum(3)));
  asymmetricButton = new Buttonbox(nullptr, &Images::ConfirmSmall, Font_Enum(0));
  asymmetricButton->setChangeCallback(&valueboxIndexChanged, this);
  asymmetricRow->addComponent(asymmetricButton, 50);
  // Hidden and kept out of the focus until valueboxIndexChanged finds the throttle selected as
  // master.
  asymmetricRow->setVisible(false);
  asymmetricRow->disableFocus(true);
  addComponent(asymmetricRow);
  Row* to = new Row();
  to->addComponent(new Label(tx(TM_TO).data, false, 10, Font_Enum(0)));
  slaveBox = new Selectbox(names.data, names.count - masterOnly, Font_Enum(0), true);
  slaveBox->setChangeCallback(&selectedIndexChanged, this);
  to->addComponent(slaveBox);
  addComponent(to);
  addComponent(new Spacer(0, 22));
  Row* value = new Row();
  value->addComponent(new Label(tx(TM_MASTER_VALUE).data, false, 10, Font_Enum(0)));
  valueBox = new Intbox32(-100, 100, 0, 1, 4, &tx(TM_PERCENT), Font_Enum(0));
  valueBox->setChangeCallback(&valueboxIndexChanged, this);
  value->addComponent(valueBox);
  addComponent(value);
  addComponent(new Spacer(0, 4));
  linkRow = new Row();
  linkRow->addComponent(new LinkSmall(tx(TM_ADVANCED), false, 10, Font_Enum(1)));
  linkRow->setVisible(false);
  addComponent(linkRow);
}

void FormMixerAdd::selectedIndexChanged(void* context, FormComponent*) {
  auto* self = static_cast<FormMixerAdd*>(context);
  // Entry 0 is the "..." placeholder, so a real destination starts at index 1.
  const bool chosen = self->slaveBox->selected > 0;
  self->setButton(4, chosen ? SOFTKEY_IMAGE : SOFTKEY_IMAGE_DISABLED, &Images::Forward);
  self->linkRow->setVisible(chosen);
  self->updateMix();
}

// Serves the master box, the value box and the asymmetric button. The button's part runs only when
// it is the sender; the row's visibility and the mix are brought up to date in every case.
void FormMixerAdd::valueboxIndexChanged(void* context, FormComponent* sender) {
  auto* self = static_cast<FormMixerAdd*>(context);
  if (sender && sender == self->asymmetricButton && self->asymmetricButton->selected) {
    // selected acts as the click signal here and is reset, so that one click flips the setting
    // once.
    self->asymmetricButton->selected = 0;
    self->throttleAsymmetric = !self->throttleAsymmetric;
    self->asymmetricButton->picture = self->throttleAsymmetric ? &Images::ConfirmSmall : &Images::RejectSmall;
  }
  const int mi = self->masterBox->selected;
  const bool throttle = mi >= 0 && self->codes.data[mi] == FUNC_THROTTLE;
  self->asymmetricRow->setVisible(throttle);
  self->asymmetricRow->disableFocus(!throttle);
  self->updateMix();
}

// Returns 0 when the mix has been written, and callers treat anything else as not yet possible.
// The first call with a destination creates the mix and passes mixIndex by address to receive its
// place. Later calls find mixIndex at 0 or above and update that same mix, so trying several
// values does not leave several mixes behind.
int FormMixerAdd::updateMix() {
  const int mi = masterBox->selected, si = slaveBox->selected;
  const int16_t master = mi >= 0 ? codes.data[mi] : 0;
  const int16_t slave = si >= 0 ? codes.data[si] : 0;
  const int8_t v = int8_t(valueBox->value);
  if (mixIndex < 0) {
    if (slave < 1) return 7;
    model->startEditing();
    const int r = freemix::create(model, master, slave, v, throttleAsymmetric, &mixIndex);
    model->finishEditing(true);
    return r;
  }
  model->startEditing();
  freemix::update(model, mixIndex, master, slave, v, throttleAsymmetric);
  model->finishEditing(true);
  return 0;
}

bool FormMixerAdd::buttonClicked(ButtonCode code, int count) {
  // Enter on the advanced link is caught before the base form sees it, because it has to finish
  // the mix and close with RESULT_ADVANCED.
  if (code == BUTTON_ENTER && (linkRow->hasFocus() || linkRow->hasFocusInside())) {
    if (updateMix() == 0) {
      result = RESULT_ADVANCED;
      removeForm();
    }
    return true;
  }
  if (Form::buttonClicked(code, count)) return true;
  switch (code) {
    case BUTTON_F1:
      // The mix may already be in the model, since updateMix runs on each change of a box.
      // Cancelling therefore deletes it.
      if (mixIndex >= 0) {
        model->startEditing();
        model->deleteMix(mixIndex);
        model->finishEditing(true);
        mixIndex = -1;
      }
      result = RESULT_NONE;
      removeForm();
      return true;
    case BUTTON_F5:
      if (updateMix() == 0) {
        result = RESULT_ADDED;
        removeForm();
      }
      return true;
    case BUTTON_ESC:
      // Unlike F5, Escape closes the form even if no mix could be written; result then keeps
      // RESULT_NONE.
      if (updateMix() == 0) result = RESULT_ADDED;
      removeForm();
      return true;
    case BUTTON_MENU:
      // Reported as handled without doing anything, so the menu key does not leave the form with a
      // half-entered mix.
      return true;
    default:
      return false;
  }
}
