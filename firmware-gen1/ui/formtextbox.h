// The text-entry form: a grid of 4 x 10 symbols walked with UP and DOWN, each written at the
// cursor at once; ENTER takes it and moves on; the soft keys move the cursor, switch the
// letter case, delete and accept.
#pragma once

#include "runtime/fwstring.h"
#include "ui/form.h"

class FormTextbox : public Form {
public:
  enum Move { MoveLeft = 1, MoveRight = 2, MoveUp = 3, MoveDown = 4, MovePrevious = 5, MoveNext = 6 };

  uint8_t accepted;
  uint8_t modified;
  String text;
  String* target;
  String caseLabel;
  String currentChar;
  int32_t maxLength;  // negative: no counter
  int32_t symbolIndex;
  int32_t cursor;     // a character index
  uint8_t caseMode;   // 0 lower, 1 upper, 2 accented lower, 3 accented upper
  int32_t cursorAlpha;
  uint8_t blinkRising;
  bool twoCaseOnly;

  FormTextbox(String* target, int maxLength, bool twoCaseOnly);
  bool buttonClicked(ButtonCode code, int count) override;
  bool timerCallback() override;
  int getTimeout() override { return 50; }
  int64_t returnValue() override { return accepted; }
  void printForm(DisplayAdapter* adapter) override;

  void init();
  void checkButtons();
  void moveCursor(Move move);
  void moveSymbol(Move move);
  bool setChar();
  // The symbol at index 0-39 in the current case mode.
  const char* symbol(int index) const;

private:
  String okLabel;
  String titleText;
  void updateCurrentChar();
  bool withinLimit() const { return maxLength < 0 || text.length <= maxLength; }
};
