/*
 * Turns samples into speech features in two stages. For each hop, addSamples puts the newest 256
 * samples in time order and WMP_calc takes them through window, FFT, filterbank, cosine transform
 * and RASTA filter to 13 values; the voicing detector keeps its own samples and is fed separately.
 * VoiceMFCC::init must run first, as it fills the tables and the RASTA coefficients all filters
 * share. Once a word is complete, its rows of 39 floats are finished in place: NormaliseLogE
 * before Delta, because its floor alters energy differences, and Delta before Accel, which reads
 * Delta's output.
 */
#include "audio/speech.h"

#include <math.h>
#include <string.h>

#include "hal/hal.h"

static float rasta_fir_coeffs[5];
static float rasta_iir_coeffs;

static bool fft_initialized = false;
static float costbl_fft[9];
static float sintbl_fft[9];

// The running cepstral mean of CMN, kept across words.
static bool initStage = false;
static float last_mfcc_ave[12];

static constexpr float kSpeechPi = 3.14159265358979f;
static constexpr float kSpeechTopMel = 2460.5095f;
static constexpr int kSpeechStride = 39;

RastaFilter::RastaFilter() {
  for (float& v : x) v = 0;
  y = 0;
}

float RastaFilter::processFilter(float in, bool passThrough) {
  x[0] = in;
  float r = in;
  if (!passThrough) {
    r = rasta_iir_coeffs * y;
    for (int k = 0; k < 5; k++) r += rasta_fir_coeffs[k] * x[k];
  }
  // The history moves oldest first so that no value is overwritten before it is copied. It and y
  // are also updated when passing through, so filtering later starts from real past values.
  x[4] = x[3];
  x[3] = x[2];
  x[2] = x[1];
  x[1] = in;
  y = r;
  return r;
}

void FFT(float* re, float* im, int m) {
  if (!fft_initialized) {
    for (int k = 0; k <= 8; k++) {
      // Entry k holds the rotation step of stage k + 1, an angle of pi / 2^k; the negated sine
      // makes the transform a forward one.
      double a = 3.14159265358979323846 / double(1 << k);
      costbl_fft[k] = float(cos(a));
      sintbl_fft[k] = float(-sin(a));
    }
    fft_initialized = true;
  }
  const int n = 1 << m;
  // Bit-reversed order.
  for (int i = 1, j = 0; i < n; i++) {
    // j counts in mirrored bits, carrying from the top bit down: for eight points i = 1, 2, 3
    // gives j = 4, 2, 6. Swapping only when i < j keeps a pair from being swapped back.
    int bit = n >> 1;
    for (; j & bit; bit >>= 1) j ^= bit;
    j |= bit;
    if (i < j) {
      float t = re[i];
      re[i] = re[j];
      re[j] = t;
      t = im[i];
      im[i] = im[j];
      im[j] = t;
    }
  }
  for (int l = 1; l <= m; l++) {
    const int span = 1 << (l - 1);
    const float wr = costbl_fft[l - 1], wi = sintbl_fft[l - 1];
    float ur = 1, ui = 0;
    for (int j = 0; j < span; j++) {
      for (int i = j; i < n; i += 2 * span) {
        const int ip = i + span;
        const float tr = re[ip] * ur - im[ip] * ui;
        const float ti = re[ip] * ui + im[ip] * ur;
        re[ip] = re[i] - tr;
        im[ip] = im[i] - ti;
        re[i] += tr;
        im[i] += ti;
      }
      // t holds the new real part because the next line still needs the old ur.
      const float t = ur * wr - ui * wi;
      ui = ur * wi + ui * wr;
      ur = t;
    }
  }
}

void Corr(const float* x, int n, int lagFrom, int lagTo, float* out, const float* norm) {
  float e = 0;
  for (int i = 0; i < n; i++) e += x[i] * x[i];
  out[0] = e / float(n);
  if (norm) out[0] *= norm[0];
  // Four lags a pass over the data.
  for (int k = lagFrom & ~3; k < lagTo; k += 4) {
    // Blocks start at a multiple of four, so lagFrom 55 begins at 52 and out[52..54] receive raw
    // sums that are never scaled. Only out[0] and the requested lags are results.
    float s[4] = {0, 0, 0, 0};
    const int lags = lagTo - k < 4 ? lagTo - k : 4;
    for (int i = 0; i + k < n; i++) {
      for (int q = 0; q < lags; q++)
        if (i + k + q < n) s[q] += x[i] * x[i + k + q];
    }
    for (int q = 0; q < lags; q++) out[k + q] = s[q];
  }
  for (int k = lagFrom; k < lagTo; k++) {
    // A lag of k has just n - k products, so dividing by that count keeps long lags comparable
    // with short ones.
    out[k] /= float(n - k);
    if (norm) out[k] *= norm[k];
  }
}

void VoiceVADCorr::init() {
  lagMin = 55;
  lagMax = 132;
  clarity = 0;
  harmonicity = 0;
  voicedHistory = 0;
  memset(corrNorm, 0, sizeof corrNorm);
  memset(sampleRing, 0, sizeof sampleRing);
  memset(acf, 0, sizeof acf);
  for (int n = 0; n < 256; n++) window[n] = 0.5f - 0.5f * cosf(2 * kSpeechPi * float(n) / 255.0f);
  // The window's own autocorrelation is inverted into corrNorm; multiplying a frame's result by it
  // undoes the fall-off that the window's taper causes at longer lags.
  Corr(window, 256, lagMin, lagMax, corrNorm, nullptr);
  corrNorm[0] = 1.0f / corrNorm[0];
  for (int k = lagMin; k < lagMax; k++) corrNorm[k] = 1.0f / corrNorm[k];
}

void VoiceVADCorr::processVAD(const short* samples, int count, bool inWord) {
  if (count > 256) count = 256;
  if (count < 0) count = 0;
  memmove(sampleRing, sampleRing + count, sizeof(float) * size_t(256 - count));
  for (int i = 0; i < count; i++) sampleRing[256 - count + i] = float(samples[i]);
  for (int i = 0; i < 256; i++) windowed[i] = sampleRing[i] * window[i];
  Corr(windowed, 256, lagMin, lagMax, acf, corrNorm);
  const float r0 = acf[0];
  float rmax = acf[lagMin], dmin = INFINITY, dmax = -INFINITY;
  for (int k = lagMin; k < lagMax; k++) {
    const float rk = acf[k];
    // The distance shrinks as the signal matches itself better at lag k, so a clear pitch gives a
    // dmin far below dmax and a clarity near 1.
    const float d = 0.8f * sqrtf(2.0f * fabsf(r0 - rk));
    if (rk > rmax) rmax = rk;
    if (d < dmin) dmin = d;
    if (d > dmax) dmax = d;
  }
  harmonicity = logf(1.0f + fabsf(rmax / (r0 - rmax)));
  clarity = 1.0f - dmin / dmax;
  voicedHistory = uint8_t(voicedHistory >> 1);
  // Outside a word a voiced frame sets only the top bit, so isActive needs three in a row (4, 6,
  // 7); inside a word one is enough. An unvoiced frame turns 7 into 3 and ends it. All-zero
  // samples make both measures 0/0, and NaN fails these comparisons, so silence counts as
  // unvoiced.
  if (clarity > 0.65f && harmonicity > 1.4f) voicedHistory |= inWord ? 7 : 4;
  txDebug("Clarity: %g, harmonicity: %g", double(clarity), double(harmonicity));
}

void VoiceMFCC::init() {
  framesSeen = 0;
  ringPos = 0;
  vad.init();
  for (int n = 0; n < 256; n++) window[n] = 0.54f - 0.46f * cosf(2 * kSpeechPi * float(n) / 255.0f);
  for (int k = 1; k <= 12; k++)
    for (int j = 1; j <= 24; j++) dctTable[k - 1][j - 1] = cosf(kSpeechPi * float(k) * (float(j) - 0.5f) / 24.0f);
  lifter[0] = 1;
  for (int i = 1; i <= 12; i++) lifter[i] = 1.0f + 11.0f * sinf(kSpeechPi * float(i) / 22.0f);
  memset(sampleRing, 0, sizeof sampleRing);
  const float b[5] = {2, 1, 0, -1, -2};
  float sq = 0;
  for (float v : b) sq += v * v;
  // sq is 10, so scale is 10 and the taps become 0.2, 0.1, 0, -0.1, -0.2. They sum to zero, which
  // makes the response to a constant input die away.
  const float scale = sqrtf(10.0f * sq);
  for (int k = 0; k < 5; k++) rasta_fir_coeffs[k] = b[k] / scale;
  rasta_iir_coeffs = 0.94f;
  InitFBank();
}

void VoiceMFCC::InitFBank() {
  // This is the bin spacing at 11025 Hz over 700, 11025 / 256 / 700, as Mel expects it; it must
  // change with the sample rate or FFT size.
  fres = 0.0615234375f;
  klo = 2;
  khi = 128;
  centreMel[0] = 0;
  for (int i = 1; i <= 25; i++) centreMel[i] = float(i) / 25.0f * kSpeechTopMel;
  loChan[0] = -1;
  loWt[0] = 0;
  int chan = 1;
  for (int k = 1; k <= 128; k++) {
    if (k < klo || k > khi) {
      loChan[k] = -1;
      loWt[k] = 0;
      continue;
    }
    const float mel = Mel(k, fres);
    while (chan <= 25 && centreMel[chan] < mel) chan++;
    // c is the last centre below the bin, and chan never moves back because mel rises with k. Bin
    // 2 lies at about 67.3 mel, below the first centre at 98.4, so c is 0 and loWt about 0.32.
    const int c = chan - 1;
    loChan[k] = int16_t(c);
    if (c > 0)
      loWt[k] = (centreMel[c + 1] - mel) / (centreMel[c + 1] - centreMel[c]);
    else
      loWt[k] = (centreMel[1] - mel) / centreMel[1];
  }
}

void VoiceMFCC::addSamples(const short* samples, int count) {
  for (int i = 0; i < count; i++) {
    sampleRing[ringPos] = float(samples[i]);
    ringPos = (ringPos + 1) & 255;
  }
  // After the writes ringPos points at the oldest sample, so reading from there restores time
  // order.
  for (int i = 0; i < 256; i++) frame[i] = sampleRing[(ringPos + i) & 255];
}

void VoiceMFCC::MakeFBank(float* samples, int n) {
  if (n > 256) n = 256;
  for (int i = 0; i < 257; i++) {
    fftRe[i] = i < n ? samples[i] : 0.0f;
    fftIm[i] = 0;
  }
  FFT(fftRe, fftIm, 8);
  float mean = 0;
  for (int i = 0; i <= 128; i++) {
    fftRe[i] = fftRe[i] * fftRe[i] + fftIm[i] * fftIm[i];
    mean += fftRe[i];
  }
  mean /= 129.0f;
  // Dividing by the mean power takes loudness out of the spectrum; the threshold avoids dividing
  // by zero on silence.
  if (mean > 0.001f)
    for (int i = 0; i <= 128; i++) fftRe[i] /= mean;
  memset(fbank, 0, sizeof fbank);
  for (int k = klo; k <= khi; k++) {
    // Bin k is stored at k - 1. Its power is split between channels c and c + 1; for c = 0 the
    // lower share is dropped, and for c = 24 the upper one.
    const float a = fftRe[k - 1];
    const float t = loWt[k] * a;
    const int c = loChan[k];
    if (c > 0) fbank[c - 1] += t;
    if (c < 24) fbank[c] += a - t;
  }
  for (float& v : fbank) v = logf(1.0f + v);
}

void VoiceMFCC::MakeMFCC(float* out) const {
  for (int i = 0; i < 12; i++) {
    float s = 0;
    for (int j = 0; j < 24; j++) s += fbank[j] * dctTable[i][j];
    // The factor is sqrt(2 / 24), the usual cosine transform scaling for 24 channels.
    out[i] = 0.28867513f * s;
  }
}

float Mel(int k, float f) { return 1127.0f * logf(1.0f + float(k - 1) * f); }

void ZMeanFrame(float* samples, int n) {
  if (n < 1) return;
  float sum = 0;
  for (int i = 0; i < n; i++) sum += samples[i];
  const float mean = sum / float(n);
  for (int i = 0; i < n; i++) samples[i] -= mean;
}

void PreEmphasise(float* samples, int n, float k) {
  if (n < 1) return;
  // Running downwards keeps samples[i - 1] unmodified until it has been used.
  for (int i = n - 1; i >= 1; i--) samples[i] = samples[i] - k * samples[i - 1];
  samples[0] = samples[0] * (1.0f - k);
}

void Hamming(float* samples, int n, const float* weights) {
  for (int i = 0; i < n; i++) samples[i] *= weights[i];
}

float CalcLogRawE(const float* samples, int n) {
  float e = 0;
  for (int i = 0; i < n; i++) e += samples[i] * samples[i];
  return logf(1.0f + e);
}

void VoiceMFCC::WeightCepstrum(float* cepstra) const {
  float decay = 1.0f;
  for (int i = 0; i < 12; i++) {
    cepstra[i] = cepstra[i] * lifter[i + 1] * decay;
    decay *= 0.95f;
  }
}

void VoiceMFCC::Rasta(float* cepstra, int n) {
  if (n > 12) n = 12;
  const bool pass = framesSeen <= 4;
  for (int i = 0; i < n; i++) cepstra[i] = rasta[i].processFilter(cepstra[i], pass);
  // The counter stops at 5, so it cannot wrap and switch the pass-through on again.
  if (pass) framesSeen++;
}

void VoiceMFCC::WMP_calc(float* out) {
  float x[256];
  // The steps below work in place, so they get a copy and frame stays as addSamples left it.
  memcpy(x, frame, sizeof x);
  ZMeanFrame(x, 256);
  PreEmphasise(x, 256, 0.97f);
  Hamming(x, 256, window);
  // The energy is that of the pre-emphasised, windowed frame, and it is stored after Rasta so that
  // it stays unfiltered.
  const float logE = CalcLogRawE(x, 256);
  MakeFBank(x, 256);
  MakeMFCC(out);
  WeightCepstrum(out);
  Rasta(out, 12);
  out[12] = logE;
}

void NormaliseLogE(float* frames, int n) {
  if (n <= 0) return;
  float max = frames[12];
  for (int t = 1; t < n; t++)
    if (frames[t * kSpeechStride + 12] > max) max = frames[t * kSpeechStride + 12];
  // The floor lies ln(100000) below the loudest frame, so results run from 1 at the maximum down
  // to about -10.5.
  const float floor = max - 11.512926f;
  for (int t = 0; t < n; t++) {
    float& e = frames[t * kSpeechStride + 12];
    e = 1.0f - (max - (e > floor ? e : floor));
  }
}

// Regression derivatives over two neighbours of coefficients from..from+12 into to..to+12.
static void speechDerivative(float* frames, int n, int from, int to) {
  for (int t = 0; t < n; t++) {
    for (int i = 0; i < 13; i++) {
      float d = 0;
      for (int k = 1; k <= 2; k++) {
        // Neighbours beyond the word's ends are replaced by the first or last frame. The divisor
        // 10 is 2 * (1 + 4): on a ramp rising by 1 a frame the sum is 2 + 8, giving a slope of 1.
        const int after = t + k < n ? t + k : n - 1;
        const int before = t - k >= 0 ? t - k : 0;
        d += float(k) * (frames[after * kSpeechStride + from + i] - frames[before * kSpeechStride + from + i]);
      }
      frames[t * kSpeechStride + to + i] = d / 10.0f;
    }
  }
}

void Delta(float* frames, int n) { speechDerivative(frames, n, 0, 13); }

void Accel(float* frames, int n) { speechDerivative(frames, n, 13, 26); }

void CMN(float* frames, int n) {
  if (n <= 0) {  // a mean of no frames is not a number
    initStage = false;
    return;
  }
  float mean[12] = {};
  for (int t = 0; t < n; t++)
    for (int i = 0; i < 12; i++) mean[i] += frames[t * kSpeechStride + i];
  for (int i = 0; i < 12; i++) {
    mean[i] /= float(n);
    // The check covers all twelve means before last_mfcc_ave or the frames are touched; on NaN the
    // word stays as it was and the next one starts a new mean.
    if (isnan(mean[i])) {
      initStage = false;
      return;
    }
  }
  // initStage is true once a mean exists. A stored 4 and a word mean of 2 then give 3, which is
  // subtracted; the first word uses its own mean alone.
  for (int i = 0; i < 12; i++) last_mfcc_ave[i] = initStage ? 0.5f * last_mfcc_ave[i] + 0.5f * mean[i] : mean[i];
  initStage = true;
  for (int t = 0; t < n; t++)
    for (int i = 0; i < 12; i++) frames[t * kSpeechStride + i] -= last_mfcc_ave[i];
}

void CMNReset() {
  initStage = false;
  for (float& v : last_mfcc_ave) v = 0;
}
