/*
 * Edits the audio player settings kept in the model: the file, two switches and the continuous
 * mode. The constructor reads the settings within one editing bracket and builds the rows from
 * them. Afterwards each callback writes its change straight back, so closing the form has nothing
 * to save. Choosing a file opens a picker form, whose answer goes through applyChosenFile to the
 * model and the link's label.
 */
#include "audio/formaudiooptions.h"

#include "audio/voicecommands.h"
#include "runtime/config.h"
#include "system-screens/systemhooks.h"
#include "ui/formmanager.h"
#include "ui/formselectfile.h"
#include "ui/images.h"
#include "ui/images_sources.h"
#include "ui/inputbox.h"
#include "ui/textcomponents.h"

namespace {

enum : int {
  kAoOk = 10,
  kAoNone = 25,
  kAoModel = 37,
  kAoTitle = 347,
  kAoSelect = 473,
  kAoNext = 646,
  kAoPrevious = 647,
  kAoContinue = 648,
};
constexpr int kAoHelpPage = 8;
const char* const kAoFolder = "./Audio";
const char* const kAoFilter = "wav,mp3";

const Image* aoTick(bool on) { return on ? &Images::ConfirmSmall : &Images::RejectSmall; }

// A picture that takes no focus, so that the link is the only part of the file row that can be
// reached.
Buttonbox* aoPicture(const Image* image) {
  auto* b = new Buttonbox(image);
  b->disableFocus(true);
  return b;
}

}  // namespace

FormAudioOptions::FormAudioOptions() : model(config.getModel()), title_(text(kAoTitle)), ok_(text(kAoOk)) {
  setHelp(kAoHelpPage);
  setTitle(&title_);
  buttons[4] = {KEY_TEXT, &ok_};
  setComponent(new Frame(int16_t(width), int16_t(height), 5, true, true));
  model->startEditing();
  // The reference points into the model, so the bracket stays open until the last row has been
  // built from it.
  const AudioPlayerSetting& a = model->audioPlayer;
  modelLine_.assign(text(kAoModel));
  modelLine_.append(": ");
  modelLine_.append(model->name);
  // The label is made from the string's own data, so modelLine_ is a member that lives as long as
  // the form. It must be complete before this line, as appending could move the data.
  content->addComponent(new Label(modelLine_.data, true, 10, FONT_10x12_BOLD));
  content->addComponent(new Spacer(-1, 4));
  select_.assign(text(kAoSelect));
  select_.append(":");
  content->addComponent(new Label(select_, FONT_14x18_BOLD));

  Row* file = new Row(3);
  file->addComponent(aoPicture(&Images::Note), 40);
  fileLink = new LinkSmall(a.path.length ? a.path.data : text(kAoNone), 243, true, 5, FONT_14x18);
  fileLink->callback = fileClicked;
  fileLink->callbackContext = this;
  file->addComponent(fileLink, 243);
  file->addComponent(aoPicture(&Images::ListIcon), 20);
  content->addComponent(file);
  content->addComponent(new Spacer(-1, 8));

  auto switchRow = [this](int message, const SwitchItem* item) {
    Row* row = new Row(2);
    row->addComponent(new Label(text(message), FONT_14x18), 250);
    auto* box = new Inputbox(item, FONT_14x18);
    box->callback = selectedIndexChanged;
    box->callbackContext = this;
    row->addComponent(box, -1);
    content->addComponent(row);
    return box;
  };
  nextBox = switchRow(kAoNext, &a.nextSwitch);
  prevBox = switchRow(kAoPrevious, &a.prevSwitch);
  Row* cont = new Row(2);
  cont->addComponent(new Label(text(kAoContinue), FONT_14x18), 270);
  continueBox = new Buttonbox(aoTick(a.mode & AudioPlayerSetting::CONTINUOUS));
  continueBox->callback = continueClicked;
  continueBox->callbackContext = this;
  cont->addComponent(continueBox, -1);
  content->addComponent(cont);
  model->finishEditing(false);
  content->setFocus(true, 0);
  // Until now selectedIndexChanged and continueClicked ignored their calls, so filling the boxes
  // stored nothing.
  loading = 0;
}

FormAudioOptions::~FormAudioOptions() {
  // The rows may still use the member strings, which are destroyed only after this body. The
  // pointer is cleared because the base class destructor follows.
  delete content;
  content = nullptr;
}

void FormAudioOptions::applyChosenFile(const char* path) {
  voicecommands::chooseAudioFile(*model, path);
  const AudioPlayerSetting& a = model->audioPlayer;
  // The label is taken from the model and not from path, so it shows what was really stored, or
  // the "none" text when the stored path is empty.
  fileLink->setLabel(a.path.length ? a.path.data : text(kAoNone));
}

void FormAudioOptions::selectedIndexChanged(void* context, FormComponent*) {
  auto* self = static_cast<FormAudioOptions*>(context);
  if (self->loading) return;
  Model* m = self->model;
  m->startEditing();
  // Both switches are stored whichever box changed; the other one just gets its present value
  // again.
  m->audioPlayer.nextSwitch = self->nextBox->switchItem;
  m->audioPlayer.prevSwitch = self->prevBox->switchItem;
  m->finishEditing(true);
}

void FormAudioOptions::fileClicked(void* context, FormComponent*) {
  auto* self = static_cast<FormAudioOptions*>(context);
  FormManager* fm = FormManager::instance(nullptr);
  // The string serves both ways: it gives the picker its starting folder and holds the chosen path
  // afterwards.
  String path(kAoFolder);
  fm->addForm(new FormSelectFile(&path, kAoFilter, false, false, false, false), true);
  // The result is tested as well as the path, because after a cancelled choice the string may
  // still hold "./Audio". Null then clears the model's file.
  self->applyChosenFile(fm->result != 0 && path.length ? path.data : nullptr);
}

void FormAudioOptions::continueClicked(void* context, FormComponent* sender) {
  auto* self = static_cast<FormAudioOptions*>(context);
  auto* box = static_cast<Buttonbox*>(sender);
  // Goes on only if the box is marked as selected. The mark is taken back at once, so one press
  // flips the mode once.
  if (self->loading || !box->selected) return;
  box->selected = 0;
  Model* m = self->model;
  m->startEditing();
  m->audioPlayer.mode ^= AudioPlayerSetting::CONTINUOUS;
  // The picture is taken from the mode after the flip, while the bracket is still open.
  box->image = aoTick(m->audioPlayer.mode & AudioPlayerSetting::CONTINUOUS);
  m->finishEditing(true);
}

bool FormAudioOptions::buttonClicked(ButtonCode code, int) {
  if (code == BTN_F5 || code == BTN_ESC) {
    removeForm();
    return true;
  }
  return false;
}
