#pragma once
// A replay: what it takes to play battles again exactly. Each battle (one load of the battle
// scene, with every stage it goes on to) carries the random generators' state and the clock
// at its start, the stage or custom map, the players and the settings that change play, and
// for each frame its time step, whether something covered the game (an advert), and the
// players' calls in the order they came. In a file: a header that names the game's version,
// then the battles, compressed, with a checksum.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace replay {

// Where in its frame a call came: before the frame (a test script's verb), before the
// frame's physics steps (the on-screen controls, the battle's first set-up), or in its
// per-frame calls (the keys, the demo player, the joystick), where it is put back first.
enum class Phase : uint8_t { BeforeFrame, FrameStart, Update };

struct Event {
  uint32_t frame = 0;  // of the battle, from 0
  Phase phase = Phase::Update;
  uint8_t player = 0;  // 1 or 2; 0 for the battle's own (pause, resume) and the verbs
  uint8_t call = 0;    // a ControlCall, or kVerbCall + the verb's number
  int32_t arg = 0;     // the steering's bits, the verb's value
};

struct Battle {
  // At the start: the random generators, and the clock.
  uint64_t seed = 0;
  uint64_t generators = 0;
  double time = 0;
  double unscaledTime = 0;
  double stepAccumulator = 0;
  int64_t frame = 0;  // frames run before the battle's first
  bool builtInFrame = false;  // built at the end of a frame, not before the run's first
  float timeScale = 1;
  // What was chosen: the stage, or a custom map with the roster it plays.
  int32_t stage = 1;
  int32_t players = 1;
  bool soundOn = true;
  bool verbs = false;  // a test script's verbs act in it
  struct Map {
    std::vector<std::string> rows;
    int32_t roster = 1;
    std::string label;
  };
  std::optional<Map> map;
  // Each frame's time step: 0 for 1/60 s, else 1 + the step in whole milliseconds; and
  // whether the game's time stood still under something covering it.
  std::vector<uint32_t> steps;
  std::vector<bool> held;
  std::vector<Event> events;
  // How it ended: the scene loaded after it ("" when the run ended during it), and the score
  // and kills then, for lists and checks.
  std::string exit;
  int32_t lastStage = 0;
  int32_t score = 0;
  int32_t score2 = 0;
  std::vector<int32_t> kills;  // every player's kills of each kind in its last stage

  static constexpr uint32_t kSixtieth = 0;
  // A frame's step as written down, and back: headless frames keep exactly 1/60 s, others
  // are whole milliseconds (the clock rounded, see Recorder).
  static uint32_t stepCode(double seconds);
  static double stepSeconds(uint32_t code);
};

inline constexpr uint8_t kVerbCall = 32;

struct ReplayRead;

struct ReplayFile {
  std::string version;  // of the game that recorded it
  std::vector<Battle> battles;

  std::string encode() const;
  // The replay in bytes, or why not: one line.
  static ReplayRead decode(const std::string& bytes);
  static ReplayRead load(const std::string& path);
  bool save(const std::string& path) const;
};

struct ReplayRead {
  std::optional<ReplayFile> file;
  std::string why;
};

}  // namespace replay
