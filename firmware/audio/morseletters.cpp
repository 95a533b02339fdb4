/*
 * Turns a zero-based letter index into a quoted Morse label; the range check comes before the
 * table is read, so a bad index leaves the text empty.
 */
#include "audio/morseletters.h"

const char* const MorseCodes[Model::kMorseLetters] = {
    ".-",   "-...", "-.-.", "-..",  ".",   "..-.", "--.",  "....", "..",  ".---", "-.-",  ".-..", "--",
    "-.",   "---",  ".--.", "--.-", ".-.", "...",  "-",    "..-",  "...-", ".--", "-..-", "-.--", "--.."};

void morseLetterLabel(int letter, String& out) {
  out.clear();
  if (letter < 0 || letter >= Model::kMorseLetters) return;
  const char c[2] = {char('A' + letter), 0};
  out.assign(c);
  out.append(" \"");
  out.append(MorseCodes[letter]);
  out.append("\"");
}
