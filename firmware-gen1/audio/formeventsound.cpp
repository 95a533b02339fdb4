#include "audio/formeventsound.h"

#include "audio/listrows.h"
#include "model/model.h"
#include "runtime/config.h"
#include "runtime/fwmath.h"
#include "system-screens/systemhooks.h"
#include "ui/images.h"
#include "ui/images_sources.h"
#include "ui/inputbox.h"
#include "ui/intbox.h"
#include "ui/selectbox.h"
#include "ui/textcomponents.h"

namespace {

enum : int {
  kEsYes = 8,
  kEsNo = 9,
  kEsOk = 10,
  kEsSeconds = 27,
  kEsDelay = 139,
  kEsSwitch = 140,
  kEsTitle = 372,
  kEsFile = 373,
  kEsRepeat = 374,
};
constexpr int kEsHelpPage = 68;
static_assert(FormEventSound::kMaxRows == Model::kMaxEventSounds, "one row for each event sound");

void frameIndexChanged(void* context, FormComponent*) { static_cast<FormEventSound*>(context)->checkButtons(); }

}  // namespace

FormEventSound::FormEventSound()
    : model(config.getModel()), title_(text(kEsTitle)), ok_(text(kEsOk)), seconds_(text(kEsSeconds)) {
  setHelp(kEsHelpPage);
  setTitle(&title_);
  repeatTexts[0] = new String(text(kEsNo));
  repeatTexts[1] = new String(text(kEsYes));
  Row* head = new Row(4);
  head->addComponent(new Label(text(kEsSwitch), FONT_10x12_BOLD), 65);
  auto* file = new Label(text(kEsFile), FONT_10x12_BOLD);
  file->setAlignment(true);
  head->addComponent(file, 110);
  auto* delay = new Label(text(kEsDelay), FONT_10x12_BOLD);
  delay->setAlignment(true);
  head->addComponent(delay, 75);
  // A small inset: "Opakovat" takes 56 of the column's 60 pixels.
  head->addComponent(new Label(text(kEsRepeat), false, 4, FONT_10x12_BOLD), 60);
  setFirstRow(head);
  setComponent(new Frame(int16_t(width), int16_t(height), 5, true, true));
  content->callback = frameIndexChanged;
  content->callbackContext = this;
  buildMenu();
  checkButtons();
}

FormEventSound::~FormEventSound() {
  // The boxes point at the lists and texts: they go first.
  delete content;
  content = nullptr;
  for (String* s : repeatTexts) delete s;
}

void FormEventSound::buildMenu() {
  const int remembered = content->focusedIndex;
  content->clearComponents();
  rows = 0;
  files.rebuild();
  model->startEditing();
  // The stored names first: a name the card lacks becomes an entry of its own.
  int shown[kMaxRows] = {};
  for (int i = 0; i < kMaxRows; ++i)
    if (EventSound* e = model->getEventSound(i)) shown[i] = files.indexFor(e->file);
  auto watch = [this](FormComponent* box) {
    box->callback = selectedIndexChanged;
    box->callbackContext = this;
    return box;
  };
  for (int i = 0; i < kMaxRows; ++i) {
    EventSound* e = model->getEventSound(i);
    if (!e) break;
    Row* row = new Row(4);
    switchBoxes[i] = new Inputbox(&e->eventSwitch, FONT_14x18);
    row->addComponent(watch(switchBoxes[i]), 65);
    fileBoxes[i] = new FileSelectbox(files.names(), files.count(), FONT_14x18);
    fileBoxes[i]->setIndex(shown[i]);
    row->addComponent(watch(fileBoxes[i]), 130);
    delayBoxes[i] = new Intbox(0, 250, e->delay, 1, 4, &seconds_, FONT_14x18);
    delayBoxes[i]->setDecimals(1);
    delayBoxes[i]->boxFlags |= Intbox::NO_LIST_ICON;
    row->addComponent(watch(delayBoxes[i]), 44);
    repeatBoxes[i] = new Selectbox(repeatTexts, 2, FONT_14x18, true);
    repeatBoxes[i]->setIndex(e->repeat ? 1 : 0);
    row->addComponent(watch(repeatBoxes[i]), 70);
    content->addComponent(row);
    rows = i + 1;
  }
  model->finishEditing(false);
  const int last = content->count() - 1;
  if (last < 0) return;
  const int at = remembered < 0 ? 0 : remembered;
  if (at > last || !content->setFocus(true, at)) content->setFocusBack(true, at > last ? last : at - 1);
}

int FormEventSound::focusedRow() const {
  const int r = content->focusedIndex;
  return r >= 0 && r < rows ? r : -1;
}

void FormEventSound::checkButtons() {
  const int r = focusedRow();
  model->startEditing();
  const bool full = int(model->eventSounds.count) >= Model::kMaxEventSounds;
  model->finishEditing(false);
  // No sound is played: F1 and F2 do nothing.
  buttons[0] = {r >= 0 && fileBoxes[r]->index > 0 ? uint32_t(KEY_PICTURE) : uint32_t(KEY_PICTURE_INACTIVE),
                &Images::PlayButton};
  buttons[1] = {KEY_PICTURE, &Images::StopButton};
  buttons[2] = {full ? uint32_t(KEY_PICTURE_INACTIVE) : uint32_t(KEY_PICTURE), &Images::Add};
  buttons[3] = {r >= 0 ? uint32_t(KEY_PICTURE) : uint32_t(KEY_PICTURE_INACTIVE), &Images::Delete};
  buttons[4] = {KEY_TEXT, &ok_};
}

void FormEventSound::selectedIndexChanged(void* context, FormComponent* sender) {
  auto* self = static_cast<FormEventSound*>(context);
  const int r = self->focusedRow();
  if (r < 0) return;
  Model* m = self->model;
  m->startEditing();
  EventSound* e = m->getEventSound(r);
  if (e) {
    e->delay = uint8_t(self->delayBoxes[r]->value);
    e->eventSwitch = self->switchBoxes[r]->switchItem;
    e->repeat = self->repeatBoxes[r]->index == 1 ? 1 : 0;
    // The file only from its own box: a name the card lacks stays stored otherwise.
    if (sender == self->fileBoxes[r])
      copyString(e->file, self->files.storedName(self->fileBoxes[r]->index), EventSound::kFileSize - 1);
  }
  m->finishEditing(e != nullptr);
  self->checkButtons();
}

bool FormEventSound::buttonClicked(ButtonCode code, int) {
  switch (code) {
    case BTN_F1:
    case BTN_F2:
      return true;
    case BTN_F3:
      listrows::addRow(model, &Model::addEventSound, content, [this] { buildMenu(); });
      checkButtons();
      return true;
    case BTN_F4:
      // No row focused: the key is taken all the same.
      if (listrows::deleteRow(model, &Model::deleteEventSound, focusedRow(), [this] { buildMenu(); })) checkButtons();
      return true;
    case BTN_F5:
    case BTN_ESC:
      removeForm();
      return true;
    default:
      return false;
  }
}

bool FormEventSound::timerCallback() {
  checkButtons();
  return true;
}
