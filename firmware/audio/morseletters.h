// The Morse alarms' letters A to Z: their International Morse Code patterns and the row label
// both generations' forms show for a letter.
#pragma once

#include "model/model.h"
#include "runtime/fwstring.h"

extern const char* const MorseCodes[Model::kMorseLetters];

// The letter, a blank and its pattern in double quotes ("A \".-\""); nothing for an index
// outside A to Z.
void morseLetterLabel(int letter, String& out);
