// What every per-flight-mode form shares: the flight mode it shows (following the active one),
// the loading guard that keeps filled-in values from being written back, the global/separate
// scope of a group of values with its toggle button, and the closing of a form opened for a
// model it does not apply to.
#pragma once

#include <stdint.h>

#include "menus/finetune.h"
#include "model/model.h"

class Buttonbox;
struct Image;

namespace scope {

// One scope flag: a bit of a byte of the model (set = global).
struct Flag {
  uint8_t* byte;
  uint8_t mask;
  bool isSet() const { return byte && (*byte & mask) != 0; }
  void flip() const {
    if (byte) *byte = uint8_t(*byte ^ mask);
  }
};

// The loading guard: set while a form fills its components; callbacks fired by the filling
// test it and do nothing. Restores the previous state when it ends, so guards may nest.
class Loading {
public:
  explicit Loading(uint8_t& flag) : flag_(flag), before_(flag) { flag_ = 1; }
  ~Loading() { flag_ = before_; }
  Loading(const Loading&) = delete;
  Loading& operator=(const Loading&) = delete;

private:
  uint8_t& flag_;
  uint8_t before_;
};

// True when a value callback must do nothing: the form is loading or shows no flight mode.
inline bool ignored(uint8_t loading, int16_t shown) { return loading != 0 || shown < 0; }

// Whether an image button's callback acts: the form is not loading, shows a flight mode and
// the button's clicked flag is set; the flag is cleared then.
bool takeClick(uint8_t loading, int16_t shown, Buttonbox* button);

// The model's active flight mode index (read, not chosen again).
int16_t activeMode(Model* model);
// Takes the active flight mode when it differs from the shown one: true when it changed (the
// form then refills itself).
bool follow(Model* model, int16_t* shown);

// The picture of a scope.
const Image* picture(bool global);

// A form opened for a model it does not apply to closes at once: false (and the form is
// asked to close) when `applies` is false.
bool appliesOrClose(bool applies);

// Asks "Apply changes?" with "Global" modally; true on Yes.
bool confirmGlobal();

// Copies a group's values of flight mode `from` into flight mode `to` (indices).
typedef void (*CopyFn)(Model* model, int from, int to, void* context);

enum : uint8_t {
  ASK_BY_FLAG = 0x01,  // decide whether to ask from the flag itself, not from the image
  COPY_ONCE = 0x02,    // going global calls copy once with to = -1 instead of once per mode
};

// The scope toggle of one group, run by the button's callback. Does nothing when the form is
// loading, shows no flight mode, the button is missing or its clicked flag is clear (the
// flag is cleared otherwise). Going from separate to global asks first (No: nothing
// changes); then inside one editing bracket the flag is flipped, the button shows the new
// scope and, when now global, the shown mode's values are copied into every other mode.
// Returns 1 when the group went global, 2 when it went separate, 0 when nothing changed.
int toggle(Model* model, int16_t shown, uint8_t loading, Buttonbox* button, Flag flag,
           CopyFn copy, void* context, uint8_t options = 0);

// The flight modes an edit reaches (shared with the first generation's forms).
using finetune::forModes;

// The digital trims' scopes (shared with the first generation's forms).
using finetune::trimChoice;
using finetune::applyTrimChoice;
using finetune::spreadTrim;
inline const Image* trimPicture(int choice) { return finetune::scopePicture(choice); }

}  // namespace scope
