/*
 * Shows the audio player screen and, behind its first soft key, the options page for the model's
 * player settings. The screen's timer does nothing but set the soft keys again from the current
 * volume state. The options page fills its fields from the model when it is built; after that the
 * switch and continue callbacks write each change straight back between startEditing and
 * finishEditing, so closing the page has nothing left to save. finishEditing gets true after a
 * write and false after plain reading.
 */
#include "audio/formaudioplayer.h"

#include "menus/setupstep.h"
#include "audio/soundfiles.h"
#include "audio/voicecommands.h"
#include "runtime/config.h"
#include "ui/buttonbox.h"
#include "ui/font.h"
#include "ui/formmanager.h"
#include "ui/formselectfile.h"
#include "ui/frame.h"
#include "ui/images.h"
#include "ui/inputbox.h"
#include "ui/label.h"
#include "ui/link.h"
#include "ui/row.h"

namespace {

// Indexes handed to text(). The number alone picks the wording, so it has to agree with the text
// table.
enum : int {
  APL_TXT_OK = 10,
  APL_TXT_BACK = 11,
  APL_TXT_NEXT = 15,
  APL_TXT_NONE = 25,
  APL_TXT_MODEL = 37,
  APL_TXT_TITLE = 347,
  APL_TXT_UP = 348,
  APL_TXT_SELECT = 473,
  APL_TXT_PLAY_NEXT = 646,
  APL_TXT_PLAY_PREV = 647,
  APL_TXT_CONTINUE = 648,
};

constexpr const char* kAudioFolder = "./Audio";
constexpr const char* kAudioFilter = "wav,mp3";

const Image* audioTick(bool on) { return on ? &Images::ConfirmSmall : &Images::RejectSmall; }


}  // namespace

// ---- FormAudioPlayer --------------------------------------------------------------------------

Form* FormAudioPlayer::instance(void*) { return new FormAudioPlayer(); }

// The list frame has to exist before buildMenu, which clears and refills it.
FormAudioPlayer::FormAudioPlayer() : folders(kPageSize) {
  setTitle(&text(APL_TXT_TITLE));
  helpPage = 8;
  statusLabel = new Label("", false, 10, Font::getFont(0));
  addComponent(statusLabel);
  list = new Frame(-1, 0, true, false);
  addComponent(list);
  buildMenu();
  checkButtons();
}

// Adds the rows in the order of ROW_UP, ROW_BACK and ROW_NEXT, so a row's position equals its enum
// value. A row that does not apply is hidden rather than left out, since leaving it out would
// shift the rows behind it.
void FormAudioPlayer::buildMenu() {
  list->clearComponents();
  const Font_Enum font = Font::getFont(0);
  auto* up = new LinkSmall(text(APL_TXT_UP), false, 10, font);
  up->setVisible(false);
  list->addComponent(up);
  String back("... ");
  back.append(text(APL_TXT_BACK));
  auto* backRow = new LinkSmall(back, false, 10, font);
  backRow->markers |= LinkSmall::MARKER_BACK;
  // Offset 0 is the first page, with nothing before it to go back to.
  backRow->setVisible(pageOffset > 0);
  list->addComponent(backRow);
  String next("... ");
  next.append(text(APL_TXT_NEXT));
  next.append(" >>");
  auto* nextRow = new LinkSmall(next, false, 10, font);
  // A full page means the folder holds more files than it shows.
  nextRow->setVisible(folders.count >= kPageSize);
  list->addComponent(nextRow);
}

// The volume keys are live only while no control is assigned to the master volume. Each also goes
// dead at its own end of the range: at volume 0 the Dec key is disabled and Inc stays usable, at
// kMaxVolume it is the other way round.
void FormAudioPlayer::checkButtons() {
  setButton(0, SOFTKEY_IMAGE, &Images::Options);
  setButton(1, SOFTKEY_IMAGE, &Images::PlayButton);
  setButton(2, SOFTKEY_IMAGE, &Images::StopButton);
  const bool controlled = config.getVolumeControl(VOLUME_MASTER)->isAssigned();
  const uint8_t volume = config.getVolumeValue(VOLUME_MASTER);
  setButton(3, !controlled && volume > 0 ? SOFTKEY_IMAGE : SOFTKEY_IMAGE_DISABLED, &Images::Dec);
  setButton(4, !controlled && volume < Config::kMaxVolume ? SOFTKEY_IMAGE : SOFTKEY_IMAGE_DISABLED, &Images::Inc);
}

// Repeats the key update at the getTimeout interval, so a volume or an assignment changed
// elsewhere shows up without a key press.
bool FormAudioPlayer::timerCallback() {
  checkButtons();
  return true;
}

bool FormAudioPlayer::buttonClicked(ButtonCode code, int count) {
  if (Form::buttonClicked(code, count)) return true;
  switch (code) {
    case BUTTON_F1:
      FormManager::instance()->addForm(new FormAudioOptions(), true);
      checkButtons();
      return true;
    case BUTTON_ESC:
      Form::removeForm();
      return true;
    case BUTTON_F2:
    case BUTTON_F3:
    case BUTTON_F4:
    case BUTTON_F5:
      return true;
    default:
      return false;
  }
}

// ---- FormAudioOptions -------------------------------------------------------------------------

FormAudioOptions::FormAudioOptions() : model(config.getModel()) {
  setTitle(&text(APL_TXT_TITLE));
  helpPage = 8;
  setButton(0, SOFTKEY_IMAGE, &Images::PlayButton);
  setButton(1, SOFTKEY_IMAGE, &Images::StopButton);
  setButton(4, SOFTKEY_TEXT, &text(APL_TXT_OK));
  buildMenu();
}

// The order of the children matters, because the focus at the end is set by child index. The model
// is only read here, hence the false at the end of the bracket.
void FormAudioOptions::buildMenu() {
  clearComponents();
  const Font_Enum font = Font::getFont(0);
  model->startEditing();
  AudioPlayerSetting& a = model->audioPlayer;
  // modelLine and selectText are members because the labels receive raw data pointers; a local
  // string would be gone once buildMenu returns.
  modelLine.assign(text(APL_TXT_MODEL));
  modelLine.append(": ");
  // A null name pointer becomes an empty text, leaving just the heading and the colon.
  modelLine.append(model->name.data ? model->name.data : "");
  addComponent(new Label(modelLine.data, true, 10, Font::getFont(3)));
  addComponent(new Spacer(0, 4));
  selectText.assign(text(APL_TXT_SELECT));
  selectText.append(":");
  addComponent(new Label(selectText.data, false, 10, Font::getFont(1)));
  Row* file = new Row();
  auto* note = new Buttonbox(nullptr, &Images::Note, font);
  note->disableFocus(true);
  file->addComponent(note);
  pathLink = new LinkSmall(a.path.length ? a.path.data : text(APL_TXT_NONE).data, false, 10, font);
  pathLink->setChangeCallback(&frameIndexChanged, this);
  pathLink->setStretch(true);  // the link has no width of its own: it takes the row's room
  file->addComponent(pathLink);
  auto* icon = new Buttonbox(nullptr, &Images::ListIcon, font);
  icon->disableFocus(true);
  file->addComponent(icon);
  addComponent(file);
  addComponent(new Spacer(0, 8));
  nextBox = new Inputbox(&a.nextSwitch, font);
  nextBox->setChangeCallback(&selectedIndexChanged, this);
  addLabelledRow(this, APL_TXT_PLAY_NEXT, nextBox);
  prevBox = new Inputbox(&a.prevSwitch, font);
  prevBox->setChangeCallback(&selectedIndexChanged, this);
  addLabelledRow(this, APL_TXT_PLAY_PREV, prevBox);
  Row* cont = new Row();
  cont->addComponent(new Label(text(APL_TXT_CONTINUE).data, false, 10, font));
  continueBox = new Buttonbox(nullptr, audioTick(a.mode & AudioPlayerSetting::CONTINUOUS), font);
  continueBox->clickAction = Delegate<void()>::from<FormAudioOptions, &FormAudioOptions::toggleContinue>(this);
  cont->addComponent(continueBox);
  addComponent(cont);
  model->finishEditing(false);
  // Child 3 is the file row: 0 is the model line, 1 the spacer and 2 the select label. Adding a
  // component above the file row means changing this number.
  setFocus(true, 3);
}

// Serves both switch boxes without looking at the sender: it stores both items, and the box that
// did not change simply writes its present value again.
void FormAudioOptions::selectedIndexChanged(void* context, FormComponent*) {
  auto* self = static_cast<FormAudioOptions*>(context);
  Model* m = self->model;
  m->startEditing();
  m->audioPlayer.nextSwitch = self->nextBox->item;
  m->audioPlayer.prevSwitch = self->prevBox->item;
  m->finishEditing(true);
}

void FormAudioOptions::toggleContinue() {
  model->startEditing();
  // The exclusive or flips this one bit and keeps the other mode bits. The picture is taken from
  // the mode after the flip, so it shows the new state.
  model->audioPlayer.mode ^= AudioPlayerSetting::CONTINUOUS;
  continueBox->picture = audioTick(model->audioPlayer.mode & AudioPlayerSetting::CONTINUOUS);
  model->finishEditing(true);
}

void FormAudioOptions::applyChosenPath(const String& path, bool chosen) {
  if (!chosen) return;
  voicecommands::chooseAudioFile(*model, path.data);
  const AudioPlayerSetting& a = model->audioPlayer;
  // The link shows what the model holds after the call, not the path passed in; an empty stored
  // path shows the "none" text.
  pathLink->text.assign(a.path.length ? a.path.data : text(APL_TXT_NONE).data);
}

void FormAudioOptions::frameIndexChanged(void* context, FormComponent*) {
  auto* self = static_cast<FormAudioOptions*>(context);
  // A local in/out value: it gives the picker its starting folder and receives the choice. This
  // relies on addForm returning only after the picker has closed.
  String path(kAudioFolder);
  FormManager* fm = FormManager::instance();
  // Cleared first, so a result left by an earlier form cannot pass for a choice when the picker is
  // cancelled.
  fm->formResult = 0;
  fm->addForm(new FormSelectFile(&path, kAudioFilter, false, false, false, true), true);
  self->applyChosenPath(path, fm->formResult != 0);
}

// F5 carries the OK text, yet it does the same as ESC: there is no pending state to confirm or
// discard.
bool FormAudioOptions::buttonClicked(ButtonCode code, int count) {
  if (Form::buttonClicked(code, count)) return true;
  switch (code) {
    case BUTTON_F1:
    case BUTTON_F2:
      return true;
    case BUTTON_F5:
    case BUTTON_ESC:
      Form::removeForm();
      return true;
    default:
      return false;
  }
}
