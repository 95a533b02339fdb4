// The rules of the timer forms that both generations share: the flight-mode choice of a timer,
// whether its report list vibrates, the texts of a running timer and of the model time, the
// power-up reset choice and the list's add and delete. The forms only draw and map keys.
#pragma once

#include <stdint.h>

class Model;
class String;

namespace timersetup {

// Selector rows of the flight-mode choice before the model's flight modes.
constexpr int kModeChoicesFirst = 2;  // 0 "All", 1 "Only displayed"
// Choices of the power-up reset: none, short-reset timers, all.
constexpr int kResetChoices = 3;
// Characters of a timer's name; entries of the report list.
constexpr int kNameLength = 15;
constexpr int kReportChoices = 5;

// The selector row of a timer's flight-mode value (0 all, -1 only displayed, else a flight
// mode's identifier); -1 when no flight mode of the model has that identifier. Inside the
// model's editing bracket.
int modeChoice(Model* model, int8_t allModes);
// The flight-mode value of a selector row; 0 for a row past the model's flight modes.
int8_t modeValue(Model* model, int choice);

// True when the sound list of the report type exists and one of its entries vibrates.
bool reportVibrates(int reportType);

// "mm:ss" of a timer value in ms (its magnitude; hours are dropped).
void timerCaption(int32_t ms, String* out);
// "h:mm:ss" of a model time in ms, the hours without leading zeros.
void modelTimeText(uint64_t ms, String* out);

// The selector row of the stored power-up reset setting (values past the choices: 0).
int resetChoice(int32_t timeReset);

// Adds a default timer (editing bracket included, marks the model changed): 0, or the
// model's non-zero result when the list is full or memory is short.
int addTimer(Model* model);
// Deletes the timer at the index (editing bracket included); false for no such timer.
bool deleteTimer(Model* model, int index);
// Timers of the model, read inside a bracket that leaves it unchanged.
int timerCount(Model* model);
// The list's F2 state: true while the model admits another timer.
bool canAddTimer(Model* model);

}  // namespace timersetup
