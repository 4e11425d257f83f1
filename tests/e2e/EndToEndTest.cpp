#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "autoplay/AttractBattle.h"
#include "autoplay/AttractMode.h"
#include "autoplay/AutoPlay.h"
#include "autoplay/AutoPlayer.h"
#include "battle/GameControl.h"
#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/ui/Text.h"
#include "foundations/SaveFile.h"
#include "foundations/Settings.h"
#include "support/GameRun.h"

namespace {

constexpr int kSecond = 60;  // frames
constexpr int kMinute = 60 * kSecond;
constexpr const char* kStartButton = "Canvas/CanvasStart/Start";
constexpr const char* kStageOne = "Canvas/CanvasLevel/PanelLevel/Board/Stage (1)";

// A stage the demo player wins whatever the enemies do: the base in steel.
std::vector<std::string> steelNestRows() {
  std::vector<std::string> rows = nestedMapRows();
  for (auto& r : rows)
    for (char& c : r)
      if (c == 'o') c = 'Q';
  rows[6].replace(4, 6, "oooooo");
  rows[14].replace(16, 6, "oooooo");
  return rows;
}

int kills(const GameControl& gc) { return gc.tank1 + gc.tank2 + gc.tank3 + gc.tank4; }

std::string text(GameRun& g, const std::string& path) { return g.component<eng::Text>(path).text; }

}  // namespace

// Through the menu by clicks into stage 1; the demo player wins it; the tally counts the 20;
// stage 2 starts with the score kept and the counters back at 0; the save file has stage 1
// won and stage 2 open.
TEST(EndToEnd, FromTheMenuThroughStageOneIntoStageTwo) {
  GameRun g;
  g.writeMap(1, steelNestRows());
  AutoPlay::enable(g.engine());
  g.openMenu();
  g.frames(1);
  g.click(kStartButton);
  ASSERT_TRUE(g.shown("Canvas/CanvasLevel"));
  g.click(kStageOne);
  ASSERT_EQ(g.engine().activeScene(), "Main");
  EXPECT_EQ(text(g, "Canvas/LevelText"), "1");

  const int tally = g.until([&] { return g.shown("Canvas/CountTanks"); }, 5 * kMinute);
  ASSERT_GE(tally, 0) << "stage 1 not won in 5 minutes";
  const GameControl& gc = *GameControl::control;
  EXPECT_EQ(kills(gc), 20);
  const int32_t score = gc.score;
  EXPECT_GE(score, 20 * 100);

  ASSERT_GE(g.until([&] { return !g.shown("Canvas/CountTanks"); }, kMinute), 0) << "the tally never ends";
  g.frames(1);
  EXPECT_EQ(g.settings().Level, 2);
  EXPECT_EQ(text(g, "Canvas/LevelText"), "2");
  EXPECT_EQ(GameControl::control, &gc) << "the same battle goes on";
  EXPECT_EQ(kills(gc), 0);
  EXPECT_EQ(gc.score, score);
  EXPECT_FALSE(gc.isStopControl);

  const SaveFile::Result saved = SaveFile(g.settings().savePath()).load(g.engine().log());
  ASSERT_EQ(saved.status, SaveFile::Status::Loaded);
  EXPECT_EQ(saved.data.levelCompleted.at(0), 1);
  EXPECT_EQ(saved.data.levelCompleted.at(1), 0);
  EXPECT_EQ(saved.data.levelCompleted.at(2), -1);
  EXPECT_EQ(saved.data.highScore, score);
}

// Nobody at the controls of an open field: the base falls, the game-over screen comes up,
// and its menu button opens the stage selection.
TEST(EndToEnd, ALostGameEndsOnTheGameOverScreenAndItsMenuButtonOpensTheStages) {
  GameRun g;
  g.writeMap(1, emptyMapRows());
  g.openMenu();
  g.frames(1);
  g.click(kStartButton);
  g.click(kStageOne);
  ASSERT_EQ(g.engine().activeScene(), "Main");
  ASSERT_GE(g.until([&] { return g.shown("Canvas/GameOverScreen"); }, 5 * kMinute), 0);
  EXPECT_TRUE(GameControl::control->isGameOver);
  g.click("Canvas/GameOverScreen/Menu");
  g.frames(1);
  ASSERT_EQ(g.engine().activeScene(), "Start");
  EXPECT_TRUE(g.shown("Canvas/CanvasLevel"));
  EXPECT_FALSE(g.shown("Canvas/CanvasStart"));
}

// Half a minute on the start screen without input starts the demo: a battle with the demo
// player, behind the title, the sound off. Any input brings the start screen back, with the
// settings as they were and nothing written to the save file or the preferences.
TEST(EndToEnd, TheAttractModeStartsWhenLeftAloneAndAnyInputEndsIt) {
  struct Input {
    const char* what;
    void (*give)(eng::Input&);
  };
  const Input inputs[] = {
      {"a key", [](eng::Input& in) { in.keyEvent("Return", true); }},
      {"fire", [](eng::Input& in) { in.setButton(eng::Button::Fire, true, eng::InputSource::Controller); }},
      {"a touch", [](eng::Input& in) { in.pointer({eng::PointerEvent::Phase::Down, 3, 900, 500}); }},
  };
  for (const Input& input : inputs) {
    GameRun g;
    g.openMenu();
    g.frames(1);
    Settings& s = g.settings();
    s.IsSoundOn = true;
    const std::string save = g.bytes("Brastovel.data"), prefs = g.bytes("preferences.json");
    ASSERT_FALSE(save.empty());

    g.frames(29 * kSecond);
    EXPECT_EQ(g.engine().activeScene(), "Start") << input.what << ": not yet";
    ASSERT_GE(g.until([&] { return g.engine().activeScene() == "Main"; }, 2 * kSecond), 0) << input.what;
    g.frames(1);
    EXPECT_TRUE(g.has("AttractBattle/Title")) << input.what;
    EXPECT_TRUE(g.object("GameControl").get<AutoPlayer>()) << input.what;
    EXPECT_FALSE(s.IsSoundOn) << input.what;
    g.frames(10 * kSecond);
    ASSERT_EQ(g.engine().activeScene(), "Main") << input.what << ": the demo goes on";

    input.give(g.engine().input());
    g.frames(1);
    EXPECT_EQ(g.engine().activeScene(), "Start") << input.what;
    g.frames(1);
    EXPECT_FALSE(g.has("AttractBattle")) << input.what;
    EXPECT_TRUE(g.shown("Canvas/CanvasStart")) << input.what;
    EXPECT_TRUE(s.IsSoundOn) << input.what;
    EXPECT_EQ(s.Level, 1) << input.what;
    EXPECT_EQ(g.engine().timeScale(), 1) << input.what;
    EXPECT_EQ(g.bytes("Brastovel.data"), save) << input.what;
    EXPECT_EQ(g.bytes("preferences.json"), prefs) << input.what;
  }
}

// A demo that wins its stage with a high score still saves nothing, and the menu shows the
// old high score and progress afterwards.
TEST(EndToEnd, TheAttractBattleSavesNoProgressAndNoHighScore) {
  GameRun g;
  g.openMenu();
  g.frames(1);
  const std::string save = g.bytes("Brastovel.data");
  AttractBattle::begin(g.engine(), 1);
  g.frames(2);
  ASSERT_EQ(g.engine().activeScene(), "Main");
  GameControl::control->score = 12300;
  g.object("Canvas/CountTanks").setActive(true);  // the tally, with its high-score check
  g.object("Battlefield/Eagle").send("LoadMap", true);  // and the stage won
  g.frames(1);
  EXPECT_EQ(g.settings().Level, 2);
  EXPECT_EQ(g.bytes("Brastovel.data"), save);

  g.engine().input().keyEvent("Escape", true);
  g.frames(2);
  ASSERT_EQ(g.engine().activeScene(), "Start");
  EXPECT_EQ(g.bytes("Brastovel.data"), save);
  EXPECT_EQ(g.settings().highScore, 0);
  EXPECT_EQ(g.settings().levelCompleted.at(0), 0);
  EXPECT_EQ(g.settings().Level, 1);
  EXPECT_EQ(text(g, "Canvas/CanvasStart/HiScore/Score"), "000000");
}

// Left to play, the demo ends by itself at the game over and the start screen returns.
TEST(EndToEnd, TheAttractBattleReturnsToTheMenuAfterItsGameOver) {
  GameRun g;
  g.writeMap(1, emptyMapRows());
  g.openMenu();
  g.frames(1);
  AttractBattle::begin(g.engine(), 1);
  g.frames(2);
  ASSERT_EQ(g.engine().activeScene(), "Main");
  g.object("GameControl").get<GameControl>()->GameOverScreen->setActive(true);
  g.frames(static_cast<int>(AttractBattle::kAfterGameOver * kSecond) + 2);
  EXPECT_EQ(g.engine().activeScene(), "Start");
  EXPECT_TRUE(g.shown("Canvas/CanvasStart"));
}
