// The speech front end: voicing, cepstra, the word-level steps, and a python model of the chain.
#include <gtest/gtest.h>
#include <math.h>

#include <complex>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "audio/speech.h"
#include "speechtest.h"
#include "testhost.h"

using namespace speechtest;

namespace {

// Floats per frame in the word-level buffers: columns 0 to 11 hold the cepstra, 12 the energy, 13
// to 25 their deltas and 26 to 38 their accelerations. Value i of frame t sits at t * W + i.
constexpr int W = 39;

std::unique_ptr<VoiceVADCorr> freshVad() {
  auto v = std::make_unique<VoiceVADCorr>();
  v->init();
  return v;
}

std::unique_ptr<VoiceMFCC> freshFrontEnd() {
  auto m = std::make_unique<VoiceMFCC>();
  m->init();
  return m;
}

}  // namespace

// Clarity and harmonicity pass their limits from the first frame, yet isActive() turns true only
// at f == 2, the third voiced frame in a row. One silent frame then ends it. A period of 100
// samples at 110.25 Hz means 11025 samples per second.
TEST(SpeechVoicing, ToneOfAHundredSampleperiodIsVoicedAfterThreeFramesAndSilenceEndsIt) {
  auto vad = freshVad();
  for (int f = 0; f < 3; f++) {
    auto s = tone(110.25, 8000, 256, f * 256);
    vad->processVAD(s.data(), 256, false);
    EXPECT_GT(vad->clarity, 0.65f) << f;
    EXPECT_GT(vad->harmonicity, 1.4f) << f;
    EXPECT_EQ(vad->isActive(), f == 2) << f;
  }
  auto quiet = silence(256);
  vad->processVAD(quiet.data(), 256, false);
  EXPECT_FALSE(vad->isActive());
  // Written as a negated comparison because comparing NaN with > yields false, which passes here.
  // EXPECT_LT or EXPECT_LE would fail on NaN.
  EXPECT_FALSE(vad->clarity > 0.65f);  // not a number on an all-zero window
}

TEST(SpeechVoicing, InsideAWordOneVoicedFrameSuffices) {
  auto vad = freshVad();
  auto s = tone(110.25, 8000, 256);
  // The last argument says that a word is in progress. It drops the wait for three frames, and the
  // single noise frame below still ends the activity at once.
  vad->processVAD(s.data(), 256, true);
  EXPECT_TRUE(vad->isActive());
  auto n = noise(8000, 256);
  vad->processVAD(n.data(), 256, true);
  EXPECT_FALSE(vad->isActive());
}

TEST(SpeechVoicing, WhiteNoiseNeverBecomesActive) {
  auto vad = freshVad();
  for (int f = 0; f < 40; f++) {
    auto s = noise(12000, 110, uint32_t(7 + f));
    vad->processVAD(s.data(), 110, false);
    // Clarity is judged only from the fourth frame on, when 440 samples have been fed and a
    // 256-sample window is full. Inactivity is required from the first frame.
    if (f >= 3) {
      EXPECT_LT(vad->clarity, 0.65f) << f;
    }
    EXPECT_FALSE(vad->isActive()) << f;
  }
}

TEST(SpeechFFT, MatchesTheDefinitionOfTheForwardTransform) {
  std::vector<float> re(256), im(256, 0.0f);
  auto s = noise(1000, 256, 99);
  // The step of 300 on the first quarter is not symmetric, so it exposes a wrong sign in the
  // exponent: without the noise, bin 1 gets roughly +12000 real and -12000 imaginary, and a
  // conjugated transform would flip the latter.
  for (int i = 0; i < 256; i++) re[size_t(i)] = float(s[size_t(i)]) + (i < 64 ? 300.0f : 0.0f);
  // The reference is the plain sum over n in double precision. It has to be finished before FFT()
  // runs, because that call overwrites re and im with the spectrum. The 8 passed there is the
  // exponent in 256 = 2^8.
  std::vector<std::complex<double>> ref(256);
  for (int k = 0; k < 256; k++)
    for (int n = 0; n < 256; n++) ref[size_t(k)] += double(re[size_t(n)]) * std::polar(1.0, -2 * M_PI * n * k / 256);
  FFT(re.data(), im.data(), 8);
  for (int k = 0; k < 256; k++) {
    EXPECT_NEAR(re[size_t(k)], ref[size_t(k)].real(), 2.0) << k;
    EXPECT_NEAR(im[size_t(k)], ref[size_t(k)].imag(), 2.0) << k;
  }
}

TEST(SpeechCorr, ScalesTheAskedLagsAndLeavesTheRoundedDownOnesRaw) {
  std::vector<float> x(256);
  auto s = noise(100, 256, 5);
  for (int i = 0; i < 256; i++) x[size_t(i)] = float(s[size_t(i)]);
  // Plain autocorrelation at lag k, without scaling; only the 256 - k pairs that fit in the window
  // count.
  auto raw = [&](int k) {
    double sum = 0;
    for (int i = 0; i + k < 256; i++) sum += double(x[size_t(i)]) * x[size_t(i + k)];
    return sum;
  };
  // The -7 fill marks slots Corr() must not write. The norm of 2 makes the scaling visible: a
  // scaled lag k is raw(k) / (256 - k) * 2, so lag 100 is divided by 156 and doubled.
  std::vector<float> out(256, -7.0f), norm(256, 2.0f);
  Corr(x.data(), 256, 55, 132, out.data(), norm.data());
  EXPECT_NEAR(out[0], raw(0) / 256 * 2, 1e-3 * fabs(raw(0)));
  // The first lag, 55, is rounded down to 52, so lags 52 to 54 are computed as well but stay
  // unscaled. The end, 132, is exclusive. Lag 0 is filled although it lies outside the asked
  // range.
  for (int k = 52; k < 55; k++) EXPECT_NEAR(out[size_t(k)], raw(k), 1e-2 + 1e-4 * fabs(raw(k))) << k;  // raw sums
  for (int k = 55; k < 132; k++) EXPECT_NEAR(out[size_t(k)], raw(k) / (256 - k) * 2, 1e-2 + 1e-4 * fabs(raw(k))) << k;
  EXPECT_EQ(out[51], -7.0f);
  EXPECT_EQ(out[132], -7.0f);
}

TEST(SpeechCepstra, SilentFrameGivesZeroEnergyAndZeroCepstra) {
  auto m = freshFrontEnd();
  auto s = silence(110);
  m->addSamples(s.data(), 110);
  m->updateMFCC();
  // Exact zeros are required: a plain logarithm of a zero sum would give minus infinity, which
  // would fail here and spoil later arithmetic.
  for (int i = 0; i < 13; i++) EXPECT_EQ(m->features[i], 0.0f) << i;
  for (int i = 0; i < 24; i++) EXPECT_EQ(m->fbank[i], 0.0f) << i;
}

TEST(SpeechCepstra, FiveFramesPassThenTheRastaFilterTakesOver) {
  // One steady tone fed as whole windows: the same input each frame, so the first five frames
  // give the same cepstra c, and the sixth 0.2c + 0.1c - 0.1c - 0.2c + 0.94c = 0.94c.
  auto m = freshFrontEnd();
  auto s = tone(441, 6000, 256);
  float first[12];
  for (int f = 0; f < 6; f++) {
    m->addSamples(s.data(), 256);
    m->updateMFCC();
    // Frame 0 supplies the reference for the later frames, so the test fixes no absolute cepstra.
    // A coefficient of 10 must stay 10 through frame 4 and become 9.4 in frame 5.
    if (f == 0) std::copy(m->features, m->features + 12, first);
    for (int i = 0; i < 12; i++) {
      const float expected = f < 5 ? first[i] : 0.94f * first[i];
      EXPECT_NEAR(m->features[i], expected, 1e-4f + 1e-5f * fabsf(first[i])) << "frame " << f << " c" << i + 1;
    }
  }
  EXPECT_GT(m->features[12], 10.0f);
  // Guards against an empty pass: if the cepstra were all zero, the comparisons above would hold
  // without the filter doing anything.
  bool someNonZero = false;
  for (int i = 0; i < 12; i++) someNonZero |= fabsf(first[i]) > 0.1f;
  EXPECT_TRUE(someNonZero);
}

TEST(SpeechCepstra, FilterBankCoversTheSpectrumOnce) {
  // Every used FFT index splits its weight between two neighbouring filters.
  auto m = freshFrontEnd();
  // FFT indices count from 1 here. Index 1 belongs to no filter, marked by -1, and the used ones
  // run from 2 to 128.
  EXPECT_EQ(m->loChan[1], -1);
  for (int k = 2; k <= 128; k++) {
    EXPECT_GE(m->loChan[k], 0) << k;
    EXPECT_LE(m->loChan[k], 24) << k;
    EXPECT_GE(m->loWt[k], 0.0f) << k;
    EXPECT_LE(m->loWt[k], 1.0f) << k;
    if (k > 2) {
      // The lower channel may repeat or rise with the index but never fall, since the filters lie
      // in order of frequency.
      EXPECT_GE(m->loChan[k], m->loChan[k - 1]) << k;
    }
  }
  // The last centre is half the sample rate on the mel scale: 1127 * ln(1 + 5512.5 / 700) =
  // 2460.51. A change of sample rate moves this value.
  EXPECT_FLOAT_EQ(m->centreMel[25], 2460.5095f);
}

// The loudest frame becomes 1 and the others keep their distance: 10 gives 1 - (20 - 10) = -9.
// Fifty decibels are 50 * ln(10) / 10 = 11.513 in natural log units, so 5 is first raised to 20 -
// 11.513 = 8.487 and ends at -10.513.
TEST(SpeechWord, NormaliseLogEKeepsFiftyDecibelsBelowTheLoudestFrame) {
  std::vector<float> f(3 * W, 0.0f);
  f[12] = 20;
  f[W + 12] = 10;
  f[2 * W + 12] = 5;
  NormaliseLogE(f.data(), 3);
  EXPECT_FLOAT_EQ(f[12], 1.0f);
  EXPECT_FLOAT_EQ(f[W + 12], -9.0f);
  EXPECT_NEAR(f[2 * W + 12], -10.512926f, 1e-5);
}

// The slope is a regression over two frames to either side, divided by 10. At the start of the
// ramp it is (1 * (1 - 0) + 2 * (2 - 0)) / 10 = 0.5, with frame 0 standing in for the frames
// before it.
TEST(SpeechWord, DeltaAndAccelOverTrajectories) {
  struct Case {
    const char* name;
    std::vector<float> values;  // coefficient 3 over the frames
    std::vector<float> delta;
    std::vector<float> accel;
  };
  const Case cases[] = {
      {"constant", {4, 4, 4, 4, 4}, {0, 0, 0, 0, 0}, {0, 0, 0, 0, 0}},
      {"single frame", {9}, {0}, {0}},
      // Interior slope 1; the ends repeat the first and last frame.
      {"ramp", {0, 1, 2, 3, 4, 5}, {0.5f, 0.8f, 1, 1, 0.8f, 0.5f}, {0.13f, 0.15f, 0.08f, -0.08f, -0.15f, -0.13f}},
  };
  for (const Case& c : cases) {
    const int n = int(c.values.size());
    std::vector<float> f(size_t(n * W), 0.0f);
    for (int t = 0; t < n; t++) f[size_t(t * W + 3)] = c.values[size_t(t)];
    // Delta() must come first, because Accel() applies the same regression to the delta columns:
    // (1 * (0.8 - 0.5) + 2 * (1 - 0.5)) / 10 = 0.13 for the first ramp frame.
    Delta(f.data(), n);
    Accel(f.data(), n);
    for (int t = 0; t < n; t++) {
      EXPECT_NEAR(f[size_t(t * W + 13 + 3)], c.delta[size_t(t)], 1e-5) << c.name << " t" << t;
      EXPECT_NEAR(f[size_t(t * W + 26 + 3)], c.accel[size_t(t)], 1e-5) << c.name << " t" << t;
      EXPECT_EQ(f[size_t(t * W + 13)], 0.0f);  // untouched coefficients stay flat
    }
  }
}

TEST(SpeechWord, CmnRunsAMeanAcrossWords) {
  // The running mean outlives a call to CMN() and is shared by the whole process, so the test
  // clears it before starting and again at the end.
  CMNReset();
  std::vector<float> a(4 * W), b(2 * W);
  for (int t = 0; t < 4; t++)
    for (int i = 0; i < W; i++) a[size_t(t * W + i)] = float(i + t);  // column means i + 1.5
  CMN(a.data(), 4);
  for (int i = 0; i < 12; i++) {
    float sum = 0;
    for (int t = 0; t < 4; t++) sum += a[size_t(t * W + i)];
    EXPECT_NEAR(sum / 4, 0.0f, 1e-5) << i;
  }
  EXPECT_EQ(a[12], 12.0f);  // energy and derivatives untouched
  EXPECT_EQ(a[3 * W + 20], 23.0f);
  // Second word: column means 10; running mean (i + 1.5 + 10) / 2.
  for (float& v : b) v = 10.0f;
  CMN(b.data(), 2);
  // The second word is not centred on its own mean: for column 0 the running mean is (1.5 + 10) /
  // 2 = 5.75, which leaves 4.25.
  for (int i = 0; i < 12; i++) EXPECT_NEAR(b[size_t(i)], 10.0f - (float(i) + 11.5f) / 2, 1e-5) << i;
  // A word without frames clears the running mean: the next word is on its own again.
  CMN(b.data(), 0);
  // The buffer is refilled because CMN() works in place. A result of 0 shows that the mean is 3
  // alone, with nothing kept from the earlier words.
  for (float& v : b) v = 3.0f;
  CMN(b.data(), 2);
  EXPECT_NEAR(b[0], 0.0f, 1e-6);
  CMNReset();
}

TEST(SpeechModel, FramesOfSpokenWordsMatchThePythonModel) {
  const std::string dir = ::testing::TempDir();
  const std::string wav = dir + "/speech22_model_seven.wav";
  ASSERT_TRUE(speak("seven gear", 150, wav));
  std::vector<short> s = readWav(wav);
  // More than 5000 samples give at least 45 hops of 110, enough for the count of loud frames
  // demanded at the end.
  ASSERT_GT(s.size(), 5000u);
  // The script gets a hop of 110, which must equal kHop, since its output line n is compared with
  // frame n here. The quotes keep a path with spaces in one argument.
  const std::string cmd = std::string(KORVAN_SPEECH_PYTHON) + " " + KORVAN_TEST_DATA + "/frontend_model.py '" + wav + "' 110";
  FILE* p = popen(cmd.c_str(), "r");
  ASSERT_NE(p, nullptr);
  std::string text;
  char buf[4096];
  size_t n;
  while ((n = fread(buf, 1, sizeof buf, p)) > 0) text.append(buf, n);
  // The output is read to its end before pclose(), which waits for the script to exit; a script
  // still writing into a full pipe could not finish.
  ASSERT_EQ(pclose(p), 0) << text;
  std::istringstream lines(text);
  auto m = freshFrontEnd();
  std::string line;
  int frames = 0, compared = 0;
  for (size_t at = 0; at + kHop <= s.size(); at += kHop, frames++) {
    m->addSamples(&s[at], kHop);
    m->updateMFCC();
    ASSERT_TRUE(std::getline(lines, line)) << "frame " << frames;
    std::istringstream values(line);
    for (int i = 0; i < 13; i++) {
      double v = 0;
      values >> v;
      // The tolerance has a fixed and a relative part: a model value of 10 allows 0.02 + 0.02 =
      // 0.04.
      EXPECT_NEAR(m->features[i], v, 0.02 + 0.002 * fabs(v)) << "frame " << frames << " value " << i;
    }
    if (m->features[12] > 13) compared++;
  }
  // The loop stops at the last full hop, and the script must have printed exactly as many lines.
  EXPECT_FALSE(std::getline(lines, line));
  EXPECT_GT(compared, 20);  // the words themselves were compared, not only silence
}
