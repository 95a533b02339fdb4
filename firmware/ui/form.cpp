/*
 * Draws a screen and handles its keys, and keeps the one status line that all forms share in
 * static members. A drawing pass paints the title, then the content, then the status line over
 * both, and last the soft keys. The status setters store a text, an expiry time and sometimes a
 * voice pair. Drawing after the expiry clears them again, and getNewVoiceMessage hands the pair
 * out once. Title and soft-key changes adjust the form's height, so they have to come before a
 * scrolling list is sized from it. Closing, power and trim keys act by raising flags in the form
 * manager.
 */
#include "ui/form.h"

#include <stdint.h>
#include <string.h>

#include "hal/hal.h"
#include "model/model.h"
#include "model/trimkeys.h"
#include "runtime/config.h"
#include "runtime/locale.h"
#include "runtime/statussink.h"
#include "ui/display.h"
#include "ui/font.h"
#include "ui/formmanager.h"
#include "ui/images.h"

uint8_t displayMemory = 0;
int32_t TestVar[5] = {};

uint8_t Form::helpDisplayed = 0;
String Form::statusMessage(Form::kStatusCapacity);
uint32_t Form::messageTimeout = 0;
uint8_t Form::messageNew = 0;
uint8_t Form::messageType = 0;
uint8_t Form::messageVoiceWaiting = 0;

namespace {
// The other half of the voice pair whose type is Form::messageType; the two are compared, set and
// cleared together.
uint8_t messageClass = 0;

// Status messages run on the steady clock: a daylight-saving change neither keeps a message
// up for an hour nor ends it at once.
uint32_t nowMs() { return uint32_t(txGetTicks()); }

// Copies as much of the text as the status buffer holds, never cutting a character.
void copyStatus(const char* text) {
  String& s = Form::statusMessage;
  s.clear();
  // One byte of the capacity stays free for the terminator. When the cut falls inside a UTF-8
  // character, n moves back to its lead byte: with room for 5 bytes, "abcdé" (6 bytes) has a
  // continuation byte at index 5, so n becomes 4 and "abcd" is kept.
  const unsigned room = s.capacity ? unsigned(s.capacity) - 1 : 0;
  unsigned n = unsigned(strnlen(text, String::kMaxLength));
  if (n > room) {
    n = room;
    while (n > 0 && (uint8_t(text[n]) & 0xC0) == 0x80) --n;
  }
  for (unsigned i = 0; i < n; ++i) s.append(text[i]);
}

void setText(const char* text, int seconds) {
  if (text && *text) {
    copyStatus(text);
    Form::messageNew = 1;
  } else {
    Form::statusMessage.clear();
    Form::messageNew = 0;
  }
  // Any int (an app's among them) in milliseconds, within the window the timeout is read in.
  const int64_t ms = int64_t(seconds) * 1000;
  // The expiry is later read as a signed 32-bit difference, so a longer time would look already
  // past. 3,000,000 seconds is 3,000,000,000 ms and is held at INT32_MAX; a negative time becomes
  // 0 and expires at once.
  Form::messageTimeout = nowMs() + uint32_t(ms < 0 ? 0 : ms > INT32_MAX ? INT32_MAX : ms);
}

void setVoice(uint8_t cls, uint8_t type) {
  // Posting the same pair again does not queue its voice a second time. Only a different pair
  // does, or the same one after clearVoice. The pair 0/0 equals the cleared state, so right after
  // a clear it queues nothing.
  if (cls != messageClass || type != Form::messageType) {
    messageClass = cls;
    Form::messageType = type;
    Form::messageVoiceWaiting = 1;
  }
}

void clearVoice() {
  messageClass = 0;
  Form::messageType = 0;
  Form::messageVoiceWaiting = 0;
}

// Draws bytes [0, bytes) of text centred in the surface's box at y (relative).
void centredLine(DisplayAdapter* s, const char* text, int bytes, int y, Font_Enum font) {
  // The copy gives the font calls a terminated string even when the text is only the part before a
  // line feed. Longer input is cut at 255 bytes to leave room for the terminator.
  char line[256];
  if (bytes > 255) bytes = 255;
  memcpy(line, text, size_t(bytes));
  line[bytes] = 0;
  const int w = Font::getFontWidth(font, line, 255);
  s->string(s->offsetX() + (s->width() - w) / 2, s->offsetY() + y, line, font);
}

// What the logic posts to the status sink shows on the forms' status line.
void showPostedStatus(const char* text, bool voice, uint8_t cls, uint8_t type, int seconds) {
  if (voice) Form::setStatusMessage(text, cls, type, seconds);
  else Form::setStatusMessage(text, seconds);
}
// The comma expression exists for its side effect: initialising this constant registers the
// callback during static initialisation, with no start-up call needed. Form::statusMessage is
// defined above it and so is constructed first.
const bool statusSinkFilled = (StatusSink::setShow(showPostedStatus), true);

}  // namespace

void drawTextCentred(DisplayAdapter* surface, const char* text, int y, Font_Enum font) {
  if (text) centredLine(surface, text, int(strnlen(text, 255)), y, font);
}

// The form is its own scroll frame until addScrollingList puts a list in that role. The slots have
// no default initialiser, so they are set to empty here before printButtons can read them.
Form::Form() : Frame(-1, 5, true, false), scrollFrame(this) {
  for (SoftKey& k : softKeys) k = SoftKey{SOFTKEY_EMPTY, nullptr};
}

Form::~Form() {}

// Height changes only when a title appears or disappears: 405 becomes 373 with the first title,
// stays there when another replaces it, and returns to 405 on null. Only the pointer is kept, so
// the String must outlive its use as the title.
void Form::setTitle(const String* newTitle) {
  if (newTitle && !title) height = int16_t(height - kTitleHeight);
  if (!newTitle && title) height = int16_t(height + kTitleHeight);
  title = newTitle;
}

void Form::setDisableButtons(bool hidden) {
  const uint8_t visible = hidden ? 0 : 1;
  // Without this return, a repeated call would add or subtract the bar height again. Hiding the
  // bar takes a height of 405 to 450, and showing it brings back 405.
  if (visible == softKeysVisible) return;
  softKeysVisible = visible;
  height = int16_t(height + (hidden ? kSoftKeyBar : -kSoftKeyBar));
}

// Slots outside 0 to 4 are ignored. The content pointer is stored untyped and printButtons casts
// it according to the type, so a String must come with a text type and an Image with a picture
// type. The object must live as long as the slot refers to it.
void Form::setButton(int slot, SoftKeyType type, const String* text) {
  if (slot >= 0 && slot < kSoftKeys) softKeys[slot] = SoftKey{type, text};
}

void Form::setButton(int slot, SoftKeyType type, const Image* picture) {
  if (slot >= 0 && slot < kSoftKeys) softKeys[slot] = SoftKey{type, picture};
}

void Form::clearButtons() {
  for (SoftKey& k : softKeys) k = SoftKey{SOFTKEY_EMPTY, nullptr};
}

// The list's height is computed once, from the form's height and the children present now. Set the
// title and the soft-key bar, and add the components above, before calling this. With height 405,
// 60 pixels of children and a margin of 5, the list gets 335.
void Form::addScrollingList(Frame* list) {
  options = uint8_t(options & ~OPTION_SCROLLABLE);
  int above = 0;
  for (int i = 0; i < children.count; ++i) above += heightOf(children.data[i]);
  list->fixedHeight = int16_t(height - above - 2 * margin);
  list->options = uint8_t(list->options | OPTION_SLIDER_ROOM);
  scrollFrame = list;
  listBeneath = list;
  addComponent(list);
}

void Form::setColor(DisplayAdapter*, ColorRole role) { Current_Color = GetColor(role); }

// This only raises a flag, so a handler of the form may call it and still finish its work on the
// form.
void Form::removeForm() { FormManager::instance()->closeRequested = 1; }

bool Form::buttonClicked(ButtonCode code, int count) {
  if (FormComponent::buttonClicked(code, count)) return true;
  if (code != BUTTON_UP && code != BUTTON_DOWN) return false;
  // Up moves the focus to the next component and Down to the previous one; reversedNavigation
  // swaps the two. Keys that the base handler consumed never get here.
  const bool forward = (code == BUTTON_UP) != config.reversedNavigation;
  return forward ? focusNext() : focusPrev();
}

void Form::printComponent(DisplayAdapter* surface, bool focused) {
  if (!isVisible()) return;
  DisplayAdapter inner(surface);
  Frame::printComponent(&inner, focused);
}

void Form::printForm(DisplayAdapter* surface) { printComponent(surface, false); }

void Form::doPrintSequence(DisplayAdapter* surface) {
  const int m = outerMargin;
  surface->setDimensions(m, m, surface->width() - 2 * m, surface->height() - 2 * m);
  DisplayAdapter titleArea(surface);
  printTitle(&titleArea);

  // The title panel is the font height plus 20 tall, so content starts 5 pixels below it: at 45
  // for a 20-pixel font. Without a title it starts at 0.
  const int d = title ? Font::getFontHeight(Font::getFont(2)) + 25 : 0;
  // The clip bounds are inclusive, hence the 1: from 10 to 469 is 460 pixels.
  const int visibleWidth = surface->clipX2() - surface->clipX1() + 1;
  const int visibleHeight = surface->clipY2() - surface->clipY1() + 1;
  DisplayAdapter content(surface);
  content.setDimensions(0, d, visibleWidth, visibleHeight - d - (softKeysVisible ? kSoftKeyBar : 0));
  Current_Color = GetColor(COLOR_TEXT);
  DisplayAdapter inner(&content);
  Current_Color = GetColor(COLOR_TEXT);
  printForm(&inner);

  // Drawn after the content because a two-line message can be taller than the title area and must
  // lie on top.
  printStatusMessage(&titleArea);

  // The soft keys are inset only at the sides, so the box inset on all four sides is dropped
  // first; the bar is then placed from the full height.
  surface->resetDimensions();
  surface->setDimensions(m, 0, surface->width() - 2 * m, surface->height());
  printButtons(surface);
}

void Form::printTitle(DisplayAdapter* surface) {
  const int ox = surface->offsetX(), oy = surface->offsetY();
  if (displayMemory) {
    String line("I: N/A | Dbg ");
    for (int i = 0; i < 4; ++i) {
      line.int2string(TestVar[i], 0, 0, '.', false);
      line.append(' ');
    }
    line.int2string(TestVar[4], 0, 0, '.', false);
    surface->string(ox + 5, oy, line.data, Font::getFont(3));
  }
  // A status message takes the title's place until it has faded out.
  if (!title || statusShowing()) return;

  const Font_Enum titleFont = Font::getFont(2);
  Current_Color = GetColor(COLOR_PANEL);
  surface->filledRoundedRectangle(ox, oy, surface->width(), Font::getFontHeight(titleFont) + 20, 5);
  Current_Color = GetColor(COLOR_ROW_TEXT);
  surface->string(ox + 12, oy + 10, title->data, titleFont);

  if (helpPage == 0 || locale.isChineseActive() || locale.isJapaneseActive()) return;
  const int x = surface->width() - 29;
  unsigned alpha = 127;
  if (helpDisplayed) {
    helpTimeout = 0;
  } else if (helpTimeout > 5000) {
    // The icon brightens with the hint: at a helpTimeout of 5400, a is 50 and the icon's alpha
    // 177, capped at 255. Past 15000 the hint counts as shown, and since helpDisplayed is static
    // it stays off for all forms until resetStatus.
    unsigned a = 0;
    if (helpTimeout < 10000)
      a = unsigned(helpTimeout - 5000) / 8;
    else if (helpTimeout < 15000)
      a = unsigned(15000 - helpTimeout) / 8;
    if (helpTimeout <= 15000) {
      const Font_Enum hintFont = Font::getFont(3);
      const char* hint = locale.get(710).data;
      const int tw = Font::getFontWidth(hintFont, hint, 255);
      Current_Color = GetColor(COLOR_ROW);
      surface->filledRoundedRectangle(ox + x - tw - 20, oy + 1, tw + 54, 30, 5);
      Current_Color = withAlpha(GetColor(COLOR_TEXT), a);
      surface->string(ox + x - tw - 5, oy + 8, hint, hintFont);
      Current_Color = GetColor(COLOR_TEXT);
      alpha = a + 127 > 255 ? 255 : a + 127;
    } else {
      helpDisplayed = 1;
    }
  }
  surface->drawBitmap(Images::Help.data, x, 5, Images::Help.width, Images::Help.height,
                      uint8_t(alpha), Images::Help.format);
}

void Form::printButtons(DisplayAdapter* surface) {
  if (!softKeysVisible) return;
  const int W = surface->width();
  // Five keys and four gaps of 5 fill the width: at 460 each key is 88 wide, they start 93 apart,
  // and the last ends at 372 + 88 = 460.
  const int w = (W - 20) / 5, half = (W - 20) / 10;
  const int ox = surface->offsetX(), oy = surface->offsetY();
  const int y = surface->height() - kSoftKeyBar;
  // Both tables are indexed by SoftKeyType, so their order must follow the enum. The last entry
  // belongs to SOFTKEY_EMPTY, which still gets a background; types beyond it are skipped before
  // the lookup.
  static const ColorRole kBackground[7] = {COLOR_SOFTKEY, COLOR_SOFTKEY, COLOR_SELECTION,
                                           COLOR_ROW, COLOR_ROW, COLOR_SELECTION, COLOR_ROW};
  static const ColorRole kContent[7] = {COLOR_SOFTKEY_TEXT, COLOR_SOFTKEY_TEXT,
                                        COLOR_SELECTION_KEY_TEXT, COLOR_DISABLED, COLOR_DISABLED,
                                        COLOR_SELECTION_KEY_TEXT, COLOR_DISABLED};
  for (int i = 0; i < kSoftKeys; ++i) {
    const SoftKey& key = softKeys[i];
    if (key.type > SOFTKEY_EMPTY) continue;
    const int x = i * (w + 5);
    if (W - 20 > 4) {
      Current_Color = GetColor(kBackground[key.type]);
      surface->filledRoundedRectangle(ox + x, oy + y, w, 40, 10);
    }
    if (!key.content) continue;
    Current_Color = GetColor(kContent[key.type]);
    switch (key.type) {
      case SOFTKEY_TEXT:
      case SOFTKEY_TEXT_HIGHLIGHTED:
      case SOFTKEY_TEXT_DISABLED: {
        const String* text = static_cast<const String*>(key.content);
        Font_Enum font = Font::getFont(2);
        if (key.type == SOFTKEY_TEXT) font = font | FONT_REVERSED;
        const int tw = Font::getFontWidth(font, text->data, 255);
        surface->string(ox + x + half - tw / 2, oy + y + (40 - Font::getFontHeight(font)) / 2,
                        text->data, font);
        break;
      }
      case SOFTKEY_IMAGE:
      case SOFTKEY_IMAGE_DISABLED:
      case SOFTKEY_IMAGE_HIGHLIGHTED: {
        const Image* p = static_cast<const Image*>(key.content);
        const Font_Enum flag = key.type == SOFTKEY_IMAGE ? FONT_REVERSED : Font_Enum(0);
        surface->drawBitmap(p->data, x + half - p->width / 2, y + 22 - p->height / 2, p->width,
                            p->height, flag, p->format);
        break;
      }
      default:
        break;
    }
  }
}

// ---- status line ----------------------------------------------------------------------

void Form::setStatusMessage(const char* text, int seconds) {
  setText(text, seconds);
  // A message without a voice pair also withdraws one still waiting, so no voice is handed out for
  // a text that has been replaced.
  clearVoice();
}

void Form::setStatusMessage(const String* text, int seconds) {
  setText(text ? text->data : nullptr, text ? seconds : 0);
  clearVoice();
}

void Form::setStatusMessage(const char* text, uint8_t cls, uint8_t type, int seconds) {
  setText(text, seconds);
  setVoice(cls, type);
}

void Form::setStatusMessage(const String* text, uint8_t cls, uint8_t type, int seconds) {
  // A null String clears the text and, with 0 seconds, leaves no time running.
  setText(text ? text->data : nullptr, text ? seconds : 0);
  setVoice(cls, type);
}

bool Form::getNewVoiceMessage(uint8_t* cls, uint8_t* type) {
  if (!messageVoiceWaiting) return false;
  // Only the waiting flag is dropped. The pair itself stays, so setVoice can recognise a repeat.
  // Either output pointer may be null, and neither is written when nothing waits.
  messageVoiceWaiting = 0;
  if (cls) *cls = messageClass;
  if (type) *type = messageType;
  return true;
}

void Form::resetStatus() {
  statusMessage.clear();
  messageTimeout = 0;
  messageNew = 0;
  clearVoice();
  helpDisplayed = 0;
}

bool Form::statusShowing() {
  // The signed difference stays right when the 32-bit clock wraps: a timeout of 0x100 read at
  // 0xFFFFFF00 leaves 0x200, or 512 ms.
  return statusMessage.length != 0 && int32_t(messageTimeout - nowMs()) > 0;
}

void Form::printStatusMessage(DisplayAdapter* surface) {
  // Read before statusShowing takes the clock again: if the message is still up at that later
  // reading, this earlier value is positive too and converts to unsigned without wrapping.
  const int32_t remaining = int32_t(messageTimeout - nowMs());
  if (!statusShowing()) {
    statusMessage.clear();
    messageNew = 0;
    messageTimeout = 0;
    clearVoice();
    return;
  }
  // Full opacity until the last 255 ms, then one alpha step per millisecond. With 120 ms left the
  // box has alpha 120 and the tint over it 40.
  const unsigned r = remaining > 255 ? 255u : unsigned(remaining);
  const Font_Enum font = Font::getFont(1);
  const int fh = Font::getFontHeight(font);
  const char* text = statusMessage.data;
  const char* lf = strchr(text, '\n');
  // Only the first line feed splits the text. With a 20-pixel font the two-line box is 68 high:
  // lines at 10 and 34, and 14 pixels left below the second.
  const int boxHeight = lf ? 2 * fh + 28 : fh + 24;
  const int ox = surface->offsetX(), oy = surface->offsetY();
  Current_Color = withAlpha(GetColor(COLOR_ROW), r);
  surface->filledRoundedRectangle(ox, oy, surface->width(), boxHeight, 5);
  Current_Color = withAlpha(GetColor(COLOR_SELECTION), r / 3);
  surface->filledRoundedRectangle(ox, oy, surface->width(), boxHeight, 5);
  Current_Color = withAlpha(GetColor(COLOR_SELECTION), r);
  if (lf) {
    centredLine(surface, text, int(lf - text), 10, font);
    centredLine(surface, lf + 1, int(strlen(lf + 1)), fh + 14, font);
  } else {
    centredLine(surface, text, int(strlen(text)), 10, font);
  }
}

// ---- global keys ----------------------------------------------------------------------

bool Form::buttonClickedDefault(ButtonCode code, int count) {
  (void)count;
  FormManager* fm = FormManager::instance();
  switch (code) {
    case BUTTON_POWER:
      // The key is reported as handled even while the power form is disabled, so the caller does
      // not treat it as unknown.
      if (powerFormDisabled) return true;
      powerFormBtnPressed = 1;
      fm->removeAllRequested = 1;
      return true;
    case BUTTON_TRIM1_UP: handleTrim(0, true); return true;
    case BUTTON_TRIM1_DOWN: handleTrim(0, false); return true;
    case BUTTON_TRIM2_UP: handleTrim(1, true); return true;
    case BUTTON_TRIM2_DOWN: handleTrim(1, false); return true;
    case BUTTON_TRIM3_UP: handleTrim(2, true); return true;
    case BUTTON_TRIM3_DOWN: handleTrim(2, false); return true;
    case BUTTON_TRIM4_UP: handleTrim(3, true); return true;
    case BUTTON_TRIM4_DOWN: handleTrim(3, false); return true;
    default: return false;
  }
}

void Form::handleTrim(int16_t trim, bool up) {
  FormManager* fm = FormManager::instance();
  // While USB is connected the trim is left unchanged and the held key is dropped.
  if (USB_Connected.load()) {
    fm->ignoreHeldKeys = 1;
    return;
  }
  const TrimKeyStep step = stepTrimKey(*config.getModel(), trim, up);
  // A step that changes the value stops the held key at the centre and at both ends: 1 to 0 stops,
  // 5 to 4 does not. When the value did not change, it stops unless the step is chained.
  const bool stop =
      step.after == step.before ? !step.chained : (step.after == 100 || step.after == 0 || step.after == -100);
  if (stop) fm->ignoreHeldKeys = 1;
}
