/*
 * Feeds each hop through the front end, keeps its 13 features in a ring and finds word boundaries
 * there from energy and voicing. A finished word holds the ring still until getNewWord copies it
 * out or discards it, after which ten new frames must pass before another word can start.
 * getWarpDistBetween then compares two words; its scratch rows belong to the object, so only one
 * comparison at a time may run on it.
 */
#include "audio/wordmatch.h"

#include <math.h>
#include <string.h>

#include "hal/hal.h"
#include "runtime/sdram.h"

VoiceRecognition voiceRecognition;

// The 13 stored features plus 26 places that getNewWord zeroes before Delta and Accel run.
static constexpr int kWordStride = 39;

VoiceRecognition::VoiceRecognition() {
  memset(frameRing, 0, sizeof frameRing);
  memset(frameFlags, 0, sizeof frameFlags);
  memset(dtwRows, 0, sizeof dtwRows);
  memset(dtwFrame, 0, sizeof dtwFrame);
  enabled = false;
  initialised = false;
}

void VoiceRecognition::analyse_frame(const short* samples, int count) {
  if (!enabled) {
    wordState = 0;
    // Makes the next enabled hop start both the detector and the front end afresh.
    initialised = false;
    return;
  }
  if (count > 256) count = 256;
  if (count < 0) count = 0;
  if (!initialised) {
    // The push-to-talk state the owner set stays: a key held before the first hop counts.
    const bool active = pttActive, required = pttRequired;
    init();
    pttActive = active;
    pttRequired = required;
    frontEnd.init();
    initialised = true;
  }
  frontEnd.addSamples(samples, count);
  frontEnd.vad.processVAD(samples, count, wordState.load() == 1);
  frontEnd.updateMFCC();
  mfccProcess(frontEnd.features);
  const float* f = frontEnd.features;
  txDebug("VAD: %4d; Energy %5d, MFCC: %4d, %4d, %4d, %4d, %4d, %4d, %4d, %4d, %4d, %4d, %4d, %4d",
          frontEnd.vad.isActive() ? 1 : 0, int(f[12]), int(f[0]), int(f[1]), int(f[2]), int(f[3]), int(f[4]),
          int(f[5]), int(f[6]), int(f[7]), int(f[8]), int(f[9]), int(f[10]), int(f[11]));
}

void VoiceRecognition::init() {
  wordReady = 0;
  wordStart = -1;
  writePos = 0;
  wordState = 0;
  hangoverBits = 0;
  hangoverMask = 1u << 30;
  energy = 0;
  background = 10.0f;
  pttActive = false;
  pttRequired = true;
  prevPtt = false;
  warmUp = 0;
  spread = 0.1f;
  memset(frameFlags, 0, sizeof frameFlags);
}

int VoiceRecognition::getActiveWordLen() const {
  if (wordStart < 0) return 0;
  // Adding kRing keeps the index from going negative: a start at 4 gives -6 and so 174.
  const int from = ((wordStart - kPreRoll) % kRing + kRing) % kRing;
  int loud = 0;
  for (int i = from; i != writePos; i = (i + 1) % kRing)
    if (frameFlags[i] & 2) loud++;
  return loud;
}

void VoiceRecognition::mfccProcess(float* features) {
  float e = features[12];
  energy = e;
  // An infinite or undefined energy would otherwise stay in the running average for good.
  if (isinf(e) || isnan(e)) return;
  const bool inWord = wordState.load() == 1;
  const float alpha = inWord ? 0.995f : 0.99f;
  background = alpha * background + (1.0f - alpha) * e;
  const float b = background < 10.0f ? 10.0f : (background > 55.0f ? 55.0f : background);
  if (wordReady > 0) return;
  const float cont = b + spread * (pttActive ? 4.0f : 6.0f);
  const bool voiced = frontEnd.vad.isActive();

  if (energy > cont && voiced)
    hangoverBits |= hangoverMask;
  else
    hangoverBits &= ~hangoverMask;
  // Bits 30 down to 0 stand for the last 31 frames, so hangoverBits runs empty only after 31
  // frames in a row without voiced energy above cont, or by the key release below.
  hangoverMask >>= 1;
  if (hangoverMask == 0 || hangoverBits == 0) hangoverMask = 1u << 30;

  // Letting go of the key ends a running word in this very frame; the zeroed e also keeps flag
  // bits 0 and 1 off it.
  if (prevPtt && !pttActive) {
    hangoverBits = 0;
    energy = 0;
    e = 0;
  }
  prevPtt = pttActive;

  memcpy(frameRing[writePos], features, sizeof frameRing[0]);
  frameFlags[writePos] = uint8_t((voiced ? 4 : 0) | (e > cont ? 1 : 0) | (e > 13.0f ? 2 : 0));

  bool stallCheck = true;
  if (warmUp <= 9) {
    warmUp++;
    stallCheck = false;
  } else if (wordState.load() == 0) {
    // With spread at 0.1 a word starts above 12 while the key is held and above 13 otherwise.
    const float start = 10.0f + 2.0f * spread * (pttActive ? 10.0f : 15.0f);
    if (features[12] > start && voiced && (pttActive || !pttRequired)) {
      wordState = 1;
      wordReady = 0;
      wordStart = writePos;
    }
  } else if (hangoverBits == 0) {
    if (getActiveWordLen() >= 20) {
      wordReady = 1;
      wordState = 0;
    } else {
      wordState = 0;
      wordReady = 0;
      wordStart = -1;
      stallCheck = false;
    }
  }
  // A word that reaches its own pre-roll keeps overwriting its newest frame.
  if (stallCheck && wordStart >= 0 && (writePos + kPreRoll) % kRing == wordStart) return;
  writePos = (writePos + 1) % kRing;
}

void VoiceRecognition::dropPendingWord() {
  warmUp = 0;
  wordReady = 0;
  wordStart = -1;
}

TimeSeries VoiceRecognition::getNewWord() {
  if (wordState.load() != 0 || wordReady <= 0 || wordStart < 0) return TimeSeries();
  float* buf = static_cast<float*>(tlsf_malloc(sizeof(float) * kRing * kWordStride, sdram_heap));
  if (!buf) {
    dropPendingWord();
    return TimeSeries();
  }
  const int from = ((wordStart - kPreRoll) % kRing + kRing) % kRing;
  // The ten newest frames are left out, and the loop also skips frames without flag bit 1.
  const int to = ((writePos - kPreRoll) % kRing + kRing) % kRing;
  int n = 0;
  for (int i = from; i != to && n < kRing; i = (i + 1) % kRing) {
    if (!(frameFlags[i] & 2)) continue;
    float* row = buf + n * kWordStride;
    memcpy(row, frameRing[i], sizeof frameRing[0]);
    memset(row + 13, 0, sizeof(float) * (kWordStride - 13));
    n++;
  }
  if (n < 15) {
    tlsf_free(buf, sdram_heap);
    dropPendingWord();
    return TimeSeries();
  }
  NormaliseLogE(buf, n);
  Delta(buf, n);
  Accel(buf, n);
  CMN(buf, n);
  dropPendingWord();
  // The returned series takes over the buffer.
  return TimeSeries(buf, int16_t(n), 0, uint8_t(kWordStride));
}

float VoiceRecognition::EuklideanDistance(const float* u, const float* v, unsigned char n) {
  if (!u || !v) return 0;
  float s = 0;
  for (int i = 0; i < n; i++) {
    // Entry 12, the energy, does not count; a difference of 3 adds 9 below it and 36 above it.
    if (i == 12) continue;
    const float d = i < 12 ? u[i] - v[i] : 2.0f * (u[i] - v[i]);
    s += d * d;
  }
  return sqrtf(s);
}

float VoiceRecognition::getWarpDistBetween(const TimeSeries& a, const TimeSeries& b, DistanceFn dist) {
  int na = a.length - 1 - a.offset;
  int nb = b.length - 1 - b.offset;
  // na and nb are last frame indexes, not lengths: with 59 and 24, 48 is below 59 and nothing is
  // warped.
  if (2 * nb < na || 2 * na < nb) return 10000.0f;
  // Empty series and series longer than the two scratch rows can't be warped.
  if (!a.frames || !b.frames || na < 0 || nb < 0 || na >= kRing || nb >= kRing) return 10000.0f;
  const TimeSeries* rows = &a;
  const TimeSeries* cols = &b;
  if (na < nb) {
    rows = &b;
    cols = &a;
    const int t = na;
    na = nb;
    nb = t;
  }
  // The band of 15 around the diagonal no longer touches column nb after row nb + 15.
  const int r = na < nb + 15 ? na : nb + 15;
  auto d = [&](int i, int j) {
    memcpy(dtwFrame, rows->frame(i), sizeof dtwFrame);
    return dist(dtwFrame, cols->frame(j), 39);
  };
  float* prev = dtwRows[0];
  float* cur = dtwRows[1];
  prev[0] = d(0, 0);
  for (int j = 1; j <= nb; j++) prev[j] = prev[j - 1] + d(0, j);
  for (int i = 1; i <= r; i++) {
    cur[0] = prev[0] + d(i, 0);
    const int lo = i - 15 > 1 ? i - 15 : 1;
    const int hi = i + 15 < nb ? i + 15 : nb;
    for (int j = lo; j <= hi; j++) {
      float m;
      // At the band's edges one neighbour was not computed for this row or the one before and
      // holds an old value, so only the other is used.
      if (j == hi)
        m = (lo == hi && lo > 1) ? prev[j] : cur[j - 1];
      else if (j == lo && lo > 1)
        m = prev[j];
      else
        m = prev[j] < cur[j - 1] ? prev[j] : cur[j - 1];
      const float g = prev[j - 1];
      // The smaller predecessor decides, not the smaller sum: g 5, m 6 and a distance of 1 give
      // 6.8 by the diagonal.
      cur[j] = g > m ? m + d(i, j) : g + 1.8f * d(i, j);
    }
    float* t = prev;
    prev = cur;
    cur = t;
  }
  const int steps = nb + r > 0 ? nb + r : 1;
  return prev[nb] / float(steps) * 10.0f;
}
