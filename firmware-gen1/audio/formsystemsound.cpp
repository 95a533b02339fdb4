#include "audio/formsystemsound.h"

#include "runtime/config.h"
#include "system-screens/systemhooks.h"
#include "ui/images.h"
#include "ui/images_sources.h"
#include "ui/intbox.h"
#include "ui/selectbox.h"
#include "ui/textcomponents.h"

namespace {

enum : int {
  kSsOk = 10,
  kSsMinutes = 28,
  kSsVolt = 34,
  kSsFunction = 142,
  kSsValue = 149,
  kSsSaveResults = 313,
  kSsFile = 373,
  kSsTitle = 378,
  kSsLowSignal = 433,
};
constexpr int kSsHelpPage = 73;
constexpr int kSoundLowVoltage = 2, kSoundLowSignal = 3, kSoundInactivity = 7;
// The events' names and the thresholds: "3.30V" takes 45 pixels in the 14x18 font, more than
// its 44 pixel cell.
constexpr Font_Enum kSsRowFont = FONT_10x12_BOLD;
// The label message of each system sound (-1: not used).
constexpr int kSoundLabels[12] = {379, 380, 381, 433, -1, 224, 383, 628, -1, 680, 690, 718};

}  // namespace

const int FormSystemSound::kRowSounds[kRows] = {0, 1, 2, 3, 11, 9, 10, 5, 6, 7};

FormSystemSound::FormSystemSound()
    : title_(text(kSsTitle)), ok_(text(kSsOk)), volt_(text(kSsVolt)), minutes_(text(kSsMinutes)),
      lowSignal_(text(kSsLowSignal)) {
  lowSignal_.append(": A1/2");
  // No sound is played: F1 and F2 do nothing.
  buttons[0] = {KEY_PICTURE_INACTIVE, &Images::PlayButton};
  buttons[1] = {KEY_PICTURE, &Images::StopButton};
  buttons[4] = {KEY_TEXT, &ok_};
  setHelp(kSsHelpPage);
  setTitle(&title_);
  // The headings stay above the list as it scrolls.
  Row* head = new Row(3);
  head->addComponent(new Label(text(kSsFunction), FONT_10x12_BOLD), 130);
  auto* file = new Label(text(kSsFile), FONT_10x12_BOLD);
  file->setAlignment(true);
  head->addComponent(file, 120);
  head->addComponent(new Label(text(kSsValue), FONT_10x12_BOLD), 60);
  head->disableFocus(true);
  setFirstRow(head);
  setComponent(new Frame(int16_t(width), int16_t(height), 5, true, true));
  buildMenu();
  checkButtons();
  loading = 0;
}

FormSystemSound::~FormSystemSound() {
  // The boxes point at the lists and texts: they go first.
  delete content;
  content = nullptr;
  if (config.isModified()) {
    const int rc = config.save();
    if (rc != 0) Form::setStatusMessage(text(kSsSaveResults + rc), 3, 0, Form::kStatusSeconds);
  }
}

void FormSystemSound::buildMenu() {
  // The stored names first: a name the card lacks becomes an entry of its own.
  int shown[kRows];
  for (int r = 0; r < kRows; ++r) shown[r] = files.indexFor(config.getSystemSound(kRowSounds[r]));
  auto watch = [this](FormComponent* box) {
    box->callback = selectedIndexChanged;
    box->callbackContext = this;
    return box;
  };
  for (int r = 0; r < kRows; ++r) {
    const int sound = kRowSounds[r];
    Row* row = new Row(3);
    // The small font: event names as long as "Switched to backup" fit their 146 pixels.
    row->addComponent(sound == kSoundLowSignal ? new Label(lowSignal_, kSsRowFont)
                                               : new Label(text(kSoundLabels[sound]), kSsRowFont),
                      146);
    fileBoxes[r] = new FileSelectbox(files.names(), files.count(), FONT_14x18);
    fileBoxes[r]->setIndex(shown[r]);
    row->addComponent(watch(fileBoxes[r]), 120);
    Intbox* box = nullptr;
    if (sound == kSoundLowVoltage) {
      box = voltageBox = new Intbox(325, 410, int16_t(config.getWarningVoltage()), 5, 4, &volt_, kSsRowFont);
      box->setDecimals(2);
    } else if (sound == kSoundLowSignal) {
      box = signalBox = new Intbox(0, 3, config.getWarningSignal(), 1, 3, nullptr, kSsRowFont);
    } else if (sound == kSoundInactivity) {
      box = inactivityBox = new Intbox(0, 60, config.getInactivityValue(), 1, 2, &minutes_, kSsRowFont);
      box->numberFlags |= Intbox::OFF_WHEN_ZERO;
    }
    if (box) {
      box->boxFlags |= Intbox::NO_LIST_ICON;
      row->addComponent(watch(box), 44);
    }
    content->addComponent(row);
  }
  content->setFocus(true, 0);
}

int FormSystemSound::focusedRow() const {
  const int line = content->focusedIndex;
  return line >= 0 && line < kRows ? line : -1;
}

void FormSystemSound::checkButtons() {
  const int r = focusedRow();
  buttons[0].kind = r >= 0 && fileBoxes[r]->index > 0 ? uint32_t(KEY_PICTURE) : uint32_t(KEY_PICTURE_INACTIVE);
}

void FormSystemSound::selectedIndexChanged(void* context, FormComponent*) {
  auto* self = static_cast<FormSystemSound*>(context);
  const int r = self->focusedRow();
  if (self->loading || r < 0) return;
  FileSelectbox* box = self->fileBoxes[r];
  config.setSystemSound(box->index > 0 ? box->selectedValue() : "", kRowSounds[r]);
  config.setWarningSignal(self->signalBox->value);
  config.setWarningVoltage(uint16_t(self->voltageBox->value));
  config.setInactivityValue(self->inactivityBox->value);
  self->checkButtons();
}

bool FormSystemSound::buttonClicked(ButtonCode code, int) {
  switch (code) {
    case BTN_F1:
    case BTN_F2:
      return true;
    case BTN_F5:
    case BTN_ESC:
      removeForm();
      return true;
    default:
      return false;
  }
}

bool FormSystemSound::timerCallback() {
  checkButtons();
  return true;
}
