/*
 * Builds the trainer page row by row from the open model, then keeps page and model in step. A new
 * mode runs through modeChanged, which picks the visible rows and calls apply; edits of the other
 * fields reach apply through selectedIndexChanged, and the pairing and option buttons act in
 * buttonIndexChanged. A 100 ms timer follows the transmission state, refreshes the pairing
 * pictures and counts down the delays. printForm fetches live values just before painting. The
 * updating flag holds back the mode and field callbacks while the widgets are still being created.
 */
#include "system/formtrainer.h"

#include "model/control.h"
#include "model/model.h"
#include "model/trainer.h"
#include "runtime/config.h"
#include "runtime/locale.h"
#include "system/systemimages.h"
#include "ui/buttonbox.h"
#include "ui/display.h"
#include "ui/font.h"
#include "ui/formheader.h"
#include "ui/formmanager.h"
#include "ui/formselectbox.h"
#include "ui/formyesno.h"
#include "ui/images.h"
#include "ui/inputbox.h"
#include "ui/intbox.h"
#include "ui/label.h"
#include "ui/row.h"
#include "ui/selectbox.h"

namespace {

enum : int {
  MSG_MODE = 38,
  MSG_TRAINER = 78,
  MSG_VALUE = 149,
  MSG_TRAINER_SWITCH = 239,
  MSG_ENABLED = 242,
  MSG_CHANNEL = 243,
  MSG_PAIR_PRIMARY = 436,
  MSG_PAIR_SECONDARY = 437,
  MSG_DISABLE_TX = 487,
  MSG_ALARM_AT = 488,
  MSG_EMULATED = 493,
  MSG_MULTIMODE = 663,
  MSG_ENABLE_BACKUP = 677,
  MSG_PAIR_900 = 678,
};

// The position in this list is the stored value: the constructor selects entry dualMode(), and
// apply hands the selected index to storeMode. Reordering the texts would change the meaning of
// saved models.
const char* const kAlarmTexts[4] = {"Loss of any receiver", "Loss of receiver Rx1", "Loss of receiver Rx2",
                                    "Loss of both receivers"};
constexpr int kOutputChannels = Model::kServoCount;
// Cell widths of the function and emulated-control rows; their headings span the same cells.
constexpr int16_t kNameWidth = 110, kNoteWidth = 50, kEnabledWidth = 30, kViewWidth = 60,
                  kPercentWidth = 80, kChannelWidth = 50, kSourceWidth = 160;

// A heading cell: a small label over `width` pixels of the rows under it; `right` for the last
// cell, whose value stands at the row's right edge.
void addHeading(Row* heading, int message, int16_t width, bool right = false) {
  heading->addComponent(new Label(locale.get(message).data, right, 4, Font_Enum(3)), width);
}

// Takes masked flag bits as well as booleans, since any nonzero value converts to true.
const Image* onOff(bool on) { return on ? &Images::ConfirmSmall : &Images::RejectSmall; }

// Message number 0 means that there is nothing to note, and the cell then stays empty.
const char* functionNote(Trainer::FunctionTrainer t) {
  const int16_t message = Trainer::functionMessage(t);
  return message ? locale.get(message).data : "";
}

Buttonbox* pictureButton(const Image* picture, void* context, ComponentCallback callback) {
  Buttonbox* b = new Buttonbox(nullptr, picture, Font_Enum(0));
  b->setChangeCallback(callback, context);
  return b;
}

// A fresh press of a button: reported once.
bool pressed(Buttonbox* b) {
  // Clearing selected consumes the press, so a second call for the same press returns false. A
  // null button counts as not pressed.
  if (!b || !b->selected) return false;
  b->selected = 0;
  return true;
}

}  // namespace

Form* FormTrainer::instance(void*) { return new FormTrainer(); }

// The mode according to the open model and config.trainerMode, as opposed to the one picked in the
// list. modeChanged compares the two to decide whether a rebind is needed.
TrainerMode FormTrainer::effectiveMode() { return Trainer::effectiveMode(config.getModel(), config.trainerMode); }

TrainerMode FormTrainer::selectedMode() const { return Trainer::modeAt(modeBox->selected); }

FormTrainer::FormTrainer() {
  setTitle(&locale.get(MSG_TRAINER));
  setButton(4, SOFTKEY_TEXT, &locale.get(MSG_OK));
  // The form owns these strings; the destructor deletes them.
  for (int i = 0; i < kModes; ++i) modeNames[i] = new String(locale.get(Trainer::kModeMessages[i]));
  for (int i = 0; i < 4; ++i) alarmNames[i] = new String(kAlarmTexts[i]);
  for (int i = 0; i < 5; ++i) blockNames[i] = new String(locale.get(Trainer::kBlockMessages[i]));

  // Until this is cleared, a callback into apply would read boxes that do not exist yet, such as
  // switchBox while the mode list is being built.
  updating = 1;
  Model* m = config.getModel();
  m->startEditing();
  Row* r = new Row();
  r->addComponent(new Label(locale.get(MSG_MODE).data, false, 10, Font_Enum(1)));
  modeBox = new Selectbox(modeNames, kModes, Font_Enum(1), true);
  modeBox->setIndex(Trainer::modeIndex(effectiveMode()));
  modeBox->setChangeCallback(&modeChangeCallback, this);
  r->addComponent(modeBox);
  addComponent(r);

  switchRow = new Row();
  switchRow->addComponent(new Label(locale.get(MSG_TRAINER_SWITCH).data, false, 10, Font_Enum(1)));
  switchBox = new Inputbox(&m->trainerSwitch, Font_Enum(0));
  switchBox->setChangeCallback(&selectedIndexChanged, this);
  switchRow->addComponent(switchBox);
  addComponent(switchRow);

  // The order is fixed: buttonIndexChanged and refreshPairing address the rows by number, with 0,
  // 1 and 3 for pairing and 2 for the backup option.
  const int pairTexts[4] = {MSG_PAIR_PRIMARY, MSG_PAIR_SECONDARY, MSG_ENABLE_BACKUP, MSG_PAIR_900};
  for (int k = 0; k < 4; ++k) {
    pairRows[k] = new Row();
    // The caption fills the row: the pictures of the pairing and option rows stand in one column.
    pairRows[k]->addComponent(fillsRow(new Label(locale.get(pairTexts[k]).data, false, 10, Font_Enum(1))));
    pairButtons[k] = pictureButton(&Images::RejectSmall, this, &buttonIndexChanged);
    pairRows[k]->addComponent(pairButtons[k], kPictureCellWidth);
    addComponent(pairRows[k]);
  }
  addComponent(new Spacer(0, 4));
  alarmRow = new Row();
  alarmRow->addComponent(new Label(locale.get(MSG_ALARM_AT).data, false, 10, Font_Enum(1)));
  alarmBox = new Selectbox(alarmNames, 4, Font_Enum(0), true);
  alarmBox->setIndex(m->dualMode());
  alarmBox->setChangeCallback(&selectedIndexChanged, this);
  alarmRow->addComponent(alarmBox);
  addComponent(alarmRow);
  multimodeRow = new Row();
  multimodeRow->addComponent(fillsRow(new Label(locale.get(MSG_MULTIMODE).data, false, 10, Font_Enum(1))));
  multimodeButton = pictureButton(onOff(m->commonBits & Model::CB_24CH), this, &buttonIndexChanged);
  multimodeRow->addComponent(multimodeButton, kPictureCellWidth);
  multimodeRow->setVisible(kOutputChannels > Trainer::kMultimodeFrom);
  addComponent(multimodeRow);
  addComponent(new Spacer(0, 15));

  functionHeader = new Row();
  // Each heading spans the cells below it: 110 for the name, 50 + 30 = 80 for note and button, 60
  // + 80 = 140 for view and percentage, 50 for the channel. A changed cell width must keep these
  // sums equal.
  addHeading(functionHeader, MSG_FUNCTION, kNameWidth);
  addHeading(functionHeader, MSG_ENABLED, kNoteWidth + kEnabledWidth);
  addHeading(functionHeader, MSG_VALUE, kViewWidth + kPercentWidth);
  addHeading(functionHeader, MSG_CHANNEL, kChannelWidth, true);
  functionHeader->disableFocus(true);
  addComponent(functionHeader);
  // Caps the rows at the size of the widget arrays: a model with 40 functions shows the first 32,
  // and the rest are neither shown nor changed by apply.
  functionCount = m->functions.count < kMaxFunctions ? m->functions.count : kMaxFunctions;
  for (int k = 0; k < functionCount; ++k) {
    const ModelFunction& f = m->functions.data[k];
    Row* row = new Row();
    // A long name is drawn in a narrower size rather than cut.
    Label* name = new Label(f.label.data, false, 4, Font_Enum(0));
    name->narrowsToFit = true;
    row->addComponent(name, kNameWidth);
    notes[k] = new Label("", false, 2, Font_Enum(3));
    row->addComponent(notes[k], kNoteWidth);
    enabledButtons[k] = pictureButton(&Images::RejectSmall, this, &selectedIndexChanged);
    row->addComponent(enabledButtons[k], kEnabledWidth);
    views[k] = new InputViewbox(4000);
    views[k]->disableFocus(true);
    row->addComponent(views[k], kViewWidth);
    // The range -100 to 100 also guarantees that the cast to int8_t in apply loses nothing.
    percentBoxes[k] = new Intbox32(-100, 100, f.trainerValue, 1, 4, &locale.get(MSG_PERCENT), Font_Enum(0));
    percentBoxes[k]->setChangeCallback(&selectedIndexChanged, this);
    row->addComponent(percentBoxes[k], kPercentWidth);
    channelBoxes[k] = new Intbox32(0, kOutputChannels, f.trainerChannel, 1, 2, nullptr, Font_Enum(0));
    channelBoxes[k]->setChangeCallback(&selectedIndexChanged, this);
    row->addComponent(channelBoxes[k], kChannelWidth);
    functionRows[k] = row;
    addComponent(row);
    const Trainer::FunctionTrainer t = Trainer::functionTrainer(f);
    notes[k]->text.assign(functionNote(t));
    enabledButtons[k]->picture = onOff(t != Trainer::FT_OFF);
  }
  emulatedHeading[0] = new Spacer(0, 15);
  addComponent(emulatedHeading[0]);
  Label* emulated = new Label(locale.get(MSG_EMULATED).data, false, 10, Font_Enum(1));
  emulated->disableFocus(true);
  emulatedHeading[1] = emulated;
  addComponent(emulated);
  Row* header = new Row();
  addHeading(header, MSG_CONTROL, kSourceWidth);
  addHeading(header, MSG_ENABLED, kEnabledWidth + kViewWidth);
  addHeading(header, MSG_CHANNEL, kChannelWidth, true);
  header->disableFocus(true);
  emulatedHeading[2] = header;
  addComponent(header);
  for (int e = 0; e < kEmulated; ++e) {
    const TrainerOutput& out = m->trainerOutputs[e];
    // Buttons, views and channel boxes share one array each with the functions. Emulated controls
    // start behind the 32 function slots whatever functionCount is, so control 1 uses slot 33.
    const int k = kMaxFunctions + e;
    Row* row = new Row();
    emulatedSources[e] = new Inputbox(&out.control, Font_Enum(0));
    emulatedSources[e]->setChangeCallback(&selectedIndexChanged, this);
    row->addComponent(emulatedSources[e], kSourceWidth);
    enabledButtons[k] = pictureButton(onOff(out.enable), this, &selectedIndexChanged);
    row->addComponent(enabledButtons[k], kEnabledWidth);
    views[k] = new InputViewbox(4000);
    views[k]->disableFocus(true);
    row->addComponent(views[k], kViewWidth);
    channelBoxes[k] = new Intbox32(0, kOutputChannels, out.channel, 1, 2, nullptr, Font_Enum(0));
    channelBoxes[k]->setChangeCallback(&selectedIndexChanged, this);
    row->addComponent(channelBoxes[k], kChannelWidth);
    emulatedRows[e] = row;
    addComponent(row);
  }
  // The edit is closed before modeChanged, because apply opens and finishes one of its own.
  m->finishEditing(false);
  updating = 0;
  setOnlineKey();
  // Needs the complete set of widgets, as it sets row visibility and then reads the boxes through
  // apply. The timer call after it hides the rows again if nothing is being transmitted, and
  // otherwise loads the first pairing pictures.
  modeChanged();
  timerCallback();
  focusFront(0);
}

FormTrainer::~FormTrainer() {
  // The list boxes were given the name arrays, so the components go first and the strings after
  // them.
  clearComponents();
  for (String* s : modeNames) delete s;
  for (String* s : alarmNames) delete s;
  for (String* s : blockNames) delete s;
}

void FormTrainer::setOnlineKey() {
  setButton(0, SOFTKEY_IMAGE, Trainer::transmitting() ? &Images::Online : &Images::Offline);
}

// Runs on a newly picked mode, at the end of construction and whenever the rows reappear. It sets
// the visibility of the mode-dependent rows and cells, then writes the whole page to the model.
void FormTrainer::modeChanged() {
  const TrainerMode e = selectedMode();
  Model* m = config.getModel();
  // Comes before rowsFor, which takes the same model and so sees whatever this call leaves in it.
  Trainer::modeChosen(m, e);
  const Trainer::Rows rows = Trainer::rowsFor(e, m);
  const bool teacher = rows.teacherColumns, trainerRows = rows.tables;
  switchRow->setVisible(rows.trainerSwitch);
  pairRows[1]->setVisible(rows.pairSecondary);
  alarmRow->setVisible(rows.alarm);
  pairRows[2]->setVisible(rows.backup);
  pairRows[3]->setVisible(rows.pair900);
  pairButtons[2]->picture = onOff(m->radioFlags & Model::RF_RX900);

  functionHeader->setVisible(trainerRows);
  // Cells 1 and 2 are the enabled and value headings, which go with the teacher columns. Name and
  // channel, cells 0 and 3, stay as long as the header row is shown.
  for (int c = 1; c < 3; ++c)
    if (FormComponent* h = functionHeader->getComponent(c)) h->setVisible(teacher);
  for (int k = 0; k < functionCount; ++k) {
    functionRows[k]->setVisible(trainerRows);
    notes[k]->setVisible(teacher);
    enabledButtons[k]->setVisible(teacher);
    views[k]->setVisible(trainerRows);
    percentBoxes[k]->setVisible(teacher);
  }
  for (FormComponent* h : emulatedHeading) h->setVisible(trainerRows);
  for (Row* r : emulatedRows) r->setVisible(trainerRows);

  // A null sender matches no button, so no enable state flips while the fields and the mode are
  // stored. This has to precede the comparison below, which looks at the mode after storing.
  apply(nullptr);
  if (e != effectiveMode()) {
    m->startEditing();
    m->bind();
    m->finishEditing(false);
    config.setRebindTX();
  }
}

// Writes all boxes back whichever one changed. Enable states are different: they live in the
// model, and only the button that sent the event advances its own.
void FormTrainer::apply(FormComponent* sender) {
  const TrainerMode e = selectedMode();
  Model* m = config.getModel();
  m->startEditing();
  m->setTrainerSwitch(switchBox->item);
  for (int k = 0; k < functionCount && k < m->functions.count; ++k) {
    ModelFunction& f = m->functions.data[k];
    // The sender test comes first so that pressed() does not consume the press of another button.
    if (sender == enabledButtons[k] && pressed(enabledButtons[k])) {
      // A function steps through several states rather than on and off, so the note and the
      // picture are both taken from the state returned.
      const Trainer::FunctionTrainer next = Trainer::cycleFunction(&f);
      notes[k]->text.assign(functionNote(next));
      enabledButtons[k]->picture = onOff(next != Trainer::FT_OFF);
    }
    f.trainerChannel = int8_t(channelBoxes[k]->value);
    f.trainerValue = int8_t(percentBoxes[k]->value);
  }
  bool allEmulated = true;
  for (Row* r : emulatedRows) allEmulated = allEmulated && r;
  if (allEmulated) {
    for (int i = 0; i < kEmulated; ++i) {
      TrainerOutput& out = m->trainerOutputs[i];
      const int k = kMaxFunctions + i;
      out.channel = int8_t(channelBoxes[k]->value);
      if (sender == enabledButtons[k] && pressed(enabledButtons[k])) {
        out.enable = out.enable ? 0 : 1;
        enabledButtons[k]->picture = onOff(out.enable);
      }
      out.control = emulatedSources[i]->item;
    }
  }
  Trainer::storeMode(m, e, alarmBox->selected);
  m->finishEditing(true);
}

void FormTrainer::modeChangeCallback(void* context, FormComponent*) {
  auto* f = static_cast<FormTrainer*>(context);
  if (!f->updating) f->modeChanged();
}

void FormTrainer::selectedIndexChanged(void* context, FormComponent* sender) {
  auto* f = static_cast<FormTrainer*>(context);
  if (!f->updating) f->apply(sender);
}

void FormTrainer::buttonIndexChanged(void* context, FormComponent* sender) {
  auto* f = static_cast<FormTrainer*>(context);
  auto* b = static_cast<Buttonbox*>(sender);
  // Leaves before anything is toggled or paired when the event carries no new press.
  if (!pressed(b)) return;
  Model* m = config.getModel();
  if (b == f->multimodeButton) {
    b->picture = onOff(Trainer::toggleMultimode(m));
  } else if (b == f->pairButtons[2]) {
    const bool on = Trainer::toggleBackup(m);
    b->picture = onOff(on);
    // The 900 MHz pairing row follows the backup option at once, without a full modeChanged.
    f->pairRows[3]->setVisible(on);
  } else if (b == f->pairButtons[3] || b == f->pairButtons[0] || b == f->pairButtons[1]) {
    b->picture = &Images::WaitSmall;
    // Keeps the waiting picture in place: refreshPairing would otherwise replace it on the next
    // timer tick.
    f->refreshDelay = Trainer::kPairDelayMs;
    const Trainer::Module module = b == f->pairButtons[0]   ? Trainer::MODULE_PRIMARY
                                   : b == f->pairButtons[1] ? Trainer::MODULE_SECONDARY
                                                            : Trainer::MODULE_900;
    Trainer::startPairing(m, module);
    // Only a teacher pairing the secondary module opens this window; stepTeacherWindow receives it
    // on each timer tick.
    if (module == Trainer::MODULE_SECONDARY && f->selectedMode() == TRAINER_TEACHER)
      f->teacherPairingWindow = Trainer::kTeacherWindowMs;
    FormManager::instance()->setReceiverDifferentTimeout(Trainer::kReceiverTimeoutMs);
  }
}

void FormTrainer::setRowsVisible(bool visible) {
  // Showing makes all rows visible first, even those foreign to the mode, so modeChanged must
  // follow to hide them again. Hiding needs no such step.
  for (int i = 0; i < children.count; ++i) children.data[i]->setVisible(visible);
  if (visible) modeChanged();
}

void FormTrainer::refreshPairing() {
  static const Image* const kPictures[] = {nullptr, &Images::ConfirmSmall, &Images::WaitSmall, &Images::RejectSmall};
  Model* m = config.getModel();
  m->startEditing();
  // Read once, so the three pictures are chosen from the same phase of the clock.
  const bool odd = Config::getTimestamp() & 1;
  const Trainer::Module modules[3] = {Trainer::MODULE_PRIMARY, Trainer::MODULE_SECONDARY, Trainer::MODULE_900};
  // Button 2 is left out because it shows the backup option, not a pairing state.
  const int buttons[3] = {0, 1, 3};
  for (int i = 0; i < 3; ++i)
    pairButtons[buttons[i]]->picture = kPictures[Trainer::pairPicture(m, modules[i], selectedMode(), odd)];
  m->finishEditing(false);
}

bool FormTrainer::timerCallback() {
  const bool on = Trainer::transmitting();
  // Compares the page with the real state, so the rows also follow a change of transmission that
  // was not made with F1 here.
  if (on != modeBox->isVisible()) setRowsVisible(on);
  if (refreshDelay <= 0) refreshPairing();
  else refreshDelay = int16_t(refreshDelay - 100);
  Trainer::stepTeacherWindow(config.getModel(), selectedMode(), &teacherPairingWindow, 100);
  return true;
}

void FormTrainer::printForm(DisplayAdapter* s) {
  const TrainerMode e = selectedMode();
  Model* m = config.getModel();
  if (Trainer::rowsFor(e, m).tables) {
    m->startEditing();
    // The live value is taken for the channel in the box, not the one in the model. The second
    // bound guards against a function list that has become shorter since the form was built.
    for (int k = 0; k < functionCount && k < m->functions.count; ++k)
      views[k]->value = Trainer::liveFunction(m->functions.data[k], e, channelBoxes[k]->value);
    for (int i = 0; i < kEmulated; ++i) {
      const int k = kMaxFunctions + i;
      views[k]->value = Trainer::liveEmulated(m->trainerOutputs[i], e, channelBoxes[k]->value);
    }
    m->finishEditing(false);
  }
  // The rows are painted before the offline picture and text, which therefore lie on top.
  Form::printForm(s);
  if (Trainer::transmitting()) return;
  const Image& off = Images::OfflineSmall;
  s->drawBitmap(off.data, (s->width() - off.width) / 2, (s->height() - off.height) / 2, off.width, off.height,
                uint8_t(255), off.format);
  if (const char* text = Trainer::offlineText()) s->string(s->offsetX() + 10, s->offsetY() + 130, text, Font::getFont(1));
}

bool FormTrainer::buttonClicked(ButtonCode code, int count) {
  // The base form gets the key first; only what it does not handle is interpreted here.
  if (Form::buttonClicked(code, count)) return true;
  FormManager* fm = FormManager::instance();
  switch (code) {
    case BUTTON_F5:
    case BUTTON_ESC:
      Form::removeForm();
      return true;
    case BUTTON_F1: {
      if (!Trainer::transmitting()) {
        Trainer::switchOn();
        setRowsVisible(true);
        setOnlineKey();
        return true;
      }
      Model* m = config.getModel();
      uint8_t blocked = Trainer::kBlockedOffline;
      // Only a dual model or one with the 900 MHz receiver flag is asked what to switch off.
      // Others go straight to the confirmation with kBlockedOffline.
      if (m->isDual() || (m->radioFlags & Model::RF_RX900)) {
        // The list is a local object that the form points to, so the form must be finished before
        // this block ends.
        Selectbox list(blockNames, 5, Font_Enum(0), false);
        list.setIndex(0);
        fm->addForm(new FormSelectbox(&list), true);
        // A form closed without a result counts as entry 0. The result has to be read here,
        // because the confirmation form below reports through the same formResult.
        blocked = Trainer::blockedFor(fm->formResult ? list.selected : 0);
        // Zero means nothing to block: transmission, rows and key picture stay as they are.
        if (blocked == 0) return true;
      }
      fm->addForm(new FormYesNo(&locale.get(MSG_DISABLE_TX), nullptr, nullptr, 0, false, 0), true);
      if (fm->formResult) {
        Trainer::switchOff(blocked);
        setRowsVisible(false);
      }
      setOnlineKey();
      return true;
    }
    default:
      return false;
  }
}
