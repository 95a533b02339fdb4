// The kana editor used while Japanese is active: hiragana and katakana picked from a grid of
// 59 cells (the voicing marks among them), and upper- and lower-case latin letters. A mark is
// applied with ENTER while the cursor stands on the kana to voice. Cursor, blinking, F1, F2, F4
// and ESC behave as in the plain text entry.
#pragma once

#include "ui/formtextbox.h"

class FormTextboxJp : public FormTextbox {
public:
  enum Mode : uint8_t { HIRAGANA = 0, KATAKANA = 1, LATIN_UPPER = 2, LATIN_LOWER = 3 };
  static constexpr int kKanaCells = 59;
  static constexpr int kLastKanaCell = 58;
  static constexpr int kDakutenCell = 38;
  static constexpr int kHandakutenCell = 39;
  static constexpr int kSkippedCell = 49;
  static constexpr int kDakutenPairs = 25;
  static constexpr int kHandakutenPairs = 10;

  // The active kana set, switched with the mode (the latin modes keep the last one).
  const char* const* chars;
  const char* const* dakutenSource;
  const char* const* dakutenReplacement;
  const char* const* handakutenSource;
  const char* const* handakutenReplacement;
  const int* skips;

  FormTextboxJp(String* target, int maximum, bool latinOnly, bool byteCounting);
  // A password field: opens empty and the text line is masked.
  FormTextboxJp(String* target, int maximum, Textbox::EchoMode echo, bool latinOnly,
                bool byteCounting);

  // Text of a grid cell in a mode ("" for the skipped cell and outside the grid).
  static const char* cellText(int mode, int cell);
  bool kanaMode() const { return mode == HIRAGANA || mode == KATAKANA; }
  // Writes the selection at the cursor, confirming (ENTER) or previewing; true when written.
  bool setChar(bool confirm);
  // One step of the selection, UP (next) or DOWN (previous).
  void moveSymbol(bool next);
  void checkButtons();
  void updateJapLangData();

  bool buttonClicked(ButtonCode code, int count) override;
  void printForm(DisplayAdapter* surface) override;

private:
  bool isSkipped(int cell) const;
  bool applyMark(const char* const* source, const char* const* replacement, int pairs);
};
