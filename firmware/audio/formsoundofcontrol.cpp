/*
 * Edits the model's table of control sounds, one row of three boxes per entry. The constructor
 * reads the table into the boxes between startEditing and finishEditing, and rowChanged writes one
 * row back on each change. Each box carries its entry index in tag, which is how the shared
 * callback finds the row. The filling flag is 1 until the constructor ends, so changes reported
 * during the build are not stored.
 */
#include "audio/formsoundofcontrol.h"

#include "audio/controlsounds.h"
#include "menus/setupstep.h"
#include "runtime/config.h"
#include "runtime/fwmath.h"
#include "ui/font.h"
#include "ui/inputbox.h"
#include "ui/label.h"
#include "ui/row.h"
#include "ui/selectbox.h"

namespace {

enum : int {
  SOC_TXT_OK = 10,
  SOC_TXT_MODE = 38,
  SOC_TXT_CONTROL = 133,
  SOC_TXT_FILE = 373,
  SOC_TXT_TITLE = 604,
};

constexpr int16_t kSocHeadingWidth = 120;
constexpr int16_t kSocControlWidth = 72;
constexpr int16_t kSocModeWidth = 168;

}  // namespace

Form* FormSoundOfControl::instance(void*) { return new FormSoundOfControl(); }

FormSoundOfControl::FormSoundOfControl() : model(config.getModel()) {
  setTitle(&text(SOC_TXT_TITLE));
  helpPage = 69;
  setButton(4, SOFTKEY_TEXT, &text(SOC_TXT_OK));
  const Font_Enum font = Font::getFont(0);
  for (int k = 0; k < kModes; ++k) modeTexts[k] = text(controlsound::kModeTexts[k]).data;
  // The mode column grows where a language's longest mode would not fit in it; the heading's
  // "Mode" stays right-aligned over the boxes.
  int16_t modeWidth = kSocModeWidth;
  {
    // This box is built just to be measured and is gone at the end of the block.
    const KeyValueSelectbox widest(modeTexts, kModes, font, false);
    if (widest.componentWidth() > modeWidth) modeWidth = widest.componentWidth();
  }
  Row* heading = new Row();
  heading->addComponent(new Label(text(SOC_TXT_CONTROL).data, false, 10, font), kSocHeadingWidth);
  // The heading's first two columns must add up to those of the rows. At the normal width that is
  // 120 + 120 = 72 + 168; with a mode column of 190 it is 120 + 142 = 72 + 190.
  heading->addComponent(new Label(text(SOC_TXT_MODE).data, true, 10, font),
                        int16_t(kSocHeadingWidth + modeWidth - kSocModeWidth));
  heading->addComponent(new Label(text(SOC_TXT_FILE).data, false, 10, font));
  heading->disableFocus(true);
  addComponent(heading);
  list = new Frame(-1, 0, true, false);
  addScrollingList(list);
  model->startEditing();
  int shown[Model::kSoundOfControls];
  // All lookups run before the first file box is given names() and count(), so every box gets the
  // same list even if a lookup changes it.
  for (int i = 0; i < Model::kSoundOfControls; ++i) shown[i] = files.indexFor(model->soundOfControls[i].file);
  for (int i = 0; i < Model::kSoundOfControls; ++i) {
    const SoundOfControl& s = model->soundOfControls[i];
    Row* row = new Row();
    controlBoxes[i] = new Inputbox(&s.control, font);
    modeBoxes[i] = new KeyValueSelectbox(modeTexts, kModes, font, false);
    modeBoxes[i]->setValue(int16_t(s.mode));
    fileBoxes[i] = new FileSelectbox(files.names(), files.count(), font);
    fileBoxes[i]->setIndex(shown[i]);
    fileBoxes[i]->setVisible(controlsound::fileShown(s.mode));
    FormComponent* parts[] = {controlBoxes[i], modeBoxes[i], fileBoxes[i]};
    const int16_t widths[] = {kSocControlWidth, modeWidth, -1};
    for (int k = 0; k < 3; ++k) {
      parts[k]->tag = int16_t(i);
      parts[k]->setChangeCallback(&rowChanged, this);
      row->addComponent(parts[k], widths[k]);
    }
    list->addComponent(row);
  }
  // Nothing was written, hence false; rowChanged passes true after storing.
  model->finishEditing(false);
  list->setFocus(true, 0);
  filling = 0;
}

void FormSoundOfControl::rowChanged(void* context, FormComponent* sender) {
  auto* self = static_cast<FormSoundOfControl*>(context);
  if (self->filling || !sender) return;
  const int i = sender->tag;
  // The tag indexes the model's table and the box arrays, so anything outside the table is turned
  // away first.
  if (i < 0 || i >= Model::kSoundOfControls) return;
  Model* m = self->model;
  m->startEditing();
  SoundOfControl& s = m->soundOfControls[i];
  // The file only from its own list: a stored name stays through the other fields' edits.
  controlsound::store(s, self->controlBoxes[i]->item, self->modeBoxes[i]->selectedValue(),
                      sender == self->fileBoxes[i] ? self->files.storedName(self->fileBoxes[i]->selected) : nullptr);
  m->finishEditing(true);
  // A new mode can change whether a file applies, so the file box is shown or hidden again after
  // each store.
  self->fileBoxes[i]->setVisible(controlsound::fileShown(s.mode));
}

// Closing has nothing to save here, as rowChanged has already put each edit into the model.
bool FormSoundOfControl::buttonClicked(ButtonCode code, int count) {
  if (Form::buttonClicked(code, count)) return true;
  if (code == BUTTON_F5 || code == BUTTON_ESC) {
    Form::removeForm();
    return true;
  }
  return false;
}
