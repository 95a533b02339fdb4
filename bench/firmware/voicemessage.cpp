// The sound of a status message: one iteration of BM_ProcessVoiceMessage looks a message up
// in a "msg.jsn" of 1,000 entries, found in the last one, as the system alarm check does for
// each new status message. After the runs its share of the 20 ms tick is printed.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "audio/voice.h"
#include "benchreport.h"
#include "runtime/config.h"
#include "telemetry/audioitem.h"

namespace {

constexpr int kTickMs = 20;
constexpr int kEntries = 1000;

void BM_ProcessVoiceMessage(benchmark::State& state) {
  const std::filesystem::path card =
      std::filesystem::temp_directory_path() / ("korvan-bench-voice-" + std::to_string(getpid()));
  std::filesystem::create_directories(card / "Voice" / "xx");
  const std::filesystem::path old = std::filesystem::current_path();
  std::filesystem::current_path(card);
  config.reset();
  strcpy(config.language, "xx");
  std::ofstream("Voice/xx/numbers.jsn") << R"([{"Type":0,"Groups":"1"}])";
  {
    std::ofstream msg("Voice/xx/msg.jsn");
    msg << "[";
    for (int i = 0; i < kEntries; ++i)
      msg << (i ? "," : "") << "{\"Class\":" << i / 100 << ",\"ID\":" << i % 100 + 1
          << ",\"Type\":2,\"File\":\"Msg" << i << ".wav\",\"Vib\":1}";
    msg << "]";
  }
  Voice voice;
  if (voice.setLocale("xx") != 0) state.SkipWithError("the voice tables did not load");
  const int cls = (kEntries - 1) / 100, id = (kEntries - 1) % 100 + 1;
  for (auto _ : state) {
    AudioItem item;
    benchmark::DoNotOptimize(voice.processVoiceMessage(cls, id, &item));
    benchmark::DoNotOptimize(item.type);
  }
  std::filesystem::current_path(old);
  std::filesystem::remove_all(card);
}
BENCHMARK(BM_ProcessVoiceMessage)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  benchreport::TimeReporter reporter;
  if (!benchreport::runAll(argc, argv, reporter)) return 1;
  for (const auto& run : reporter.seconds)
    std::printf("%s: %.2f us (%s), %.3f %% of the %d ms tick\n", run.first.c_str(), run.second * 1e6,
                reporter.kind(run.first).c_str(), benchreport::shareOf(run.second, kTickMs), kTickMs);
  return 0;
}
