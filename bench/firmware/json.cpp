// JSON reader throughput on a model-sized document, beside RapidJSON's SAX reader on the
// same bytes. Prints the time ratio of the firmware reader to RapidJSON at the end.

#include "../benchgoal.h"
#include "benchreport.h"
#include "runtime/json.h"

#include <benchmark/benchmark.h>
#include <rapidjson/reader.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

// A document shaped like a model file: named sections of objects, arrays of numbers,
// short texts and a few levels of nesting.
std::string modelDocument() {
  // The name carries escaped quotes, so the readers must decode an escape in the very first
  // object, not just scan plain text.
  std::string s = "{\"Type\":\"Model\",\"Version\":\"2.01\",\"Name\":\"Cub \\\"Trainer\\\"\",";
  s += "\"Functions\":[";
  for (int f = 0; f < 32; ++f) {
    if (f) s += ',';
    s += "{\"Id\":" + std::to_string(f) + ",\"Name\":\"Function " + std::to_string(f) +
         "\",\"Source\":" + std::to_string(f * 3 % 26) + ",\"Trim\":{\"Step\":" +
         std::to_string(f % 5 + 1) + ",\"Mode\":" + std::to_string(f % 3) +
         ",\"Values\":[" + std::to_string(-f * 40) + "," + std::to_string(f * 40) + ",0,0]}}";
  }
  s += "],\"FlightModes\":[";
  for (int m = 0; m < 30; ++m) {
    if (m) s += ',';
    s += "{\"Name\":\"Mode " + std::to_string(m) + "\",\"Switch\":" + std::to_string(m * 7) +
         ",\"Delay\":[5,5],\"Rates\":[";
    // Each mode holds 24 triples of changing numbers: r = 0 gives [4000,-3900,0] and r = 23 gives
    // [3747,-3601,91].
    for (int r = 0; r < 24; ++r) {
      if (r) s += ',';
      s += "[" + std::to_string(4000 - r * 11) + "," + std::to_string(-3900 + r * 13) + "," +
           std::to_string(r * 17 % 100) + "]";
    }
    s += "]}";
  }
  s += "],\"Curves\":[";
  for (int c = 0; c < 32; ++c) {
    if (c) s += ',';
    s += "{\"Type\":" + std::to_string(c % 4) + ",\"Points\":[";
    // Seventeen points 500 apart, shifted down by the curve's index: curve 2 runs from -4002 to
    // 3998.
    for (int p = 0; p < 17; ++p) {
      if (p) s += ',';
      s += std::to_string(-4000 + p * 500 - c);
    }
    s += "],\"Comment\":\"curve for the left aileron and its expo\"}";
  }
  s += "],\"Servos\":[";
  for (int v = 0; v < 32; ++v) {
    if (v) s += ',';
    s += "{\"Ch\":" + std::to_string(v) + ",\"Rev\":" + std::to_string(v & 1) +
         ",\"Sub\":" + std::to_string(v * 3 - 30) + ",\"Min\":-4000,\"Max\":4000,\"Label\":\"Servo\\t" +
         std::to_string(v) + "\"}";
  }
  s += "],\"Telemetry\":{";
  // Here the entries are members with 150 distinct keys, not array elements, and each alarm list
  // ends in the largest signed 32-bit value.
  for (int t = 0; t < 150; ++t) {
    if (t) s += ',';
    s += "\"Sensor" + std::to_string(t) + "\":{\"Id\":" + std::to_string(1000 + t) +
         ",\"Unit\":\"m/s\",\"Alarm\":[" + std::to_string(t * 100) + ",-1,2147483647]}";
  }
  s += "}}";
  return s;
}

const std::string& document() {
  // Built once, on the first call, which each benchmark makes before its timed loop. The reference
  // stays valid until the program ends, so g_input may point into it.
  static const std::string doc = modelDocument();
  return doc;
}

// Memory input for the firmware reader; the closing call carries no context.
struct Input {
  // Borrowed, not owned; pos is the offset of the first byte not yet handed out.
  const std::string* bytes;
  size_t pos;
};
Input g_input;

// Copies at most size bytes and advances pos; the end of the text is reported as -1, not 0. With
// 10,000 bytes and a 4096-byte buffer the calls return 4096, 4096, 1808 and then -1. A control
// call returns 0 and leaves pos alone.
int readMemory(unsigned char* buffer, int size, bool control, const void*) {
  if (control) return 0;
  const size_t left = g_input.bytes->size() - g_input.pos;
  if (left == 0) return -1;
  const size_t n = std::min(size_t(size), left);
  memcpy(buffer, g_input.bytes->data() + g_input.pos, n);
  g_input.pos += n;
  return int(n);
}

// The user pointer must be an int, as it is cast without a check; firmwareReader passes its values
// counter.
bool dropValue(JsonValue*, JsonError*, void* user) {
  ++*static_cast<int*>(user);
  return false;
}

void firmwareReader(benchmark::State& state, bool keepTree) {
  const std::string& doc = document();
  Json json;
  int values = 0;
  for (auto _ : state) {
    // The previous parse left pos at the end of the text; without this rewind the next one would
    // get -1 on its first read.
    g_input = {&doc, 0};
    const JsonError rc = json.Parse(readMemory, keepTree ? nullptr : dropValue, &doc, &values);
    if (rc != 0) state.SkipWithError("parse failed");
    benchmark::DoNotOptimize(json.getRoot()->grammar);
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(doc.size()));
}

void BM_JsonStreaming(benchmark::State& state) { firmwareReader(state, false); }
void BM_JsonTree(benchmark::State& state) { firmwareReader(state, true); }

// Counts what the SAX reader reports, so that nothing is optimised away.
struct CountingHandler : rapidjson::BaseReaderHandler<rapidjson::UTF8<>, CountingHandler> {
  unsigned events = 0;
  // The base handler forwards every event it is not given a method for to this one, so {"Id":1}
  // counts four: object start, key, number, object end. Returning false would stop the parse.
  bool Default() {
    ++events;
    return true;
  }
};

void BM_RapidJsonSax(benchmark::State& state) {
  const std::string& doc = document();
  for (auto _ : state) {
    rapidjson::Reader reader;
    // Parsing consumes the stream, so each iteration needs a new one. It finds its end by the
    // terminating zero, hence c_str().
    rapidjson::StringStream in(doc.c_str());
    CountingHandler handler;
    if (reader.Parse(in, handler).IsError()) state.SkipWithError("parse failed");
    benchmark::DoNotOptimize(handler.events);
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(doc.size()));
}

// main looks results up by these exact names; an argument or a time-type suffix added here would
// make its lookups miss.
BENCHMARK(BM_JsonStreaming);
BENCHMARK(BM_JsonTree);
BENCHMARK(BM_RapidJsonSax);

}  // namespace

int main(int argc, char** argv) {
  // The ratio's two times are taken in turns, ten each in random order, and their medians
  // compared: on a busy machine times taken one after the other drift apart.
  std::vector<char*> args(argv, argv + argc);
  // Compares the 23 characters of the flag's name, so any value matches. A caller who sets the
  // repetitions gets neither default, the interleaving included.
  const bool repeated = std::any_of(args.begin(), args.end(), [](const char* a) {
    return std::strncmp(a, "--benchmark_repetitions", 23) == 0;
  });
  // Writable arrays because args holds char*; they must outlive runAll, which is handed these
  // pointers.
  char repetitions[] = "--benchmark_repetitions=10";
  char interleaving[] = "--benchmark_enable_random_interleaving=true";
  if (!repeated) {
    // Inserted after the program name, which has to stay first, and ahead of the caller's own
    // arguments.
    args.insert(args.begin() + 1, repetitions);
    args.insert(args.begin() + 2, interleaving);
  }
  // Counted before the closing null is added, since argc does not include it.
  int count = int(args.size());
  args.push_back(nullptr);
  benchreport::TimeReporter reporter(benchreport::Clock::Cpu);
  if (!benchreport::runAll(count, args.data(), reporter)) return 1;
  // A command-line filter can leave the RapidJSON run out; at() would then throw, so count() is
  // asked first.
  if (reporter.seconds.count("BM_RapidJsonSax") && reporter.seconds.at("BM_RapidJsonSax") > 0) {
    std::printf("document: %zu bytes\n", document().size());
    for (const char* name : {"BM_JsonStreaming", "BM_JsonTree"}) {
      double ratio = 0;
      if (reporter.ratio(name, "BM_RapidJsonSax", &ratio))
        std::printf("%s / BM_RapidJsonSax: %.2f (CPU time ratio, lower is faster)\n", name, ratio);
    }
    double ratio = 0;
    // Only the streaming reader is held to the goal. The ratio is one of times, so 0.8 times the
    // speed becomes a limit of 1 / 0.8 = 1.25: 1.2 ms against 1.0 ms gives 1.2 and is within it.
    if (reporter.ratio("BM_JsonStreaming", "BM_RapidJsonSax", &ratio))
      benchgoal::print(benchgoal::ofProgram("JSON reader at least 0.8 times RapidJSON's speed"),
                       benchgoal::seconds(reporter.seconds.at("BM_JsonStreaming"), reporter.kind("BM_JsonStreaming").c_str()),
                       "RapidJSON SAX " + benchgoal::seconds(reporter.seconds.at("BM_RapidJsonSax"), reporter.kind("BM_RapidJsonSax").c_str()), ratio,
                       1.25);
  }
  return 0;
}
