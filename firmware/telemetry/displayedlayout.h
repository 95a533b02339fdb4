// The rules of the displayed-telemetry form that both generations share: which pick-list
// entry shows a window, which size choices a window offers, the writes of a window, the swaps
// and the common layout (every flight mode the same list), and where the main screen starts
// a new page. Everything that touches the model runs inside its editing bracket; the callers
// that write close it as changed.
#pragma once

#include <stdint.h>

#include "model/records.h"
#include "runtime/vector.h"

class Model;

namespace displayedlayout {

// Places of one main-screen page.
constexpr int kPageUnits = 6;

// The size choices of a window: none, "No"/"Yes", or the two terminal-device screens.
enum SizeChoices : uint8_t { SIZE_NONE = 0, SIZE_NO_YES, SIZE_TERMINAL };

inline bool isTerminalWindow(const TimerTelemList& item) { return item.kind() == 3 && item.id == 7; }

// The pick-list entry that shows the window: kind and identifier equal (and the parameter for
// kinds 2 to 4); 0 ("...") when none does and for an empty window.
int choiceOf(const Vector<TimerTelemList>& choices, const TimerTelemList& item);
// The size choices the entry offers in the model (the terminal window's only with "HF-Double").
SizeChoices sizeChoices(Model* model, const TimerTelemList& item);

// True while the model's layout is common to all flight modes.
bool commonLayout(Model* model);
// Windows of a flight mode (0 without that mode).
int windowCount(Model* model, int mode);
// True while the flight mode's list admits no further window.
bool listFull(Model* model, int mode);

// Writes the window at list position index from the chosen entry and the size: in the shown
// flight mode, or while the layout is common in every mode whose list is as long as the
// shown one's.
void storeWindow(Model* model, int shownMode, int index, const TimerTelemList& choice, bool doubleSize);
// Swaps the windows at positions a < b: in the shown mode, or while the layout is common in
// every mode whose list reaches b.
void swapWindows(Model* model, int shownMode, int a, int b);
// Flips the common-layout flag; true when it is now set (the caller asks before copying).
bool toggleCommonLayout(Model* model);
// The answer to the question after the flag was set: yes copies the shown mode's list over
// every other mode's, no clears the flag again.
void confirmCommonLayout(Model* model, int shownMode, bool yes);

// Which windows begin a new main-screen page: marks[i] for window i.
void pageBreaks(const TimerTelemList* items, int count, bool* marks);

}  // namespace displayedlayout
