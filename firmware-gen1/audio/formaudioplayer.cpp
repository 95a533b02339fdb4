#include "audio/formaudioplayer.h"

#include "runtime/config.h"
#include "system-screens/systemhooks.h"
#include "ui/filerows.h"
#include "ui/formmanager.h"
#include "ui/images.h"
#include "ui/images_sources.h"

namespace {

enum : int { kApTitle = 347 };
constexpr int kApHelpPage = 8;
constexpr uint8_t kApMaxVolume = 16;

FormFactory apOptionsForm = nullptr;

}  // namespace

void FormAudioPlayer::setOptionsForm(FormFactory factory) { apOptionsForm = factory; }

FormAudioPlayer::FormAudioPlayer() : entries(kPageSize), title_(text(kApTitle)) {
  setHelp(kApHelpPage);
  setTitle(&title_);
  Row* head = new Row(1);
  head->addComponent(new Label(header_, FONT_10x12_BOLD), -1);
  setFirstRow(head);
  setComponent(new Frame(int16_t(width), int16_t(height), 5, true, true));
  buttons[0] = {KEY_PICTURE, &Images::Options};
  buttons[1] = {KEY_PICTURE, &Images::PlayButton};
  buttons[2] = {KEY_PICTURE, &Images::StopButton};
  buttons[3] = {KEY_PICTURE, &Images::DecVol};
  buttons[4] = {KEY_PICTURE, &Images::IncVol};
  buildMenu();
  volumeButtons();
}

FormAudioPlayer::~FormAudioPlayer() {
  delete content;
  content = nullptr;
}

void FormAudioPlayer::buildMenu() {
  entries.count = 0;
  content->clearComponents();
  auto* up = new Label("\xC2\xAB  Up Directory", FONT_14x18_BOLD);
  up->setVisible(false);
  content->addComponent(up);
  upRow = up;
  Row* back = filePageRow(false);
  back->setVisible(pageOffset >= 1);
  content->addComponent(back);
  Row* next = filePageRow(true);
  next->setVisible(int(entries.count) >= kPageSize && pageOffset < -kPageSize);
  content->addComponent(next);
}

void FormAudioPlayer::volumeButtons() {
  // A control on the main volume sets it: neither key shows.
  if (config.getVolumeControl(VOLUME_MASTER)->isAssigned()) {
    buttons[3].kind = buttons[4].kind = KEY_EMPTY;
    return;
  }
  const uint8_t level = config.soundEnabled ? config.getVolumeValue(VOLUME_MASTER) : 0;
  buttons[3].kind = level > 0 ? KEY_PICTURE : KEY_EMPTY;
  buttons[4].kind = level > 0 && level >= kApMaxVolume ? KEY_EMPTY : KEY_PICTURE;
}

bool FormAudioPlayer::buttonClicked(ButtonCode code, int) {
  switch (code) {
    case BTN_F1:
      if (apOptionsForm) {
        if (Form* options = apOptionsForm(nullptr)) FormManager::instance(nullptr)->addForm(options, true);
      } else {
        Form::setStatusMessage("Audio options: not available", Form::kStatusSeconds);
      }
      return true;
    case BTN_ESC:
      removeForm();
      return true;
    default:
      // Play, stop and the volume keys are the framework's.
      return false;
  }
}
