#include "telemetry/timersetup.h"

#include "model/model.h"
#include "runtime/config.h"
#include "runtime/fwmath.h"
#include "runtime/fwstring.h"
#include "telemetry/audioitem.h"

namespace timersetup {

int modeChoice(Model* model, int8_t allModes) {
  if (allModes == 0) return 0;
  if (allModes == -1) return 1;
  for (int i = 0; i < model->flightModeCount; ++i)
    if (FlightMode* mode = model->getFlightMode(i); mode && mode->id == allModes)
      return kModeChoicesFirst + i;
  return -1;
}

int8_t modeValue(Model* model, int choice) {
  if (choice == 1) return -1;
  if (choice < kModeChoicesFirst) return 0;
  FlightMode* mode = model->getFlightMode(choice - kModeChoicesFirst);
  return mode ? int8_t(mode->id) : int8_t(0);
}

bool reportVibrates(int reportType) {
  if (reportType <= 0) return false;
  const Vector<AudioItem>* list = config.getAudioTimerList(ReportType(reportType));
  if (!list) return false;
  for (int i = 0; i < int(list->count); ++i)
    if (list->data[i].vibration != 0) return true;
  return false;
}

void timerCaption(int32_t ms, String* out) {
  Timer t;
  t.time = ms;
  RTC_t parts{};
  t.getTime(&parts, -1);
  out->clear();
  out->uint2string(parts.minute, 0, 2, '.', true);
  out->append(':');
  out->uint2string(parts.second, 0, 2, '.', true);
}

void modelTimeText(uint64_t ms, String* out) {
  const uint64_t seconds = ms / 1000;
  out->clear();
  out->uint2string(uint32_t(seconds / 3600), 0, 0, '.', false);
  out->append(':');
  out->uint2string(uint32_t(seconds / 60 % 60), 0, 2, '.', true);
  out->append(':');
  out->uint2string(uint32_t(seconds % 60), 0, 2, '.', true);
}

int resetChoice(int32_t timeReset) { return timeReset >= 0 && timeReset < kResetChoices ? timeReset : 0; }

int addTimer(Model* model) {
  model->startEditing();
  const int result = model->timers.count >= Model::kMaxTimers ? int(RESULT_NO_MEMORY) : model->addTimer(Timer());
  model->finishEditing(true);
  return result;
}

bool deleteTimer(Model* model, int index) {
  model->startEditing();
  const bool done = model->deleteTimer(index) == RESULT_OK;
  model->finishEditing(true);
  return done;
}

int timerCount(Model* model) {
  model->startEditing();
  const int n = int(model->timers.count);
  model->finishEditing(false);
  return n;
}

bool canAddTimer(Model* model) { return timerCount(model) < Model::kMaxTimers; }

}  // namespace timersetup
