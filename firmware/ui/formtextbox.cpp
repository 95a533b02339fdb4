/*
 * Edits a copy of the caller's text with a few keys: Up and Down pick a cell of the present
 * character set and write it at the cursor, Enter moves on. The sets are tables of equal size, so
 * mode and selection together name one character for the keypad and for the text alike. The target
 * is written only by handOver, on acceptance or after a confirmed Escape. Key handlers refresh the
 * captions and restart the blinking, which the timer then carries on and drawTextLine shows as the
 * cursor bar's opacity.
 */
#include "ui/formtextbox.h"

#include <string.h>

#include "runtime/locale.h"
#include "ui/display.h"
#include "ui/font.h"
#include "ui/formmanager.h"
#include "ui/formyesno.h"
#include "ui/images.h"
#include "ui/label.h"

namespace {

constexpr LocaleMessages kMsgApplyChanges = 360;

// The five character sets, 40 cells each: lower case, upper case (both from TextChars),
// accented lower and upper case, symbols.
const char TextChars[FormTextbox::kCells + 1] = "ABCDEFGHIJKLMNOPQRSTUVWXYZ .-'0123456789";

// One-character texts of TextChars, as stored or with its letters in lower case.
struct AsciiCells {
  // A character and its terminator, so a cell can be handed out as a C string that lives as long
  // as the program.
  char cells[FormTextbox::kCells][2];
  explicit AsciiCells(bool lower) {
    for (int i = 0; i < FormTextbox::kCells; ++i) {
      const char c = TextChars[i];
      cells[i][0] = lower && c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c;
      cells[i][1] = 0;
    }
  }
};
const AsciiCells kLowerCells(true), kUpperCells(false);

const char* const kUtfCharsLow[FormTextbox::kCells] = {
    "à", "á", "â", "ã", "ä", "å", "è", "é", "ê", "ë", "ě", "ì", "í", "î",
    "ï", "ñ", "ò", "ó", "ô", "õ", "ö", "ù", "ú", "û", "ü", "ů", "ý", "ć",
    "č", "ď", "đ", "ľ", "ň", "ŕ", "ř", "š", "ţ", "ť", "ż", "ž"};
// Same order as the lower-case table, so changing between these two sets keeps the selection on
// the same letter.
const char* const kUtfCharsUp[FormTextbox::kCells] = {
    "À", "Á", "Â", "Ã", "Ä", "Å", "È", "É", "Ê", "Ë", "Ě", "Ì", "Í", "Î",
    "Ï", "Ñ", "Ò", "Ó", "Ô", "Õ", "Ö", "Ù", "Ú", "Û", "Ü", "Ů", "Ý", "Ć",
    "Č", "Ď", "Đ", "Ľ", "Ň", "Ŕ", "Ř", "Š", "Ţ", "Ť", "Ż", "Ž"};
const char* const kSymbolCells[FormTextbox::kCells] = {
    "?", "@", "[", "\\", "]", "^", "_", "`", "{", "}", "!", "\"", "#", "$",
    "%", "&", "'", "(", ")", "*", "+", ",", "-", ".", "/", ":", ";", "<",
    "=", ">", "|", "~", "π", "£", "€", "°", "§", "Δ", "×", "÷"};
// Holds modes 2 to 4, so the index is the mode less 2: mode 4 finds the symbols.
const char* const* const kAccentedSets[3] = {kUtfCharsLow, kUtfCharsUp, kSymbolCells};

// The F3 caption: the present set and the next two.
const char* const kCaptions[FormTextbox::kModes] = {"a/A/á", "A/á/Á", "á/Á/?", "Á/?/a", "?/a/A"};
const char* const kLatinCaptions[2] = {"a/A", "A/a"};

}  // namespace

FormTextbox::FormTextbox(String* target_, int maximum_, Textbox::EchoMode echo, bool latin,
                         bool bytes)
    : target(target_), maximum(maximum_), latinOnly(latin), byteCounting(bytes), echoMode(echo) {
  // A stored password is never shown: the entry starts empty.
  if (echoMode == Textbox::NORMAL && target) text.assign(*target);
  // The reference for hasChanges; for a password it is empty, like the text.
  original.assign(text);
  // The cursor counts characters, not bytes, and starts behind the last one.
  cursor = text.utfSize();
  // An empty entry starts with capitals, any other with lower case.
  mode = text.length == 0 ? 1 : 0;
  setTitle(&locale.get(MSG_EDIT));
  setButton(0, SOFTKEY_IMAGE, &Images::ButtonLeft);
  setButton(1, SOFTKEY_IMAGE, &Images::ButtonRight);
  setButton(3, SOFTKEY_IMAGE, &Images::Backspace);
  updateCurrentChar();
  checkButtons();
}

FormTextbox::FormTextbox(String* target_, int maximum_, bool latin, bool bytes)
    : FormTextbox(target_, maximum_, Textbox::NORMAL, latin, bytes) {}

const char* FormTextbox::cellChar(int m, int cell) {
  if (m < 0 || m >= kModes || cell < 0 || cell >= kCells) return "";
  if (m == 0) return kLowerCells.cells[cell];
  if (m == 1) return kUpperCells.cells[cell];
  return kAccentedSets[m - 2][cell];
}

// With byte counting "né" has length 3, otherwise 2; the limit and the number of places left both
// use this count.
int FormTextbox::textLength() const { return byteCounting ? text.length : text.utfSize(); }

// The flag stays set once Enter or F4 was used, even if the text ends up as it was; the comparison
// finds what Up and Down alone have altered.
bool FormTextbox::hasChanges() const { return changed || strcmp(text.data, original.data) != 0; }

void FormTextbox::updateCurrentChar() {
  if (cursor < text.utfSize())
    text.utfSubstringAt(&currentChar, cursor, 1);
  else
    currentChar.clear();
}

void FormTextbox::restartBlink() {
  blinkLevel = 255;
  blinkRising = false;
}

void FormTextbox::checkButtons() {
  modeCaption.assign(latinOnly ? kLatinCaptions[mode % 2] : kCaptions[mode % kModes]);
  setButton(2, SOFTKEY_TEXT, &modeCaption);
  setButton(4, tooLong() ? SOFTKEY_TEXT_DISABLED : SOFTKEY_TEXT, &locale.get(MSG_OK));
  restartBlink();
}

bool FormTextbox::setChar() { return writeAtCursor(cellChar(mode, selection)); }

bool FormTextbox::replaceAtCursor(const char* c) {
  // Replaced on a copy, so a refused insertion leaves the text whole.
  String copy(text);
  copy.utfRemoveAt(cursor, 1);
  if (!copy.utfInsertAt(c, cursor) || text.assign(copy) != 0) return false;
  currentChar.assign(c);
  return true;
}

// Inside the text a character is replaced, which a full text still allows; at the end one is
// appended, unless the maximum is reached. A negative maximum means no limit.
bool FormTextbox::writeAtCursor(const char* c) {
  if (cursor < text.utfSize()) return replaceAtCursor(c);
  if (maximum >= 0 && textLength() >= maximum) return false;
  if (text.append(c) != 0) return false;
  currentChar.assign(c);
  return true;
}

void FormTextbox::handOver() {
  if (!target) {
    accepted = 1;
    return;
  }
  // assign gives 0 on success, so a failed copy leaves the entry marked as not accepted.
  accepted = target->assign(text) == 0 ? 1 : 0;
}

void FormTextbox::acceptWhole() {
  if (tooLong()) return;
  // An untouched password is kept: the entry opened empty, and handing that over would erase
  // the stored one.
  if (echoMode == Textbox::NORMAL || hasChanges()) handOver();
  accepted = 1;
  Form::removeForm();
}

bool FormTextbox::buttonClicked(ButtonCode code, int) {
  switch (code) {
    case BUTTON_UP:
    case BUTTON_DOWN:
      // Wraps both ways: Up from cell 39 goes to 0, and Down from 0 gives (0 + 39) % 40 = 39. At
      // the end of the text the first press appends a character and further presses replace it,
      // because the cursor has not moved.
      selection = code == BUTTON_UP ? (selection + 1) % kCells : (selection + kCells - 1) % kCells;
      setChar();
      checkButtons();
      return true;
    case BUTTON_ENTER:
      // The cursor advances only if the character was written, so a full text keeps it where it
      // is.
      if (setChar()) {
        ++cursor;
        updateCurrentChar();
      }
      changed = true;
      // After the first character the capitals give way to the matching lower-case set, so a name
      // such as "Anna" needs no F3.
      if (cursor == 1) {
        if (mode == 1) mode = 0;
        if (mode == 3) mode = 2;
      }
      checkButtons();
      return true;
    case BUTTON_F1:
      if (cursor > 0) --cursor;
      updateCurrentChar();
      restartBlink();
      return true;
    case BUTTON_F2:
      if (cursor < text.utfSize()) ++cursor;
      updateCurrentChar();
      restartBlink();
      return true;
    case BUTTON_F3:
      // Latin entry cycles through modes 0 and 1 alone and never reaches the accented letters or
      // symbols.
      mode = uint8_t((mode + 1) % (latinOnly ? 2 : kModes));
      checkButtons();
      return true;
    case BUTTON_F4:
      if (cursor < text.utfSize()) text.utfRemoveAt(cursor, 1);
      if (cursor > 0) --cursor;
      changed = true;
      updateCurrentChar();
      checkButtons();
      return true;
    case BUTTON_F5:
      // The key counts as handled, but the form stays open until the text is short enough.
      if (tooLong()) return true;
      accepted = 1;
      // Characters placed with Up or Down alone count as well: whatever differs from the text
      // the entry opened with is handed over.
      if (hasChanges()) handOver();
      Form::removeForm();
      return true;
    case BUTTON_ESC:
      // Escape is a cancel: it asks only after Enter or F4 were used.
      if (changed && !tooLong()) {
        FormManager* fm = FormManager::instance();
        fm->addForm(new FormYesNo(&locale.get(kMsgApplyChanges), nullptr, nullptr, 0, false, 0),
                    true);
        if (fm->formResult != 0) handOver();
      }
      Form::removeForm();
      return true;
    default:
      return false;
  }
}

bool FormTextbox::timerCallback() {
  int level = blinkLevel;
  if (!blinkRising) {
    // From 255 the level falls by 1 for eight calls to 247, then by 30 down to 7, where it turns.
    // As 37 is the last value before that, it cannot drop below zero. Rising from 7 it reaches
    // 247, and the next step is cut to 255.
    level -= level > 247 ? 1 : 30;
    if (level <= 29) blinkRising = true;
  } else {
    level += 30;
    if (level > 254) {
      level = 255;
      blinkRising = false;
    }
  }
  blinkLevel = uint8_t(level);
  return true;
}

Font_Enum FormTextbox::editorFont() const { return Font::getFont(fontIndex); }

void FormTextbox::printForm(DisplayAdapter* surface) {
  const int areaH = drawTextArea(surface);
  drawKeypad(surface, areaH + 10);
}

int FormTextbox::drawTextArea(DisplayAdapter* surface) {
  const Font_Enum font = editorFont();
  const int fh = Font::getFontHeight(font);
  const int W = surface->width();
  const int areaH = 2 * fh;
  const int ox = surface->offsetX(), oy = surface->offsetY();
  widget::useColor(frameRole);
  surface->filledRoundedRectangle(ox, oy, W, areaH, 5);
  widget::useColor(COLOR_BACKGROUND);
  surface->filledRoundedRectangle(ox + 10, oy + 10, W - 20, areaH - 20, 5);

  int lineWidth = W - 40;
  if (maximum >= 0) {
    String number;
    // The number of places left; it is negative when the text is over the maximum.
    number.int2string(maximum - textLength(), 0, 2, '.', false);
    const Font_Enum small = Font::getFont(1);
    const int nw = widget::textWidth(number, small), nh = Font::getFontHeight(small);
    const int x = W - 20 - nw, y = (areaH - nh) / 2;
    widget::useColor(COLOR_ACCENT);
    surface->filledRoundedRectangle(ox + x - 5, oy + y - 5, nw + 10, nh + 10, 5);
    widget::useColor(COLOR_FOCUS_TEXT);
    widget::drawText(surface, x, y, number.data, small);
    // Leaves a gap before the number's box: with W 320 and nw 16 the line runs from 20 to 274, and
    // the box starts at 279.
    lineWidth = W - 50 - nw;
  }
  DisplayAdapter line(surface);
  line.setDimensions(20, (areaH - Font::getFontAscend(font)) / 2, lineWidth, fh);
  drawTextLine(&line, lineWidth, fh);
  return areaH;
}

void FormTextbox::drawTextLine(DisplayAdapter* surface, int areaWidth, int) {
  const Font_Enum font = editorFont();
  const int chars = text.utfSize();
  // A password is drawn as one "*" a character, so no screen shows it.
  String masked;
  // One star per character keeps the cursor position valid for the masked text too.
  if (echoMode == Textbox::PASSWORD)
    for (int i = 0; i < chars; ++i) masked.append('*');
  const char* shown = echoMode == Textbox::PASSWORD ? masked.data : text.data;

  const int before = Font::getFontWidth(font, shown, cursor);
  int barX, barW;
  if (cursor < chars) {
    barX = before;
    // The width of the character under the cursor, as the difference of two prefix widths: 40
    // before it and 52 with it give a bar of 12.
    barW = Font::getFontWidth(font, shown + 0, cursor + 1) - before;
  } else {
    barX = Font::getFontWidth(font, shown, chars) + 1;
    barW = endBarWidth > 0 ? endBarWidth : Font::getFontWidth(font, "x", 1);
  }
  // Scrolls the line left just enough to keep the bar visible: a bar at 250 of width 12 in an area
  // of 254 shifts text and bar by 8.
  const int shift = barX + barW > areaWidth ? barX + barW - areaWidth : 0;
  const int ox = surface->offsetX(), oy = surface->offsetY();
  widget::useColor(COLOR_TEXT);
  if (surface->hasArea()) surface->string(ox - shift, oy, shown, font);
  Current_Color = widget::colorWithAlpha(COLOR_ACCENT, blinkLevel);
  surface->filledRectangle(ox + barX - shift, oy + Font::getFontAscend(font) + 2, barW, 3);
}

void FormTextbox::drawKeypad(DisplayAdapter* surface, int top) {
  const int fh = Font::getFontHeight(Font::getFont(2));
  // The 72 pixels taken off make room for nine gaps of 8 between the keys of a row.
  const int kw = (surface->width() - 72) / kColumns, kh = fh * 4 / 3;
  for (int cell = 0; cell < kCells; ++cell)
    drawKeypadButton(surface, cell, (cell % kColumns) * (kw + 8), top + (cell / kColumns) * (kh + 8),
                     kw, kh);
}

void FormTextbox::drawKeypadButton(DisplayAdapter* surface, int cell, int x, int y, int w, int h) {
  // Uses the same lookup as setChar, so the marked key shows the character that is written.
  drawKey(surface, x, y, w, h, cellChar(mode, cell), cell == selection, COLOR_ROW_TEXT);
}

void FormTextbox::drawKey(DisplayAdapter* surface, int x, int y, int w, int h, const char* c,
                          bool selected, ColorRole textRole) {
  const Font_Enum font = editorFont();
  widget::useColor(selected ? COLOR_ACCENT : COLOR_PANEL);
  surface->filledRoundedRectangle(surface->offsetX() + x, surface->offsetY() + y, w, h, 5);
  widget::useColor(selected ? COLOR_FOCUS_TEXT : textRole);
  widget::drawText(surface, x + (w - widget::textWidth(c, font)) / 2,
                   y + (h - Font::getFontHeight(font)) / 2, c, font);
}
