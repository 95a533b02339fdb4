// Voice output: which telemetry values and timer times are spoken, once per tick. A timer's
// time when its switch turns on; a sequence of values, one a tick, when the trigger switch
// turns on or the repeat interval has passed; single values on their own switches.
#include <string.h>

#include "audio/announce.h"
#include "audio/voice.h"
#include "gen_traits.h"
#include "model/model.h"
#include "model/vectorops.h"
#include "runtime/config.h"
#include "runtime/fwmath.h"
#include "runtime/locale.h"
#include "runtime/radio.h"
#include "runtime/txhelpers.h"
#include "telemetry/telemetry.h"

namespace {

// Internal values of the "Telem-Voice" entries.
enum : uint32_t { VOICE_A1 = 2, VOICE_A2 = 3, VOICE_U_RX = 4, VOICE_Q = 12, VOICE_SLOT = 14 };
enum : uint8_t { KIND_INTERNAL = 0, KIND_TIMER = 1, KIND_SENSOR = 2 };
// Receiver items of a sequence: device id 0 and these params.
enum : uint8_t { ITEM_U_RX = 1, ITEM_A1 = 2, ITEM_A2 = 3 };
constexpr const char* kTimeLabel = "T";

using VC = VoiceConfig;

bool on(SwitchItem& s) { return s.getValue() > 0; }

// A sequence candidate: a receiver item or a sensor of the table.
struct Candidate {
  uint32_t id;
  uint8_t param;
  int32_t priority;
};

class VoiceOutput {
public:
  VoiceOutput(Model& m, int16_t tickMs) : m_(m), vc_(m.voiceConfig), tickMs_(tickMs) {}
  void run();

private:
  int candidateCount() const { return 3 + m_.sensors.count; }
  Candidate candidate(int i) const;
  bool qualifies(int i, bool repeat) const;
  int indexOf(uint32_t id, uint8_t param) const;
  void announceCandidate(int i);
  void advance(bool repeat);
  void start(bool repeat);
  void endSequence();
  void announceEntry(const VoiceTelemetry& e);
  void announceTimer(Timer& t, bool previousLap);
  void announceTime(uint32_t hours, uint32_t minutes, uint32_t seconds, uint32_t ms, const char* label);
  void announceRecord(const Telemetry& t);
  int16_t receiverVoltage() const;
  uint8_t receiverPriority(uint8_t param) const;

  Model& m_;
  VoiceConfig& vc_;
  int16_t tickMs_;
};

Candidate VoiceOutput::candidate(int i) const {
  if (i < 3) return Candidate{0, uint8_t(ITEM_U_RX + i), receiverPriority(uint8_t(ITEM_U_RX + i))};
  const Telemetry& t = m_.sensors.data[i - 3];
  return Candidate{t.id, t.param, t.prio};
}

uint8_t VoiceOutput::receiverPriority(uint8_t param) const {
  switch (param) {
    case ITEM_U_RX: return uint8_t((vc_.receiverItems[0] >> 2) & 0x03);
    case ITEM_A1: return uint8_t(vc_.receiverItems[1] & 0x03);
    default: return uint8_t((vc_.receiverItems[1] >> 2) & 0x03);
  }
}

bool VoiceOutput::qualifies(int i, bool repeat) const {
  static const uint8_t kTrigger[3] = {VC::URX_TRIGGER, VC::A1_TRIGGER, VC::A2_TRIGGER};
  static const uint8_t kRepeat[3] = {VC::URX_REPEAT, VC::A1_REPEAT, VC::A2_REPEAT};
  if (i < 3) return (vc_.receiverItems[0] & (repeat ? kRepeat[i] : kTrigger[i])) != 0;
  const Telemetry& t = m_.sensors.data[i - 3];
  return (t.flags & (repeat ? Telemetry::REP : Telemetry::TRIG)) && t.age != Telemetry::kNoValue;
}

int VoiceOutput::indexOf(uint32_t id, uint8_t param) const {
  for (int i = 0; i < candidateCount(); ++i) {
    const Candidate c = candidate(i);
    if (c.id == id && c.param == param) return i;
  }
  return -1;
}

int16_t VoiceOutput::receiverVoltage() const {
  if (!m_.isDual()) return int16_t(rxVoltage1);
  switch (m_.dualMode()) {
    case 1: return int16_t(rxVoltage1);
    case 2: return int16_t(rxVoltage2);
    default: return int16_t(rxVoltage1 < rxVoltage2 ? rxVoltage1 : rxVoltage2);
  }
}

void VoiceOutput::announceRecord(const Telemetry& t) {
  if (t.dataType == Telemetry::TYPE_DATE_TIME && t.decimals == 0) {
    const uint32_t v = uint32_t(t.value);
    announceTime((v >> 16) & 0x1F, (v >> 8) & 0xFF, v & 0xFF, 0, t.label);
    return;
  }
  announce::value(t, SoundItem::SOURCE_VOICE, -1);
}

void VoiceOutput::announceTime(uint32_t hours, uint32_t minutes, uint32_t seconds, uint32_t ms,
                               const char* label) {
  Telemetry parts[3];
  int n = 0;
  const auto add = [&](const char* unit, int32_t value, uint8_t decimals) {
    Telemetry& t = parts[n++];
    strcpy(t.unit, unit);
    t.setValue(1, value, decimals);
  };
  if (hours) add("h", int32_t(hours), 0);
  if (minutes) add("min", int32_t(minutes), 0);
  if (hours == 0 && minutes == 0) add("s", int32_t(seconds * 10 + ms / 100), 1);
  else add("s", int32_t(seconds), 0);
  if (label) copyString(parts[0].label, *label ? label : kTimeLabel, Telemetry::kLabelSize - 1);
  announce::values(parts, n, SoundItem::SOURCE_VOICE, -1);
}

void VoiceOutput::announceTimer(Timer& t, bool previousLap) {
  RTC_t time;
  if (previousLap) {
    t.getTime(&time, int8_t(t.lapCount - 1));
    announceTime(time.hour, time.minute, time.second, uint32_t(time.millisecond), nullptr);
    return;
  }
  t.getTime(&time, -1);
  const bool named = gen::kTimerSpokenByName && t.name.data;
  announceTime(time.hour, time.minute, time.second, uint32_t(time.millisecond), named ? t.name.data : "");
}

void VoiceOutput::announceCandidate(int i) {
  const Candidate c = candidate(i);
  vc_.lastId = c.id;
  vc_.lastParam = c.param;
  if (i >= 3) {
    announceRecord(m_.sensors.data[i - 3]);
    return;
  }
  Telemetry t(0, c.param);
  if (c.param == ITEM_U_RX) {
    strcpy(t.label, "U Rx");
    strcpy(t.unit, "V");
    t.setValue(1, receiverVoltage(), 2);
  } else {
    strcpy(t.label, c.param == ITEM_A1 ? "A1" : "A2");
    t.setValue(0, getSignalFromRaw(c.param == ITEM_A1 ? txAntenna1 : txAntenna2), 0);
  }
  announce::value(t, SoundItem::SOURCE_VOICE, -1);
}

void VoiceOutput::endSequence() {
  vc_.lastId = 0;
  vc_.lastParam = 0;
  vc_.runtime[VC::RT_REPEATING] = 0;
}

void VoiceOutput::advance(bool repeat) {
  const int last = indexOf(vc_.lastId, vc_.lastParam);
  const int32_t p = last >= 0 ? candidate(last).priority : 0;
  for (int i = (last >= 0 ? last + 1 : candidateCount()); i < candidateCount(); ++i) {
    if (candidate(i).priority == p && qualifies(i, repeat)) {
      announceCandidate(i);
      return;
    }
  }
  int best = -1;
  for (int i = 0; i < candidateCount(); ++i) {
    const int32_t q = candidate(i).priority;
    if (q < p && qualifies(i, repeat) && (best < 0 || q > candidate(best).priority)) best = i;
  }
  if (best < 0) {
    endSequence();
    return;
  }
  announceCandidate(best);
}

void VoiceOutput::start(bool repeat) {
  int best = -1;
  for (int i = 0; i < candidateCount(); ++i)
    if (qualifies(i, repeat) && (best < 0 || candidate(i).priority > candidate(best).priority)) best = i;
  if (best < 0) {
    endSequence();
    return;
  }
  announceCandidate(best);
}

void VoiceOutput::announceEntry(const VoiceTelemetry& e) {
  switch (e.kindFlags & VoiceTelemetry::KIND_MASK) {
    case KIND_TIMER:
      if (Timer* t = m_.getTimerById(int16_t(e.id))) announceTimer(*t, false);
      return;
    case KIND_SENSOR:
      announceRecord(m_.getTelemetryById(e.id, e.param));
      return;
    case KIND_INTERNAL:
      break;
    default:
      return;
  }
  const uint32_t code = e.id != 0 ? e.id : e.param;
  Telemetry t(code, e.param);
  switch (code) {
    case VOICE_A1:
      strcpy(t.label, "A1");
      t.setValue(0, getSignalFromRaw(txAntenna1), 0);
      break;
    case VOICE_A2:
      strcpy(t.label, "A2");
      t.setValue(0, getSignalFromRaw(txAntenna2), 0);
      break;
    case VOICE_U_RX:
      strcpy(t.label, "U Rx");
      strcpy(t.unit, "V");
      t.setValue(1, rxVoltage1 / 10, 1);
      break;
    case VOICE_Q:
      strcpy(t.label, "Q");
      strcpy(t.unit, "%");
      t.setValue(1, txPercent1, 0);
      break;
    case VOICE_SLOT: {
      const IQSParam* slot = m_.getIQSTelemetryParam(e.param - 1);
      if (!slot) return;
      String label(slot->label);
      String::toAscii(label, t.label, '?', Telemetry::kLabelSize - 1);
      String unit(slot->unit);
      String::toAscii(unit, t.unit, '?', Telemetry::kUnitSize - 1);
      t.setValue(0, slot->getValue(), uint8_t(slot->decimals < 0 ? 0 : slot->decimals));
      break;
    }
    default:
      return;
  }
  announce::value(t, SoundItem::SOURCE_VOICE, -1);
  return;
}

void VoiceOutput::run() {
  uint8_t* rt = vc_.runtime;
  // 1. The repeat timer runs while no repeat sequence does and the repeat switch allows it.
  const bool repeatSwOn = on(vc_.repeatSwitch);
  if (!rt[VC::RT_REPEATING] && (repeatSwOn || !vc_.repeatSwitch.isAssigned()))
    vc_.repeatTimer += tickMs_;

  // 2. The timer's announcement.
  const bool timerSwOn = vc_.timerSwitch.isAssigned() && on(vc_.timerSwitch);
  Timer* timer = vc_.timerId != 0 ? m_.getTimerById(vc_.timerId) : nullptr;
  bool timerDue = timerSwOn && !rt[VC::RT_TIMER_SW] && timer;
  rt[VC::RT_TIMER_SW] = timerSwOn;
  const bool lapPrevious = timer && timer->type() == Timer::TYPE_LAPS && vc_.timerPrevious;
  if (timerDue && lapPrevious && timer->lapCount < 1) timerDue = false;  // no lap complete yet

  // 3. Nothing repeats: the timer stays at 0.
  bool anyRepeat = (vc_.receiverItems[0] & (VC::URX_REPEAT | VC::A1_REPEAT | VC::A2_REPEAT)) != 0;
  for (int i = 0; i < m_.sensors.count && !anyRepeat; ++i) anyRepeat = (m_.sensors.data[i].flags & Telemetry::REP) != 0;
  if (!anyRepeat) vc_.repeatTimer = 0;

  // 4. Repeat now.
  const bool repeatEdge = vc_.repeatSwitch.isAssigned() && repeatSwOn && !rt[VC::RT_REPEAT_SW];
  rt[VC::RT_REPEAT_SW] = repeatSwOn;
  const bool repeatNow =
      !timerDue && (repeatEdge || (vc_.timeout != 0 && vc_.repeatTimer >= int32_t(vc_.timeout) * 1000));
  if (repeatNow) rt[VC::RT_REPEATING] = 1;

  // 6. Sequences.
  const bool triggerSwOn = vc_.triggerSwitch.isAssigned() && on(vc_.triggerSwitch);
  const bool triggerEdge = triggerSwOn && !rt[VC::RT_TRIGGER_SW];
  rt[VC::RT_TRIGGER_SW] = triggerSwOn;
  const bool request = triggerEdge || repeatNow || rt[VC::RT_TIMER_DUE];
  const bool running = vc_.lastId != 0 || vc_.lastParam != 0;
  bool spoken = false;
  if (timerDue && request && !running) {
    announceTimer(*timer, lapPrevious);
    rt[VC::RT_TIMER_DUE] = 1;  // the request is served next tick
    return;
  }
  if (running || request) {
    const bool repeat = rt[VC::RT_REPEATING] != 0;
    if (running) advance(repeat);
    else start(repeat);
    rt[VC::RT_TIMER_DUE] = 0;
    spoken = vc_.lastId != 0 || vc_.lastParam != 0;
    // 8. Starting a repeat sequence, or any sequence step without an interval, restarts the
    // repeat timer.
    if ((!running && repeat) || vc_.timeout == 0) vc_.repeatTimer = 0;
  }

  // 9. Single values on their own switches.
  bool entrySpoken = spoken;
  for (int i = 0; i < m_.voiceTelemetry.count; ++i) {
    VoiceTelemetry& e = m_.voiceTelemetry.data[i];
    if (!e.voiceSwitch.isAssigned() || !on(e.voiceSwitch)) {
      e.kindFlags &= uint8_t(~VoiceTelemetry::ANNOUNCED);
      continue;
    }
    if (entrySpoken || (e.kindFlags & VoiceTelemetry::ANNOUNCED)) continue;
    entrySpoken = true;
    if (timerDue) {
      announceTimer(*timer, lapPrevious);
      timerDue = false;
      continue;  // the entry waits for the next tick
    }
    announceEntry(e);
    e.kindFlags |= VoiceTelemetry::ANNOUNCED;
  }
  if (timerDue) announceTimer(*timer, lapPrevious);
}

}  // namespace

void Model::updateVoiceOutput(int16_t tickMs) {
  if (!locale.voice().loaded) return;
  EditBracket bracket(*this);
  VoiceOutput(*this, tickMs).run();
}

VoiceTelemetry* Model::getVoiceTelemetry(int index) { return checkedAt(voiceTelemetry, index); }

int Model::addVoiceTelemetry() { return appendItem(voiceTelemetry, VoiceTelemetry()) ? 0 : 1; }

void Model::deleteVoiceTelemetry(int index) { removeAt(voiceTelemetry, index); }
