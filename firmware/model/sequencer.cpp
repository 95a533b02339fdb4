// Sequencers: point lists, interpolation and the forward, return and cycling runs; the
// model's per-tick update and the servo override.
#include <stdlib.h>

#include "model/model.h"

namespace {

// One point list of a sequencer.
struct Course {
  // Tenths of a second, strictly ascending; interpolatePoints multiplies them by 100 to compare
  // with the run time in ms.
  uint16_t* times;
  int8_t* values;
  // Points at the sequencer's own counter, so inserting and deleting update it although Course is
  // passed by value.
  uint8_t* count;
};

void insertInto(Course c, uint16_t time, int8_t value) {
  const int n = *c.count;
  if (n >= Sequencer::kPoints || time > 9999) return;
  // Stays n, meaning append, unless a later point is found: inserting 20 into 10, 30 gives index
  // 1.
  int at = n;
  for (int i = 0; i < n; ++i) {
    if (c.times[i] == time) return;
    if (c.times[i] > time && at == n) at = i;
  }
  // Runs from the top down so that no entry is overwritten before it has been moved.
  for (int i = n; i > at; --i) {
    c.times[i] = c.times[i - 1];
    c.values[i] = c.values[i - 1];
  }
  c.times[at] = time;
  c.values[at] = value;
  *c.count = uint8_t(n + 1);
}

void deleteFrom(Course c, int index) {
  const int n = *c.count;
  if (index < 0 || index >= n) return;
  for (int i = index; i + 1 < n; ++i) {
    c.times[i] = c.times[i + 1];
    c.values[i] = c.values[i + 1];
  }
  *c.count = uint8_t(n - 1);
}

int nearestIn(const uint16_t* times, int n, int time) {
  int best = -1;
  long bestDistance = 0;
  for (int i = 0; i < n; ++i) {
    const long d = labs(long(times[i]) - time);
    if (best < 0 || d < bestDistance) {
      best = i;
      bestDistance = d;
    }
  }
  return best;
}

}  // namespace

void Sequencer::insertPoint(uint16_t t, int8_t value) { insertInto({forwardTimes, forwardValues, &forwardCount}, t, value); }

void Sequencer::insertPointBack(uint16_t t, int8_t value) { insertInto({returnTimes, returnValues, &returnCount}, t, value); }

void Sequencer::deletePoint(int index) { deleteFrom({forwardTimes, forwardValues, &forwardCount}, index); }

void Sequencer::deletePointBack(int index) { deleteFrom({returnTimes, returnValues, &returnCount}, index); }

int Sequencer::getNearestTimeIndex(int t) const { return nearestIn(forwardTimes, forwardCount, t); }

int Sequencer::getNearestTimeIndexBack(int t) const { return nearestIn(returnTimes, returnCount, t); }

// Each course starts from an implied point of value 0 at time 0, and values scale by 40. A first
// point of 50 at time 10 (1000 ms) gives 500 * 50 * 40 / 1000 = 1000 at 500 ms. Past the last
// point its value holds.
int16_t Sequencer::interpolatePoints() const {
  // A symmetric sequencer returns along the forward list, with update counting the time down.
  const bool useReturn = (options & ASYMMETRIC) && !(options & FORWARD);
  const uint16_t* times = useReturn ? returnTimes : forwardTimes;
  const int8_t* values = useReturn ? returnValues : forwardValues;
  const int n = useReturn ? returnCount : forwardCount;
  if (n <= 0) return 0;
  const int64_t t = time;
  int64_t prevTime = 0, prevValue = 0;
  for (int i = 0; i < n && i < kPoints; ++i) {
    const int64_t pointTime = int64_t(times[i]) * 100, pointValue = values[i];
    if (prevTime <= t && t <= pointTime) {
      // A first point at time 0 coincides with the implied start; this avoids dividing by zero.
      if (pointTime == prevTime) return int16_t(pointValue * 40);
      return int16_t(prevValue * 40 + (t - prevTime) * (pointValue - prevValue) * 40 / (pointTime - prevTime));
    }
    prevTime = pointTime;
    prevValue = pointValue;
  }
  return int16_t(values[(n < kPoints ? n : kPoints) - 1] * 40);
}

void Sequencer::update(int tickMs) {
  if (seqSwitch.isControl() && seqSwitch.id <= 0) {
    time = 0;
    output = 0;
    return;
  }
  const bool on = seqSwitch.getValue() > 0;
  const bool asymmetric = (options & ASYMMETRIC) != 0;
  const bool cycle = (options & CYCLE) != 0;
  const bool finish = (options & FINISH) != 0;
  auto setForward = [this](bool forward) {
    options = uint8_t(forward ? (options | FORWARD) : (options & ~FORWARD));
  };

  if (!on) options &= uint8_t(~STARTED);
  else if (!(options & TURNED)) options |= STARTED;
  const bool next = cycle && (options & STARTED);
  if (((options & FORWARD) != 0) != on) options |= TURNED;

  // Without finish the direction changes in mid-run. Asymmetric courses have separate time lines
  // and restart at 0; a symmetric one keeps its time and reverses from where it stands.
  if (!finish) {
    const bool wanted = cycle ? next : on;
    if (wanted != ((options & FORWARD) != 0) && asymmetric) time = 0;
    setForward(wanted);
  }

  // The end of a forward run without finish (or with finish, cycle and the switch on).
  auto cycleAtForwardEnd = [&]() {
    // If next is still true the direction stays forward for this call; with STARTED cleared, the
    // following call finds next false and turns.
    setForward(next);
    if (!next && asymmetric) time = 0;
    options = uint8_t((options & ~STARTED) | TURNED);
  };

  // Moves along a course that ends at `last` ms; true until the time passes the end, where it
  // then stays and the run counts as finished.
  auto runTo = [&](int32_t last) {
    time += tickMs;
    // Landing exactly on the end still counts as running: with last 1000 and 20 ms ticks, the end
    // is recognised at 1020 and the time set back to 1000.
    const bool running = time <= last;
    if (!running) time = last;
    output = interpolatePoints();
    if (!running) options &= uint8_t(~TURNED);
    return running;
  };

  if (options & FORWARD) {
    if (forwardCount > 0) {
      if (runTo(int32_t(forwardTimes[forwardCount - 1]) * 100)) return;
      // With finish, a switch that went off during the run takes effect only here, at the forward
      // end.
      if (!finish || on) {
        if (cycle && on) cycleAtForwardEnd();
      } else {
        setForward(false);
        if (asymmetric) time = 0;
        options |= TURNED;
      }
      return;
    }
    // No forward points: go straight to the return course if there is one to run, otherwise rest
    // at 0.
    if (asymmetric && returnCount > 0 && ((cycle && on) || (!on && !cycle))) {
      setForward(false);
      time = 0;
      options |= TURNED;
      if (cycle) options &= uint8_t(~STARTED);
    } else {
      options &= uint8_t(~TURNED);
      time = 0;
      output = 0;
    }
    return;
  }

  if (!asymmetric) {
    if (forwardCount == 0) {
      time = 0;
      output = 0;
      return;
    }
    time -= tickMs;
    if (time > 0) {
      output = interpolatePoints();
      return;
    }
    time = 0;
    output = interpolatePoints();
    options &= uint8_t(~TURNED);
    if (finish && on) {
      setForward(true);
      options |= TURNED;
    }
    // This overrides the direction set for finish above. If next is false, STARTED makes the
    // following call go forward.
    if (cycle && on) {
      setForward(next);
      options |= TURNED | STARTED;
    }
    return;
  }

  if (returnCount > 0) {
    if (runTo(int32_t(returnTimes[returnCount - 1]) * 100)) return;
    // With the switch off, the output rests at the last return value.
    if (!on) return;
    if (!finish) {
      if (cycle) {
        options |= TURNED | STARTED;
        if (next) setForward(true);
      }
    } else if (!cycle) {
      setForward(true);
      options |= TURNED;
      time = 0;
    } else {
      options |= TURNED | STARTED;
      if (next) {
        setForward(true);
        time = 0;
      }
    }
    return;
  }

  // Without return points there is nothing to play back: start forward again if possible,
  // otherwise drop to 0 at once.
  if (on && forwardCount > 0) {
    setForward(true);
    time = 0;
    options |= TURNED;
    if (cycle) options |= STARTED;
  } else {
    time = 0;
    output = 0;
  }
}

void Model::updateSequencer(int tickMs) {
  for (Sequencer& s : sequencers) s.update(tickMs);
}

void Model::replaceServoOutput(uint8_t outputNumber, int16_t* value) {
  if (!value) return;
  for (const Sequencer& s : sequencers) {
    // The parameter counts from 0, the stored number from 1: output 4 matches a stored 5. The
    // first match wins, and without one the value stays unchanged.
    if (s.outputNumber != 0 && s.outputNumber == outputNumber + 1) {
      *value = s.output;
      return;
    }
  }
}
