// The model's user menu as both generations' user-menu forms edit it: an ordered list of menu
// codes. Every change is made inside the model's editing bracket and marks the model changed,
// so that the next save writes it.
#pragma once

#include <stdint.h>

class Model;

int userMenuCount(Model* model);
// The code of entry i (0 past the end).
uint8_t userMenuCode(Model* model, int i);
// Entry i becomes the code (nothing past the end).
void userMenuSet(Model* model, int i, uint8_t code);
// Entries a and b trade places (both must exist).
void userMenuSwap(Model* model, int a, int b);
// Appends the code; false when the list is full.
bool userMenuAdd(Model* model, uint8_t code);
// Removes entry i, the following ones moving up.
void userMenuRemove(Model* model, int i);
// The list becomes the codes given, in order (at most the list's limit).
void userMenuFill(Model* model, const uint8_t* codes, int count);
