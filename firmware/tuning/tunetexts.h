// Message ids and small helpers the fine-tuning forms share.
#pragma once

#include <stdint.h>

#include "runtime/fwstring.h"
#include "runtime/locale.h"
#include "runtime/vector.h"
#include "ui/form.h"

class Label;
class Model;

namespace tune {

enum : int {
  TM_YES = 8,
  TM_NO = 9,
  TM_OK = 10,
  TM_BACK = 11,
  TM_EDIT = 12,
  TM_COPY = 13,
  TM_AUTO = 17,
  TM_PROP = 21,
  TM_SYM = 23,
  TM_ESC = 24,
  TM_DOTS = 25,
  TM_PERCENT = 26,
  TM_SECONDS = 27,
  TM_MODE = 38,
  TM_CLR = 41,
  TM_FLIGHT_MODES = 65,
  TM_FLIGHT_MODE_TRIM = 66,
  TM_DR_EXPO = 67,
  TM_FREE_MIXES = 68,
  TM_FUNCTION_CURVES = 70,
  TM_TRIM = 115,
  TM_AUTOTRIM = 117,
  TM_AUTO_ADJUSTING = 118,
  TM_NO_FAST_MOVES = 119,
  TM_LABEL = 138,
  TM_DELAY = 139,
  TM_SWITCH = 140,
  TM_FUNCTION = 142,
  TM_RATE = 143,
  TM_DUAL_RATE_HEAD = 144,
  TM_EXPONENTIAL = 145,
  TM_DR_EDIT = 146,
  TM_FROM = 147,
  TM_TO = 148,
  TM_VALUE = 149,
  TM_MIXER_CURVE = 150,
  TM_CURVE_TYPE = 153,
  TM_DELAY_HEAD = 165,
  TM_STEP = 203,
  TM_GLOBAL = 207,
  TM_FM_COPY = 281,
  TM_SINGLE_DIRECTION = 283,
  TM_POSITION = 343,
  TM_REALLY_DELETE = 351,
  TM_APPLY_CHANGES = 360,
  TM_DIGITAL_TRIM = 361,
  TM_SET_DEFAULT = 362,
  TM_RESET_ALL = 363,
  TM_DELETE_FM = 364,
  TM_RATE_HEAD = 365,
  TM_CURVE = 366,
  TM_AILERON_DIFF = 367,
  TM_MASTER_VALUE = 388,
  TM_SOURCE_HEAD = 389,
  TM_SWITCH_HEAD = 390,
  TM_MIX_OUTPUT = 391,
  TM_MASTER_LINK = 392,
  TM_SLAVE_LINK = 393,
  TM_SLAVE_DR = 394,
  TM_BUTTERFLY = 441,
  TM_APPLY = 443,
  TM_FM_DELAY = 444,
  TM_THROTTLE_ASYMMETRIC = 462,
  TM_ADVANCED = 463,
  TM_MODE_FIRST = 533,
  TM_STORED = 538,
  TM_STORE_ONE = 540,
  TM_STORE_ALL = 541,
  TM_CLEAR_ONE = 542,
  TM_CLEAR_ALL = 543,
  TM_ANNOUNCE_FM = 584,
  TM_TRIM_CTRL = 602,
  TM_TRIM_RST = 603,
  TM_SYMMETRIC_DR = 613,
  TM_SMOOTH = 691,
  TM_ROTARY = 254,
  TM_THREE_POS = 252,
};

inline String& tx(int id) { return locale.get(LocaleMessages(id)); }

// Asks a Yes/No question modally: true on Yes.
bool ask(const String* question, const String* first);

// Soft-key kinds of an active and an inactive key.
inline SoftKeyType imageKey(bool active) { return active ? SOFTKEY_IMAGE : SOFTKEY_IMAGE_DISABLED; }
inline SoftKeyType textKey(bool active) { return active ? SOFTKEY_TEXT : SOFTKEY_TEXT_DISABLED; }
// The soft keys of a curve editor: F1/F2 move an inner point sideways, F3/F4 move the selected
// point down and up.
void setCurveKeys(Form& form, int selected, int count);

// The sound files a flight mode can announce: "..." (none) first, sorted without regard to
// case; `names` points at the entries in that order.
void soundChoices(Vector<String*>& files, Vector<const char*>& names);
// The position of a name in the sorted choices (found by halving, without regard to case);
// 0 ("...") when absent.
int findSound(const Vector<const char*>& names, const char* name);
// The focused row of a list frame; -1 when the focus is not in the list.
int focusedRow(Frame* list);
// Runs the live output monitor modally.
void openOutputMonitor();
// A function's name at the start of a list row: it takes the width the fixed columns leave and
// shows whole in a narrower size when it is longer.
Label* functionName(const String& label);

}  // namespace tune
