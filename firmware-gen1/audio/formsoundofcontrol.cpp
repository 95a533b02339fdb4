#include "audio/formsoundofcontrol.h"

#include "audio/controlsounds.h"
#include "runtime/config.h"
#include "system-screens/systemhooks.h"
#include "ui/inputbox.h"
#include "ui/selectbox.h"
#include "ui/textcomponents.h"

namespace {

enum : int { kScOk = 10, kScMode = 38, kScControl = 133, kScFile = 373, kScTitle = 604 };
constexpr int kScHelpPage = 69;
constexpr uint8_t kScModeInset = 5;
static_assert(FormSoundOfControl::kModes == controlsound::kModes, "one entry a mode");
const int16_t kScModeKeys[FormSoundOfControl::kModes] = {0, 1, 2, 3};

}  // namespace

FormSoundOfControl::FormSoundOfControl() : model(config.getModel()), title_(text(kScTitle)), ok_(text(kScOk)) {
  setHelp(kScHelpPage);
  setTitle(&title_);
  buttons[4] = {KEY_TEXT, &ok_};
  for (int k = 0; k < kModes; ++k) modeTexts[k] = new String(text(controlsound::kModeTexts[k]));
  Row* head = new Row(3);
  // No inset: "Comando" takes 79 of the column's 80 pixels.
  head->addComponent(new Label(text(kScControl), false, 0, FONT_14x18_BOLD), 80);
  head->addComponent(new Label(text(kScMode), true, 20, FONT_14x18_BOLD), 100);
  head->addComponent(new Label(text(kScFile), true, 20, FONT_14x18_BOLD), 130);
  head->disableFocus(true);
  setFirstRow(head);
  setComponent(new Frame(int16_t(width), int16_t(height), 5, true, true));
  content->callback = frameIndexChanged;
  content->callbackContext = this;
  files.rebuild();
  auto watch = [this](FormComponent* box) {
    box->callback = selectedIndexChanged;
    box->callbackContext = this;
    return box;
  };
  model->startEditing();
  for (int i = 0; i < kSlots; ++i) {
    Row* row = new Row(3);
    controlBoxes[i] = new Inputbox(&model->soundOfControls[i].control, FONT_14x18);
    row->addComponent(watch(controlBoxes[i]), 65);
    // "Vibration alarm" fits the 125 pixels in the small font with a narrower inset only.
    modeBoxes[i] = new KeyValueSelectbox(modeTexts, kScModeKeys, kModes, FONT_10x12_BOLD);
    modeBoxes[i]->padding = kScModeInset;
    row->addComponent(watch(modeBoxes[i]), 125);
    fileBoxes[i] = new FileSelectbox(files.names(), files.count(), FONT_14x18);
    fileBoxes[i]->height = 18;
    row->addComponent(watch(fileBoxes[i]), 120);
    content->addComponent(row);
  }
  model->finishEditing(false);
  setValues();
  content->setFocus(true, 0);
  loading = 0;
}

FormSoundOfControl::~FormSoundOfControl() {
  // The boxes point at the lists and texts: they go first.
  delete content;
  content = nullptr;
  for (String* s : modeTexts) delete s;
}

void FormSoundOfControl::setValues() {
  const uint8_t saved = loading;
  loading = 1;
  model->startEditing();
  // The stored names first: a name the card lacks becomes an entry of its own.
  int shown[kSlots];
  for (int i = 0; i < kSlots; ++i) shown[i] = files.indexFor(model->soundOfControls[i].file);
  for (int i = 0; i < kSlots; ++i) {
    const SoundOfControl& s = model->soundOfControls[i];
    controlBoxes[i]->switchItem = s.control;
    modeBoxes[i]->setValue(int16_t(s.mode));
    fileBoxes[i]->files = files.names();
    fileBoxes[i]->count = int16_t(files.count());
    fileBoxes[i]->setIndex(shown[i]);
    fileBoxes[i]->setVisible(controlsound::fileShown(s.mode));
  }
  model->finishEditing(false);
  loading = saved;
}

void FormSoundOfControl::selectedIndexChanged(void* context, FormComponent* sender) {
  auto* self = static_cast<FormSoundOfControl*>(context);
  if (self->loading) return;
  const int r = self->content->focusedIndex;
  if (r < 0 || r >= kSlots) return;
  Model* m = self->model;
  m->startEditing();
  SoundOfControl& s = m->soundOfControls[r];
  // The file only from its own box: a name the card lacks stays stored otherwise.
  controlsound::store(s, self->controlBoxes[r]->switchItem, self->modeBoxes[r]->selectedValue(),
                      sender == self->fileBoxes[r] ? self->files.storedName(self->fileBoxes[r]->index) : nullptr);
  const bool shown = controlsound::fileShown(s.mode);
  m->finishEditing(true);
  self->fileBoxes[r]->setVisible(shown);
}

void FormSoundOfControl::frameIndexChanged(void* context, FormComponent*) {
  static_cast<FormSoundOfControl*>(context)->checkButtons();
}

bool FormSoundOfControl::buttonClicked(ButtonCode code, int) {
  if (code == BTN_F5 || code == BTN_ESC) {
    removeForm();
    return true;
  }
  return false;
}
