#include "devices/formravlet.h"

#include <stdio.h>
#include <string.h>

#include "hal/hal.h"
#include "menus/setupstep.h"
#include "model/model.h"
#include "model/ravletterminal.h"
#include "runtime/config.h"
#include "runtime/radio.h"
#include "runtime/txhelpers.h"
#include "system/formpassword.h"
#include "ui/display.h"
#include "ui/font.h"
#include "ui/formmanager.h"
#include "ui/images.h"

namespace {

enum : int { kRvMsgOk = 10, kRvMsgTitle = 395 };
constexpr int kRvCell = 26;
constexpr int kRvBlockWidth = 416;
constexpr int kRvBlockHeight = 88;
constexpr int kRvLineHeight = 44;

}  // namespace

Form* FormRavlet::instance(void*) { return new FormRavlet(); }

FormRavlet::FormRavlet() {
  setButton(0, SOFTKEY_IMAGE, &Images::ButtonLeft);
  setButton(1, SOFTKEY_IMAGE, &Images::ButtonRight);
  setButton(2, SOFTKEY_IMAGE, &Images::ButtonDown);
  setButton(3, SOFTKEY_IMAGE, &Images::ButtonUp);
  setCaption();
  helpPage = 41;
  setTitle(&text(kRvMsgTitle));
  config.startRvButtons();
  if (FormPassword::locked() && !FormPassword::unlock()) Form::removeForm();
}

FormRavlet::~FormRavlet() { config.stopRvButtons(); }

bool FormRavlet::otherLinks() const { return RavletTerminal::hasOtherReceivers(config.getModel()); }

void FormRavlet::setCaption() {
  if (otherLinks()) RavletTerminal::receiverLabel(linkByte, &f5Caption);
  else f5Caption.assign(text(kRvMsgOk));
  setButton(4, SOFTKEY_TEXT, &f5Caption);
}

bool FormRavlet::timerCallback() {
  if (exitCounter == 0) {
    RvButtons = RavletTerminal::buttonByte(linkByte, buttonStates.load());
    return true;
  }
  if (RavletTerminal::closingTick(&exitCounter)) Form::removeForm();
  return true;
}

bool FormRavlet::buttonClicked(ButtonCode code, int count) {
  if (Form::buttonClicked(code, count)) return true;
  switch (code) {
    case BUTTON_F1:
    case BUTTON_F2:
    case BUTTON_F3:
    case BUTTON_F4:
      timerCallback();
      return true;
    case BUTTON_F5: {
      if (!otherLinks()) {
        if (exitCounter == 0) exitCounter = 1;
        return true;
      }
      const uint8_t next = RavletTerminal::nextReceiver(screen(), config.getModel());
      linkByte = uint8_t(1 | (next << 1));
      setCaption();
      return true;
    }
    case BUTTON_ESC:
      if (exitCounter == 0) exitCounter = 1;
      return true;
    default:
      return false;
  }
}

void FormRavlet::printForm(DisplayAdapter* surface) {
  Form::printForm(surface);
  const int x0 = (surface->width() - kRvBlockWidth) / 2;
  const int y0 = (surface->height() - kRvBlockHeight) / 2;
  const char* lines[2] = {nullptr, nullptr};
  RavletTerminal::receiverTexts(screen(), &lines[0], &lines[1]);
  Form::setColor(surface, COLOR_TEXT);
  const Font_Enum font = Font::getFont(5);
  const int fh = Font::getFontHeight(font);
  for (int l = 0; l < 2 && lines[l]; ++l) {
    char raw[kTerminalTextSize];
    memcpy(raw, lines[l], sizeof raw);
    raw[kTerminalTextSize - 1] = 0;
    loadStringFromRavlet(lineText, raw);
    const int y = y0 + (kRvLineHeight - fh) / 2 + l * kRvLineHeight;
    // One cell per character (a converted character may take several bytes).
    const char* p = lineText.data;
    for (int i = 0; i < 16 && *p; ++i) {
      char one[8];
      const int n = RavletTerminal::nextCharacter(p, one);
      const int w = Font::getFontWidth(font, one, int(strlen(one)));
      surface->string(x0 + kRvCell * i + (kRvCell - w) / 2, y, one, font);
      p += n;
    }
  }
  surface->roundedRectangle(x0 - 10, y0 - 10, kRvBlockWidth + 20, kRvBlockHeight + 20, 0);
  surface->filledRectangle(x0 - 10, y0 - 22, kRvBlockWidth + 20, 12);
}
