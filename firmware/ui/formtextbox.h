// The text entry: a text is typed on a wheel of 40 characters (five character sets) with the
// selector. Up and Down turn the wheel and write the selected character at the cursor, Enter
// confirms it and moves on; F1/F2 move the cursor, F3 changes the set, F4 deletes, F5 accepts.
// Returns 1 when the text was accepted; the caller's String then holds it.
// A password opens empty and is drawn masked.
#pragma once

#include <stdint.h>

#include "runtime/fwstring.h"
#include "ui/form.h"
#include "ui/textbox.h"

class FormTextbox : public Form {
public:
  static constexpr int kCells = 40;
  static constexpr int kColumns = 10;
  static constexpr int kModes = 5;
  static constexpr int16_t kBlinkMs = 50;

  String text;
  String* target;   // receives the text on acceptance; not owned
  int maximum;      // characters, or bytes with byte counting; negative: no limit
  bool latinOnly;
  bool byteCounting;
  Textbox::EchoMode echoMode;
  int cursor = 0;   // character index, 0..length
  int selection = 0;
  uint8_t mode = 0;
  bool changed = false;
  uint8_t accepted = 0;
  String currentChar;  // the character under the cursor; empty after the text
  uint8_t blinkLevel = 255;
  bool blinkRising = false;
  String original;     // the text the entry opened with
  String modeCaption;  // the F3 caption

  FormTextbox(String* target, int maximum, Textbox::EchoMode echo, bool latinOnly,
              bool byteCounting);
  FormTextbox(String* target, int maximum, bool latinOnly, bool byteCounting);

  // The character of a cell in a character set.
  static const char* cellChar(int mode, int cell);
  // Writes the selected character at the cursor; true when written.
  bool setChar();
  void checkButtons();
  // Length in the entry's counting (characters or bytes).
  int textLength() const;
  // True when F5 or a Yes to "Apply changes?" hands the text to the target.
  bool hasChanges() const;

  bool buttonClicked(ButtonCode code, int count) override;
  bool timerCallback() override;
  int16_t getTimeout() override { return kBlinkMs; }
  int64_t returnValue() override { return accepted; }
  void printForm(DisplayAdapter* surface) override;

  void drawTextLine(DisplayAdapter* surface, int areaWidth, int areaHeight);
  void drawKeypad(DisplayAdapter* surface, int top);
  void drawKeypadButton(DisplayAdapter* surface, int cell, int x, int y, int w, int h);

private:
  void updateCurrentChar();
  void restartBlink();
  bool tooLong() const { return maximum >= 0 && textLength() > maximum; }
  void handOver();
};
