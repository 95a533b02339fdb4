// The pinyin editor used while Chinese is active: lower- and upper-case latin letters, and a
// pinyin mode in which a syllable is spelled letter by letter and one of its characters is
// picked from a row of eight candidates. Cursor, blinking, F1, F2, F4 and ESC behave as in the
// plain text entry outside the syllable input.
#pragma once

#include "ui/formtextbox.h"
#include "ui/pinyindict.h"

class FormTextboxZh : public FormTextbox {
public:
  enum Mode : uint8_t { LATIN_LOWER = 0, LATIN_UPPER = 1, PINYIN = 2 };
  static constexpr int kLetters = 26;
  static constexpr int kPrevPageCell = 26;
  static constexpr int kFirstCandidateCell = 27;
  static constexpr int kNextPageCell = 35;
  static constexpr int kPinyinCells = 36;
  static constexpr int kPageSize = 8;
  static constexpr int kMaxSyllable = 6;
  static constexpr int kCellAfterChoice = 12;  // the letter m

  String syllable;
  String syllableDisplay;
  const ZhIndexEntry* entry = &ZH_index_empty;
  int page = 0;
  bool entryChanged = false;
  // The letter cell to return to from the candidate row; shared by every editor.
  static int savedLetterCell;

  FormTextboxZh(String* target, int maximum, bool latinOnly, bool byteCounting);
  // A password field: opens empty and the text line is masked.
  FormTextboxZh(String* target, int maximum, Textbox::EchoMode echo, bool latinOnly,
                bool byteCounting);

  // Looks the spelled syllable up; sets entry and, when a different one was found, entryChanged.
  void reloadCurrentPinYin();
  // Text of a candidate-row cell 0..9: "<", the candidates of the page, ">".
  void getPinYinChar(int column, String* out) const;
  // Number of candidates of the present entry.
  int candidateCount() const;
  void checkButtons();

  bool buttonClicked(ButtonCode code, int count) override;
  void printForm(DisplayAdapter* surface) override;

private:
  String captionF1, captionF2;
  bool pinyinKey(ButtonCode code);
  void syllableChanged();
  bool chooseCandidate(int index);
};
