/*
 * Two forms edit voice control: the first shows one line per setting and per command, and opens
 * the second for one slot. Slot 0 stands for the keyword and slots from 1 for the commands, in
 * both forms and in the calls to voicecommands. Switch, mode and enabled flags go to the model
 * between startEditing and finishEditing, while names and levels go to the data that vcData
 * returns. The frame's lines are addressed by number, so the order in which the constructor adds
 * them must match the LINE_ constants. A loading flag holds back the box callbacks until each
 * constructor is done.
 */
#include "audio/formvoicecommand.h"

#include "audio/audio.h"
#include "audio/formvoicetest.h"
#include "runtime/config.h"
#include "system-screens/formyesno.h"
#include "system-screens/systemhooks.h"
#include "ui/formmanager.h"
#include "ui/images.h"
#include "ui/inputbox.h"
#include "ui/intbox.h"
#include "ui/selectbox.h"
#include "ui/textcomponents.h"

namespace {

// Message numbers for text(). kVcStep1 is the first of four in a row: the settings form reads 655
// to 658 by adding 0 to 3.
enum : int {
  kVcOff = 7,
  kVcOk = 10,
  kVcEdit = 12,
  kVcPercent = 26,
  kVcMode = 38,
  kVcVolume = 47,
  kVcLabel = 138,
  kVcEnabled = 242,
  kVcSensitivity = 514,
  kVcTitle = 649,
  kVcPushToTalk = 650,
  kVcKeyword = 651,
  kVcKeywordLink = 652,
  kVcPttSwitch = 653,
  kVcLearn = 654,
  kVcStep1 = 655,
  kVcReset = 660,
  kVcGlobal = 661,
  kVcChoose = 662,
};
constexpr int kVcHelpPage = 89;
constexpr int16_t kVcNameWidth = 35;  // "V01" to "V15"

// The configuration's templates and names; a stand-in while no configuration holds them.
VoiceRecognitionData& vcData() {
  // One object for all callers: names or levels written while config.voiceData is null land here
  // and not in a configuration.
  static VoiceRecognitionData none;
  return config.voiceData ? *config.voiceData : none;
}

const Image* vcTick(bool on) { return on ? &Images::ConfirmSmall : &Images::RejectSmall; }

// "Reset the voice command?" (with "Keyword" for the keyword); the slot is reset on yes only.
void vcAskReset(int slot) {
  // The answer is read from fm->result straight after addForm, so this relies on the call
  // returning only once the question is closed.
  FormManager* fm = FormManager::instance(nullptr);
  String question(text(kVcReset));
  String keyword(text(kVcKeyword));
  fm->addForm(new FormYesNo(&question, slot == 0 ? &keyword : nullptr, nullptr, 0, false, 0), true);
  if (fm->result == 1) vcData().reset(slot);
}

Label* vcHeader(int message) {
  auto* l = new Label(text(message), true, 10, FONT_14x18_BOLD);
  return l;
}

// Runs when the frame's focus changes, so that the delete and edit keys follow the cursor without
// waiting for the timer.
void vcFrameIndexChanged(void* context, FormComponent*) { static_cast<FormVoiceCommand*>(context)->checkButtons(); }

}  // namespace

// ---- FormVoiceCommand

FormVoiceCommand::FormVoiceCommand()
    : model(config.getModel()), title_(text(kVcTitle)), edit_(text(kVcEdit)), ok_(text(kVcOk)) {
  setHelp(kVcHelpPage);
  setTitle(&title_);
  buttons[1] = {KEY_PICTURE, &Images::Graph};
  buttons[2] = {KEY_PICTURE, &Images::Delete};
  buttons[3] = {KEY_TEXT, &edit_};
  buttons[4] = {KEY_TEXT, &ok_};
  // The order is the mode number: the selector's index is stored as the mode and given to rowsFor,
  // so 0 is off, 1 push-to-talk and 2 keyword.
  modeTexts[0] = new String(text(kVcOff));
  modeTexts[1] = new String(text(kVcPushToTalk));
  modeTexts[2] = new String(text(kVcKeyword));
  learnText_.assign(text(kVcLearn));
  learnText_.append(" >>");
  setComponent(new Frame(int16_t(width), int16_t(height), 5, true, true));
  content->callback = vcFrameIndexChanged;
  content->callbackContext = this;

  model->startEditing();
  const VoiceRecognitionSettings& vs = model->voiceRecognition;
  Row* mode = new Row(2);
  mode->addComponent(new Label(text(kVcMode), FONT_14x18), 100);
  modeBox = new Selectbox(modeTexts, voicecommands::kModes, FONT_14x18, false);
  // A stored mode beyond the known ones is shown as entry 0 instead of indexing past modeTexts.
  modeBox->setIndex(vs.mode < voicecommands::kModes ? vs.mode : 0);
  modeBox->callback = selectedIndexChanged;
  modeBox->callbackContext = this;
  mode->addComponent(modeBox, 210);
  content->addComponent(mode);

  Row* ptt = new Row(2);
  ptt->addComponent(new Label(text(kVcPttSwitch), FONT_14x18), 250);
  pttBox = new Inputbox(&vs.voiceSwitch, FONT_14x18);
  pttBox->callback = selectedIndexChanged;
  pttBox->callbackContext = this;
  ptt->addComponent(pttBox, -1);
  content->addComponent(ptt);

  keywordLink = new LinkSmall(text(kVcKeywordLink), -1, FONT_14x18);
  keywordLink->callback = learnClicked;
  keywordLink->callbackContext = this;
  content->addComponent(keywordLink);

  Row* header = new Row(2);
  header->addComponent(vcHeader(kVcLabel), 145);
  header->addComponent(vcHeader(kVcEnabled), 80);
  header->disableFocus(true);
  content->addComponent(header);

  for (int slot = 1; slot < kSlots; ++slot) {
    Row* row = new Row(4);
    // The name fills its narrow cell from the left edge.
    row->addComponent(new Label(VOICECMD_NAMES[slot], false, 0, FONT_14x18_BOLD), kVcNameWidth);
    nameBoxes[slot] = new Textbox(vcData().commandNames[slot], voicecommands::kNameLength, FONT_14x18);
    nameBoxes[slot]->callback = selectedIndexChanged;
    nameBoxes[slot]->callbackContext = this;
    row->addComponent(nameBoxes[slot], 125);
    enableBoxes[slot] = new Buttonbox(vcTick(voicecommands::enabled(*model, slot)));
    enableBoxes[slot]->callback = enableClicked;
    enableBoxes[slot]->callbackContext = this;
    row->addComponent(enableBoxes[slot], 50);
    auto* learn = new LinkSmall(learnText_.data, 100, true, 10, FONT_14x18);
    learn->callback = learnClicked;
    learn->callbackContext = this;
    row->addComponent(learn, 100);
    content->addComponent(row);
  }
  // False, as the model was only read here; the callbacks that store something pass true.
  model->finishEditing(false);
  // Needs every line in place, since it fetches them from the frame by number.
  showRows();
  content->setFocus(true, 0);
  checkButtons();
  // Last on purpose: until now selectedIndexChanged returns at once, so a callback during
  // construction cannot store half-filled boxes.
  loading = 0;
}

FormVoiceCommand::~FormVoiceCommand() {
  // The selector points at the mode texts: it goes first.
  delete content;
  content = nullptr;
  // Entries that were never filled are null, and deleting null does nothing.
  for (String* s : modeTexts) delete s;
}

void FormVoiceCommand::showRows() {
  const voicecommands::Rows rows = voicecommands::rowsFor(modeBox->index);
  // Visibility and focus change together, so the cursor cannot stop on a hidden line.
  auto show = [](FormComponent* c, bool on) {
    c->setVisible(on);
    c->disableFocus(!on);
  };
  show(content->getComponent(LINE_PTT), rows.pushToTalk);
  show(keywordLink, rows.keyword);
  // Only the visibility is switched: the header had its focus disabled for good in the
  // constructor.
  content->getComponent(LINE_HEADER)->setVisible(rows.commands);
  for (int slot = 1; slot < kSlots; ++slot)
    show(content->getComponent(LINE_FIRST_COMMAND + slot - 1), rows.commands);
}

int FormVoiceCommand::focusedSlot() const {
  const int line = content->focusedIndex;
  if (line == LINE_KEYWORD && keywordLink->isVisible()) return 0;
  const int slot = line - LINE_FIRST_COMMAND + 1;
  // The range is tested first, so getComponent is asked only for lines that hold a command row.
  if (slot >= 1 && slot < kSlots && content->getComponent(line)->isVisible()) return slot;
  return -1;
}

// Builds the F1 caption anew and greys the delete and edit keys when no slot has the focus. Only
// their kind changes; picture and text stay as the constructor set them.
void FormVoiceCommand::checkButtons() {
  voicecommands::commandCaption(vcData(), f1Caption);
  buttons[0] = {KEY_TEXT, &f1Caption};
  const bool onSlot = focusedSlot() >= 0;
  buttons[2].kind = onSlot ? uint32_t(KEY_PICTURE) : uint32_t(KEY_PICTURE_INACTIVE);
  buttons[3].kind = onSlot ? uint32_t(KEY_TEXT) : uint32_t(KEY_TEXT_INACTIVE);
}

bool FormVoiceCommand::timerCallback() {
  checkButtons();
  return true;
}

// Shared by the mode box, the push-to-talk box and the name boxes. Whichever one changed, the
// contents of all are handed to store, so each box must hold the current value at any time.
void FormVoiceCommand::selectedIndexChanged(void* context, FormComponent* sender) {
  auto* self = static_cast<FormVoiceCommand*>(context);
  if (self->loading) return;
  // names[0] stays null: the keyword has no name box.
  const String* names[kSlots] = {};
  for (int slot = 1; slot < kSlots; ++slot) names[slot] = &self->nameBoxes[slot]->text;
  const bool notice =
      voicecommands::store(*self->model, vcData(), self->modeBox->index, self->pttBox->switchItem, names);
  // Only a new mode can change which rows are shown; the notice, too, is put up for the mode box
  // alone.
  if (sender == self->modeBox) {
    self->showRows();
    if (notice) {
      // A notice only: its answer is not used.
      String title(text(kVcTitle)), global(text(kVcGlobal)), choose(text(kVcChoose));
      FormManager::instance(nullptr)->addForm(new FormYesNo(&title, &global, &choose, 0, true, 0), true);
    }
  }
  self->checkButtons();
}

void FormVoiceCommand::enableClicked(void* context, FormComponent* sender) {
  auto* self = static_cast<FormVoiceCommand*>(context);
  auto* box = static_cast<Buttonbox*>(sender);
  if (self->loading || !box->selected) return;
  // Takes the press back, so that the next callback does not toggle the command a second time.
  box->selected = 0;
  for (int slot = 1; slot < kSlots; ++slot)
    if (self->enableBoxes[slot] == box) box->image = vcTick(voicecommands::toggleEnabled(*self->model, slot));
}

void FormVoiceCommand::learnClicked(void* context, FormComponent* sender) {
  auto* self = static_cast<FormVoiceCommand*>(context);
  if (sender == self->keywordLink) {
    self->openSettings(0);
    return;
  }
  // The learn links are not kept in a member; the slot is found by comparing the link's parent
  // with each command row.
  for (int slot = 1; slot < kSlots; ++slot)
    if (sender->parent == self->content->getComponent(LINE_FIRST_COMMAND + slot - 1)) self->openSettings(slot);
}

// Opens the settings of one slot and then brings this form's switch box up to date; a slot out of
// range does nothing.
void FormVoiceCommand::openSettings(int slot) {
  if (slot < 0 || slot >= kSlots) return;
  FormManager::instance(nullptr)->addForm(new FormVoiceCommandSettings(model, slot), true);
  // The settings may have changed the push-to-talk switch.
  model->startEditing();
  // selectedIndexChanged passes this box's switch on with every change. Left stale, it would put
  // the old switch back at the next edit of a name.
  pttBox->switchItem = model->voiceRecognition.voiceSwitch;
  model->finishEditing(false);
}

// F3 and F4 count as handled even when no slot is focused; the greyed keys then simply do nothing.
bool FormVoiceCommand::buttonClicked(ButtonCode code, int) {
  switch (code) {
    case BTN_F1:
    case BTN_F2:
      // F1 opens the test form with false, F2 with true.
      FormManager::instance(nullptr)->addForm(new FormVoiceRecognitionTest(code == BTN_F2), true);
      return true;
    case BTN_F3:
      if (focusedSlot() >= 0) vcAskReset(focusedSlot());
      return true;
    case BTN_F4:
      if (focusedSlot() >= 0) openSettings(focusedSlot());
      return true;
    case BTN_F5:
    case BTN_ESC:
      removeForm();
      return true;
    default:
      return false;
  }
}

// ---- FormVoiceCommandSettings

FormVoiceCommandSettings::FormVoiceCommandSettings(Model* m, int s)
    : model(m), slot(s < 0 || s >= FormVoiceCommand::kSlots ? 0 : s), percent_(text(kVcPercent)),
      title_(text(kVcTitle)), ok_(text(kVcOk)) {
  setHelp(kVcHelpPage);
  setTitle(&title_);
  buttons[2] = {KEY_PICTURE, &Images::Delete};
  buttons[4] = {KEY_TEXT, &ok_};
  // Learning starts for this slot as the form is built and is ended by the destructor, however the
  // form is closed.
  vcData().setLearning(true, slot);
  if (slot == 0) {
    heading_.assign(text(kVcKeyword));
  } else {
    // Slot 1 gives "[V01]  " followed by the command's name.
    heading_.assign("[");
    heading_.append(VOICECMD_NAMES[slot]);
    heading_.append("]  ");
    heading_.append(vcData().commandNames[slot]);
  }
  setComponent(new Frame(int16_t(width), int16_t(height), 5, true, true));
  content->addComponent(new Label(heading_, FONT_14x18_BOLD));

  model->startEditing();
  Row* ptt = new Row(2);
  ptt->addComponent(new Label(text(kVcPttSwitch), FONT_14x18), 240);
  pttBox = new Inputbox(&model->voiceRecognition.voiceSwitch, FONT_14x18);
  pttBox->callback = selectedIndexChanged;
  pttBox->callbackContext = this;
  ptt->addComponent(pttBox, -1);
  content->addComponent(ptt);
  model->finishEditing(false);

  const VoiceRecognitionData& d = vcData();
  Row* levels = new Row(4);
  levels->addComponent(new Label(text(kVcSensitivity), FONT_14x18), 90);
  // A stored level above 100 is cut to the box's upper end: 130 shows as 100. The stored value
  // itself changes only when selectedIndexChanged runs.
  sensitivityBox = new Intbox(0, 100, int16_t(d.sensitivity > 100 ? 100 : d.sensitivity), 1, 3, &percent_, FONT_14x18);
  sensitivityBox->boxFlags |= Intbox::NO_LIST_ICON;
  sensitivityBox->callback = selectedIndexChanged;
  sensitivityBox->callbackContext = this;
  levels->addComponent(sensitivityBox, 65);
  levels->addComponent(new Label(text(kVcVolume), FONT_14x18), 90);
  volumeBox = new Intbox(0, 100, int16_t(d.volume > 100 ? 100 : d.volume), 1, 3, &percent_, FONT_14x18);
  volumeBox->boxFlags |= Intbox::NO_LIST_ICON;
  volumeBox->callback = selectedIndexChanged;
  volumeBox->callbackContext = this;
  levels->addComponent(volumeBox, 65);
  content->addComponent(levels);
  content->addComponent(new Spacer(-1, 4));
  for (int i = 0; i < 4; ++i) {
    lines_[i].clear();
    lines_[i].int2string(i + 1, 0, 0, '.', false);
    lines_[i].append(") ");
    lines_[i].append(text(kVcStep1 + i));
    content->addComponent(new Label(lines_[i], FONT_10x12_BOLD));
  }
  content->setFocus(true, 1);
  loading = 0;
}

// Slot -1 goes with switching learning off, so no slot is named.
FormVoiceCommandSettings::~FormVoiceCommandSettings() {
  vcData().setLearning(false, -1);
  delete content;
  content = nullptr;
}

// Any of the three boxes stores all three values: the switch into the model inside an editing
// bracket, the two levels into the shared voice data.
void FormVoiceCommandSettings::selectedIndexChanged(void* context, FormComponent*) {
  auto* self = static_cast<FormVoiceCommandSettings*>(context);
  if (self->loading) return;
  self->model->startEditing();
  self->model->voiceRecognition.voiceSwitch = self->pttBox->switchItem;
  self->model->finishEditing(true);
  voicecommands::storeLevels(vcData(), self->sensitivityBox->value, self->volumeBox->value);
}

// F3 asks about this form's own slot and leaves the form open; F5 and ESC close it.
bool FormVoiceCommandSettings::buttonClicked(ButtonCode code, int) {
  switch (code) {
    case BTN_F3:
      vcAskReset(slot);
      return true;
    case BTN_F5:
    case BTN_ESC:
      removeForm();
      return true;
    default:
      return false;
  }
}
