// The speech front end of the voice commands: 13 static values a hop (12 mel cepstra and a
// log energy) from 16-bit mono samples at 11025 Hz, a pitch-range voicing detector, and the
// word-level completion of a word's frames to 39 values.
#pragma once

#include <stdint.h>

// A RASTA band-pass on one cepstral trajectory.
class RastaFilter {
public:
  float x[5];  // x[0] the current input, x[1]..x[4] the previous ones
  float y;     // the previous output

  RastaFilter();
  float processFilter(float in, bool passThrough);
};

// Voicing by the normalised autocorrelation over lags of 84 to 200 Hz.
class VoiceVADCorr {
public:
  float window[256];
  float corrNorm[256];
  float sampleRing[256];  // oldest first, shifted
  float windowed[256];
  float acf[256];
  int lagMin = 55;
  int lagMax = 132;
  float clarity = 0;
  float harmonicity = 0;
  uint8_t voicedHistory = 0;  // three-bit shift register

  void init();
  // count must not exceed 256.
  void processVAD(const short* samples, int count, bool inWord);
  bool isActive() const { return voicedHistory == 7; }
};

class VoiceMFCC {
public:
  float window[256];
  float sampleRing[256];
  int ringPos = 0;
  float dctTable[12][24];
  float lifter[13];  // 1-based: lifter[1..12]
  float fbank[24];
  RastaFilter rasta[12];
  float frame[256];
  float centreMel[26];  // 1-based: centreMel[1..25], [0] = 0
  int16_t loChan[129];  // 1-based FFT index k = 1..128
  float loWt[129];
  float fftRe[257];
  float fftIm[257];
  float fres = 0.0615234375f;
  int klo = 2;
  int khi = 128;
  float features[13];
  uint8_t framesSeen = 0;
  VoiceVADCorr vad;

  void init();
  void addSamples(const short* samples, int count);
  void updateMFCC() { WMP_calc(features); }
  void WMP_calc(float* out);
  void InitFBank();
  void MakeFBank(float* samples, int n);
  void MakeMFCC(float* out) const;
  // Coefficient i (0-11) times its liftering weight and 0.95 to the power i.
  void WeightCepstrum(float* cepstra) const;
  // Each of the n coefficients through its RASTA filter; the first five frames after init
  // pass unfiltered (the filters still take them in).
  void Rasta(float* cepstra, int n);
};

// The steps of one analysis frame, on n samples.
// 1127 ln(1 + (k - 1) f): the mel value of FFT bin k (bin 1 the zero frequency) at bin factor f.
float Mel(int k, float f);
// Subtracts the mean; nothing for n below 1.
void ZMeanFrame(float* samples, int n);
// From the last sample down to the second, x[i] -= k x[i-1]; then x[0] *= 1 - k.
void PreEmphasise(float* samples, int n, float k);
void Hamming(float* samples, int n, const float* weights);
// ln(1 + the sum of the squares): 0 for silence or no samples.
float CalcLogRawE(const float* samples, int n);

// In-place forward complex FFT of 2^m points (m <= 8).
void FFT(float* re, float* im, int m);
// Autocorrelation of x[0..n-1] into out[0] and out[lagFrom..lagTo-1]; norm may be null.
void Corr(const float* x, int n, int lagFrom, int lagTo, float* out, const float* norm);

// Word-level steps over n frames of 39 floats; called in this order.
void NormaliseLogE(float* frames, int n);
void Delta(float* frames, int n);
void Accel(float* frames, int n);
void CMN(float* frames, int n);
// Forgets the running cepstral mean that CMN keeps across words (a fresh process).
void CMNReset();
