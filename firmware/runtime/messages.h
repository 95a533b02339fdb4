// Message ids of the language tables and the built-in English table.
#pragma once

#include "gen_traits.h"

typedef int LocaleMessages;

enum : int {
  LOCALE_MESSAGE_COUNT = gen::kLocaleMessages,
  // The text of result code n is message MSG_RESULT_BASE + n.
  MSG_RESULT_BASE = 313,
};

// Ids the runtime itself uses, and every id that more than one source file uses: a file keeps
// an id of its own only when no other file needs it.
enum : int {
  MSG_LANGUAGE_NAME = 0,
  MSG_CHARGING = 4,
  MSG_ON = 6,
  MSG_OFF = 7,
  MSG_YES = 8,
  MSG_NO = 9,
  MSG_OK = 10,
  MSG_BACK = 11,
  MSG_EDIT = 12,
  MSG_NEXT = 15,
  MSG_NONE = 16,
  MSG_ESC = 24,
  MSG_ELLIPSIS = 25,
  MSG_PERCENT = 26,
  MSG_VOLT = 34,
  MSG_CLEAR = 41,
  MSG_MENU = 42,
  MSG_CONTROL = 133,
  MSG_FUNCTION = 142,
  MSG_STICK_MODE = 185,
  MSG_TIME = 196,
  MSG_STUDENT = 241,
  MSG_USB = 310,
  MSG_CHECK_PREFLIGHT = 313,
  MSG_ERROR_OPENING_FILE = 318,
  MSG_SAVE_CONFIG_FAILED = 331,
  MSG_OPEN_CONFIG_FAILED = 332,
  MSG_SAVING = 346,
  MSG_REALLY_DELETE = 351,
  MSG_APPLY_CHANGES = 360,
  MSG_RECEIVER_BOUND = 380,
  MSG_LOW_TX_VOLTAGE = 381,
  MSG_LOW_SIGNAL = 433,
  MSG_MODEL_TIME = 446,
  MSG_SELECT_FILE = 473,
  MSG_SHUTTING_DOWN = 696,
  MSG_DEFAULT = 750,
  MSG_LANGUAGE_NOT_SUPPORTED = 759,
};

// The built-in English texts, by message id.
extern const char* const Messages[LOCALE_MESSAGE_COUNT];
