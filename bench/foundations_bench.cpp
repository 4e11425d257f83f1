// Saving and loading the progress happen between stages and at the tally; each must stay
// well inside one frame (at most 200 microseconds).
//
// The plain benchmarks run on a memory file system where there is one, so they measure the
// game's own work, every file-system call included. The "OnDisk" ones add what the disk's
// file system charges: on ext4, replacing a file by renaming a fresh one over it starts the
// write-back of the new data at once (its guard against losing the file in a power cut).
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <stdexcept>
#include <string>

#include "engine/core/Engine.h"
#include "foundations/Settings.h"
#include "scenes/StartScene.h"

namespace fs = std::filesystem;

namespace {

fs::path memoryFolder() {
  std::error_code ec;
  return fs::is_directory("/dev/shm", ec) ? fs::path("/dev/shm") : fs::temp_directory_path();
}

// An engine with the menu scene on a fresh data folder below base, removed afterwards.
struct MenuOnFreshFolder {
  fs::path dir;
  std::unique_ptr<eng::Engine> engine;
  explicit MenuOnFreshFolder(const fs::path& base) {
    std::string pattern = (base / "brastovel-bench-XXXXXX").string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("no temporary folder in " + base.string());
    dir = pattern;
    eng::Services s = eng::Services::forTests();
    s.system.dataDir = dir;
    engine = std::make_unique<eng::Engine>(std::move(s));
    engine->registerScene("Start", buildStartScene);
    engine->loadSceneNow("Start");
  }
  ~MenuOnFreshFolder() {
    engine.reset();
    std::error_code ignored;
    fs::remove_all(dir, ignored);
  }
};

void save(benchmark::State& state, const fs::path& base) {
  MenuOnFreshFolder menu(base);
  Settings& s = *Settings::control;
  for (auto _ : state) {
    ++s.highScore;
    s.Save();
  }
}

void load(benchmark::State& state, const fs::path& base) {
  MenuOnFreshFolder menu(base);
  Settings& s = *Settings::control;
  for (auto _ : state) {
    s.Load();
    benchmark::DoNotOptimize(s.levelCompleted.data());
  }
}

void BM_SettingsSave(benchmark::State& state) { save(state, memoryFolder()); }
void BM_SettingsLoad(benchmark::State& state) { load(state, memoryFolder()); }
void BM_SettingsSaveOnDisk(benchmark::State& state) { save(state, fs::temp_directory_path()); }
void BM_SettingsLoadOnDisk(benchmark::State& state) { load(state, fs::temp_directory_path()); }

BENCHMARK(BM_SettingsSave)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SettingsLoad)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SettingsSaveOnDisk)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SettingsLoadOnDisk)->Unit(benchmark::kMicrosecond);

}  // namespace
