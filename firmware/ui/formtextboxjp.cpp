#include "ui/formtextboxjp.h"

#include <strings.h>

#include "runtime/locale.h"
#include "ui/display.h"
#include "ui/font.h"
#include "ui/label.h"

namespace {

const char* const HiraganaChars[FormTextboxJp::kKanaCells] = {
    "あ", "い", "う", "え", "お", "か", "き", "く", "け", "こ",  //
    "さ", "し", "す", "せ", "そ", "た", "ち", "つ", "て", "と",  //
    "な", "に", "ぬ", "ね", "の", "は", "ひ", "ふ", "へ", "ほ",  //
    "ま", "み", "む", "め", "も", "や", "ゆ", "よ", "゛", "゜",  //
    "ら", "り", "る", "れ", "ろ", "わ", "を", "ん", "ー", "X",   //
    "ぁ", "ぃ", "ぅ", "ぇ", "ぉ", "ゃ", "ゅ", "ょ", "っ"};
const char* const KatakanaChars[FormTextboxJp::kKanaCells] = {
    "ア", "イ", "ウ", "エ", "オ", "カ", "キ", "ク", "ケ", "コ",  //
    "サ", "シ", "ス", "セ", "ソ", "タ", "チ", "ツ", "テ", "ト",  //
    "ナ", "ニ", "ヌ", "ネ", "ノ", "ハ", "ヒ", "フ", "ヘ", "ホ",  //
    "マ", "ミ", "ム", "メ", "モ", "ヤ", "ユ", "ヨ", "゛", "゜",  //
    "ラ", "リ", "ル", "レ", "ロ", "ワ", "ヲ", "ン", "ー", "X",   //
    "ァ", "ィ", "ゥ", "ェ", "ォ", "ャ", "ュ", "ョ", "ッ"};

const char* const HiraganaDakutenStr[FormTextboxJp::kDakutenPairs] = {
    "か", "き", "く", "け", "こ", "さ", "し", "す", "せ", "そ", "た", "ち", "つ",
    "て", "と", "は", "ひ", "ふ", "へ", "ほ", "ぱ", "ぴ", "ぷ", "ぺ", "ぽ"};
const char* const HiraganaDakutenRepl[FormTextboxJp::kDakutenPairs] = {
    "が", "ぎ", "ぐ", "げ", "ご", "ざ", "じ", "ず", "ぜ", "ぞ", "だ", "ぢ", "づ",
    "で", "ど", "ば", "び", "ぶ", "べ", "ぼ", "ば", "び", "ぶ", "べ", "ぼ"};
const char* const HiraganaHandakutenStr[FormTextboxJp::kHandakutenPairs] = {
    "は", "ひ", "ふ", "へ", "ほ", "ば", "び", "ぶ", "べ", "ぼ"};
const char* const HiraganaHandakutenRepl[FormTextboxJp::kHandakutenPairs] = {
    "ぱ", "ぴ", "ぷ", "ぺ", "ぽ", "ぱ", "ぴ", "ぷ", "ぺ", "ぽ"};
const char* const KatakanaDakutenStr[FormTextboxJp::kDakutenPairs] = {
    "カ", "キ", "ク", "ケ", "コ", "サ", "シ", "ス", "セ", "ソ", "タ", "チ", "ツ",
    "テ", "ト", "ハ", "ヒ", "フ", "ヘ", "ホ", "パ", "ピ", "プ", "ペ", "ポ"};
const char* const KatakanaDakutenRepl[FormTextboxJp::kDakutenPairs] = {
    "ガ", "ギ", "グ", "ゲ", "ゴ", "ザ", "ジ", "ズ", "ゼ", "ゾ", "ダ", "ヂ", "ヅ",
    "デ", "ド", "バ", "ビ", "ブ", "ベ", "ボ", "バ", "ビ", "ブ", "ベ", "ボ"};
const char* const KatakanaHandakutenStr[FormTextboxJp::kHandakutenPairs] = {
    "ハ", "ヒ", "フ", "ヘ", "ホ", "バ", "ビ", "ブ", "ベ", "ボ"};
const char* const KatakanaHandakutenRepl[FormTextboxJp::kHandakutenPairs] = {
    "パ", "ピ", "プ", "ペ", "ポ", "パ", "ピ", "プ", "ペ", "ポ"};
const int HiraganaSkips[1] = {FormTextboxJp::kSkippedCell};
const int KatakanaSkips[1] = {FormTextboxJp::kSkippedCell};

const char* const kJpCaptions[4] = {"あ/ア/A", "ア/A/a", "A/a/あ", "a/あ/ア"};

}  // namespace

FormTextboxJp::FormTextboxJp(String* target_, int maximum_, bool latin, bool bytes)
    : FormTextboxJp(target_, maximum_, Textbox::NORMAL, latin, bytes) {}

FormTextboxJp::FormTextboxJp(String* target_, int maximum_, Textbox::EchoMode echo, bool latin,
                             bool bytes)
    : FormTextbox(target_, maximum_, echo, latin, bytes) {
  fontIndex = 1;
  frameRole = COLOR_PANEL;
  endBarWidth = 10;
  limitInCharacters = true;
  mode = HIRAGANA;
  selection = 0;
  updateJapLangData();
  checkButtons();
}

const char* FormTextboxJp::cellText(int m, int cell) {
  if (m == LATIN_UPPER || m == LATIN_LOWER)
    return FormTextbox::cellChar(m == LATIN_UPPER ? 1 : 0, cell);
  if (m != HIRAGANA && m != KATAKANA) return "";
  if (cell < 0 || cell > kLastKanaCell || cell == kSkippedCell) return "";
  return (m == HIRAGANA ? HiraganaChars : KatakanaChars)[cell];
}

void FormTextboxJp::updateJapLangData() {
  if (mode == HIRAGANA) {
    chars = HiraganaChars;
    dakutenSource = HiraganaDakutenStr;
    dakutenReplacement = HiraganaDakutenRepl;
    handakutenSource = HiraganaHandakutenStr;
    handakutenReplacement = HiraganaHandakutenRepl;
    skips = HiraganaSkips;
  } else if (mode == KATAKANA) {
    chars = KatakanaChars;
    dakutenSource = KatakanaDakutenStr;
    dakutenReplacement = KatakanaDakutenRepl;
    handakutenSource = KatakanaHandakutenStr;
    handakutenReplacement = KatakanaHandakutenRepl;
    skips = KatakanaSkips;
  }
}

bool FormTextboxJp::isSkipped(int cell) const { return cell == skips[0]; }

void FormTextboxJp::checkButtons() {
  modeCaption.assign(kJpCaptions[mode % 4]);
  setButton(2, SOFTKEY_TEXT, &modeCaption);
  setButton(4, tooLong() ? SOFTKEY_TEXT_DISABLED : SOFTKEY_TEXT, &locale.get(MSG_OK));
  restartBlink();
}

bool FormTextboxJp::applyMark(const char* const* source, const char* const* replacement,
                              int pairs) {
  for (int i = 0; i < pairs; ++i) {
    if (strcasecmp(currentChar.data, source[i]) == 0) return replaceAtCursor(replacement[i]);
  }
  return false;
}

bool FormTextboxJp::setChar(bool confirm) {
  if (!kanaMode()) return writeAtCursor(cellText(mode, selection));
  const bool mark = selection == kDakutenCell || selection == kHandakutenCell;
  if (cursor < text.utfSize()) {
    if (mark) {
      if (!confirm) return false;
      return selection == kDakutenCell
                 ? applyMark(dakutenSource, dakutenReplacement, kDakutenPairs)
                 : applyMark(handakutenSource, handakutenReplacement, kHandakutenPairs);
    }
    return replaceAtCursor(chars[selection]);
  }
  if (mark) return false;
  const char* kana = chars[selection];
  if (maximum >= 0) {
    const bool fits = byteCounting ? text.length + int(strlen(kana)) < maximum
                                   : text.utfSize() < maximum;
    if (!fits) return false;
  }
  if (text.append(kana) != 0) return false;
  currentChar.assign(kana);
  return true;
}

void FormTextboxJp::moveSymbol(bool next) {
  if (!kanaMode()) {
    selection = next ? (selection + 1) % kCells : (selection + kCells - 1) % kCells;
    return;
  }
  if (next) {
    selection = selection >= kLastKanaCell ? 0 : selection + 1;
    if (isSkipped(selection)) ++selection;
  } else {
    selection = selection == 0 ? kLastKanaCell : selection - 1;
    if (isSkipped(selection)) --selection;
  }
}

bool FormTextboxJp::buttonClicked(ButtonCode code, int count) {
  switch (code) {
    case BUTTON_UP:
    case BUTTON_DOWN:
      moveSymbol(code == BUTTON_UP);
      setChar(false);
      checkButtons();
      return true;
    case BUTTON_ENTER:
      if (setChar(true)) {
        ++cursor;
        updateCurrentChar();
      }
      changed = true;
      checkButtons();
      return true;
    case BUTTON_F3:
      mode = uint8_t((mode + 1) % 4);
      updateJapLangData();
      if (kanaMode()) {
        if (selection > kLastKanaCell) selection = kLastKanaCell;
        if (isSkipped(selection)) --selection;
      } else if (selection >= kCells) {
        selection = kCells - 1;
      }
      checkButtons();
      return true;
    case BUTTON_F4: {
      const bool handled = FormTextbox::buttonClicked(code, count);
      checkButtons();
      return handled;
    }
    case BUTTON_F5:
      acceptWhole();
      return true;
    default:
      // F1, F2 and ESC as in the plain entry; MENU and the rest are not handled.
      if (code == BUTTON_F1 || code == BUTTON_F2 || code == BUTTON_ESC)
        return FormTextbox::buttonClicked(code, count);
      return false;
  }
}

void FormTextboxJp::printForm(DisplayAdapter* surface) {
  const int areaH = drawTextArea(surface);
  const Font_Enum font = editorFont();
  const int kw = (surface->width() - 54) / kColumns, kh = Font::getFontHeight(font) * 4 / 3;
  const int cells = kanaMode() ? kKanaCells : kCells;
  const int top = areaH + 10;
  for (int cell = 0; cell < cells; ++cell) {
    if (kanaMode() && isSkipped(cell)) continue;
    drawKey(surface, (cell % kColumns) * (kw + 6), top + (cell / kColumns) * (kh + 6), kw, kh,
            cellText(mode, cell), cell == selection, COLOR_TEXT);
  }
}
