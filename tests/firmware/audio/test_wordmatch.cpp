// Cutting words out of a hop stream and comparing them by time warping.
#include <gtest/gtest.h>
#include <math.h>

#include <memory>
#include <string>
#include <vector>

#include "audio/audio.h"
#include "audio/wordmatch.h"
#include "runtime/fwstring.h"
#include "runtime/sdram.h"
#include "speechtest.h"
#include "screen.h"
#include "testhost.h"

using namespace speechtest;

namespace {

// What one hop left behind: the flags stored for it and the recogniser's state after it.
struct Hop {
  // As the tests use the bits, 1 and 4 together mark a loud voiced frame, and 2 marks a frame that
  // is kept in the word.
  uint8_t flags;
  bool inWord;
  bool ready;
};

// Feeds samples to a recogniser hop by hop and collects the words it cuts. The fixture owns every
// series put into words and gives its memory back in TearDown.
class WordCutter : public ::testing::Test {
protected:
  // Some tests call this again for a fresh recogniser. It leaves words and emptyFetches as they
  // are.
  void SetUp() override {
    testhost::ensureSdramPool();
    // This state lives outside the recogniser object, so a new object alone would still carry over
    // what an earlier test fed.
    CMNReset();
    rec = std::make_unique<VoiceRecognition>();
    rec->enabled = true;
  }
  void TearDown() override {
    for (TimeSeries& w : words) w.destroy();
    CMNReset();
  }

  // Feeds the samples hop by hop, fetching each finished word; returns one record a hop.
  std::vector<Hop> feed(const std::vector<short>& s, bool fetch = true) {
    std::vector<Hop> hops;
    // A rest shorter than one hop is dropped.
    for (size_t at = 0; at + kHop <= s.size(); at += kHop) {
      // Read before the call, because storing the frame moves writePos on. When a hop stores
      // nothing, the flags recorded for it are those already in that slot.
      const int pos = rec->writePos;
      rec->analyse_frame(&s[at], kHop);
      hops.push_back({rec->frameFlags[pos], rec->isWord(), rec->isWordReady()});
      // With fetch false the finished word stays in the recogniser, which then ignores further
      // speech.
      if (fetch && rec->isWordReady()) {
        TimeSeries w = rec->getNewWord();
        // A series without frames means the word was too short or the pool had no room; there is
        // nothing to destroy.
        if (w.frames) words.push_back(w);
        else emptyFetches++;
      }
    }
    return hops;
  }

  // A steady voiced vowel-like sound: 110.25 Hz with a few harmonics.
  static std::vector<short> voiced(int hops, int amplitude = 9000) {
    std::vector<short> s(size_t(hops * kHop));
    for (size_t i = 0; i < s.size(); i++) {
      const double t = 2 * M_PI * 110.25 * double(i) / kRate;
      // The factors add up to 1.1, so the default amplitude peaks below 9900 and never clips.
      s[i] = short(lround(amplitude * (0.6 * sin(t) + 0.3 * sin(2 * t) + 0.2 * sin(3 * t))));
    }
    return s;
  }

  std::unique_ptr<VoiceRecognition> rec;
  std::vector<TimeSeries> words;
  int emptyFetches = 0;
};

// Gives the first hop whose chosen field is true, or -1 when there is none.
int firstIndex(const std::vector<Hop>& hops, bool Hop::*field) {
  for (size_t i = 0; i < hops.size(); i++)
    if (hops[i].*field) return int(i);
  return -1;
}

}  // namespace

TEST_F(WordCutter, AWordStartsOnlyAfterTheWarmUpAndEndsThirtyOneFramesAfterItsLastLoudVoicedFrame) {
  // The second argument says whether the key is required. With false, speech alone can start a
  // word.
  rec->setPushToTalkActive(false, false);
  std::vector<short> s = voiced(40);
  append(s, silence(60 * kHop));
  std::vector<Hop> hops = feed(s, false);
  const int start = firstIndex(hops, &Hop::inWord);
  ASSERT_GE(start, 10);  // loud from the first hop, but the first 10 frames never start one
  EXPECT_LE(start, 12);
  int lastLoud = -1;
  for (size_t i = 0; i < hops.size(); i++)
    if ((hops[i].flags & 5) == 5) lastLoud = int(i);
  const int ready = firstIndex(hops, &Hop::ready);
  // The voiced part covers hops 0 to 39. This makes sure it was heard to its end, so that the 31
  // frames are counted from the right place.
  ASSERT_GT(lastLoud, 38);
  EXPECT_EQ(ready - lastLoud, 31);

  // The word: the frames above 13 from 10 before the start to 10 before the end.
  int expected = 0;
  // With a start at 11 and the last loud frame at 40, ready is 71 and the loop covers hops 1 to
  // 60. Of these only the frames with bit 2 belong to the word.
  for (int i = start - 10; i < ready - 10; i++)
    if (i >= 0 && (hops[size_t(i)].flags & 2)) expected++;
  TimeSeries w = rec->getNewWord();
  ASSERT_NE(w.frames, nullptr);
  // Hands the series to the fixture, which destroys it in TearDown.
  words.push_back(w);
  EXPECT_EQ(w.length, expected);
  EXPECT_EQ(w.offset, 0);
  EXPECT_EQ(w.stride, 39);
  float loudest = -100;
  // Value 12 of a frame is its energy. It is scaled so that the loudest frame of the word has 1.
  for (int t = 0; t < w.length; t++) loudest = std::max(loudest, w.frame(t)[12]);
  EXPECT_FLOAT_EQ(loudest, 1.0f);  // energies normalised
  EXPECT_FALSE(rec->isWordReady());
}

TEST_F(WordCutter, WhileAWordWaitsFurtherSpeechIsIgnored) {
  rec->setPushToTalkActive(false, false);
  std::vector<short> s = voiced(40);
  append(s, silence(45 * kHop));
  feed(s, false);
  ASSERT_TRUE(rec->isWordReady());
  const int pos = rec->writePos;
  std::vector<short> more = voiced(30);
  // Speech and silence here are long enough for a whole word. The same samples give one after the
  // fetch below, so it is the waiting word that keeps them out now.
  append(more, silence(40 * kHop));
  feed(more, false);
  // An unchanged position shows that the frames were not stored at all.
  EXPECT_EQ(rec->writePos, pos);
  EXPECT_FALSE(rec->isWord());
  TimeSeries w = rec->getNewWord();
  ASSERT_NE(w.frames, nullptr);
  words.push_back(w);
  // After the fetch, 10 warm-up frames, then the next word is heard.
  feed(more);
  EXPECT_EQ(words.size(), 2u);
}

TEST_F(WordCutter, PushToTalkSetBeforeTheFirstHopIsKept) {
  // The recogniser initialises itself on the first hop; that must not clear the key state set
  // before it.
  rec->setPushToTalkActive(true, true);
  std::vector<short> s = silence(15 * kHop);
  append(s, voiced(40));
  append(s, silence(45 * kHop));
  feed(s);
  EXPECT_EQ(words.size(), 1u);
}

TEST_F(WordCutter, WithoutThePushToTalkKeyNoWordStarts) {
  // The state right after start-up: the key is required and not pressed.
  std::vector<short> s = silence(15 * kHop);
  append(s, voiced(60));
  append(s, silence(45 * kHop));
  std::vector<Hop> hops = feed(s);
  EXPECT_EQ(firstIndex(hops, &Hop::inWord), -1);
  EXPECT_TRUE(words.empty());
}

TEST_F(WordCutter, ReleasingThePushToTalkKeyEndsTheWordAtOnce) {
  rec->setPushToTalkActive(true, true);
  std::vector<short> s = silence(15 * kHop);
  append(s, voiced(50));
  feed(s, false);
  ASSERT_TRUE(rec->isWord());
  rec->setPushToTalkActive(false, true);
  // The release takes effect with the next frame, so one more hop is needed. It is voiced, which
  // shows that the word ends without the usual 31 quiet frames.
  std::vector<short> more = voiced(1);
  feed(more, false);
  EXPECT_FALSE(rec->isWord());
  EXPECT_TRUE(rec->isWordReady());
  EXPECT_EQ(rec->energy, 0.0f);
}

TEST_F(WordCutter, NoWordFromSilenceNoiseClippingOrAShortSound) {
  struct Case {
    const char* name;
    std::vector<short> samples;
  };
  std::vector<short> shortSound = silence(15 * kHop);
  // Loud and voiced, but too brief to count as a word.
  append(shortSound, voiced(8));
  append(shortSound, silence(60 * kHop));
  std::vector<short> clipped = noise(40000, 200 * kHop);  // saturates at the 16-bit limits
  // Leaves only the two extreme values, so each sample sits at a limit.
  for (short& v : clipped) v = v > 0 ? 32767 : -32768;
  const Case cases[] = {
      {"silence", silence(300 * kHop)},
      {"white noise", noise(12000, 300 * kHop)},
      {"clipping noise", clipped},
      {"short sound", shortSound},
  };
  for (const Case& c : cases) {
    // Gives each case a new recogniser, so that no state is carried over from the case before.
    SetUp();
    rec->setPushToTalkActive(false, false);
    std::vector<Hop> hops = feed(c.samples);
    EXPECT_EQ(firstIndex(hops, &Hop::ready), -1) << c.name;
    EXPECT_TRUE(words.empty()) << c.name;
    EXPECT_EQ(emptyFetches, 0) << c.name;
  }
}

TEST_F(WordCutter, AFullPoolGivesAnEmptySeriesAndTheRecogniserListensAgain) {
  rec->setPushToTalkActive(false, false);
  std::vector<short> s = voiced(40);
  append(s, silence(45 * kHop));
  feed(s, false);
  ASSERT_TRUE(rec->isWordReady());
  // The pool is filled with large blocks, then small ones, until not even 1024 bytes are free. The
  // shortest word needs 15 frames of 39 floats, 2340 bytes, so its allocation must fail.
  std::vector<void*> hog;
  while (void* p = tlsf_malloc(65536, sdram_heap)) hog.push_back(p);
  while (void* p = tlsf_malloc(1024, sdram_heap)) hog.push_back(p);
  TimeSeries w = rec->getNewWord();
  // The blocks have to go back before the samples are fed again, as the next word needs room in
  // the pool.
  for (void* p : hog) tlsf_free(p, sdram_heap);
  EXPECT_EQ(w.frames, nullptr);
  EXPECT_EQ(w.length, 0);
  // The failed fetch still drops the waiting word; otherwise the recogniser would stay deaf.
  EXPECT_FALSE(rec->isWordReady());
  feed(s);
  EXPECT_EQ(words.size(), 1u);
}

TEST_F(WordCutter, DisablingResetsAndAFrameWithoutEnergyIsNotStored) {
  rec->setPushToTalkActive(false, false);
  std::vector<short> s = voiced(20);
  feed(s, false);
  ASSERT_TRUE(rec->isWord());
  // Setting the flag alone changes nothing yet; the reset happens in the next hop.
  rec->enabled = false;
  feed(voiced(1), false);
  EXPECT_FALSE(rec->isWord());
  EXPECT_FALSE(rec->initialised);
  rec->enabled = true;
  feed(silence(kHop), false);
  // The first hop after enabling goes to slot 0 again, so the position is 1 and not a continuation
  // of the 20 hops before.
  EXPECT_EQ(rec->writePos, 1);
  float f[13] = {};
  f[12] = NAN;
  // Calls the segmentation directly, since the energy is set by hand here. Neither NaN nor
  // infinity may move the write position.
  rec->mfccProcess(f);
  EXPECT_EQ(rec->writePos, 1);
  f[12] = INFINITY;
  rec->mfccProcess(f);
  EXPECT_EQ(rec->writePos, 1);
}

TEST_F(WordCutter, AWordCutShortByTheKeyLeavesTooFewFramesAndListensAgainAfterTheWarmUp) {
  // Frames fed straight to the segmentation: log energy 20 and the voicing detector active.
  rec->setPushToTalkActive(true, true);
  feed(silence(kHop), false);  // starts the recogniser
  float quiet[13] = {}, loud[13] = {};
  loud[12] = 20;
  // Nine quiet frames and the silent hop make up the 10 warm-up frames, so the first loud frame
  // already starts a word.
  for (int i = 0; i < 9; i++) rec->mfccProcess(quiet);
  // No samples pass through the front end here, so the voicing detector has to be set by hand.
  rec->frontEnd.vad.voicedHistory = 7;
  for (int i = 0; i < 20; i++) {
    rec->mfccProcess(loud);
    EXPECT_TRUE(rec->isWord()) << i;
  }
  rec->setPushToTalkActive(false, true);
  rec->mfccProcess(loud);
  ASSERT_TRUE(rec->isWordReady());  // 20 loud frames since the pre-roll
  // Without the last 10 frames only 10 of them are left: fewer than 15, so no word.
  TimeSeries w = rec->getNewWord();
  EXPECT_EQ(w.frames, nullptr);
  EXPECT_EQ(w.length, 0);
  EXPECT_FALSE(rec->isWordReady());
  // The key is pressed again at once, so only the warm-up can hold back the loud frames that
  // follow.
  rec->setPushToTalkActive(true, true);
  for (int i = 0; i < 10; i++) {
    rec->mfccProcess(loud);
    EXPECT_FALSE(rec->isWord()) << "warm-up frame " << i;
  }
  rec->mfccProcess(loud);
  EXPECT_TRUE(rec->isWord());
}

// Hand-made series of 39-value frames whose coefficient 0 follows `values`.
class WarpDistance : public ::testing::Test {
protected:
  void SetUp() override { rec = std::make_unique<VoiceRecognition>(); }
  TimeSeries series(const std::vector<float>& values) {
    // The returned series only points into this vector. When store grows, its inner vectors are
    // moved and keep their buffers, so earlier series stay valid until the test ends.
    store.emplace_back(values.size() * 39, 0.0f);
    std::vector<float>& f = store.back();
    for (size_t t = 0; t < values.size(); t++) f[t * 39] = values[t];
    return TimeSeries(f.data(), int16_t(values.size()), 0, 39);
  }
  float warp(const TimeSeries& a, const TimeSeries& b) {
    return rec->getWarpDistBetween(a, b, &VoiceRecognition::EuklideanDistance);
  }
  std::unique_ptr<VoiceRecognition> rec;
  std::vector<std::vector<float>> store;
};

TEST_F(WarpDistance, EuclideanDistanceLeavesOutEnergyAndWeighsDerivatives) {
  float u[39], v[39];
  for (int i = 0; i < 39; i++) {
    u[i] = 1;
    v[i] = 0;
  }
  // The 12 values before the energy count once and the 26 after it four times, as their difference
  // is doubled before squaring: the root of 116, about 10.77.
  EXPECT_FLOAT_EQ(VoiceRecognition::EuklideanDistance(u, v, 39), sqrtf(12 + 26 * 4));
  // Value 12 is the energy, so even a difference of 100 must leave the distance as it was.
  u[12] = 100;
  EXPECT_FLOAT_EQ(VoiceRecognition::EuklideanDistance(u, v, 39), sqrtf(12 + 26 * 4));
  EXPECT_EQ(VoiceRecognition::EuklideanDistance(nullptr, v, 39), 0.0f);
}

TEST_F(WarpDistance, TwoByTwoTakesTheCheaperPathWithADiagonalCostOfOnePointEight) {
  // d00 = 1, d11 = 2; horizontal and vertical routes cost more than the diagonal.
  TimeSeries a = series({1, 2});
  TimeSeries b = series({0, 0});
  // D[1][1] = D[0][0] + 1.8 d11 = 1 + 3.6; divided by 2 frames, times 10.
  EXPECT_NEAR(warp(a, b), (1 + 1.8f * 2) / 2 * 10, 1e-4);
  EXPECT_FLOAT_EQ(warp(a, b), warp(b, a));
}

TEST_F(WarpDistance, ItselfIsZeroAndLengthsAFactorTwoApartAreFar) {
  std::vector<float> v30, v50, v70;
  // All three follow nearly the same sine curve, from 0 to about 9 radians, stretched over 30, 50
  // or 70 frames. Their shape is alike and the length decides.
  for (int i = 0; i < 30; i++) v30.push_back(sinf(float(i) * 0.3f));
  for (int i = 0; i < 50; i++) v50.push_back(sinf(float(i) * 0.18f));
  for (int i = 0; i < 70; i++) v70.push_back(sinf(float(i) * 0.13f));
  TimeSeries a = series(v30), b = series(v50), c = series(v70);
  EXPECT_EQ(warp(a, a), 0.0f);
  // 70 frames are more than twice 30, so the fixed far value comes back. 50 frames stay within the
  // factor, and a real distance is computed below.
  EXPECT_EQ(warp(a, c), 10000.0f);
  EXPECT_EQ(warp(c, a), 10000.0f);
  const float ab = warp(a, b);
  EXPECT_GT(ab, 0.0f);
  EXPECT_LT(ab, 10000.0f);
  EXPECT_FLOAT_EQ(ab, warp(b, a));
  TimeSeries empty;
  EXPECT_EQ(warp(a, empty), 10000.0f);
}

TEST_F(WarpDistance, ALongerSeriesIsCutFifteenFramesAfterTheShorterOnesEnd) {
  // 30 against 50 frames: rows 0..44 of the longer word count, so frames 45..49 may hold
  // anything.
  std::vector<float> v30(30, 0.0f), v50(50, 0.0f);
  for (int i = 0; i < 30; i++) v30[size_t(i)] = float(i % 7);
  for (int i = 0; i < 50; i++) v50[size_t(i)] = float(i % 5);
  std::vector<float> v50b = v50;
  // The cut lies at 30 + 15 = 45 frames, so these huge values must not change the distance.
  for (int i = 45; i < 50; i++) v50b[size_t(i)] = 1000;
  const float d = warp(series(v30), series(v50));
  EXPECT_FLOAT_EQ(d, warp(series(v30), series(v50b)));
  // Frame 44 is the last one that counts, so the same value there must show.
  v50b[44] = 1000;
  EXPECT_GT(warp(series(v30), series(v50b)), d + 100);
}

TEST_F(WarpDistance, SeriesLongerThanTheScratchRowsAreFar) {
  // The series are identical and equally long, so only their length can make them far.
  std::vector<float> v(200, 1.0f);
  EXPECT_EQ(warp(series(v), series(v)), 10000.0f);
}

// Words spoken by espeak-ng, cut by the recogniser and compared.
class SpokenWords : public WordCutter {
protected:
  // Speed and text are part of the file name, so each spoken variant has a file of its own.
  std::vector<short> spoken(const std::string& text, int speed) {
    const std::string wav = ::testing::TempDir() + "/speech22_" + std::to_string(speed) + "_" + text + ".wav";
    EXPECT_TRUE(speak(text, speed, wav));
    std::vector<short> s = readWav(wav);
    // Catches a missing or nearly empty recording here, before it looks like a word the recogniser
    // failed to cut.
    EXPECT_GT(s.size(), 2000u) << text;
    return s;
  }
  // The words the recogniser cuts from the samples between two stretches of silence.
  std::vector<TimeSeries> cutSamples(const std::vector<short>& samples) {
    // The silence in front covers the warm-up; the one behind is longer than the 31 frames that
    // end a word.
    std::vector<short> s = silence(30 * kHop);
    append(s, samples);
    append(s, silence(80 * kHop));
    SetUp();
    rec->setPushToTalkActive(false, false);
    words.clear();
    feed(s);
    std::vector<TimeSeries> out = words;
    // The series in out share their frames with those in kept, which frees them. words is cleared
    // next, or TearDown would destroy the same frames twice.
    kept.insert(kept.end(), words.begin(), words.end());
    words.clear();
    return out;
  }
  std::vector<TimeSeries> cut(const std::string& text, int speed) { return cutSamples(spoken(text, speed)); }
  void TearDown() override {
    for (TimeSeries& w : kept) w.destroy();
    WordCutter::TearDown();
  }
  std::vector<TimeSeries> kept;
};

TEST_F(SpokenWords, EachSpokenWordIsCutOnceAndIsNearestToItselfAtAnotherSpeed) {
  // Words whose vowels the pitch detector accepts three hops in a row in espeak-ng's voice.
  const char* vocabulary[] = {"gear", "flaps", "landing", "motor", "timer"};
  std::vector<TimeSeries> slow, fast;
  for (const char* word : vocabulary) {
    std::vector<TimeSeries> a = cut(word, 110), b = cut(word, 150);
    // Exactly one series: a word split in two would fail here, as would one not heard.
    ASSERT_EQ(a.size(), 1u) << word;
    ASSERT_EQ(b.size(), 1u) << word;
    slow.push_back(a[0]);
    fast.push_back(b[0]);
  }
  for (size_t i = 0; i < slow.size(); i++) {
    // The distance to the same word at the other speed must be smaller than that to each other
    // word, taken row by row.
    const float self = rec->getWarpDistBetween(slow[i], fast[i], &VoiceRecognition::EuklideanDistance);
    for (size_t j = 0; j < fast.size(); j++) {
      if (j == i) continue;
      const float other = rec->getWarpDistBetween(slow[i], fast[j], &VoiceRecognition::EuklideanDistance);
      EXPECT_LT(self, other) << vocabulary[i] << " against " << vocabulary[j];
    }
  }
}

TEST_F(SpokenWords, WordsApartBySilenceAreCutOneByOne) {
  std::vector<short> s = spoken("gear", 130);
  // 60 hops are more than the 31 that end a word and the 10 warm-up frames after its fetch, so the
  // recogniser listens again before the next word.
  append(s, silence(60 * kHop));
  append(s, spoken("motor", 130));
  append(s, silence(60 * kHop));
  append(s, spoken("landing", 130));
  EXPECT_EQ(cutSamples(s).size(), 3u);
}


class VoiceTemplates : public CardTest {
protected:
  void SetUp() override {
    CardTest::SetUp();
    testhost::ensureSdramPool();
  }
  // The frames come from the SDRAM pool and are left unset, as only their presence and release
  // matter. The template slot that gets the series owns them.
  static TimeSeries pooled(int frames) {
    auto* f = static_cast<float*>(tlsf_malloc(sizeof(float) * 39 * size_t(frames), sdram_heap));
    return TimeSeries(f, int16_t(frames), 0, 39);
  }
};

TEST_F(VoiceTemplates, ResetEmptiesTheSlotsTemplatesAndDeletesItsSampleFiles) {
  struct Case {
    int slot;
    const char* prefix;
  };
  // The first and last slot tested show the numbering: slots count from 0 and file names from 1,
  // so slot 15 has VC16, and template t has the suffix t + 1.
  for (const Case& c : {Case{0, "VC01"}, Case{15, "VC16"}}) {
    VoiceRecognitionData d;
    d.commandNames[c.slot].assign("Gear");
    const size_t before = get_used_size(sdram_heap);
    for (int t = 0; t < 3; t++) {
      d.templates[c.slot][t] = pooled(20);
      testhost::writeFile(std::string("Voice/Samples/") + c.prefix + "-" + std::to_string(t + 1) + ".bin", "x");
    }
    // A template of another slot, with its file VC08-2, which resetting c.slot must not touch.
    d.templates[7][1] = pooled(20);
    testhost::writeFile("Voice/Samples/VC08-2.bin", "x");
    d.recognisedCommand = 4;
    d.reset(c.slot);
    for (int t = 0; t < 3; t++) {
      EXPECT_FALSE(d.templates[c.slot][t].present()) << c.slot << " " << t;
      EXPECT_FALSE(testhost::exists(std::string("Voice/Samples/") + c.prefix + "-" + std::to_string(t + 1) + ".bin"));
    }
    EXPECT_TRUE(d.templates[7][1].present());
    EXPECT_TRUE(testhost::exists("Voice/Samples/VC08-2.bin"));
    // Only templates and samples go; the command's name and the last recognised command stay.
    EXPECT_EQ(testhost::str(d.commandNames[c.slot]), "Gear");
    EXPECT_EQ(d.recognisedCommand, 4);
    d.reset(c.slot);  // nothing left to delete: fine
    d.reset(7);
    // Slot 7 was emptied just above, so the pool must be back at its starting level; a template
    // not freed would show up here.
    EXPECT_EQ(get_used_size(sdram_heap), before);
  }
}

TEST_F(VoiceTemplates, LearningStartsAtTheFirstTemplateAndWaitingCountsOnlyWhileLearning) {
  VoiceRecognitionData d;
  EXPECT_EQ(d.recognisedCommand, -1);
  EXPECT_EQ(d.sensitivity, 50);
  EXPECT_EQ(d.volume, 50);
  d.waiting = true;
  EXPECT_FALSE(d.isWaiting());
  // Left over from an earlier round, to show that learning begins at template 0 again.
  d.learnTemplate = 2;
  d.setLearning(true, 5);
  EXPECT_TRUE(d.learning);
  EXPECT_EQ(d.learnCommand, 5);
  EXPECT_EQ(d.learnTemplate, 0);
  // waiting was set before learning began, so this also shows that setLearning clears it.
  EXPECT_FALSE(d.isWaiting());
  d.waiting = true;
  EXPECT_TRUE(d.isWaiting());
  // A negative command ends learning even though the first argument is true, and the command goes
  // back to 0 instead of keeping -1.
  d.setLearning(true, -1);
  EXPECT_FALSE(d.learning);
  EXPECT_EQ(d.learnCommand, 0);
  EXPECT_FALSE(d.isWaiting());
}
