// The voice-command recogniser: one front-end hop of 110 samples (10 ms of audio at 11025 Hz)
// against the 10 ms it covers, and the warping distance of two 180-frame words as a share of
// the 20 ms tick.
#include <benchmark/benchmark.h>

#include <math.h>

#include <cstdio>
#include <memory>
#include <vector>

#include "audio/wordmatch.h"
#include "benchreport.h"

namespace {

constexpr int kSpeechHop = 110;
constexpr double kSpeechHopMs = 1000.0 * kSpeechHop / 11025.0;
constexpr int kSpeechTickMs = 20;

void BM_FrontEndHop(benchmark::State& state) {
  auto rec = std::make_unique<VoiceRecognition>();
  rec->enabled = true;
  rec->setPushToTalkActive(false, true);  // listening, but no word starts without the key
  std::vector<short> samples(kSpeechHop * 64);
  for (size_t i = 0; i < samples.size(); i++)
    samples[i] = short(lround(8000 * sin(2 * M_PI * 130.0 * double(i) / 11025.0) * (0.6 + 0.4 * sin(double(i) * 0.001))));
  size_t at = 0;
  for (auto _ : state) {
    rec->analyse_frame(&samples[at], kSpeechHop);
    at = (at + kSpeechHop) % samples.size();
    benchmark::DoNotOptimize(rec->frontEnd.features[12]);
  }
}
BENCHMARK(BM_FrontEndHop)->Unit(benchmark::kMicrosecond);

void BM_WarpTwoWords(benchmark::State& state) {
  auto rec = std::make_unique<VoiceRecognition>();
  std::vector<float> a(180 * 39), b(180 * 39);
  for (size_t i = 0; i < a.size(); i++) {
    a[i] = float(sin(double(i) * 0.01));
    b[i] = float(cos(double(i) * 0.013));
  }
  TimeSeries sa(a.data(), 180, 0, 39), sb(b.data(), 180, 0, 39);
  for (auto _ : state) benchmark::DoNotOptimize(rec->getWarpDistBetween(sa, sb, &VoiceRecognition::EuklideanDistance));
}
BENCHMARK(BM_WarpTwoWords)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  benchreport::TimeReporter reporter;
  if (!benchreport::runAll(argc, argv, reporter)) return 1;
  for (const auto& run : reporter.seconds) {
    const bool hop = run.first.find("FrontEnd") != std::string::npos;
    const double budgetMs = hop ? kSpeechHopMs : kSpeechTickMs;
    std::printf("%s: %.2f us (%s), %.3f %% of %s (%.2f ms)\n", run.first.c_str(), run.second * 1e6,
                reporter.kind(run.first).c_str(), run.second * 100.0 / (budgetMs * 1e-3),
                hop ? "the audio it covers" : "the tick", budgetMs);
  }
  return 0;
}
