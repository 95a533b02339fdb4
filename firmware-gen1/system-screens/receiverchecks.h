// The form stack's receiver check with this generation's dialogs: the question about another
// receiver, the weak-signal notice, the RC switch's power question and power form, and the
// external microphone question.
#pragma once

#include <stdint.h>

// The tick's receiver check on the active model.
void runReceiverChecks(int16_t elapsed);
// Forgets the check's counters (a new form stack).
void resetReceiverChecks();
