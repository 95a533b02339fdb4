// The questions of the fine-tuning forms, asked modally with FormYesNo.
#pragma once

// Asks the message `question` under the message `heading` (0: none); true on Yes.
bool askTuning(int question, int heading);
// "Apply changes?" under "Global": asked before a group's values become common to every
// flight mode; true on Yes.
bool askGoingGlobal();
