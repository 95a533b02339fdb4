// The main screen's quick-settings menu (F1): colour profile, telemetry logging, volume and
// backlight, written to the settings as they change.
#include "runtime/colorprofile.h"
#include "runtime/config.h"
#include "system-screens/formmainpage.h"
#include "system-screens/laterforms.h"
#include "system-screens/systemhooks.h"
#include "ui/images.h"
#include "ui/intbox.h"
#include "ui/selectbox.h"
#include "ui/textcomponents.h"

#include <initializer_list>

using Images::ConfirmSmall;
using Images::RejectSmall;
using Images::ReproOff;

namespace {

// A position in this table is the stored setting itself: setValues passes config.loggingStatus
// straight to setIndex and setConfig hands the selected index back. Reordering the texts would
// change what a saved number means; the backlight table follows the same rule.
constexpr int kLoggingTexts[3] = {7, 46, 6};        // Off, Rcv On/Log Off, On
constexpr int kBacklightTexts[4] = {7, 50, 51, 52};  // Off, 10s, 60s, Always On
// The volume and intensity boxes show a bar without a number.
constexpr uint8_t kBarKeep = 0xA3;
constexpr uint8_t kBarSet = 0x4C;
// The colour profile's row: the caption holds every language's "Color profile", the box with
// a small margin every profile name.
constexpr int16_t kMenuRowWidth = FormMainPage::kMenuWidth - 2 * 5;
// Rows are 240 pixels wide (250 less 2 * 5), so this caption leaves 123 for the profile box.
constexpr int16_t kColorCaptionWidth = 117;
constexpr uint8_t kColorBoxPadding = 5;
// The captions start close to their cells' left edge: "Télémesure" takes 88 of its 90 pixels.
constexpr int16_t kCaptionInset = 2;

Row* labelled(int textId, int16_t labelWidth, FormComponent* box, int16_t boxWidth) {
  Row* row = new Row(2);
  row->addComponent(new Label(text(textId), false, kCaptionInset, Font_Enum(0)), labelWidth);
  row->addComponent(box, boxWidth);
  return row;
}

}  // namespace

// Runs from the constructor and again after a language change, since the captions are fetched as
// the rows are built. It needs content to be set already, and it replaces each box pointer, so a
// pointer kept from an earlier build must not be used afterwards.
void FormMainPage::rebuildMenu() {
  settingValues = 1;
  Frame* menu = content;
  menu->clearComponents();
  // The texts and their pointer tables are members rather than locals, so the pointers given to
  // the select boxes stay valid after this method returns.
  for (int i = 0; i < 3; ++i) {
    logging_[i].assign(text(kLoggingTexts[i]));
    loggingTexts_[i] = &logging_[i];
  }
  for (int i = 0; i < 4; ++i) {
    backlight_[i].assign(text(kBacklightTexts[i]));
    backlightTexts_[i] = &backlight_[i];
  }

  // The diagnostics, for a transmitter in debug mode.
  if (config.debug)
    menu->addComponent(new Link("Debug form", -1, [](void*) { return createLaterForm(LF_DEBUG_CONFIG); }));

  colorBox = new CharSelectbox(COLOR_PROFILENAMES, kColorProfiles, 0);
  colorBox->padding = kColorBoxPadding;
  menu->addComponent(labelled(619, kColorCaptionWidth, colorBox, kMenuRowWidth - kColorCaptionWidth));

  loggingBox = new Selectbox(loggingTexts_, 3, 0, true);
  menu->addComponent(labelled(45, 90, loggingBox, 160));

  Row* volume = new Row(4);
  volume->addComponent(new Label(text(47), false, kCaptionInset, Font_Enum(0)), 94);
  muteIcon = new Buttonbox(&ReproOff);
  muteIcon->setDimensions(12, 16, 0);
  muteIcon->disableFocus(true);
  muteIcon->setVisible(false);
  volume->addComponent(muteIcon, 16);
  volumeSource = new Label("", true, 2, 3);
  volumeSource->setDimensions(20, 18, 2);
  volume->addComponent(volumeSource, 20);
  volumeBox = new Intbox(0, 16, 10, 1, 0, nullptr, 0);
  volume->addComponent(volumeBox, 150);
  menu->addComponent(volume);

  menu->addComponent(new Spacer(-1, 15));

  backlightBox = new Selectbox(backlightTexts_, 4, 0, true);
  menu->addComponent(labelled(48, 125, backlightBox, -1));

  autoBacklightButton = new Buttonbox(&RejectSmall);
  autoBacklightButton->toggle = 1;
  menu->addComponent(labelled(621, 210, autoBacklightButton, -1));

  intensityBox = new Intbox(0, 1000, 1000, 100, 0, nullptr, 0);
  menu->addComponent(labelled(49, 130, intensityBox, 150));

  // Bits in kBarKeep survive, bits in kBarSet are switched on, and bit 0x10, in neither mask, is
  // cleared: 0xFF becomes 0xEF and 0x00 becomes 0x4C.
  for (Intbox* box : {volumeBox, intensityBox})
    box->boxFlags = uint8_t((box->boxFlags & kBarKeep) | kBarSet);
  // The casts give the braced list one element type, which the loop needs. The mute icon and the
  // volume source label get no callback, as they only display state.
  for (FormComponent* c : {static_cast<FormComponent*>(colorBox), static_cast<FormComponent*>(loggingBox),
                           static_cast<FormComponent*>(volumeBox), static_cast<FormComponent*>(backlightBox),
                           static_cast<FormComponent*>(autoBacklightButton), static_cast<FormComponent*>(intensityBox)}) {
    c->callback = setConfig;
    c->callbackContext = this;
  }
  // Comes last because it dereferences every box; it also lowers settingValues, which lets
  // setConfig work again.
  setValues();
  checkButtons();
}

// Keeps settingValues raised while the boxes are filled, so that a callback can't store a
// half-filled menu over the settings.
void FormMainPage::setValues() {
  settingValues = 1;
  const MainPageHooks& hooks = mainPageHooks();
  // The model's own profile wins when the model layer supplies one; otherwise the general setting
  // is shown.
  colorBox->setIndex(hooks.modelColorProfile ? hooks.modelColorProfile() : config.colorProfile);
  autoBacklightButton->image = config.getBacklightAuto() ? &ConfirmSmall : &RejectSmall;
  intensityBox->disableFocus(config.getBacklightAuto());
  loggingBox->setIndex(config.loggingStatus);
  volumeBox->setValue(config.soundEnabled ? config.masterVolume : 0, false);
  muteIcon->setVisible(config.getVolumeValue(VOLUME_MASTER) == 0);
  backlightBox->setIndex(config.backlightMode);
  intensityBox->setValue(config.backlightIntensity, false);
  settingValues = 0;
}

// One callback serves all six boxes and ignores the sender: whichever box changed, every value is
// written again.
void FormMainPage::setConfig(void* context, FormComponent*) {
  FormMainPage* page = static_cast<FormMainPage*>(context);
  // runTimedChecks raises the same flag before showVolumeSource moves the volume box.
  if (page->settingValues) return;
  const uint8_t profile = uint8_t(page->colorBox->selectedIndex());
  if (mainPageHooks().setModelColorProfile) mainPageHooks().setModelColorProfile(profile);
  config.setColorProfile(profile);
  // The button's selected flag counts as one press and is used up here. Left set, it would flip
  // automatic backlight again at the next change of any other box, such as the volume.
  if (page->autoBacklightButton->selected) {
    page->autoBacklightButton->selected = 0;
    config.setBacklightAuto(!config.getBacklightAuto());
    page->autoBacklightButton->image = config.getBacklightAuto() ? &ConfirmSmall : &RejectSmall;
    page->intensityBox->disableFocus(config.getBacklightAuto());
  }
  config.setLogStatus(page->loggingBox->selectedIndex());
  config.setVolume(uint8_t(page->volumeBox->selectedValue()));
  config.setBacklightMode(page->backlightBox->selectedIndex());
  config.setBacklightVal(page->intensityBox->selectedValue());
}
