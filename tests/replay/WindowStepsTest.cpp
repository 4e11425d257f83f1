// A battle in a window or a page: frames follow the clock, so each one's step is its own.
// Recorded that way, the battle replays exactly, and the record stays small.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "autoplay/AutoPlay.h"
#include "battle/GameControl.h"
#include "engine/core/Engine.h"
#include "replay/ReplayFile.h"
#include "replay/Replays.h"
#include "scenes/Scenes.h"
#include "support/GameRun.h"
#include "support/TempDir.h"

namespace {

struct Moment {
  double time;
  int score, enemies;
  eng::Vec3 player;
  bool operator==(const Moment&) const = default;
};

Moment now(GameRun& game) {
  const GameControl* gc = GameControl::control;
  const eng::Object* p = game.engine().findPath("Battlefield/Player");
  return {game.engine().time().time, gc ? gc->score : -1,
          static_cast<int>(game.engine().findPath("Battlefield/Generated Enemies")->children().size()),
          p ? p->position() : eng::Vec3{}};
}

TEST(WindowSteps, ABattleOnTheClockReplaysExactly) {
  TempDir dir;
  const std::string file = (dir.path() / "window.replay").string();
  std::vector<Moment> played;
  double clock = 0;
  {
    GameRun game(11);
    replay::Replays& replays = replay::Replays::of(game.engine());
    replays.recordTo(file);
    AutoPlay::enable(game.engine());
    game.openBattle(4);
    // A display at about 60 Hz with jitter, now and then a stall.
    uint32_t jitter = 7;
    for (int i = 0; i < 3600; ++i) {
      jitter = jitter * 1103515245u + 12345u;
      double seconds = 1.0 / 60 + static_cast<double>(jitter >> 16 & 0xFFF) / 0xFFF * 0.004 - 0.002;
      if (i % 700 == 699) seconds = 0.1;
      clock += seconds;
      game.engine().frame(replays.frameTime(seconds));
      played.push_back(now(game));
    }
    // Whole milliseconds, yet on time with the clock.
    EXPECT_NEAR(game.engine().time().unscaledTime, clock, 0.001);
  }
  const replay::ReplayRead read = replay::ReplayFile::load(file);
  ASSERT_TRUE(read.file) << read.why;
  // The demo player loses and retries on this stage: each battle its own, one after another.
  size_t frames = 0;
  for (const replay::Battle& b : read.file->battles) frames += b.steps.size();
  EXPECT_EQ(frames, played.size());
  EXPECT_LT(std::filesystem::file_size(file), 6000u) << "a minute of a battle";
  EXPECT_GT(read.file->battles[0].score, 0) << "nothing happened in the battle";

  GameRun again(999);  // another seed: the replay's own counts
  replay::Replays& replays = replay::Replays::of(again.engine());
  replays.play(*read.file);
  scenes::startDirectly(again.engine(), "Main", 0, 0);
  std::vector<Moment> replayed;
  for (;;) {
    const double seconds = replays.frameTime(1.0 / 60);
    if (again.engine().quitRequested()) break;
    again.engine().frame(seconds);
    replayed.push_back(now(again));
    ASSERT_LE(replayed.size(), played.size());
  }
  ASSERT_EQ(replayed.size(), played.size());
  for (size_t i = 0; i < played.size(); ++i) ASSERT_EQ(replayed[i], played[i]) << "frame " << i + 1;
  EXPECT_FALSE(replays.strayed());
}

}  // namespace
