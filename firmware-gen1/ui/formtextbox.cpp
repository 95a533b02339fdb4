/*
 * Edits a copy of the caller's String and writes it back only on acceptance, by F5 or by a yes
 * when leaving. Keys change the cursor, the grid index or the case mode; setChar puts the symbol
 * at that index into the copy, and printForm draws the text, cursor bar and grid from the same
 * state. Three character tables share the index 0-39, so their order must stay aligned.
 * currentChar mirrors the character under the cursor and sets the bar's width, so it must follow
 * both.
 */
#include "ui/formtextbox.h"

#include "ui/formmanager.h"
#include "ui/images.h"
#include "ui/uihooks.h"

namespace {

// Forty characters, one per cell, in rows of ten: A-J, K-T, U-Z with space . - ', then the digits.
// Index 26 is the space.
constexpr char TextChars[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZ .-'0123456789";
const char* const UtfCharsLow[40] = {
    "à", "á", "â", "ã", "ä", "å", "è", "é", "ê", "ë", "ě", "ì", "í", "î", "ï", "ñ", "ò", "ó", "ô", "õ",
    "ö", "ù", "ú", "û", "ü", "ů", "ý", "ć", "č", "ď", "đ", "ľ", "ň", "ŕ", "ř", "š", "ţ", "ť", "ż", "ž"};
const char* const UtfCharsUp[40] = {
    "À", "Á", "Â", "Ã", "Ä", "Å", "È", "É", "Ê", "Ë", "Ě", "Ì", "Í", "Î", "Ï", "Ñ", "Ò", "Ó", "Ô", "Õ",
    "Ö", "Ù", "Ú", "Û", "Ü", "Ů", "Ý", "Ć", "Č", "Ď", "Đ", "Ľ", "Ň", "Ŕ", "Ř", "Š", "Ţ", "Ť", "Ż", "Ž"};

// Indexed by caseMode: the current case comes first, then the next two that F3 brings.
const char* const kCaseLabels[4] = {"a/A/\xc3\xa1", "A/\xc3\xa1/\xc3\x81", "\xc3\xa1/\xc3\x81/a",
                                    "\xc3\x81/a/A"};

}  // namespace

// t must not be null and must outlive the form, which writes through it on acceptance. cursor and
// caseMode are computed from text, which the class declares before them.
FormTextbox::FormTextbox(String* t, int maxLen, bool twoCase)
    : accepted(0), modified(0), text(*t), target(t), caseLabel(""), currentChar(""),
      maxLength(maxLen), symbolIndex(0), cursor(text.utfSize()), caseMode(text.length ? 0 : 1),
      cursorAlpha(255), blinkRising(0), twoCaseOnly(twoCase), okLabel(uiText(10)),
      titleText(uiText(12)) {
  // init() sets the OK key active, so checkButtons() has to follow to apply the length limit.
  init();
  checkButtons();
}

void FormTextbox::init() {
  buttons[0] = {KEY_PICTURE, &Images::ButtonLeft};
  buttons[1] = {KEY_PICTURE, &Images::ButtonRight};
  buttons[2] = {KEY_TEXT, &caseLabel};
  buttons[3] = {KEY_PICTURE, &Images::Backspace};
  buttons[4] = {KEY_TEXT, &okLabel};
  setTitle(&titleText);
  setComponent(new Frame(int16_t(width), int16_t(height), 5, false, true));
}

const char* FormTextbox::symbol(int index) const {
  // Modes 0 and 1 share this buffer, so a result lasts only until the next call.
  static char single[2];
  if (caseMode == 2) return UtfCharsLow[index];
  if (caseMode == 3) return UtfCharsUp[index];
  char c = TextChars[index];
  if (caseMode == 0 && c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');  // restoreShift
  single[0] = c;
  single[1] = 0;
  return single;
}

void FormTextbox::checkButtons() {
  if (twoCaseOnly)
    caseLabel.assign(caseMode == 0 ? "a/A" : "A/a");
  else
    caseLabel.assign(kCaseLabels[caseMode & 3]);
  buttons[4].kind = withinLimit() ? KEY_TEXT : KEY_TEXT_INACTIVE;
  cursorAlpha = 255;
  blinkRising = 0;
}

void FormTextbox::updateCurrentChar() {
  currentChar.clear();
  text.utfSubstringAt(&currentChar, cursor, 1);
}

void FormTextbox::moveCursor(Move move) {
  // Odd Move values go back, even ones forward. The cursor may stand at utfSize(), one past the
  // last character, where setChar appends.
  if (move % 2 == 1) {
    if (cursor > 0) --cursor;
  } else if (cursor < text.utfSize()) {
    ++cursor;
  }
  updateCurrentChar();
  cursorAlpha = 255;
  blinkRising = 0;
}

void FormTextbox::moveSymbol(Move move) {
  const int row = symbolIndex / 10, col = symbolIndex % 10;
  switch (move) {
    // Adding 30 modulo 40 goes one row up without a negative operand: 15 becomes 5, and 5 wraps to
    // 35. MoveLeft adds 9 modulo 10 likewise: 20 becomes 29.
    case MoveUp: symbolIndex = (symbolIndex + 30) % 40; break;
    case MoveDown: symbolIndex = (symbolIndex + 10) % 40; break;
    case MoveRight: symbolIndex = row * 10 + (col + 1) % 10; break;
    case MoveLeft: symbolIndex = row * 10 + (col + 9) % 10; break;
    case MoveNext: symbolIndex = (symbolIndex + 1) % 40; break;
    case MovePrevious: symbolIndex = (symbolIndex + 39) % 40; break;
  }
  setChar();
}

bool FormTextbox::setChar() {
  const char* s = symbol(symbolIndex);
  if (cursor >= text.utfSize()) {
    if (maxLength >= 0 && text.length >= maxLength) return false;
    if (text.append(s)) return false;
  } else {
    // Replacing takes two steps, so the copy restores the text if either fails. maxLength is not
    // tested here; withinLimit() decides afterwards whether OK stays active.
    String copy(text);
    if (text.utfRemoveAt(cursor, 1) != 1 || text.utfInsertAt(s, cursor) != 1) {
      text.assign(copy);
      return false;
    }
  }
  currentChar.assign(s);
  return true;
}

bool FormTextbox::buttonClicked(ButtonCode code, int) {
  switch (code) {
    case BTN_F1: moveCursor(MoveLeft); return true;
    case BTN_F2: moveCursor(MoveRight); return true;
    case BTN_F3:
      caseMode = uint8_t((caseMode + 1) % (twoCaseOnly ? 2 : 4));
      checkButtons();
      return true;
    case BTN_F4:
      // Behind the last character nothing is removed and the cursor only steps back: with "AB" and
      // cursor 2, the first press moves onto B, the second removes it.
      if (cursor < text.utfSize()) text.utfRemoveAt(cursor, 1);
      modified = 1;
      if (cursor > 0) --cursor;
      checkButtons();
      updateCurrentChar();
      return true;
    case BTN_F5:
      if (withinLimit()) {
        accepted = 1;
        target->assign(text);
        removeForm();
      }
      return false;
    case BTN_ESC:
      if (modified && withinLimit() && uiHooks().askYesNo(uiText(360))) {
        target->assign(text);
        accepted = 1;
      }
      removeForm();
      return true;
    case BTN_ENTER:
      if (setChar()) {
        ++cursor;
        updateCurrentChar();
      }
      modified = 1;
      // After the first character, upper case drops to the matching lower case: 1 to 0, or 3 to 2.
      if (cursor == 1 && (caseMode == 1 || caseMode == 3)) --caseMode;
      checkButtons();
      return true;
    case BTN_UP:
      moveSymbol(MoveNext);
      checkButtons();
      return true;
    case BTN_DOWN:
      moveSymbol(MovePrevious);
      checkButtons();
      return true;
    case BTN_MENU:
      FormComponent::preventDefault();
      return false;
    default:
      return false;
  }
}

bool FormTextbox::timerCallback() {
  if (blinkRising) {
    cursorAlpha += 30;
    if (cursorAlpha > 254) {
      cursorAlpha = 255;
      blinkRising = 0;
    }
  } else {
    // Lingers near full brightness, 255 to 247 in eight ticks, then falls by 30 a tick to 7, where
    // the rise begins.
    cursorAlpha -= cursorAlpha > 247 ? 1 : 30;
    if (cursorAlpha <= 29) blinkRising = 1;
  }
  return true;
}

void FormTextbox::printForm(DisplayAdapter* a) {
  const int W = a->width;
  const int h = Font::getFontHeight(FONT_19x22_BOLD);
  int fieldW = W;
  if (maxLength >= 0) {
    String count("");
    count.int2string(maxLength - text.length, 0, 2, '.', false);
    const int left = maxLength - text.length;
    setColor(a, left <= 0 ? 4 : 1);
    a->string(W - Font::getFontWidth(FONT_14x18_BOLD, count.data, -1), 11, count, FONT_14x18_BOLD);
    setColor(a, 1);
    fieldW = W - 30;
  }
  setColor(a, 1);
  a->rectangle(0, 5, unsigned(fieldW), unsigned(h + 6));
  a->string(10, 7, text, FONT_19x22_BOLD);
  a->setColor((GetColor(2) & 0xFFFFFF) | uint32_t(cursorAlpha & 0xFF) << 24);
  if (cursor < text.utfSize()) {
    String before("");
    text.utfSubstringAt(&before, 0, cursor);
    if (cursor == 0) before.clear();
    a->filledRectangle(10 + Font::getFontWidth(FONT_19x22_BOLD, before.data, -1), h + 5,
                       unsigned(Font::getFontWidth(FONT_19x22_BOLD, currentChar.data, -1)), 3);
  } else {
    // Past the end there is no character to measure, so the bar has a fixed width of 10.
    a->filledRectangle(Font::getFontWidth(FONT_19x22_BOLD, text.data, -1) + 11, h + 5, 10, 3);
  }
  setColor(a, 1);
  const int c = W / 10, r = h + 2, y0 = h + 22;
  for (int i = 0; i <= 9; ++i) a->line(i * c, y0, i * c, y0 + 4 * r, true);
  // The right border is drawn at W - 1 because 10 * c can equal W, just outside the surface.
  a->line(W - 1, y0, W - 1, y0 + 4 * r, true);
  for (int i = 0; i <= 4; ++i) a->line(0, y0 + i * r, W - 1, y0 + i * r, true);
  for (int i = 0; i < 40; ++i) {
    const int row = i / 10, col = i % 10;
    const char* s = symbol(i);
    const int x = col * c + (c - Font::getFontWidth(FONT_19x22_BOLD, s, -1)) / 2 + 1;
    const int y = y0 + 1 + row * r;
    if (i == symbolIndex) {
      setColor(a, 2);
      a->filledRectangle(col * c + 1, y, unsigned(c - 1), unsigned(r - 1));
      setColor(a, 3);
      a->string(x, y, s, Font_Enum(FONT_19x22_BOLD | 8));
      setColor(a, 1);
    } else {
      a->string(x, y, s, FONT_19x22_BOLD);
    }
  }
}
