/*
 * Shows one switch for the Morse alarms as a whole and, under it, a row per letter with a sound
 * file box and an on/off box. The constructor builds the rows through buildMenu, which ends by
 * letting setValues fill them from the model. From then on the box callbacks write each change
 * back between startEditing and finishEditing. A letter's callback finds its letter through the
 * focused line, so the rows must stand in the frame in the order of the LINE_ constants. While
 * loading is not zero, the callbacks store nothing.
 */
#include "audio/formalarmmorse.h"

#include "audio/morseletters.h"
#include "menus/tuneform.h"
#include "runtime/config.h"
#include "system-screens/systemhooks.h"
#include "ui/images.h"
#include "ui/images_sources.h"
#include "ui/selectbox.h"
#include "ui/textcomponents.h"

namespace {

enum : int {
  kMoBack = 11,
  kMoEnabled = 242,
  kMoTitle = 354,
  kMoFile = 373,
  kMoEnable = 403,
};
constexpr int kMoHelpPage = 6;

const Image* moTick(bool on) { return on ? &Images::ConfirmSmall : &Images::RejectSmall; }

void moFrameIndexChanged(void* context, FormComponent*) { static_cast<FormAlarmMorse*>(context)->checkButtons(); }

}  // namespace

FormAlarmMorse::FormAlarmMorse() : model(config.getModel()), title_(text(kMoTitle)), back_(text(kMoBack)) {
  // No sound is played: F1 and F2 do nothing.
  buttons[0] = {KEY_PICTURE_INACTIVE, &Images::PlayButton};
  buttons[1] = {KEY_PICTURE, &Images::StopButton};
  buttons[4] = {KEY_TEXT, &back_};
  setHelp(kMoHelpPage);
  setTitle(&title_);
  setComponent(new Frame(int16_t(width), int16_t(height), 5, true, true));
  content->callback = moFrameIndexChanged;
  content->callbackContext = this;
  buildMenu();
  checkButtons();
  // This must stay the last step: until here, a callback fired by filling the boxes would be taken
  // for input and stored.
  loading = 0;
}

FormAlarmMorse::~FormAlarmMorse() {
  // The file boxes point at the list: they go first.
  delete content;
  // The base class destructor runs after this body and would otherwise see a pointer to the
  // deleted frame.
  content = nullptr;
}

void FormAlarmMorse::buildMenu() {
  Row* enable = new Row(2);
  enable->addComponent(new Label(text(kMoEnable), FONT_14x18), 270);
  enableBox = new Buttonbox(moTick(false));
  enableBox->callback = boxIndexChanged;
  enableBox->callbackContext = this;
  enable->addComponent(enableBox, -1);
  content->addComponent(enable);
  content->addComponent(new Spacer(-1, 8));
  Row* captions = new Row(2);
  auto* file = new Label(text(kMoFile), FONT_14x18_BOLD);
  file->setAlignment(true);
  captions->addComponent(file, 230);
  auto* enabled = new Label(text(kMoEnabled), FONT_14x18_BOLD);
  enabled->setAlignment(true);
  captions->addComponent(enabled, -1);
  captions->disableFocus(true);
  content->addComponent(captions);
  for (int n = 0; n < Model::kMorseLetters; ++n) {
    Row* letter = new Row(4);
    String name;
    morseLetterLabel(n, name);
    letter->addComponent(new Label(name, FONT_14x18), 100);
    // The names and count given here are provisional, since setValues hands both to the box again
    // once the stored names have been looked up.
    fileBoxes[n] = new FileSelectbox(files.names(), files.count(), FONT_14x18);
    fileBoxes[n]->callback = selectedIndexChanged;
    fileBoxes[n]->callbackContext = this;
    letter->addComponent(fileBoxes[n], 140);
    letter->addComponent(new Label("", FONT_14x18), 20);
    letterBoxes[n] = new Buttonbox(moTick(false));
    letterBoxes[n]->callback = selectedIndexChanged;
    letterBoxes[n]->callbackContext = this;
    letter->addComponent(letterBoxes[n], 50);
    content->addComponent(letter);
  }
  setValues();
}

void FormAlarmMorse::setValues() {
  // The old value is restored at the end instead of a plain 0, because the constructor reaches
  // this through buildMenu while loading still has to be 1.
  const uint8_t saved = loading;
  loading = 1;
  model->startEditing();
  const bool on = (model->receiverStatus & Model::RS_MORSE_ENABLED) != 0;
  // The stored names first: a name the card lacks becomes an entry of its own.
  int shown[Model::kMorseLetters];
  for (int n = 0; n < Model::kMorseLetters; ++n) shown[n] = files.indexFor(model->getMorseAlarm(n));
  // This needs a loop of its own: indexFor can lengthen the list, so a box given its count in the
  // first loop would miss entries added for later letters.
  for (int n = 0; n < Model::kMorseLetters; ++n) {
    fileBoxes[n]->files = files.names();
    fileBoxes[n]->count = int16_t(files.count());
    fileBoxes[n]->setIndex(shown[n]);
    letterBoxes[n]->image = moTick(model->getSingleMorseAlarmStatus(n));
  }
  model->finishEditing(false);
  enableBox->image = moTick(on);
  showLetters(on);
  loading = saved;
}

void FormAlarmMorse::showLetters(bool on) {
  for (int l = LINE_SPACER; l < LINE_COUNT; ++l) content->getComponent(l)->setVisible(on);
}

int FormAlarmMorse::focusedLetter() const {
  const int letter = content->focusedIndex - LINE_FIRST_LETTER;
  return letter >= 0 && letter < Model::kMorseLetters ? letter : -1;
}

void FormAlarmMorse::checkButtons() {
  const int n = focusedLetter();
  // File entry 0 counts as no file, so the play picture is active only on a letter whose box
  // stands at entry 1 or higher.
  buttons[0].kind = n >= 0 && fileBoxes[n]->index > 0 ? uint32_t(KEY_PICTURE) : uint32_t(KEY_PICTURE_INACTIVE);
}

void FormAlarmMorse::boxIndexChanged(void* context, FormComponent* sender) {
  auto* self = static_cast<FormAlarmMorse*>(context);
  if (!tuneform::takeClick(self->loading, 0, sender)) return;
  Model* m = self->model;
  m->startEditing();
  // Exclusive or flips this one flag and leaves the other bits of receiverStatus as they are.
  m->receiverStatus ^= Model::RS_MORSE_ENABLED;
  const bool on = (m->receiverStatus & Model::RS_MORSE_ENABLED) != 0;
  m->finishEditing(true);
  self->enableBox->image = moTick(on);
  self->showLetters(on);
}

void FormAlarmMorse::selectedIndexChanged(void* context, FormComponent* sender) {
  auto* self = static_cast<FormAlarmMorse*>(context);
  const int n = self->focusedLetter();
  if (self->loading || n < 0) return;
  Model* m = self->model;
  m->startEditing();
  if (sender == self->letterBoxes[n]) {
    // Loading was tested above, so 0 is passed for it. A refused click has changed nothing, and
    // the bracket is closed with false.
    if (!tuneform::takeClick(0, 0, sender)) {
      m->finishEditing(false);
      return;
    }
    const bool on = !m->getSingleMorseAlarmStatus(n);
    m->setSingleMorseAlarmStatus(n, on);
    self->letterBoxes[n]->image = moTick(on);
  } else if (sender == self->fileBoxes[n]) {
    // Only the letter's own file box stores its name: a name the card lacks stays otherwise.
    m->setMorseAlarm(n, self->files.shownName(self->fileBoxes[n]->index));
  }
  m->finishEditing(true);
  self->checkButtons();
}

bool FormAlarmMorse::buttonClicked(ButtonCode code, int) {
  switch (code) {
    case BTN_F5:
    case BTN_ESC:
      // Leaving by F5 or ESC is the same, as each change is already in the model.
      removeForm();
      return true;
    default:
      return false;
  }
}

bool FormAlarmMorse::timerCallback() {
  checkButtons();
  return false;
}
