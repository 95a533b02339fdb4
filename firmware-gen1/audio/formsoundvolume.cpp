#include "audio/formsoundvolume.h"

#include "runtime/config.h"
#include "system-screens/systemhooks.h"
#include "ui/chartbox.h"
#include "ui/inputbox.h"
#include "ui/intbox.h"
#include "ui/textcomponents.h"

namespace {

enum : int {
  kSvOk = 10,
  kSvPercent = 26,
  kSvVolume = 47,
  kSvControl = 133,
  kSvValue = 149,
  kSvSaveResults = 313,
  kSvTitle = 456,
  kSvBeep = 457,
  kSvStop = 460,
};
constexpr int kSvHelpPage = 70;

}  // namespace

FormSoundVolume::FormSoundVolume() : title_(text(kSvTitle)), ok_(text(kSvOk)), percent_(text(kSvPercent)) {
  buttons[4] = {KEY_TEXT, &ok_};
  setHelp(kSvHelpPage);
  setTitle(&title_);
  setComponent(new Frame(int16_t(width), int16_t(height), 5, true, true));
  loading = 1;
  buildMenu();
  setValues();
}

FormSoundVolume::~FormSoundVolume() {
  // The boxes point at the texts: they go first.
  delete content;
  content = nullptr;
  if (config.isModified()) {
    const int rc = config.save();
    if (rc != 0) Form::setStatusMessage(text(kSvSaveResults + rc), 3, 0, Form::kStatusSeconds);
  }
}

void FormSoundVolume::buildMenu() {
  auto control = [this](const SwitchItem* item) {
    auto* b = new Inputbox(item, FONT_14x18);
    b->callback = selectedIndexChanged;
    b->callbackContext = this;
    return b;
  };
  Row* captions = new Row(2);
  auto* value = new Label(text(kSvValue), FONT_10x12_BOLD);
  value->setAlignment(true);
  auto* controlCaption = new Label(text(kSvControl), FONT_10x12_BOLD);
  controlCaption->setAlignment(true);
  captions->addComponent(value, 230);
  captions->addComponent(controlCaption, -1);
  captions->disableFocus(true);
  content->addComponent(captions);

  for (int v = VOLUME_MASTER; v < VOLUME_CONTROL_COUNT; ++v) {
    const bool main = v == VOLUME_MASTER;
    Row* r = new Row(main ? 4 : 3);
    r->addComponent(new Label(text(main ? kSvVolume : kSvBeep + v - VOLUME_BEEP), FONT_14x18), main ? 134 : 150);
    if (main) {
      mutedPicture = new Bitmapbox(":sndOff", false, FONT_14x18);
      mutedPicture->disableFocus(true);
      r->addComponent(mutedPicture, 16);
    }
    Intbox* box = main ? new Intbox(0, 16, 0, 1, 2, nullptr, FONT_14x18)
                       : new Intbox(0, 100, 0, 5, 4, &percent_, FONT_14x18);
    box->boxFlags |= Intbox::SHOW_BAR;
    if (!main) box->boxFlags |= Intbox::SHOW_VALUE | Intbox::NO_LIST_ICON;
    box->callback = selectedIndexChanged;
    box->callbackContext = this;
    r->addComponent(box, 100);
    controlBoxes[v] = control(config.getVolumeControl(VolumeControl(v)));
    r->addComponent(controlBoxes[v], 50);
    valueBoxes[v] = box;
    content->addComponent(r);
  }
  Row* stop = new Row(2);
  stop->addComponent(new Label(text(kSvStop), FONT_14x18), 250);
  stopBox = control(&config.switches[Config::SW_PLAYBACK_STOP]);
  stop->addComponent(stopBox, 50);
  content->addComponent(stop);
}

void FormSoundVolume::showMuted() {
  if (mutedPicture) mutedPicture->setVisible(config.getVolumeValue(VOLUME_MASTER) == 0);
}

void FormSoundVolume::setValues() {
  loading = 1;
  for (int v = VOLUME_MASTER; v < VOLUME_CONTROL_COUNT; ++v) {
    const SwitchItem* item = config.getVolumeControl(VolumeControl(v));
    controlBoxes[v]->switchItem = item ? *item : SwitchItem();
    valueBoxes[v]->setValue(int16_t(config.getVolumeValue(VolumeControl(v))), true);
    valueBoxes[v]->disableFocus(item && item->isAssigned());
  }
  stopBox->switchItem = config.switches[Config::SW_PLAYBACK_STOP];
  showMuted();
  loading = 0;
}

void FormSoundVolume::selectedIndexChanged(void* context, FormComponent*) {
  auto* self = static_cast<FormSoundVolume*>(context);
  if (self->loading) return;
  for (int v = VOLUME_MASTER; v < VOLUME_CONTROL_COUNT; ++v)
    config.setVolumeControl(VolumeControl(v), self->controlBoxes[v]->switchItem);
  config.setPlaybackStopSw(self->stopBox->switchItem);
  for (int v = VOLUME_MASTER; v < VOLUME_CONTROL_COUNT; ++v) {
    if (!self->controlBoxes[v]->switchItem.isAssigned())
      config.setVolumeValue(VolumeControl(v), uint8_t(self->valueBoxes[v]->value));
  }
  self->setValues();
}

bool FormSoundVolume::buttonClicked(ButtonCode code, int) {
  if (code != BTN_F5 && code != BTN_ESC) return false;
  removeForm();
  return true;
}

bool FormSoundVolume::timerCallback() {
  loading = 1;
  for (int v = VOLUME_MASTER; v < VOLUME_CONTROL_COUNT; ++v) {
    // A box being edited keeps what the user is choosing.
    if (!valueBoxes[v]->editing()) valueBoxes[v]->setValue(int16_t(config.getVolumeValue(VolumeControl(v))), true);
  }
  showMuted();
  loading = 0;
  return true;
}
