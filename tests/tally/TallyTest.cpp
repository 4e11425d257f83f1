/*
 * Runs the end-of-stage tally in a battle cut down to a few objects and checks its texts, timing,
 * sounds, saved record and the way on to the next stage, the game-over screen or the menu. A tally
 * test sets the kills and score on GameControl, shows the tally and can run frames until it hides
 * itself, noting the texts as they change. GameControl and Settings are reached through their
 * static control pointers, so a scene that creates them must be loaded first. The "LoadMap"
 * messages land in a static list, which outlives a test and is emptied in set-up.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "battle/CountTanks.h"
#include "battle/GameControl.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/RecordingAudio.h"
#include "engine/core/Engine.h"
#include "engine/media/Media.h"
#include "engine/ui/ButtonWidget.h"
#include "engine/ui/RectLayout.h"
#include "foundations/Settings.h"
#include "scenes/BattleTally.h"
#include "scenes/StartScene.h"
#include "support/TempDir.h"
#include "support/GameResources.h"

namespace {

// Stands in for the stage loader: writes down every "LoadMap" it gets.
struct EagleStandIn : eng::Behaviour<EagleStandIn> {
  static inline std::vector<bool> loads;
  static void declareMessages(eng::Messages<EagleStandIn>& m) {
    m.on("LoadMap", static_cast<void (EagleStandIn::*)(bool)>(&EagleStandIn::LoadMap));
  }
  void LoadMap(bool won) { loads.push_back(won); }
};

void buildBattle(eng::Engine& e) {
  addMenuSurvivors(e);
  GameControl& gc = e.create("GameControl").add<GameControl>();
  e.create("Eagle").add<EagleStandIn>();
  eng::Object& templates = e.create("Templates");
  // Keeps the pop-up templates asleep, as an inactive parent does for all below it; the pop-up
  // test makes its own copy of one.
  templates.setActive(false);
  eng::Object& canvas = e.create("Canvas");
  canvas.add<eng::RectLayout>().stretch();
  addTally(e, canvas, gc);
  addScorePopUps(e, templates, gc);
  addGameOverScreen(e, canvas, gc);
}

class TallyTest : public ::testing::Test {
 protected:
  void SetUp() override {
    EagleStandIn::loads.clear();
    eng::Services s = eng::Services::forTests();
    s.system.dataDir = dir.path();
    s.resources = gameResources();
    engine = std::make_unique<eng::Engine>(std::move(s));
    eng::installHeadlessMedia(*engine);
    engine->registerScene("Battle", buildBattle);
    engine->registerScene("Start", [](eng::Engine& e) { e.create("StartMarker"); });
    ASSERT_TRUE(engine->loadSceneNow("Battle"));
    engine->runFrames(1);
  }

  // Looked up at each call because loading "Battle" again builds a new GameControl; don't keep the
  // reference across a load.
  GameControl& gc() { return *GameControl::control; }
  Settings& settings() { return *Settings::control; }
  eng::Object& tally() { return *engine->findPath("Canvas/CountTanks"); }
  CountTanks& counter() { return *tally().get<CountTanks>(); }
  std::string text(const eng::ComponentRef<eng::Text>& t) { return t.get()->text; }
  std::filesystem::path saveFile() const { return dir.path() / "Brastovel.data"; }
  size_t plays(const std::string& clip) {
    size_t n = 0;
    for (const auto& p : engine->system<eng::AudioSystem>()->recording()->played()) n += p.clip == clip;
    return n;
  }
  // Call it before showing the tally, which compares the score with the record as soon as it is
  // activated.
  void kills(int32_t a, int32_t b, int32_t c, int32_t d, int32_t score) {
    gc().tank1 = a;
    gc().tank2 = b;
    gc().tank3 = c;
    gc().tank4 = d;
    gc().score = score;
  }
  // Frames of 1/60 s until the tally hides itself; the seconds it was shown.
  double runTally(std::vector<std::vector<std::string>>* seen = nullptr) {
    const double from = engine->time().time;
    tally().setActive(true);
    CountTanks& c = counter();
    // The order is the index into seen: even numbers up to 6 are counts, odd ones are points, and
    // 8 is the total.
    const std::vector<const eng::ComponentRef<eng::Text>*> widgets{&c.Count1, &c.PTS1, &c.Count2, &c.PTS2,
                                                                   &c.Count3, &c.PTS3, &c.Count4, &c.PTS4,
                                                                   &c.Total};
    if (seen) seen->assign(widgets.size(), {});
    // Texts are read before each frame runs, so the first entry of a list is what activation
    // itself left there. Repeats in a row are dropped, and the limit of 1200 frames ends a tally
    // that never hides.
    for (int f = 0; f < 60 * 20 && tally().activeSelf(); ++f) {
      if (seen)
        for (size_t w = 0; w < widgets.size(); ++w) {
          const std::string now = text(*widgets[w]);
          auto& list = (*seen)[w];
          if (list.empty() || list.back() != now) list.push_back(now);
        }
      engine->runFrames(1);
    }
    return engine->time().time - from;
  }

  TempDir dir;
  std::unique_ptr<eng::Engine> engine;
};

using Seq = std::vector<std::string>;

TEST_F(TallyTest, CountsEachKindThroughItsValuesAndLastsTheSum) {
  kills(3, 0, 1, 0, 1100);
  std::vector<Seq> seen;
  const double shown = runTally(&seen);
  // A kind with n kills takes n + 1 steps, as zero is shown too: 4 + 1 + 2 + 1 = 8 steps of 0.15
  // s, between a first wait of 1 s and 3.5 s at the end, 5.7 s in all.
  EXPECT_NEAR(shown, 1 + 0.15 * 8 + 3.5, 0.05);
  // Before the first wait the set-up left empty counts and the bare label.
  EXPECT_EQ(seen[0], (Seq{"", "0", "1", "2", "3"}));
  EXPECT_EQ(seen[1], (Seq{"PTS", "0 PTS", "100 PTS", "200 PTS", "300 PTS"}));
  EXPECT_EQ(seen[2], (Seq{"", "0"}));
  EXPECT_EQ(seen[3], (Seq{"PTS", "0 PTS"}));
  EXPECT_EQ(seen[4], (Seq{"", "0", "1"}));
  EXPECT_EQ(seen[5], (Seq{"PTS", "0 PTS", "300 PTS"}));
  EXPECT_EQ(seen[7], (Seq{"PTS", "0 PTS"}));
  // The total row fills once the last kind is counted.
  EXPECT_EQ(seen[8], (Seq{"", "4"}));
  EXPECT_EQ(text(counter().totalText), "TOTAL");
  EXPECT_EQ(text(counter().Score), "1100");
  EXPECT_EQ(text(counter().highScoreText), "HI-SCORE");
  EXPECT_EQ(text(counter().scoreText), "SCORE");
  // One tick for each tank counted, 3 + 1; the zeros are silent.
  EXPECT_EQ(plays("TallyTick"), 4u);
  EXPECT_TRUE(gc().isStopControl);
  EXPECT_EQ(EagleStandIn::loads, std::vector<bool>{true});
}

TEST_F(TallyTest, SoundOffKeepsTheTimingWithoutTicks) {
  settings().IsSoundOn = false;
  kills(3, 0, 1, 0, 1100);
  EXPECT_NEAR(runTally(), 5.7, 0.05);
  EXPECT_EQ(plays("TallyTick"), 0u);
  EXPECT_EQ(EagleStandIn::loads.size(), 1u);
}

TEST_F(TallyTest, OnlyAHigherScoreIsTakenAndSavedBeforeCounting) {
  struct Case {
    int32_t high, score, shown;
    bool saved;
  };
  for (const Case& c : {Case{1100, 1100, 1100, false}, Case{1000, 1100, 1100, true}, Case{2000, 1100, 2000, false}}) {
    SCOPED_TRACE(c.score);
    settings().highScore = c.high;
    kills(0, 0, 0, 0, c.score);
    // With the file gone first, finding it after the activation means that this case wrote it.
    std::filesystem::remove(saveFile());
    // No frame runs before the checks, so the record must be taken and written during activation.
    // An equal score, 1100 against 1100, is no new record and writes nothing.
    tally().setActive(true);
    EXPECT_EQ(std::filesystem::exists(saveFile()), c.saved);
    EXPECT_EQ(settings().highScore, c.shown);
    EXPECT_EQ(text(counter().highScore), std::to_string(c.shown));
    tally().setActive(false);
  }
}

TEST_F(TallyTest, StageCaptionTakesOneBlankLessFromTen) {
  // Two blanks before 9 and one before 10 keep the caption eight characters long.
  for (const auto& [level, caption] : {std::pair{9, "STAGE  9"}, std::pair{10, "STAGE 10"}, std::pair{1, "STAGE  1"}}) {
    settings().Level = level;
    tally().setActive(true);
    EXPECT_EQ(text(counter().stage), caption);
    tally().setActive(false);
  }
}

TEST_F(TallyTest, AfterAGameOverTheScreenShowsAndNoStageLoads) {
  gc().isGameOver = true;
  kills(1, 0, 0, 0, 100);
  runTally();
  // The hand-over happens on the tally's last frame; the tune follows 0.2 s later.
  EXPECT_TRUE(gc().GameOverScreen.get()->activeSelf());
  // These 6 frames are 0.1 s, and the 8 after them bring it to about 0.23 s, so the two checks lie
  // on either side of the 0.2 s delay.
  engine->runFrames(6);
  EXPECT_EQ(plays("GameOverTune"), 0u);
  engine->runFrames(8);
  EXPECT_EQ(plays("GameOverTune"), 1u);
  EXPECT_TRUE(EagleStandIn::loads.empty());
  EXPECT_TRUE(gc().isStopControl);
}

TEST_F(TallyTest, ScorePopUpsGoAfterASecond) {
  eng::Object& pop = engine->instantiate(*gc().score300.get(), {0, 0, 0}, 0);
  // The plain reference must not be used once the pop-up is destroyed; the ObjectRef then gives
  // null and can still be asked. 54 frames are 0.9 s, and 12 more make 1.1 s.
  const eng::ObjectRef ref = pop;
  engine->runFrames(54);
  EXPECT_TRUE(ref.get());
  engine->runFrames(12);
  EXPECT_FALSE(ref.get());
}

TEST_F(TallyTest, ReloadAfterPauseRunsAtNormalSpeed) {
  gc().pauseGame();
  ASSERT_EQ(engine->timeScale(), 0);
  engine->findPath("GameControl")->send("reload");
  engine->runFrames(2);
  EXPECT_EQ(engine->timeScale(), 1);
  EXPECT_EQ(engine->activeScene(), "Battle");
  EXPECT_EQ(settings().deadCount, 1);
}

TEST_F(TallyTest, EveryThirdExitToTheMenuResetsTheCount) {
  // The count lives in Settings and carries over the reloads; the third exit brings 0 rather than
  // 3. The battle is loaded anew each round because the round before ended in "Start", which has
  // no GameControl here.
  for (const int32_t after : {1, 2, 0, 1}) {
    ASSERT_TRUE(engine->loadSceneNow("Battle"));
    engine->runFrames(1);
    settings().IsFromGame = false;
    engine->findPath("GameControl")->send("backToMenu");
    engine->runFrames(1);
    EXPECT_EQ(settings().deadCount, after);
    EXPECT_TRUE(settings().IsFromGame);
    EXPECT_EQ(engine->activeScene(), "Start");
  }
}

TEST_F(TallyTest, GameOverButtonsLeaveTheCountAloneAndRestartTheClock) {
  struct Case {
    const char* button;
    const char* scene;
    bool fromGame;
  };
  for (const Case& c : {Case{"Restart", "Battle", false}, Case{"Menu", "Start", true}}) {
    SCOPED_TRACE(c.button);
    ASSERT_TRUE(engine->loadSceneNow("Battle"));
    engine->runFrames(1);
    // Starting from 2 makes a counted exit show: one more would turn it to 0, as in the test
    // above.
    settings().deadCount = 2;
    settings().IsFromGame = false;
    gc().pauseGame();
    eng::Object* b = engine->findPath(std::string("Canvas/GameOverScreen/") + c.button);
    ASSERT_NE(b, nullptr);
    eng::invoke(b->get<eng::ButtonWidget>()->onClick);
    engine->runFrames(1);
    EXPECT_EQ(settings().deadCount, 2);
    EXPECT_EQ(settings().IsFromGame, c.fromGame);
    EXPECT_EQ(engine->activeScene(), c.scene);
    EXPECT_EQ(engine->timeScale(), 1);  // a paused clock does not outlive the screen
  }
}

}  // namespace
