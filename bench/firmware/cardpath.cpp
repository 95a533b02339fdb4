// The one gate of every firmware path: mapping a card path to its host path with its links
// resolved, on a card folder of the usual depth, and the open that follows it.

#include "runtime/files.h"

#include <benchmark/benchmark.h>

#include <stdio.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <string>

namespace {

namespace fs = std::filesystem;

// A temporary card made the working directory for the program's run.
struct Card {
  Card() {
    char pattern[] = "/tmp/bench-cardpath-XXXXXX";
    root = mkdtemp(pattern);
    fs::create_directories(root / "Model");
    fs::create_directories(root / "Apps/Sample/img");
    FILE* f = fopen((root / "Model/0001Aero.jsn").c_str(), "wb");
    if (f) fclose(f);
    fs::create_directory_symlink("Apps/Sample", root / "link");
    if (chdir(root.c_str()) != 0) abort();
  }
  ~Card() {
    std::error_code ec;
    fs::remove_all(root, ec);
  }
  fs::path root;
};

Card& card() {
  static Card c;
  return c;
}

void BM_CardPath(benchmark::State& state, const char* path) {
  card();
  char out[PATH_MAX];
  for (auto _ : state) benchmark::DoNotOptimize(cardPath(path, out, sizeof out));
}
BENCHMARK_CAPTURE(BM_CardPath, model_file, "./Model/0001Aero.jsn");
BENCHMARK_CAPTURE(BM_CardPath, missing_deep, "/Apps/Sample/img/none/x.png");
BENCHMARK_CAPTURE(BM_CardPath, through_link, "link/img/x.png");
BENCHMARK_CAPTURE(BM_CardPath, root, "/");

void BM_OpenClose(benchmark::State& state) {
  card();
  for (auto _ : state) {
    FILE* f = nullptr;
    benchmark::DoNotOptimize(openFileRead("./Model/0001Aero.jsn", &f));
    closeFile(&f);
  }
}
BENCHMARK(BM_OpenClose);

}  // namespace

BENCHMARK_MAIN();
