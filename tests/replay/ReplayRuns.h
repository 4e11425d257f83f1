#pragma once
// The game's executable run headless for the replay tests: a run recorded, the replay played,
// and the two traces held side by side.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "support/TempDir.h"

namespace replay_test {

namespace fs = std::filesystem;

inline fs::path game() { return fs::path(BRASTOVEL_BINARY_DIR) / "brastovel"; }

struct GameExit {
  int code = -1;
  std::string err;  // what it wrote to stderr
};

// The game with these options, headless, with its own data folder under dir.
inline GameExit run(const fs::path& dir, const std::string& name, const std::string& options) {
  const fs::path err = dir / (name + ".err");
  const std::string command = game().string() + " --headless --data-dir " + (dir / (name + "-data")).string() + " " +
                              options + " 2>" + err.string();
  GameExit r;
  const int status = std::system(command.c_str());
  r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  std::ifstream in(err);
  r.err.assign(std::istreambuf_iterator<char>(in), {});
  return r;
}

inline std::vector<nlohmann::json> readTrace(const fs::path& file) {
  std::vector<nlohmann::json> lines;
  std::ifstream in(file);
  for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));
  return lines;
}

// What a replay reproduces of a trace line: everything but the process's own figures (live
// objects, memory), the clicks of the screens' buttons, which are no part of a battle, and
// the stage-start tune, which waits for a full-screen advert that a replay does not show.
inline nlohmann::json battleFields(nlohmann::json line) {
  line.erase("objects");
  line.erase("rssKb");
  line.erase("peakKb");
  line.erase("privateKb");
  nlohmann::json sounds = nlohmann::json::array();
  for (const auto& s : line["sounds"])
    if (s != "MenuClick" && s != "PauseJingle" && s != "StageStart") sounds.push_back(s);
  line["sounds"] = sounds;
  return line;
}

// Every frame of the original's battles (scene "Main") is in the replay, and every frame of
// the replay equals the original's of the same number. Returns the first difference, or "".
inline std::string sameBattles(const std::vector<nlohmann::json>& original, const std::vector<nlohmann::json>& replay) {
  std::map<long long, const nlohmann::json*> byFrame;
  for (const auto& l : original) byFrame[l["frame"].get<long long>()] = &l;
  if (replay.empty()) return "the replay ran no frame";
  for (const auto& l : replay) {
    const long long f = l["frame"].get<long long>();
    const auto it = byFrame.find(f);
    if (it == byFrame.end()) return "frame " + std::to_string(f) + " of the replay is not in the original";
    const nlohmann::json a = battleFields(*it->second), b = battleFields(l);
    if (a != b) return "frame " + std::to_string(f) + ":\n  original " + a.dump() + "\n  replay   " + b.dump();
  }
  const long long last = replay.back()["frame"].get<long long>();
  for (const auto& l : original)
    if (l["scene"] == "Main" && l["frame"].get<long long>() > last)
      return "the replay ends at frame " + std::to_string(last) + ", the battle went on to frame " + l["frame"].dump();
  return {};
}

// Records a run with these options, plays it back, and compares the traces.
struct RoundTrip {
  TempDir dir;
  GameExit recorded, replayed;
  std::vector<nlohmann::json> original, replay;
  fs::path file() const { return dir.path() / "battle.replay"; }

  explicit RoundTrip(const std::string& options) {
    recorded = run(dir.path(), "record", options + " --record " + file().string() + " --trace " +
                                             (dir.path() / "original.jsonl").string());
    replayed = run(dir.path(), "replay", "--replay " + file().string() + " --trace " + (dir.path() / "replay.jsonl").string());
    original = readTrace(dir.path() / "original.jsonl");
    replay = readTrace(dir.path() / "replay.jsonl");
  }
};

}  // namespace replay_test
