// The model's alarms, sounds on events, flight-mode announcements, sounds on controls and the
// audio player's switches: decided once per tick; what is to be heard goes to the sound
// queue, in the order it was decided.
#include <stdlib.h>
#include <string.h>

#include "audio/announce.h"
#include "model/model.h"
#include "model/vectorops.h"
#include "gen_traits.h"
#include "runtime/config.h"
#include "runtime/fwmath.h"
#include "runtime/locale.h"
#include "runtime/radio.h"
#include "runtime/statussink.h"
#include "runtime/txhelpers.h"
#include "telemetry/telemetry.h"

namespace {

constexpr int kMsgVoltageUnit = 34;
constexpr int kMsgBeep = 178;
constexpr int kMsgVoltageRx = 258;
constexpr int kMsgAlarm = 432;
constexpr int kMsgReceiverReboot = 689;
constexpr SystemSounds kSoundReceiverReboot = 10;
// Time after an alarm during which updateAlarmSounds examines no other.
constexpr int16_t kPauseMs = 1000;
constexpr uint8_t kThrottleIdleHold = 10;
constexpr int kAlarmSeconds = 3;
constexpr int kShortSeconds = 2;
constexpr int32_t kRunning = 4;
constexpr uint8_t kStillTicks = 30;
constexpr uint8_t kRepeatThreeTimes = 3;

// Process-wide alarm state: the pause between alarms, the round-robin position, the Morse
// latch.
int16_t timeout = 0;
// Entry that fired last. The next scan starts behind it, so an alarm that keeps firing cannot
// starve the others.
int alarmSoundIndex = 0;
uint8_t lastMorse = 0;

// Two bits, so 0 to 3: 0 sounds once, 1 repeats, and both 2 and 3 mean three times.
uint8_t repeatOf(const AlarmSound& a) { return uint8_t((a.flagsA >> AlarmSound::REPEAT_SHIFT) & 0x03); }
bool isReceiverAlarm(const AlarmSound& a) { return a.sensorId == 0 && a.sensorParam == 1; }

// Multiplies by ten as often as asked, in 64 bits, and clamps to the 32-bit range: 300000000
// scaled by 1 gives 2147483647 instead of wrapping to a wrong sign.
int32_t scaleUp(int32_t v, int by) {
  int64_t r = v;
  for (int i = 0; i < by; ++i) r *= 10;
  return int32_t(r > INT32_MAX ? INT32_MAX : r < INT32_MIN ? INT32_MIN : r);
}

// The receiver voltage the alarms watch, hundredths of a volt.
int16_t receiverVoltage(const Model& m) {
  // With two receivers the mode picks the first, the second or, by default, the lower of both
  // voltages, so the weaker supply raises the alarm.
  if (!m.isDual()) return int16_t(rxVoltage1);
  switch (m.dualMode()) {
    case 1: return int16_t(rxVoltage1);
    case 2: return int16_t(rxVoltage2);
    default: return int16_t(rxVoltage1 < rxVoltage2 ? rxVoltage1 : rxVoltage2);
  }
}

// An unassigned switch counts as off.
bool switchOn(SwitchItem& s) { return s.isAssigned() && s.getValue() > 0; }

// The sound of an alarm that fires or repeats.
void queueAlarm(const AlarmSound& a, int index) {
  announce::file(SoundItem::SOURCE_ALARM, int16_t(index), a.file, nullptr, a.vibration);
}

// Shows the alarm's threshold, not the measured value, with the alarm's own decimals: 350 with two
// decimals reads 3.50.
void showAlarm(const AlarmSound& a, const Telemetry& sensor) {
  String text(StatusSink::kCapacity);
  text.append(locale.get(kMsgAlarm));
  text.append(": ");
  if ((a.flagsA & AlarmSound::STYPE_MASK) == 2) appendStringFromRavlet(text, sensor.label);
  else announce::appendDisplayText(text, sensor.label);
  text.append((a.flagsA & AlarmSound::VAR_GREATER) ? " > " : " < ");
  text.int2string(a.value, a.decimals, 0, '.', false);
  announce::appendDisplayText(text, sensor.unit);
  StatusSink::post(&text, kAlarmSeconds);
}

}  // namespace

namespace announce {

// Clears the pause, the scan position and the Morse latch together with the queue, so nothing from
// before can delay or repeat a sound.
void reset() {
  timeout = 0;
  alarmSoundIndex = 0;
  lastMorse = 0;
  morseAlarm = 0;
  varioAlarm = 0;
  varioAlarmTimeout = 0;
  soundQueue.clear();
}

}  // namespace announce

// ---- Lists ----

AlarmSound* Model::getAlarm(int index) { return checkedAt(alarms, index); }

EventSound* Model::getEventSound(int index) { return checkedAt(eventSounds, index); }

// Returns 0 when the alarm was added and 1 when the list did not take it.
int Model::addAlarmSound(const AlarmSound& alarm) { return appendItem(alarms, alarm) ? 0 : 1; }

// Entries below kFirstDeletableAlarm stay; a request to delete one is ignored.
void Model::deleteAlarmSound(int index) {
  if (index >= gen::kFirstDeletableAlarm) removeAt(alarms, index);
}

int Model::addEventSound() { return appendItem(eventSounds, EventSound()) ? 0 : 1; }

void Model::deleteEventSound(int index) { removeAt(eventSounds, index); }

// True while at least one active preflight alarm has not yet been seen with its condition gone.
bool Model::isPreflightAlarmActive() {
  for (int i = 0; i < alarms.count; ++i) {
    const AlarmSound& a = alarms.data[i];
    if ((a.flagsB & (AlarmSound::ACTIVE | AlarmSound::PREFLIGHT)) == (AlarmSound::ACTIVE | AlarmSound::PREFLIGHT) && !(a.flagsB & AlarmSound::SATISFIED)) return true;
  }
  return false;
}

// Clearing the counter matters as much as the flag: a preflight alarm whose condition still holds
// sounds again only when its counter is 0.
void Model::resetPreflightAlarms() {
  for (int i = 0; i < alarms.count; ++i) {
    alarms.data[i].flagsB &= uint8_t(~AlarmSound::SATISFIED);
    alarms.data[i].counter = 0;
  }
}

// ---- Alarms ----

bool Model::checkRxAlarm(int16_t voltage, uint8_t status, bool systemSound) {
  // An empty list first gets a default entry, so that index 0 below exists.
  if (alarms.count == 0) appendItem(alarms, AlarmSound());
  // The receiver voltage alarm is entry 0 of a list the firmware made; a loaded list may
  // hold it further down.
  int index = 0;
  for (int i = 0; i < alarms.count; ++i)
    if (isReceiverAlarm(alarms.data[i])) {
      index = i;
      break;
    }
  AlarmSound* a = getAlarm(index);
  if (!a || !(a->flagsB & AlarmSound::ACTIVE)) return false;
  // Either of the two low status bits raises the alarm whatever the voltage is.
  const bool reported = (status & 0x03) != 0;
  // A voltage below 1 counts as no reading. With a threshold of 350, 351 stays silent, while 350
  // itself already raises the alarm.
  if ((a->value < voltage || voltage < 1) && !reported) return false;
  // Takes back the report so that it sounds once. The bits are still at hand in status, which the
  // caller read before.
  config.resetRxVoltStatus();
  if (a->flagsA & AlarmSound::THROTTLE_IDLE) throttleSafetyCounter = kThrottleIdleHold;

  String text(StatusSink::kCapacity);
  text.append(locale.get(kMsgAlarm));
  text.append(": ");
  const char* sound = a->file;
  // A reboot replaces both the text and the alarm's own sound, even if the other bit is set too.
  if (status & 0x02) {
    text.append(locale.get(kMsgReceiverReboot));
    sound = config.getSystemSound(kSoundReceiverReboot);
  } else {
    text.append(locale.get(kMsgVoltageRx));
    if (!reported) {
      text.append(" < ");
      text.int2string(a->value, 2, 0, '.', false);
      text.append(locale.get(kMsgVoltageUnit));
    }
  }
  StatusSink::post(&text, kShortSeconds);
  announce::file(SoundItem::SOURCE_ALARM, int16_t(index), sound, nullptr, a->vibration);
  if (systemSound && (a->flagsB & AlarmSound::VOICE)) {
    // A temporary value gives the voltage a label, a unit and two decimals, which announce::value
    // needs to speak it.
    Telemetry u(0, 1);
    copyString(u.label, locale.get(kMsgVoltageRx).data, Telemetry::kLabelSize - 1);
    copyString(u.unit, locale.get(kMsgVoltageUnit).data, Telemetry::kUnitSize - 1);
    u.setValue(1, voltage, 2);
    announce::value(u, SoundItem::SOURCE_ALARM, int16_t(index));
  }
  return true;
}

void Model::updateAlarmSounds(int16_t tickMs) {
  bool pending = false;
  config.isSignal(&pending);
  if (pending || stateWord != kRunning) return;
  // Counts down by the tick length: with ticks of 100 ms a pause of 1000 takes ten ticks, and the
  // eleventh looks at the alarms again.
  if (timeout > 0) {
    timeout = int16_t(timeout - tickMs);
    return;
  }
  EditBracket bracket(*this);

  const uint8_t letter = morseAlarm;
  if ((receiverStatus & RS_MORSE_ENABLED) && lastMorse == 0 && letter >= 'A' && letter <= 'Z' &&
      getSingleMorseAlarmStatus(letter - 'A')) {
    lastMorse = 1;
    String text(StatusSink::kCapacity);
    text.append(locale.get(kMsgAlarm));
    text.append(": ");
    text.append(char(letter));
    StatusSink::post(&text, kShortSeconds);
    announce::file(SoundItem::SOURCE_MORSE, int16_t(letter - 'A'), getMorseAlarm(letter - 'A'), nullptr, 0);
    timeout = kPauseMs;
    // The letter is used up. The latch stays set until the first pass after the pause, which
    // clears it without accepting a letter.
    morseAlarm = 0;
    return;
  }
  lastMorse = 0;

  const uint8_t status = config.getRxVoltStatus();
  const int16_t voltage = receiverVoltage(*this);
  const bool systemSound = config.soundProfile >= 2;

  // While loggingStatus is 0, only a receiver voltage alarm in entry 0 is checked; sensor alarms
  // wait.
  if (config.loggingStatus == 0) {
    if (alarms.count > 0 && isReceiverAlarm(alarms.data[0]) && checkRxAlarm(voltage, status, systemSound)) {
      timeout = kPauseMs;
      alarmSoundIndex = 0;
    }
    return;
  }

  const int count = alarms.count;
  for (int i = 0; i < count; ++i) {
    // With four alarms and entry 1 fired last, the order is 2, 3, 0, 1. An empty list never gets
    // here, so the remainder is not taken by 0.
    const int index = (i + alarmSoundIndex + 1) % count;
    AlarmSound& a = alarms.data[index];
    if (!(a.flagsB & AlarmSound::ACTIVE)) continue;
    const bool preflight = (a.flagsB & AlarmSound::PREFLIGHT) != 0;
    // Once its condition was seen gone, a preflight alarm stays silent until resetPreflightAlarms.
    if (preflight && (a.flagsB & AlarmSound::SATISFIED)) continue;
    if (a.sensorId == 0) {
      if (a.sensorParam == 1 && checkRxAlarm(voltage, status, systemSound)) {
        timeout = kPauseMs;
        alarmSoundIndex = index;
        return;
      }
      continue;
    }
    // Switched off, the alarm forgets that it fired, so it sounds afresh when switched on with the
    // condition still true. Preflight alarms ignore the switch.
    if (a.alarmSwitch.isAssigned() && a.alarmSwitch.getValue() < 1 && !preflight) {
      a.flagsB &= uint8_t(~AlarmSound::FIRED);
      a.counter = 0;
      continue;
    }
    const Telemetry sensor = getTelemetryById(a.sensorId, a.sensorParam);
    if (!(sensor.flags & Telemetry::RECEIVED)) continue;
    int32_t value = sensor.value;
    int32_t threshold = a.value;
    // Both sides are brought to the finer of the two resolutions. A threshold of 35 with one
    // decimal becomes 350 against a sensor value with two.
    if (sensor.decimals > a.decimals) threshold = scaleUp(threshold, sensor.decimals - a.decimals);
    else value = scaleUp(value, a.decimals - sensor.decimals);
    const bool above = value > threshold;
    const bool wasAbove = (a.flagsA & AlarmSound::ABOVE) != 0;
    const auto storeAbove = [&a, above] {
      a.flagsA = uint8_t(above ? (a.flagsA | AlarmSound::ABOVE) : (a.flagsA & ~AlarmSound::ABOVE));
    };
    // Without a current value only the side of the threshold is noted; nothing fires.
    if (sensor.age == Telemetry::kNoValue) {
      storeAbove();
      continue;
    }
    // Above is strict, so a value equal to the threshold satisfies a "less than" alarm and not a
    // "greater than" one.
    const bool holds = above == ((a.flagsA & AlarmSound::VAR_GREATER) != 0);
    bool fires = false;
    if (holds) {
      if (a.flagsA & AlarmSound::THROTTLE_IDLE) throttleSafetyCounter = kThrottleIdleHold;
      // Entering means crossing the threshold or never having fired. The second part catches a
      // condition that already holds at the first look.
      const bool entered = above != wasAbove || !(a.flagsB & AlarmSound::FIRED);
      switch (repeatOf(a)) {
        case 0:
          // After resetPreflightAlarms FIRED may still be set, so the zero counter is what lets a
          // preflight alarm sound again.
          fires = entered || (preflight && a.counter == 0);
          break;
        case 1:  // on: again each time the sound has played
          if (gen::kAlarmRepeatFires) {
            fires = true;
            break;
          }
          // Waits until the previous sound has left the queue. As fires stays false, this repeat
          // shows no text, starts no pause and lets the scan go on.
          if (!soundQueue.holds(SoundItem::SOURCE_ALARM, int16_t(index))) queueAlarm(a, index);
          break;
        default:  // three times on entering the condition
          if (gen::kAlarmRepeatFires) {
            // Starts again at 0 on entry; the counter then rises to 1, 2 and 3 with the firings,
            // and at 3 the alarm falls silent.
            if (entered) a.counter = 0;
            fires = a.counter < kRepeatThreeTimes;
            break;
          }
          if (entered) {
            for (uint8_t k = 0; k < kRepeatThreeTimes; ++k) queueAlarm(a, index);
            // Set here because the code that marks a firing is skipped when fires is false.
            // Without it three more sounds would be queued on each tick.
            a.flagsB |= AlarmSound::FIRED;
          }
          break;
      }
    } else if (preflight) {
      a.flagsB |= AlarmSound::SATISFIED;
    }
    // Stored only after the decision, which compares with the side of the tick before.
    storeAbove();
    if (!fires) continue;
    showAlarm(a, sensor);
    // A three-times alarm counts its firings.
    a.counter = gen::kAlarmRepeatFires && repeatOf(a) >= 2 ? uint8_t(a.counter + 1) : 1;
    a.flagsB |= AlarmSound::FIRED;
    queueAlarm(a, index);
    if (a.flagsB & AlarmSound::VOICE) announce::value(sensor, SoundItem::SOURCE_ALARM, int16_t(index));
    timeout = kPauseMs;
    alarmSoundIndex = index;
    // One firing ends the scan; the remaining alarms get their turn after the pause.
    return;
  }
}

// ---- Sounds on events and controls ----

void Model::updateSoundOfControl(bool* changed) {
  for (int i = 0; i < kSoundOfControls; ++i) {
    SoundOfControl& c = soundOfControls[i];
    if (c.mode == SoundOfControl::MODE_NONE || !c.control.isAssigned()) {
      // Forgets the position, so the first reading after assignment is only a starting point and
      // makes no sound.
      c.lastPosition = SoundOfControl::kNoPosition;
      continue;
    }
    const int v = c.control.getValue();
    // Rounds to the nearest step of 40 in both directions: 59 gives 1, 60 gives 2 and -60 gives
    // -2.
    int p = v >= 0 ? (v + 20) / 40 : (v - 20) / 40;
    p = p > 100 ? 100 : p < -100 ? -100 : p;
    const int last = c.lastPosition;
    if (c.mode == SoundOfControl::MODE_VOICE) {
      if (last == SoundOfControl::kNoPosition) {
        // Any count from kStillTicks on means already spoken, so 127 keeps a control silent until
        // it is first moved.
        c.stillness = 127;
      } else if (abs(p - last) > 2) {
        c.stillness = 0;
      } else if (c.stillness < kStillTicks) {
        // Still long enough after a move: the position is spoken.
        if (++c.stillness == kStillTicks) {
          Telemetry position;
          copyString(position.label, c.control.getLabel(), Telemetry::kLabelSize - 1);
          strcpy(position.unit, "%");
          position.setValue(1, p, 0);
          announce::value(position, SoundItem::SOURCE_CONTROL, int16_t(i));
          if (changed) *changed = true;
        }
      }
      c.lastPosition = int8_t(p);
      continue;
    }
    // Modes 1 and 3: the centre is marked by a beep (mode 1) or a vibration (mode 3).
    if (last == SoundOfControl::kNoPosition) {
      c.lastPosition = int8_t(p);
      continue;
    }
    // Sounds when the control reaches or crosses the centre from a remembered side.
    if ((last < 0 && p >= 0) || (last > 0 && p < 0) || (p == 0 && last != 0)) {
      if (gen::kSoundsShown) StatusSink::post(&locale.get(kMsgBeep), kShortSeconds);
      announce::file(SoundItem::SOURCE_CONTROL, int16_t(i), c.file, nullptr,
                     c.mode == SoundOfControl::MODE_VIBRATION ? announce::kVibration : 0);
      c.lastPosition = 0;
      if (changed) *changed = true;
    } else if (abs(p) > 3) {
      // The side is taken up again only beyond 3, so jitter around the centre does not beep
      // repeatedly. From 0, a position of 4 is remembered as 2, and the next 0 sounds.
      c.lastPosition = int8_t((last + p) / 2);
    }
  }
}

void Model::updateFlighModeSound() {
  const uint8_t mode = uint8_t(currentFlightMode & 0x3F);
  const bool announceOn = switchOn(flightModeAnnounceSwitch);
  // Bit 0x80 records that the switch was on. With mode 2 stored as 0x02, switching on compares
  // 0x82 and finds a change; switching off compares only the low bits and finds none.
  const bool differs = announceOn ? (mode | 0x80) != eventSoundState : mode != (eventSoundState & 0x7F);
  if (!differs) return;
  eventSoundState = uint8_t(announceOn ? mode | 0x80 : mode);
  if (const FlightMode* fm = getFlightMode(currentFlightMode); fm && fm->audio[0])
    announce::file(SoundItem::SOURCE_FLIGHT_MODE, int16_t(currentFlightMode), fm->audio, fm->name.data,
                   announce::kVibration);
}

void Model::updateEventSounds(int16_t tickMs) {
  if (stateWord != kRunning || config.soundProfile <= 1) return;
  EditBracket bracket(*this);
  updateFlighModeSound();

  bool changedControls = false;
  updateSoundOfControl(&changedControls);

  for (int i = 0; i < eventSounds.count; ++i) {
    EventSound& e = eventSounds.data[i];
    const bool on = e.eventSwitch.getValue() >= 1;
    bool due = false;
    if (!e.latched && on) {
      e.latched = 1;
      e.running = 1;
      // The delay counts in units of 100 ms: 5 becomes 500.
      e.countdown = int16_t(e.delay * 100);
      if (e.delay > 0) {
        // The tick that switches on already counts. With a delay of 5 and ticks of 100 ms, 400
        // remains now and the sound is due four ticks later.
        e.countdown = int16_t(e.countdown - tickMs);
      } else if (!e.repeat) {
        due = true;
        e.running = 0;
      }
    } else {
      // Releasing the switch clears the latch, so the next switching on starts over.
      if (e.latched) e.latched = on ? 1 : 0;
      // A repeating sound stops with its switch; a single delayed one runs on and still plays
      // after the switch is off.
      if (!on && e.repeat) {
        e.running = 0;
        e.countdown = 0;
      } else if (e.running) {
        // Due on the tick that runs the countdown out, so a repeat comes every "Delay".
        e.countdown = int16_t(e.countdown - tickMs);
        if (e.countdown <= 0) {
          due = true;
          if (e.repeat) e.countdown = int16_t(e.delay * 100);
          else e.running = 0;
        }
      }
    }
    // A repetition waits while the same sound is still queued.
    if (due && !(e.repeat && soundQueue.holds(SoundItem::SOURCE_EVENT, int16_t(i))))
      announce::file(SoundItem::SOURCE_EVENT, int16_t(i), e.file, e.file, announce::kVibration);
  }
}

void Model::updateAudioPlayer(int16_t) {
  if (audioPlayer.path.length == 0) return;
  EditBracket bracket(*this);
  // The two switch bits are rebuilt on each tick while the other mode bits are kept, so next and
  // previous stay set as long as their switches are on.
  uint8_t flags = uint8_t(audioPlayer.mode & ~(AudioPlayerSetting::NEXT_ON | AudioPlayerSetting::PREV_ON));
  if (switchOn(audioPlayer.nextSwitch)) flags |= AudioPlayerSetting::NEXT_ON;
  if (switchOn(audioPlayer.prevSwitch)) flags |= AudioPlayerSetting::PREV_ON;
  audioPlayer.mode = flags;
}
