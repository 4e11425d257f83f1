#pragma once
// The frame trace (--trace): one JSON object per line, one line per frame, written after the
// frame. The engine's keys are "frame", "scene", "time", "timeScale", "sounds" (the clips
// started in that frame), "objects" (live objects), "rssKb" (resident memory of the
// process), "peakKb" (the most it has held so far) and "privateKb" (the part of the resident
// memory that is the process's own allocations, not the shared libraries' pages); the game adds
// its own keys through a hook, between "timeScale" and "sounds".
#include <cstdint>
#include <fstream>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

namespace eng {

class Engine;

class FrameTrace {
 public:
  using GameFields = std::function<void(Engine&, nlohmann::ordered_json&)>;

  // Null when the file cannot be written.
  static std::unique_ptr<FrameTrace> open(const std::string& file);

  // The line of the frame just run; the clips it started are taken from the audio system.
  void write(Engine& engine, const GameFields& game);
  bool good() const { return static_cast<bool>(out_); }

  // This process's memory in kilobytes, read at once; 0 where the system does not tell.
  struct Memory {
    int64_t residentKb = 0;  // resident now
    // The peak resident memory of this program since it started (not counting whatever ran
    // the program).
    int64_t peakKb = 0;
    // What the process allocated itself (with what its libraries allocate for it), without the
    // pages of code and data it shares with the files it maps.
    int64_t privateKb = 0;
  };
  static Memory memory();

 private:
  std::ofstream out_;
};

}  // namespace eng
