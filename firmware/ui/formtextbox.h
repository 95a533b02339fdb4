// The text entry: a text is typed on a wheel of 40 characters (five character sets) with the
// selector. Up and Down turn the wheel and write the selected character at the cursor, Enter
// confirms it and moves on; F1/F2 move the cursor, F3 changes the set, F4 deletes, F5 accepts.
// Returns 1 when the text was accepted; the caller's String then holds it.
// A password opens empty and is drawn masked.
#pragma once

#include <stdint.h>

#include "runtime/fwstring.h"
#include "ui/form.h"
#include "ui/theme.h"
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
  // Drawing and limits that the kana and pinyin editors set otherwise.
  uint8_t fontIndex = 2;            // the editor's font
  ColorRole frameRole = COLOR_ROW;  // the outer rounded rectangle of the text area
  int endBarWidth = 0;              // cursor bar after the text; 0: the width of "x"
  bool limitInCharacters = false;   // the F5 limit counts characters even with byte counting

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

  // The text area with counter and text line; gives its height.
  int drawTextArea(DisplayAdapter* surface);
  void drawTextLine(DisplayAdapter* surface, int areaWidth, int areaHeight);
  void drawKeypad(DisplayAdapter* surface, int top);
  void drawKeypadButton(DisplayAdapter* surface, int cell, int x, int y, int w, int h);
  // One rounded key with its text centred; unselected text in `textRole`.
  void drawKey(DisplayAdapter* surface, int x, int y, int w, int h, const char* c, bool selected,
               ColorRole textRole);

protected:
  Font_Enum editorFont() const;
  // Replaces the character under the cursor; false when the text refuses it.
  bool replaceAtCursor(const char* c);
  // Replaces under the cursor, or appends after the text while below the maximum.
  bool writeAtCursor(const char* c);
  void updateCurrentChar();
  void restartBlink();
  bool tooLong() const {
    return maximum >= 0 && (limitInCharacters ? text.utfSize() : textLength()) > maximum;
  }
  void handOver();
  // F5 of the kana and pinyin editors: within the maximum the text goes to the target even
  // unchanged, and the editor closes.
  void acceptWhole();
};
