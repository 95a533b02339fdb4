// The voice-command recogniser: cuts isolated words out of a stream of 10 ms hops by energy
// and voicing, and compares words by banded dynamic time warping.
#pragma once

#include <stdint.h>

#include <atomic>

#include "audio/speech.h"
#include "runtime/timeseries.h"

class VoiceRecognition {
public:
  static constexpr int kRing = 180;
  static constexpr int kPreRoll = 10;

  float frameRing[kRing][13];
  // Bit 0 loud (above the continuation threshold), bit 1 energy above 13, bit 2 voiced.
  uint8_t frameFlags[kRing];
  int wordReady = 0;
  int wordStart = -1;
  int writePos = 0;
  // 0 idle, 1 inside a word; the firmware thread reads it for display while the feeding
  // thread writes it.
  std::atomic<int> wordState{0};
  float energy = 0;
  uint32_t hangoverMask = 1u << 30;
  uint32_t hangoverBits = 0;
  bool enabled = false;
  bool initialised = false;
  float background = 10.0f;
  bool pttActive = false;
  bool pttRequired = true;
  bool prevPtt = false;
  uint8_t warmUp = 0;
  float spread = 0.1f;
  VoiceMFCC frontEnd;
  float dtwRows[2][kRing];
  float dtwFrame[39];

  using DistanceFn = float (*)(const float* u, const float* v, unsigned char n);

  VoiceRecognition();
  // Resets the word detector (not the front end): no word, ring position 0, the warm-up and
  // the energy average from the start, push-to-talk released and required, all flags 0.
  void init();
  // Frames with energy above 13 from the pre-roll before the word start up to, not including,
  // the ring position; 0 without a word start.
  int getActiveWordLen() const;
  // One hop of count (<= 256) samples at 11025 Hz.
  void analyse_frame(const short* samples, int count);
  bool isWordReady() const { return wordState.load() == 0 && wordReady > 0; }
  bool isWord() const { return wordState.load() == 1; }
  // The pending word (the caller destroys it), or an empty series.
  TimeSeries getNewWord();
  // Kept through the start-up of the next enabled hop.
  void setPushToTalkActive(bool active, bool required) {
    pttActive = active;
    pttRequired = required;
  }
  float getWarpDistBetween(const TimeSeries& a, const TimeSeries& b, DistanceFn dist);
  static float EuklideanDistance(const float* u, const float* v, unsigned char n);
  void mfccProcess(float* features);

private:
  void dropPendingWord();
};

extern VoiceRecognition voiceRecognition;
