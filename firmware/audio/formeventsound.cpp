/*
 * Edits the model's event sounds as a scrolling list with one row per entry, where row position,
 * component tag and entry index are the same number. buildMenu creates the rows from the model; a
 * change in a row then comes back through selectedIndexChanged, which finds the entry by the tag
 * and stores the row's values at once. Moving the highlight only updates the soft keys. The
 * building flag keeps both callbacks quiet while rows are being created.
 */
#include "audio/formeventsound.h"

#include "audio/listkeys.h"
#include "menus/setupstep.h"
#include "runtime/config.h"
#include "runtime/fwmath.h"
#include "ui/font.h"
#include "ui/images.h"
#include "ui/inputbox.h"
#include "ui/intbox.h"
#include "ui/label.h"
#include "ui/row.h"
#include "ui/selectbox.h"

namespace {

enum : int {
  EVS_TXT_YES = 8,
  EVS_TXT_NO = 9,
  EVS_TXT_OK = 10,
  EVS_TXT_SECONDS = 27,
  EVS_TXT_DELAY = 129,
  EVS_TXT_SWITCH = 140,
  EVS_TXT_TITLE = 372,
  EVS_TXT_FILE = 373,
  EVS_TXT_REPEAT = 374,
};

constexpr int16_t kEventSwitchWidth = 91;
constexpr int16_t kEventDelayWidth = 101;
constexpr int16_t kEventRepeatWidth = 91;
// Counted in tenths of a second: the box shows one decimal, so 15 reads as 1.5 and the limit as
// 25.0. The limit also has to fit the uint8_t the delay is stored in.
constexpr int32_t kEventMaxDelay = 250;

}  // namespace

Form* FormEventSound::instance(void*) { return new FormEventSound(); }

// repeatTexts must be filled before buildMenu, which hands the array to each repeat box. No is at
// 0 and Yes at 1, so the selected index doubles as the stored flag.
FormEventSound::FormEventSound() : model(config.getModel()) {
  setTitle(&text(EVS_TXT_TITLE));
  helpPage = 68;
  repeatTexts[0] = text(EVS_TXT_NO).data;
  repeatTexts[1] = text(EVS_TXT_YES).data;
  setButton(0, SOFTKEY_IMAGE, &Images::PlayButton);
  setButton(1, SOFTKEY_IMAGE, &Images::StopButton);
  setButton(4, SOFTKEY_TEXT, &text(EVS_TXT_OK));
  const Font_Enum bold = Font::getFont(1);
  Row* heading = new Row();
  // The switch heading has the whole column for its longer translations; the file column
  // takes what the fixed columns leave, in the heading as in the rows.
  heading->addComponent(new Label(text(EVS_TXT_SWITCH).data, false, 0, bold), kEventSwitchWidth);
  heading->addComponent(fillsRow(new Label(text(EVS_TXT_FILE).data, false, 10, bold)));
  heading->addComponent(new Label(text(EVS_TXT_DELAY).data, false, 10, bold), kEventDelayWidth);
  // Right-aligned over the right-aligned Yes/No, with the whole column for longer texts.
  heading->addComponent(new Label(text(EVS_TXT_REPEAT).data, true, 0, bold), kEventRepeatWidth);
  heading->disableFocus(true);
  addComponent(heading);
  list = new Frame(-1, 0, true, false);
  list->setChangeCallback(&frameIndexChanged, this);
  addScrollingList(list);
  buildMenu();
}

int FormEventSound::entryCount() {
  model->startEditing();
  const int n = model->eventSounds.count;
  model->finishEditing(false);
  return n;
}

// The frame's focusIndex alone is not enough: the focus may be outside the list, and the index may
// lie beyond the entries, for instance when the list is empty. Both cases give -1.
int FormEventSound::focusedEntry() {
  if (!list->hasFocusInside() && !list->hasFocus()) return -1;
  const int entry = list->focusIndex;
  return entry >= 0 && entry < entryCount() ? entry : -1;
}

void FormEventSound::buildMenu() {
  building = 1;
  // Read before clearComponents, while the index still belongs to the old rows.
  const int noted = list->focusIndex;
  list->clearComponents();
  files.rebuild();
  const Font_Enum font = Font::getFont(0);
  model->startEditing();
  const int n = model->eventSounds.count;
  // The results are dropped on purpose: each entry's file goes through indexFor before the first
  // box is created, so names() and count() are taken only after the whole model has been seen.
  for (int i = 0; i < n; ++i) files.indexFor(model->eventSounds.data[i].file);
  for (int i = 0; i < n; ++i) {
    const EventSound& e = model->eventSounds.data[i];
    Row* row = new Row();
    auto* sw = new Inputbox(&e.eventSwitch, font);
    auto* file = new FileSelectbox(files.names(), files.count(), font);
    file->setIndex(files.indexFor(e.file));
    fillsRow(file);
    auto* delay = new Intbox32(0, kEventMaxDelay, e.delay, 1, 4, nullptr, font);
    delay->setDecimals(1);
    delay->setToAppend(text(EVS_TXT_SECONDS).data);
    auto* repeat = new Selectbox(repeatTexts, 2, font, true);
    repeat->setIndex(e.repeat ? 1 : 0);
    // Same order as the COL_ values, through which the other methods fetch and cast these
    // children. Reordering one without the other would cast to the wrong type.
    FormComponent* parts[] = {sw, file, delay, repeat};
    const int16_t widths[] = {kEventSwitchWidth, -1, kEventDelayWidth, kEventRepeatWidth};
    for (int k = 0; k < 4; ++k) {
      // The tag carries the entry index to selectedIndexChanged, which has no other way to tell
      // the rows apart.
      parts[k]->tag = int16_t(i);
      parts[k]->setChangeCallback(&selectedIndexChanged, this);
      row->addComponent(parts[k], widths[k]);
    }
    list->addComponent(row);
  }
  model->finishEditing(false);
  if (noted >= 0) list->focusNear(noted);
  building = 0;
  // Needed explicitly, as frameIndexChanged ignored the focus changes made during the build. It
  // also comes after finishEditing, because entryCount opens an editing bracket of its own.
  checkButtons();
}

bool FormEventSound::hasChosenFile() {
  const int entry = focusedEntry();
  if (entry < 0) return false;
  auto* row = static_cast<Row*>(list->children.data[entry]);
  // Index 0 of the file list counts as no file.
  return static_cast<FileSelectbox*>(row->children[COL_FILE])->selected > 0;
}

void FormEventSound::checkButtons() {
  SoundFileForm::checkButtons();
  setButton(2, entryCount() >= Model::kMaxEventSounds ? SOFTKEY_IMAGE_DISABLED : SOFTKEY_IMAGE, &Images::Add);
  setButton(3, focusedEntry() >= 0 ? SOFTKEY_IMAGE : SOFTKEY_IMAGE_DISABLED, &Images::Delete);
}

void FormEventSound::frameIndexChanged(void* context, FormComponent*) {
  auto* self = static_cast<FormEventSound*>(context);
  if (!self->building) self->checkButtons();
}

// Stores delay, switch and repeat together whichever of them changed. The entry is looked up again
// by index; if it no longer exists, nothing is written and finishEditing gets false.
void FormEventSound::selectedIndexChanged(void* context, FormComponent* sender) {
  auto* self = static_cast<FormEventSound*>(context);
  if (self->building || !sender) return;
  const int i = sender->tag;
  auto* row = static_cast<Row*>(sender->parent);
  if (!row || row->childCount < 4) return;
  Model* m = self->model;
  m->startEditing();
  EventSound* e = m->getEventSound(i);
  if (e) {
    e->delay = uint8_t(static_cast<Intbox32*>(row->children[COL_DELAY])->value);
    e->eventSwitch = static_cast<Inputbox*>(row->children[COL_SWITCH])->item;
    e->repeat = static_cast<Selectbox*>(row->children[COL_REPEAT])->selected == 1 ? 1 : 0;
    // The file only from its own list: a stored name stays through the other fields' edits.
    if (sender == row->children[COL_FILE]) {
      const auto* file = static_cast<FileSelectbox*>(sender);
      // The limit keeps the last byte of the field free for the terminator.
      copyString(e->file, self->files.storedName(file->selected), EventSound::kFileSize - 1);
    }
  }
  m->finishEditing(e != nullptr);
  self->checkButtons();
}

// The base form handles its keys first, then modelListKeys gets the rest. It receives the same
// maximum that disables the Add key in checkButtons, so the two must stay in step.
bool FormEventSound::buttonClicked(ButtonCode code, int count) {
  if (SoundFileForm::buttonClicked(code, count)) return true;
  return modelListKeys(this, code, Model::kMaxEventSounds, &Model::addEventSound, &Model::deleteEventSound);
}
