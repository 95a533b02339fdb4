/*
 * Takes the transmitter off the air for as long as the screen is open and puts the earlier state
 * back when it is destroyed. The constructor builds a hidden options frame, asks for the password
 * on a locked transmitter and only then goes offline. F2 shows or hides the frame, and a choice
 * made in it goes straight to the configuration.
 */
#include "system-screens/formusb.h"

#include "hal/hal.h"
#include "runtime/config.h"
#include "runtime/font.h"
#include "system-screens/laterforms.h"
#include "system-screens/systemhooks.h"
#include "ui/formmanager.h"
#include "ui/images.h"
#include "ui/selectbox.h"
#include "ui/textcomponents.h"

// The index is the stored joyMode value, so the order must not change.
const char* const JoystickModes[2] = {"-100% ... +100%", "0% ... +100%"};

// The online state is saved in the initialiser list, before the body switches it off; the
// destructor depends on it.
FormUsb::FormUsb() : wasOnline(config.isOnline()), title_(text(310)), esc_(text(24)) {
  buttons[0] = {KEY_TEXT, &esc_};
  buttons[1] = {KEY_PICTURE, &Images::Options};
  setTitle(&title_);
  Frame* frame = new Frame(int16_t(width - 4), int16_t(height - kOptionsTop), 5, false, true);
  frame->setBorder(BORDER_RECT);
  setComponent(frame);
  contentTop = kOptionsTop;
  contentLeft = 2;
  formFlags |= CONTENT_OPAQUE;
  buildMenu();
  powerFormDisabled = 1;
  if (config.isLocked()) {
    openLaterForm(LF_PASSWORD, true);
    // Asked again because the password form may have been left without unlocking. The screen then
    // goes before it has taken the transmitter offline.
    if (config.isLocked()) {
      removeForm();
      return;
    }
  }
  config.setOnline(false);
}

FormUsb::~FormUsb() {
  config.setOnline(wasOnline);
  powerFormDisabled = 0;
}

void FormUsb::buildMenu() {
  content->addComponent(new Label(text(266), 1));
  Row* row = new Row(2);
  row->addComponent(new Label(text(688), 0), 140);
  joystickBox = new CharSelectbox(JoystickModes, 2, 0);
  // The caption leaves the box less than its width inside the frame: a narrow inset keeps the
  // range clear of the list icon.
  joystickBox->padding = kJoystickInset;
  joystickBox->boxFlags |= ListBox::USE_PICKER;
  joystickBox->setIndex(config.joyMode);
  joystickBox->callback = selectedIndexChanged;
  joystickBox->callbackContext = this;
  row->addComponent(joystickBox, 200);
  content->addComponent(row);
  content->setVisible(false);
}

void FormUsb::selectedIndexChanged(void* form, FormComponent* sender) {
  FormUsb* usb = static_cast<FormUsb*>(form);
  if (sender == usb->joystickBox) config.setJoyMode(uint8_t(usb->joystickBox->selectedIndex()));
}

void FormUsb::showOptions(bool show) {
  content->setVisible(show);
  // Focus goes with visibility, so a hidden selector cannot keep it.
  content->setFocus(show);
  buttons[1].kind = show ? KEY_PICTURE_MARKED : KEY_PICTURE;
}

void FormUsb::printForm(DisplayAdapter* a) {
  // The request to connect shows only while no computer is connected; the second text and the
  // folder show in both cases.
  if (!USB_Connected.load()) {
    const char* connect = text(311);
    a->string(centredX(connect, 1, width), 40, connect, 1);
  }
  const char* cancel = text(312);
  a->string(centredX(cancel, 1, width), 80, cancel, 0);
  a->bitmap(Images::Folder, width - 22, 130);
}

bool FormUsb::buttonClicked(ButtonCode code, int) {
  if (code == BTN_F1 || code == BTN_ESC) {
    // With the options open, the first press only closes them and a second one leaves the screen.
    if (content->isVisible()) {
      showOptions(false);
      return true;
    }
    // The computer may have changed the language and font files.
    FontFile::m_loadError = false;
    // Both flags are cleared before setLanguage(), so that the call does not meet the old font
    // state. The language is passed as a temporary copy, not as the configuration's own string.
    FontFile::m_fontsLoaded = false;
    config.setLanguage(String(config.language));
    removeForm();
    return true;
  }
  if (code == BTN_F2) {
    showOptions(!content->isVisible());
    return true;
  }
  return false;
}
