/*
 * Builds the choices a servo can be assigned to, as parallel lists of labels and codes that belong
 * together by index. loadServoChoices empties the lists and runs a Builder inside the model's
 * editing bracket. The builder starts with an entry of code 0, then adds motors, the functions of
 * the model type, gear, airbrakes and user functions. Since the entries depend on the model's
 * settings, a choice is identified by its code and not by its place in the list.
 */
#include "menus/servochoices.h"

#include "model/model.h"
#include "runtime/config.h"
#include "runtime/locale.h"

namespace {

enum : int {
  kScDots = 25,
  kScMode = 38,
  kScElevator = 108,
  kScRudder = 109,
  kScThrottle = 110,
  kScAirbrake = 111,
  kScGear = 113,
  kScAileron = 120,
  kScFlap = 121,
  kScEngine = 122,
  kScRoll = 296,
  kScYaw = 298,
  kScCollective = 299,
  kScGyroSens = 300,
  kScSwash = 302,
  kScGovernor = 341,
  kScHeliElevator = 449,
  kScGimbal = 618,
  kScCopterRoll = 668,
  kScCopterPitch = 669,
  kScCopterYaw = 670,
  kScCopterThrottle = 671,
};

// Both wing tables are read with the same wingType: type 4 gives four ailerons and two flaps.
const uint8_t kAilerons[7] = {1, 2, 2, 2, 4, 2, 4};
const uint8_t kFlaps[7] = {0, 0, 1, 2, 2, 4, 4};
// Both tail tables are read with the same tailType; the last entry, kTailless, has no elevator and
// one rudder.
const uint8_t kElevators[5] = {1, 2, 2, 2, 0};
const uint8_t kRudders[5] = {1, 0, 1, 2, 1};
constexpr int kTailless = 4;

// Holds the model and the output only as pointers, so both must outlive it.
class Builder {
public:
  Builder(Model* m, ServoChoices* out) : m_(m), out_(out) {}

  void add(const String& label, int16_t code) {
    String* copy = new String(label);
    // A count that did not grow means the append failed; the copy then has no owner and is deleted
    // here.
    const int before = out_->labels.count;
    out_->labels.append(copy);
    if (out_->labels.count == before) {
      delete copy;
      return;
    }
    out_->codes.append(code);
    if (out_->codes.count != out_->labels.count) {  // keep the two lists parallel
      delete out_->labels.data[out_->labels.count - 1];
      out_->labels.setSize(out_->labels.count - 1);
    }
  }
  // The name of function f when the model has it, else the message, with `suffix` after the
  // message.
  void named(int16_t function, int messageId, const char* suffix, int16_t code) {
    String label;
    if (ModelFunction* f = m_->getFunctionById(function)) label.assign(f->label);
    else {
      label.assign(locale.get(LocaleMessages(messageId)));
      if (suffix) label.append(suffix);
    }
    add(label, code);
  }
  void numbered(int16_t function, int messageId, int n, bool number, int16_t code) {
    String label;
    if (ModelFunction* f = m_->getFunctionById(function)) label.assign(f->label);
    else label.assign(locale.get(LocaleMessages(messageId)));
    if (number) {
      // The space before the number is left out once the label has ten characters or more, which
      // keeps long names shorter.
      if (label.utfSize() < 10) label.append(' ');
      label.int2string(n, 0, 0, '.', false);
    }
    add(label, code);
  }
  void gyros(bool first) {
    if (first) named(FUNC_GYRO, kScGyroSens, nullptr, 287);
    if (m_->optionBits1 & Model::OB_GYRO2) named(FUNC_GYRO2, kScGyroSens, "2", 305);
    if (m_->optionBits1 & Model::OB_GYRO3) named(FUNC_GYRO3, kScGyroSens, "3", 306);
  }

  void aeroplane() {
    int a = 0, f = 0;
    if (m_->wingType >= 0 && m_->wingType <= 6) {
      a = kAilerons[m_->wingType];
      f = kFlaps[m_->wingType];
    }
    // Without a tail the wing needs at least two ailerons, so wing type 0 is raised from one to
    // two.
    if (m_->tailType == kTailless && a < 2) a = 2;
    // The flaps go in after the first half of the ailerons. With four ailerons and two flaps this
    // is 2, and the codes come out as 257, 258, 261, 262, 259, 260.
    const int flapsAfter = (a - 1) / 2 + 1;
    for (int n = 1; n <= a; ++n) {
      numbered(FUNC_AILERON, kScAileron, n, a != 1, int16_t(256 + n));
      if (n == flapsAfter)
        for (int k = 1; k <= f; ++k) numbered(FUNC_FLAP, kScFlap, k, f != 1, int16_t(260 + k));
    }
    int e = 0, r = 0;
    if (m_->tailType >= 0 && m_->tailType <= 4) {
      e = kElevators[m_->tailType];
      r = kRudders[m_->tailType];
    }
    // At least one pass is made, because the rudders are added in the first one: a tail with no
    // elevator would otherwise lose its rudder.
    const int positions = e > 1 ? e : 1;
    for (int n = 0; n < positions; ++n) {
      if (n < e) numbered(FUNC_ELEVATOR, kScElevator, n + 1, e == 2, int16_t(267 + n));
      if (n == 0)
        for (int k = 1; k <= r; ++k) numbered(FUNC_RUDDER, kScRudder, k, r == 2, int16_t(264 + k));
    }
    gyros((m_->optionBits1 & Model::OB_GYRO1) != 0);
  }

  void helicopter() {
    static const char* const three[3] = {" (1F)", " (2L)", " (3R)"};
    static const char* const four[4] = {" (1F)", " (2L)", " (3B)", " (4R)"};
    // Codes from 281 on have two meanings: roll, elevator and collective here, single swash servos
    // in the other branch. Four swash servos use 281 to 284 and so end just below the tail rotor's
    // 285.
    if (m_->heliFlag == 1 || m_->swashType == 2) {
      named(FUNC_CYCLIC_ROLL, kScRoll, nullptr, 281);
      named(FUNC_CYCLIC_ELEVATOR, kScHeliElevator, nullptr, 282);
      named(FUNC_PITCH, kScCollective, nullptr, 283);
    } else if (m_->swashType == 0 || m_->swashType == 1) {
      const int n = m_->swashType == 0 ? 3 : 4;
      for (int i = 0; i < n; ++i) {
        String l(locale.get(LocaleMessages(kScSwash)));
        l.append(n == 3 ? three[i] : four[i]);
        add(l, int16_t(281 + i));
      }
    }
    named(FUNC_TAIL_ROTOR, kScYaw, nullptr, 285);
    gyros(true);
    if (m_->optionBits1 & Model::OB_GOVERNOR) named(FUNC_GOVERNOR, kScGovernor, nullptr, 286);
  }

  void multicopter() {
    named(FUNC_AILERON, kScCopterRoll, nullptr, 257);
    named(FUNC_ELEVATOR, kScCopterPitch, nullptr, 267);
    named(FUNC_RUDDER, kScCopterYaw, nullptr, 265);
    named(FUNC_COPTER_MODE, kScMode, nullptr, 310);
    gyros((m_->optionBits1 & Model::OB_GYRO1) != 0);
    if (m_->gimbal != 0) {
      named(FUNC_COPTER_ROLL, kScGimbal, " R", 307);
      named(FUNC_COPTER_PITCH, kScGimbal, " P", 308);
    }
    if (m_->gimbal == 2) named(FUNC_COPTER_YAW, kScGimbal, " Y", 309);
  }

  void run() {
    // This entry has to stay first, since find answers 0 for a code that is not in the list and so
    // lands on it.
    add(locale.get(LocaleMessages(kScDots)), 0);
    for (int n = 1; n <= m_->motorCount; ++n) {
      if (m_->modelType == MODEL_HELI) numbered(FUNC_THROTTLE, kScThrottle, n, false, int16_t(270 + n));
      else if (m_->modelType == MODEL_COPTER)
        numbered(FUNC_THROTTLE, kScCopterThrottle, n, false, int16_t(270 + n));
      else numbered(FUNC_THROTTLE, kScEngine, n, true, int16_t(270 + n));
    }
    if (m_->modelType == MODEL_AERO) aeroplane();
    if (m_->modelType == MODEL_HELI) helicopter();
    if (m_->modelType == MODEL_COPTER) multicopter();
    for (int n = 1; n <= m_->gearServos; ++n) numbered(FUNC_GEAR, kScGear, n, true, int16_t(274 + n));
    for (int n = 1; n <= m_->airbrakeServos; ++n)
      numbered(FUNC_AIRBRAKE, kScAirbrake, n, true, int16_t(278 + n));
    for (int i = 0; i < m_->functions.count; ++i) {
      const ModelFunction& f = m_->functions.data[i];
      if (f.code >= FUNC_USER_FIRST && f.code <= FUNC_USER_LAST) add(f.label, int16_t(f.code + 274));
    }
  }

private:
  Model* m_;
  ServoChoices* out_;
};

}  // namespace

// These are codes the builder uses for a helicopter with heliFlag 1: first motor, roll, elevator,
// collective, tail rotor and first gyro. A change to the numbers there must be repeated here.
const int16_t kVantorCodes[kVantorChannels] = {271, 281, 282, 283, 285, 287};

void ServoChoices::clear() {
  // The list holds bare pointers to strings made in add, so they are deleted before the list is
  // emptied.
  for (int i = 0; i < labels.count; ++i) delete labels.data[i];
  labels.setSize(0);
  codes.setSize(0);
}

int ServoChoices::find(int16_t code) const {
  for (int i = 0; i < codes.count; ++i)
    if (codes.data[i] == code) return i;
  return 0;
}

void loadServoChoices(Model* model, ServoChoices* out) {
  out->clear();
  model->startEditing();
  Builder(model, out).run();
  model->finishEditing(false);
}

void switchOn24Channels(Model* model, bool newModel) {
  model->startEditing();
  model->commonBits |= Model::CB_24CH;
  // The settings are touched only for an existing model; for a new one just the model's own bit is
  // set.
  if (!newModel) config.set24ChanEnabled();
  model->finishEditing(true);
}
