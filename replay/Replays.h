#pragma once
// Records the battles as they are played, and plays recorded ones back exactly. Recording
// watches the players' calls on the battle's input flags (ControlTap), each frame's time step
// and whether something covered the game; at each battle's start it notes the random
// generators and the clock. Playing puts the same state back at the battle's start, drops
// every call the players make, and makes the recorded ones at the same places of the same
// frames: the battle then runs as it did, frame for frame.
//
// Its hooks: battleBegins() first in the battle scene's builder, frameTime() before each
// frame (the runner's), and the calls of the battle's input flags.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "battle/ControlFlags.h"
#include "engine/core/System.h"
#include "replay/KeptReplays.h"
#include "replay/ReplayFile.h"

namespace eng {
class Engine;
}

namespace replay {

class Replays : public eng::System, public ControlTap {
 public:
  // What the scenes above lend the replays, set as they register: the runner's test verbs
  // (whether they act, and acting one for a player) and the way straight into a battle.
  struct SceneHooks {
    std::function<bool()> verbsOn;
    std::function<void(bool)> setVerbsOn;
    std::function<void(eng::Engine&, int player, int verb, int32_t value)> runVerb;
    std::function<void(eng::Engine&)> startBattle;
  };
  static SceneHooks sceneHooks;

  explicit Replays(eng::Engine& engine);
  ~Replays() override;

  // The one of this engine, added on first use; or null if there is none.
  static Replays& of(eng::Engine& engine);
  static Replays* find(eng::Engine& engine);

  // Every battle from now on is written to path, the file rewritten as each one ends.
  void recordTo(std::string path);
  // Every battle from now on is kept in folder as the last one, and as its stage's best run
  // if it beats the one kept (KeptReplays).
  void keepIn(std::filesystem::path folder);
  const KeptReplays* kept() const { return kept_.get(); }
  bool recordFailed() const { return recordFailed_; }
  // Plays the file's battles one after another from the next frame, then ends the run
  // (quitAtEnd) or goes back to the stage selection. The battle writes nothing: no
  // progress, no high score, no preferences.
  void play(ReplayFile file, bool quitAtEnd = true);
  bool playing() const { return static_cast<bool>(play_); }
  static bool playing(eng::Engine& engine) {
    const Replays* r = find(engine);
    return r && r->playing();
  }
  // Played back: paused (the scene frozen between two of its frames), the speed (1, 2 or 4
  // recorded frames a frame), and back to the stage selection at once.
  void setPaused(bool paused);
  bool paused() const;
  void setSpeed(int32_t speed);
  int32_t speed() const;
  void stop();
  // The battle being played is played back from its start (the game-over screen's WATCH);
  // it is kept as the last battle first.
  void watchThisBattle();
  // The file could not be followed to its end: the battle went otherwise than recorded.
  bool strayed() const { return strayed_; }

  // The battle scene is being built: a battle begins.
  static void battleBegins(eng::Engine& engine);
  // A test script's verb, before a frame.
  static void verbUsed(eng::Engine& engine, int verb, int32_t value, int player);
  // The frame's time step (see GameHooks::frameTime): rounded to whole milliseconds unless
  // it is exactly 1/60 s, and noted; or, playing, the recorded one.
  double frameTime(double seconds);

  // From the battle's own object: its first per-frame call, and its removal.
  void updateStage();
  void battleEnded();

  void frameBegin() override;
  void draw() override;
  bool pass(const ControlFlags* flags, ControlCall call, uint8_t arg) override;

 private:
  struct Recording;
  struct Playing;
  Recording& recording();
  void begin();
  void note(Phase phase, uint8_t player, uint8_t call, int32_t arg);
  void finishRecorded(const std::string& exit);
  void writeRecord();
  void restore(const Battle& b);
  void replayCalls(Phase phase);
  void apply(const Event& e);
  void endPlaying();
  // The next recorded frame's step, its state put in place; false when none is left.
  bool nextStep(double& seconds);
  void playedOut();
  // The battle being recorded, ended and kept; null if there is none.
  std::optional<Battle> endRecorded();

  eng::Engine& engine_;
  std::unique_ptr<Recording> record_;
  std::unique_ptr<Playing> play_;
  std::unique_ptr<KeptReplays> kept_;
  ControlTap* before_ = nullptr;
  double carry_ = 0;  // what rounding the clock's steps left over
  bool recordFailed_ = false;
  bool strayed_ = false;
  bool injecting_ = false;
  bool keptFailed_ = false;
};

}  // namespace replay
