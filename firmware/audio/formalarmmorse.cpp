/*
 * Builds one row per letter, with a file list and a tick box that write to the model as soon as
 * they change. The rows are added in the order of the ROW_ constants, which showLetters and
 * hasChosenFile use as child indices. Both boxes of a letter carry its index in their tag, so one
 * callback serves them all.
 */
#include "audio/formalarmmorse.h"

#include <string.h>

#include "audio/morseletters.h"
#include "menus/setupstep.h"
#include "runtime/config.h"
#include "ui/buttonbox.h"
#include "ui/font.h"
#include "ui/images.h"
#include "ui/label.h"
#include "ui/row.h"
#include "ui/selectbox.h"

namespace {

enum : int {
  MRS_TXT_BACK = 11,
  MRS_TXT_ENABLED = 242,
  MRS_TXT_TITLE = 354,
  MRS_TXT_FILE = 373,
  MRS_TXT_ENABLE = 403,
};

constexpr int16_t kMorseBoxWidth = 106;
constexpr int16_t kMorseSpacerHeight = 8;

const Image* morseTick(bool on) { return on ? &Images::ConfirmSmall : &Images::RejectSmall; }

}  // namespace

FormAlarmMorse::FormAlarmMorse() : model(config.getModel()) {
  setTitle(&text(MRS_TXT_TITLE));
  helpPage = 6;
  const Font_Enum font = Font::getFont(0);
  model->startEditing();
  const bool enabled = (model->receiverStatus & Model::RS_MORSE_ENABLED) != 0;
  int shown[Model::kMorseLetters];
  for (int n = 0; n < Model::kMorseLetters; ++n) shown[n] = files.indexFor(model->getMorseAlarm(n));

  Row* row = new Row();
  row->addComponent(new Label(text(MRS_TXT_ENABLE).data, false, 10, font));
  enableBox = new Buttonbox(nullptr, morseTick(enabled), font);
  enableBox->clickAction = Delegate<void()>::from<FormAlarmMorse, &FormAlarmMorse::toggleEnable>(this);
  row->addComponent(enableBox);
  addComponent(row);
  addComponent(new Spacer(0, kMorseSpacerHeight));
  Row* heading = new Row();
  heading->addComponent(new Label(text(MRS_TXT_FILE).data, true, 10, font));
  heading->addComponent(new Label(text(MRS_TXT_ENABLED).data, true, 10, font), kMorseBoxWidth);
  heading->disableFocus(true);
  addComponent(heading);
  for (int n = 0; n < Model::kMorseLetters; ++n) {
    Row* letter = new Row();
    String name;
    morseLetterLabel(n, name);
    letter->addComponent(new Label(name.data, false, 10, font));
    FileSelectbox* file = new FileSelectbox(files.names(), files.count(), font);
    file->setIndex(shown[n]);
    file->tag = int16_t(n);
    file->setChangeCallback(&letterChanged, this);
    fileBoxes[n] = file;
    letter->addComponent(fillsRow(file));
    Buttonbox* box = new Buttonbox(nullptr, morseTick(model->getSingleMorseAlarmStatus(n)), font);
    box->toggle = 1;
    box->tag = int16_t(n);
    box->setChangeCallback(&letterChanged, this);
    letterBoxes[n] = box;
    letter->addComponent(box, kMorseBoxWidth);
    addComponent(letter);
  }
  // The bracket has covered all the rows because each reads its letter's state from the model;
  // nothing was changed, hence false.
  model->finishEditing(false);
  // Needs the rows to exist already.
  showLetters(enabled);
  setFocus(true, ROW_ENABLE);
  setButton(1, SOFTKEY_IMAGE, &Images::StopButton);
  setButton(4, SOFTKEY_TEXT, &text(MRS_TXT_BACK));
  checkButtons();
  // Cleared last: until now letterChanged returned at once, so filling the boxes could not write
  // to the model.
  initialising = 0;
}

void FormAlarmMorse::showLetters(bool on) {
  // Row 0 is left out so that the feature can be switched on again.
  for (int r = ROW_SPACER; r < ROW_COUNT && r < children.count; ++r) children.data[r]->setVisible(on);
}

void FormAlarmMorse::toggleEnable() {
  model->startEditing();
  model->receiverStatus ^= Model::RS_MORSE_ENABLED;
  // Read back after the flip, so the tick and the rows follow what the model holds.
  const bool on = (model->receiverStatus & Model::RS_MORSE_ENABLED) != 0;
  model->finishEditing(true);
  enableBox->picture = morseTick(on);
  showLetters(on);
}

void FormAlarmMorse::letterChanged(void* context, FormComponent* sender) {
  auto* self = static_cast<FormAlarmMorse*>(context);
  // The tag is read only after this check; the sender then tells whether the tick box or the file
  // list changed.
  if (self->initialising || !sender) return;
  const int n = sender->tag;
  if (n < 0 || n >= Model::kMorseLetters) return;
  Model* m = self->model;
  m->startEditing();
  if (sender == self->letterBoxes[n]) {
    // The new state comes from the model and not from the box, and the picture is then set to
    // match it.
    const bool on = !m->getSingleMorseAlarmStatus(n);
    m->setSingleMorseAlarmStatus(n, on);
    self->letterBoxes[n]->picture = morseTick(on);
  } else {
    // Only the letter's own list stores its file, as the list shows it ("..." too).
    m->setMorseAlarm(n, self->files.shownName(self->fileBoxes[n]->selected));
  }
  m->finishEditing(true);
  self->checkButtons();
}

bool FormAlarmMorse::hasChosenFile() {
  // ROW_FIRST_LETTER is 3, so focus 5 gives letter 2, which is C. Entry 0 of a file list is "..."
  // and does not count as a file.
  const int letter = focusIndex - ROW_FIRST_LETTER;
  return letter >= 0 && letter < Model::kMorseLetters && fileBoxes[letter]->selected > 0;
}
