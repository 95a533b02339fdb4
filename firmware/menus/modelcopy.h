// A copy of a model of the model memory under the next free number, so it joins the end of
// the list with the same name.
#pragma once

#include <stddef.h>

// Copies "./Model/<fileName>" to "./Model/<number><rest of the name>" with the number one
// above the highest of the memory; the new name goes to newName. 0; 2 when the copy could not
// be read or written (nothing is left behind); 4 for a name that is not a model of the memory
// or when no number is left.
int copyModel(const char* fileName, char* newName, size_t newNameSize);
