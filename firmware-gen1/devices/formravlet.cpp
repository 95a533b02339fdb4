/*
 * Shows two text lines from the chosen receiver's terminal and passes the key states on to it. The
 * timer turns the current key states and the selector into RvButtons, until closing begins and a
 * countdown takes over. The selector holds the receiver number, so the label, the texts and the
 * button byte follow the same choice.
 */
#include "devices/formravlet.h"

#include <string.h>

#include "hal/hal.h"
#include "model/ravletterminal.h"
#include "runtime/config.h"
#include "runtime/radio.h"
#include "runtime/txhelpers.h"
#include "system-screens/laterforms.h"
#include "system-screens/systemhooks.h"
#include "ui/formmanager.h"
#include "ui/images.h"

namespace {

enum : int { kRvOk = 10, kRvTitle = 395 };
constexpr int kRvHelpPage = 41;
constexpr int kRvCell = 16;

}  // namespace

Form* FormRavlet::instance(void*) { return new FormRavlet(); }

FormRavlet::FormRavlet() : lineText(new String()), sourceLabel(new String()), title_(text(kRvTitle)) {
  buttons[0] = {KEY_PICTURE, &Images::ButtonLeft};
  buttons[1] = {KEY_PICTURE, &Images::ButtonRight};
  buttons[2] = {KEY_PICTURE, &Images::ButtonDown};
  buttons[3] = {KEY_PICTURE, &Images::ButtonUp};
  setLabel();
  setHelp(kRvHelpPage);
  setTitle(&title_);
  setComponent(new Frame(int16_t(width), int16_t(height), 0, true, false));
  RavletTerminal::startButtons();
  if (config.isLocked()) {
    openLaterForm(LF_PASSWORD, true, 0);
    // The lock is checked again after the password form; if it still holds, the manager is asked
    // to close.
    if (config.isLocked())
      if (FormManager* manager = FormManager::instance(nullptr)) manager->closeRequest = 1;
  }
}

FormRavlet::~FormRavlet() {
  RavletTerminal::stopButtons();
  delete lineText;
  delete sourceLabel;
}

void FormRavlet::setLabel() {
  if (RavletTerminal::hasOtherReceivers(config.getModel())) RavletTerminal::receiverLabel(selector, sourceLabel);
  else sourceLabel->assign(text(kRvOk));
  buttons[4] = {KEY_TEXT, sourceLabel};
}

bool FormRavlet::timerCallback() {
  // Once closing has begun, no new button byte is made; the form goes when closingTick reports the
  // end.
  if (closeTicks > 0) {
    if (RavletTerminal::closingTick(&closeTicks)) removeForm();
    return true;
  }
  RvButtons = RavletTerminal::buttonByte(selector, buttonStates.load());
  return true;
}

bool FormRavlet::buttonClicked(ButtonCode code, int) {
  switch (code) {
    case BTN_F1:
    case BTN_F2:
    case BTN_F3:
    case BTN_F4:
      // Updates the button byte at once instead of waiting for the next timer call.
      timerCallback();
      return false;
    case BTN_F5:
      if (RavletTerminal::hasOtherReceivers(config.getModel())) {
        // Bit 0 stays set and the receiver goes into bits 1 and 2: receiver 2 gives 1 | 4 = 5, and
        // receiver() reads 2 back.
        selector = uint8_t(1 | (RavletTerminal::nextReceiver(receiver(), config.getModel()) << 1));
        setLabel();
        return true;
      }
      [[fallthrough]];
    case BTN_ESC:
      // Only the first press starts the countdown; further presses leave it running.
      if (closeTicks == 0) closeTicks = 1;
      return true;
    default:
      return false;
  }
}

void FormRavlet::printForm(DisplayAdapter* a) {
  const int x0 = (320 - 256) / 2;
  const char* lines[2];
  RavletTerminal::receiverTexts(receiver(), &lines[0], &lines[1]);
  Form::setColor(a, 1);
  for (int l = 0; l < 2; ++l) {
    char raw[kTerminalTextSize];
    memcpy(raw, lines[l], sizeof raw);
    // Guarantees an end for the conversion that follows.
    raw[kTerminalTextSize - 1] = 0;
    loadStringFromRavlet(*lineText, raw);
    // One cell per character (a converted character may take several bytes).
    const char* p = lineText->data;
    for (int i = 0; i < 16 && *p; ++i) {
      char one[8];
      const int n = RavletTerminal::nextCharacter(p, one);
      const int w = Font::getFontWidth(FONT_19x22_BOLD, one, -1);
      // Centres each character in its 16-pixel cell: with x0 at 32, a character 10 wide in cell 3
      // starts at 32 + 48 + 3 = 83.
      a->string(x0 + kRvCell * i + (kRvCell - w) / 2, 30 + 24 * l, one, FONT_19x22_BOLD);
      p += n;
    }
  }
  a->rectangle(x0 - 5, 15, 266, 70);
  a->filledRectangle(x0 - 5, 16, 266, 12);
}
