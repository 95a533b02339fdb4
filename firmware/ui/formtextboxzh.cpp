#include "ui/formtextboxzh.h"

#include <string.h>
#include <strings.h>

#include "runtime/locale.h"
#include "ui/display.h"
#include "ui/font.h"
#include "ui/images.h"
#include "ui/label.h"

namespace {

const char* const kZhCaptions[3] = {"a/A/汉语", "A/汉语/a", "汉语/a/A"};

// Byte offset of the code point `index` of a UTF-8 text; nullptr beyond its end.
const char* zhCodePointAt(const char* s, int index) {
  for (; *s; --index) {
    if (index == 0) return s;
    int cp = 0;
    s = String::utf8_decode(s, &cp);
  }
  return nullptr;
}

}  // namespace

int FormTextboxZh::savedLetterCell = 0;

FormTextboxZh::FormTextboxZh(String* target_, int maximum_, bool latin, bool bytes)
    : FormTextboxZh(target_, maximum_, Textbox::NORMAL, latin, bytes) {}

FormTextboxZh::FormTextboxZh(String* target_, int maximum_, Textbox::EchoMode echo, bool latin,
                             bool bytes)
    : FormTextbox(target_, maximum_, echo, latin, bytes) {
  fontIndex = 1;
  frameRole = COLOR_PANEL;
  endBarWidth = 10;
  limitInCharacters = true;
  mode = text.length == 0 ? LATIN_UPPER : LATIN_LOWER;
  selection = 0;
  syllableDisplay.assign("[      ]");
  checkButtons();
}

int FormTextboxZh::candidateCount() const {
  int n = 0;
  for (const char* s = entry->chars; *s; ++n) {
    int cp = 0;
    s = String::utf8_decode(s, &cp);
  }
  return n;
}

void FormTextboxZh::reloadCurrentPinYin() {
  if (syllable.length == 0) {
    entry = &ZH_index_empty;
    return;
  }
  const char first = char(syllable.data[0] | 0x20);
  if (first < 'a' || first > 'z') {
    entry = &ZH_index_empty;
    return;
  }
  int start = 0;
  for (int letter = 0; letter < first - 'a'; ++letter) start += ZH_index_leng[letter];
  const int end = start + ZH_index_leng[first - 'a'];
  for (int i = start; i < end; ++i) {
    const ZhIndexEntry& e = ZH_index_full[i];
    if (strlen(e.syllable) != syllable.length || strcasecmp(e.syllable, syllable.data) != 0)
      continue;
    if (strcmp(e.syllable, entry->syllable) != 0) entryChanged = true;
    entry = &e;
    return;
  }
  entry = &ZH_index_empty;
}

void FormTextboxZh::syllableChanged() {
  syllableDisplay.assign("[ ");
  syllableDisplay.append(syllable);
  syllableDisplay.append(" ]");
  reloadCurrentPinYin();
  page = 0;
  entryChanged = false;
}

void FormTextboxZh::getPinYinChar(int column, String* out) const {
  out->clear();
  if (column == 0) {
    out->assign("<");
  } else if (column == 9) {
    out->assign(">");
  } else if (column > 0 && column < 9) {
    const char* c = zhCodePointAt(entry->chars, page + column - 1);
    if (!c) return;
    int cp = 0;
    const char* next = String::utf8_decode(c, &cp);
    char one[8] = {};
    memcpy(one, c, size_t(next - c) < sizeof one - 1 ? size_t(next - c) : sizeof one - 1);
    out->assign(one);
  }
}

void FormTextboxZh::checkButtons() {
  if (mode == PINYIN) {
    captionF1.assign("键盘");
    captionF2.assign("选字");
    setButton(0, SOFTKEY_TEXT, &captionF1);
    setButton(1, SOFTKEY_TEXT, &captionF2);
  } else {
    setButton(0, SOFTKEY_IMAGE, &Images::ButtonLeft);
    setButton(1, SOFTKEY_IMAGE, &Images::ButtonRight);
  }
  modeCaption.assign(kZhCaptions[mode % 3]);
  setButton(2, SOFTKEY_TEXT, &modeCaption);
  setButton(4, tooLong() ? SOFTKEY_TEXT_DISABLED : SOFTKEY_TEXT, &locale.get(MSG_OK));
  restartBlink();
}

bool FormTextboxZh::chooseCandidate(int index) {
  String c;
  getPinYinChar(index + 1, &c);
  if (c.length == 0) return false;
  if (cursor < text.utfSize()) {
    if (!replaceAtCursor(c.data)) return false;
  } else {
    if (maximum >= 0) {
      const bool fits = byteCounting ? text.length + 3 <= maximum : text.utfSize() < maximum;
      if (!fits) return false;
    }
    if (text.append(c) != 0) return false;
  }
  ++cursor;
  updateCurrentChar();
  syllable.clear();
  syllableDisplay.assign("[  ]");
  entry = &ZH_index_empty;
  page = 0;
  selection = kCellAfterChoice;
  return true;
}

// Keys of the pinyin mode that differ from the latin modes; true when the key was taken here.
bool FormTextboxZh::pinyinKey(ButtonCode code) {
  switch (code) {
    case BUTTON_UP:
      selection = (selection + 1) % kPinyinCells;
      return true;
    case BUTTON_DOWN:
      selection = (selection + kPinyinCells - 1) % kPinyinCells;
      return true;
    case BUTTON_ENTER:
      if (selection < kLetters) {
        if (syllable.length < kMaxSyllable) {
          syllable.append(char('a' + selection));
          syllableChanged();
        }
      } else if (selection == kPrevPageCell) {
        page = page >= kPageSize ? page - kPageSize : 0;
      } else if (selection == kNextPageCell) {
        if (candidateCount() >= page + kPageSize) page += kPageSize;
      } else {
        chooseCandidate(selection - kFirstCandidateCell);
      }
      changed = true;
      return true;
    case BUTTON_F1:
      if (selection >= kLetters) selection = savedLetterCell;
      return true;
    case BUTTON_F2:
      if (selection < kLetters) {
        savedLetterCell = selection;
        selection = kFirstCandidateCell;
      }
      return true;
    case BUTTON_F4:
      if (syllable.length == 0) return false;
      syllable.data[--syllable.length] = 0;
      syllableChanged();
      return true;
    default:
      return false;
  }
}

bool FormTextboxZh::buttonClicked(ButtonCode code, int count) {
  if (mode == PINYIN && code == BUTTON_MENU) {
    // Toggles between letters and candidates, then the form stack handles MENU as well.
    pinyinKey(selection >= kLetters ? BUTTON_F1 : BUTTON_F2);
    checkButtons();
    return false;
  }
  if (mode == PINYIN && pinyinKey(code)) {
    checkButtons();
    return true;
  }
  switch (code) {
    case BUTTON_ENTER:
      if (FormTextbox::setChar()) {
        ++cursor;
        updateCurrentChar();
      }
      changed = true;
      checkButtons();
      return true;
    case BUTTON_F3:
      mode = uint8_t((mode + 1) % 3);
      if (mode == PINYIN && selection >= kPinyinCells) selection = kPinyinCells - 1;
      if (mode != PINYIN && selection >= kCells) selection = kCells - 1;
      checkButtons();
      return true;
    case BUTTON_F5:
      acceptWhole();
      return true;
    case BUTTON_UP:
    case BUTTON_DOWN:
    case BUTTON_F1:
    case BUTTON_F2:
    case BUTTON_F4:
    case BUTTON_ESC: {
      const bool handled = FormTextbox::buttonClicked(code, count);
      if (code != BUTTON_ESC) checkButtons();
      return handled;
    }
    default:
      return false;
  }
}

void FormTextboxZh::printForm(DisplayAdapter* surface) {
  const int areaH = drawTextArea(surface);
  const Font_Enum font = editorFont();
  const int kw = (surface->width() - 72) / kColumns, kh = Font::getFontHeight(font) * 4 / 3;
  const int top = areaH + 10;
  auto keyX = [&](int column) { return column * (kw + 8); };
  auto keyY = [&](int row) { return top + row * (kh + 8); };
  if (mode != PINYIN) {
    for (int cell = 0; cell < kCells; ++cell)
      drawKey(surface, keyX(cell % kColumns), keyY(cell / kColumns), kw, kh,
              FormTextbox::cellChar(mode == LATIN_UPPER ? 1 : 0, cell), cell == selection,
              COLOR_TEXT);
    return;
  }
  for (int cell = 0; cell < kLetters; ++cell)
    drawKey(surface, keyX(cell % kColumns), keyY(cell / kColumns), kw, kh,
            FormTextbox::cellChar(0, cell), cell == selection, COLOR_TEXT);
  widget::useColor(COLOR_PANEL);
  surface->filledRoundedRectangle(surface->offsetX() + keyX(3), surface->offsetY() + keyY(3),
                                  4 * kw + 24, kh, 5);
  widget::useColor(COLOR_TEXT);
  widget::drawText(surface, keyX(3) + 10, keyY(3) + (kh - Font::getFontHeight(font)) / 2,
                   syllableDisplay.data, font);
  String c;
  for (int column = 0; column < kColumns; ++column) {
    getPinYinChar(column, &c);
    drawKey(surface, keyX(column), keyY(4), kw, kh, c.data, selection == kPrevPageCell + column,
            COLOR_TEXT);
  }
}
