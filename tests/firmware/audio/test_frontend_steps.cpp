// The steps of one analysis frame of the speech front end, and the word detector's reset and
// word length, each on its own.
#include <gtest/gtest.h>
#include <math.h>

#include <memory>
#include <vector>

#include "audio/speech.h"
#include "audio/wordmatch.h"
#include "testhost.h"

namespace {

TEST(FrontEndSteps, MelOfABinIsTheHtkFormulaAndZeroAtTheFirstBin) {
  const struct {
    int bin;
    float factor;
    double expected;
  } cases[] = {
      {1, 0.0615234375f, 0.0},
      {1, 3.5f, 0.0},
      {2, 0.0615234375f, 1127.0 * log(1.0615234375)},
      {129, 0.0615234375f, 1127.0 * log(8.875)},  // the top of the span, about 2460.51
      {65, 0.5f, 1127.0 * log(33.0)},
  };
  for (const auto& c : cases) EXPECT_NEAR(Mel(c.bin, c.factor), c.expected, 1e-3 * (1 + c.expected)) << c.bin;
  EXPECT_NEAR(Mel(129, 0.0615234375f), 2460.51, 0.01);
}

TEST(FrontEndSteps, ZeroMeanPreEmphasisWindowAndEnergy) {
  std::vector<float> x = {1, 2, 3, 6};
  ZMeanFrame(x.data(), 4);
  EXPECT_EQ(x, (std::vector<float>{-2, -1, 0, 3}));
  ZMeanFrame(x.data(), 0);  // nothing
  ZMeanFrame(x.data(), -3);
  EXPECT_EQ(x, (std::vector<float>{-2, -1, 0, 3}));

  // Each step takes the previous sample before it changed.
  std::vector<float> p = {2, 4, 8};
  PreEmphasise(p.data(), 3, 0.5f);
  EXPECT_EQ(p, (std::vector<float>{1, 3, 6}));
  float one = 100;
  PreEmphasise(&one, 1, 0.97f);
  EXPECT_NEAR(one, 3.0f, 1e-4);

  std::vector<float> h = {1, -2, 3};
  const float w[3] = {0.5f, 2, -1};
  Hamming(h.data(), 3, w);
  EXPECT_EQ(h, (std::vector<float>{0.5f, -4, -3}));

  std::vector<float> zero(256, 0.0f);
  EXPECT_EQ(CalcLogRawE(zero.data(), 256), 0.0f);
  EXPECT_EQ(CalcLogRawE(zero.data(), 0), 0.0f);
  const float e[2] = {3, 4};
  EXPECT_NEAR(CalcLogRawE(e, 2), log(26.0), 1e-6);
}

TEST(FrontEndSteps, FilterBankTablesAndLifteringWeights) {
  auto m = std::make_unique<VoiceMFCC>();
  m->init();
  EXPECT_EQ(m->loChan[1], -1);
  EXPECT_EQ(m->loWt[1], 0.0f);
  int previous = 0;
  for (int k = 2; k <= 128; k++) {
    EXPECT_GE(m->loChan[k], 0) << k;
    EXPECT_LE(m->loChan[k], 24) << k;
    EXPECT_GE(m->loChan[k], previous) << k;  // channels rise with the frequency
    EXPECT_GE(m->loWt[k], 0.0f) << k;
    EXPECT_LE(m->loWt[k], 1.0f) << k;
    previous = m->loChan[k];
  }
  for (int i = 1; i <= 25; i++) EXPECT_NEAR(m->centreMel[i], i / 25.0 * 1127.0 * log(8.875), 0.01) << i;

  float c[12];
  for (float& v : c) v = 1.0f;
  m->WeightCepstrum(c);
  for (int i = 0; i < 12; i++)
    EXPECT_NEAR(c[i], (1 + 11 * sin(M_PI * (i + 1) / 22)) * pow(0.95, i), 1e-5) << i;
}

TEST(FrontEndSteps, RastaPassesFiveFramesAfterInitAndFiltersTheSixth) {
  auto m = std::make_unique<VoiceMFCC>();
  for (int round = 0; round < 2; round++) {  // init starts the warm-up again
    m->init();
    for (int frame = 1; frame <= 6; frame++) {
      float c[12];
      for (int i = 0; i < 12; i++) c[i] = float(frame * 10 + i);
      m->Rasta(c, 12);
      if (frame <= 5) {
        for (int i = 0; i < 12; i++) EXPECT_EQ(c[i], float(frame * 10 + i)) << frame;
      } else {
        // 0.2 x6 + 0.1 x5 - 0.1 x3 - 0.2 x2 + 0.94 y5, with y5 the unfiltered fifth frame.
        for (int i = 0; i < 12; i++) {
          const double x6 = 60 + i, x5 = 50 + i, x3 = 30 + i, x2 = 20 + i;
          EXPECT_NEAR(c[i], 0.2 * x6 + 0.1 * x5 - 0.1 * x3 - 0.2 * x2 + 0.94 * x5, 1e-3) << i;
        }
      }
    }
  }
}

TEST(WordDetector, InitResetsTheDetectorAndTheWordLengthCountsAcrossTheRingsWrap) {
  auto rec = std::make_unique<VoiceRecognition>();
  rec->wordReady = 1;
  rec->wordStart = 42;
  rec->writePos = 77;
  rec->wordState = 1;
  rec->hangoverBits = 5;
  rec->hangoverMask = 4;
  rec->energy = 30;
  rec->background = 33;
  rec->pttActive = true;
  rec->pttRequired = false;
  rec->prevPtt = true;
  rec->warmUp = 10;
  rec->spread = 0.5f;
  for (uint8_t& f : rec->frameFlags) f = 7;
  rec->init();
  EXPECT_EQ(rec->wordReady, 0);
  EXPECT_EQ(rec->wordStart, -1);
  EXPECT_EQ(rec->writePos, 0);
  EXPECT_FALSE(rec->isWord());
  EXPECT_EQ(rec->hangoverBits, 0u);
  EXPECT_EQ(rec->hangoverMask, 1u << 30);
  EXPECT_EQ(rec->energy, 0.0f);
  EXPECT_EQ(rec->background, 10.0f);
  EXPECT_FALSE(rec->pttActive);
  EXPECT_TRUE(rec->pttRequired);
  EXPECT_FALSE(rec->prevPtt);
  EXPECT_EQ(rec->warmUp, 0);
  EXPECT_FLOAT_EQ(rec->spread, 0.1f);
  for (uint8_t f : rec->frameFlags) ASSERT_EQ(f, 0);

  EXPECT_EQ(rec->getActiveWordLen(), 0);  // no word start
  // Loud frames (bit 1) at 172, 175, 179, 0, 2 and 5; a voiced-only frame at 3 does not count.
  for (int i : {172, 175, 179, 0, 2, 5}) rec->frameFlags[i] = 2;
  rec->frameFlags[3] = 4;
  const struct {
    int start, pos, expected;
  } cases[] = {
      {3, 6, 5},      // from 173 (ten before 3) up to 5: 175, 179, 0, 2, 5
      {3, 5, 4},      // the ring position itself is not counted
      {12, 6, 2},     // from 2: 2 and 5
      {0, 3, 5},      // from 170: 172, 175, 179, 0, 2
      {100, 110, 0},  // no loud frame in 90-109
  };
  for (const auto& c : cases) {
    rec->wordStart = c.start;
    rec->writePos = c.pos;
    EXPECT_EQ(rec->getActiveWordLen(), c.expected) << c.start << " " << c.pos;
  }
}

}  // namespace
