// The game's executable as a player starts it: the time from starting the process to its
// first drawn frame (at most 300 ms), headless: the menu's first frame is drawn for a
// screenshot and written, and the process ends, so the time is an upper bound of the
// start-up. And the peak memory of the game's own process in a battle (at most 80 MB),
// headless and in a window, as the game itself reads it (its frame trace's peakKb): the
// resource usage wait4 reports would also count this benchmark's own memory. In a window, also
// the most the process allocated itself (privateKb), apart from the shared libraries' code.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;

struct Scratch {
  fs::path dir;
  Scratch() {
    std::string pattern = (fs::temp_directory_path() / "brastovel-bench-XXXXXX").string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("no temporary folder");
    dir = pattern;
  }
  ~Scratch() {
    std::error_code ignored;
    fs::remove_all(dir, ignored);
  }
};

// Runs the game with these arguments; false unless it ran and ended well.
bool runGame(const std::vector<std::string>& args) {
  std::vector<std::string> all{(fs::path(BRASTOVEL_BINARY_DIR) / "brastovel").string()};
  all.insert(all.end(), args.begin(), args.end());
  std::vector<char*> argv;
  for (auto& a : all) argv.push_back(a.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t quiet;
  posix_spawn_file_actions_init(&quiet);
  posix_spawn_file_actions_addopen(&quiet, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&quiet, 2, "/dev/null", O_WRONLY, 0);
  pid_t pid = 0;
  const int failed = posix_spawn(&pid, argv[0], &quiet, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&quiet);
  if (failed) return false;
  int status = 0;
  return waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// The most a key of the frame trace's lines reached (peakKb: its last line's), or -1.
long mostOf(const fs::path& trace, const std::string& key) {
  std::ifstream in(trace);
  const std::string tag = "\"" + key + "\":";
  long most = -1;
  for (std::string line; std::getline(in, line);) {
    const size_t at = line.find(tag);
    if (at != std::string::npos) most = std::max(most, std::strtol(line.c_str() + at + tag.size(), nullptr, 10));
  }
  return most;
}

void BM_StartUpToFirstFrame(benchmark::State& state) {
  Scratch scratch;
  const std::string data = (scratch.dir / "data").string(), shot = (scratch.dir / "first.png").string();
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    if (!runGame({"--headless", "--frames", "1", "--data-dir", data, "--screenshot", shot})) {
      state.SkipWithError("the game did not run");
      break;
    }
    state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
  }
}
BENCHMARK(BM_StartUpToFirstFrame)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

// Stage 1 for this many frames: the player's tank drives about and fires; the enemies come
// and fire. Headless nothing is drawn; in a window every frame is.
void peakMemory(benchmark::State& state, bool window, int frames) {
  Scratch scratch;
  const fs::path script = scratch.dir / "play.txt";
  {
    std::ofstream out(script);
    const char* ways[] = {"up", "left", "down", "right"};
    for (int i = 0; i < 60; ++i) {
      out << (i * 60 + 1) << " press " << ways[i % 4] << "\n" << (i * 60 + 50) << " release " << ways[i % 4] << "\n";
      out << (i * 60 + 20) << " press fire\n" << (i * 60 + 40) << " release fire\n";
    }
  }
  if (window && !std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) {
    state.SkipWithError("no display");
    for (auto _ : state) {}
    return;
  }
  const fs::path trace = scratch.dir / "trace.jsonl";
  long peak = 0, own = 0;
  for (auto _ : state) {
    std::vector<std::string> args{"--stage", "1", "--frames", std::to_string(frames), "--data-dir",
                                  (scratch.dir / "data").string(), "--input", script.string(), "--trace", trace.string()};
    if (!window) args.insert(args.begin(), "--headless");
    peak = runGame(args) ? mostOf(trace, "peakKb") : -1;
    own = mostOf(trace, "privateKb");
    if (peak < 0) {
      state.SkipWithError("the game did not run");
      break;
    }
  }
  state.counters["peakMB"] = static_cast<double>(peak) / 1024.0;
  state.counters["privateMB"] = static_cast<double>(own) / 1024.0;
  state.counters["frames"] = frames;
}

void BM_PeakMemoryWhilePlaying(benchmark::State& state) { peakMemory(state, false, 3600); }
BENCHMARK(BM_PeakMemoryWhilePlaying)->Iterations(1)->Unit(benchmark::kMillisecond);

// Ten seconds in a window (its frames wait for the display).
void BM_PeakMemoryWhilePlayingInAWindow(benchmark::State& state) { peakMemory(state, true, 600); }
BENCHMARK(BM_PeakMemoryWhilePlayingInAWindow)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
