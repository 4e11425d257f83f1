/*
 * Follows a battle from one stage to the next: winning a stage marks it in the progress, opens its
 * successor, saves, and starts the next map in the same scene. Each test starts a stage, sends the
 * eagle the message that ends it, and compares the settings, the save file, the controller and the
 * field with what should follow. The last stage has no successor and leads back to the menu
 * instead. A separate test runs the built game as a process and rebuilds the map from its scene
 * dump.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "battle/GameControl.h"
#include "battle/MapLoad.h"
#include "battlefield/BattleSceneSupport.h"
#include "battlefield/BattlefieldTestSupport.h"
#include "engine/platform/Log.h"
#include "foundations/SaveFile.h"

namespace fs = std::filesystem;
using battlefieldtest::Battle;
using battlefieldtest::filledRows;
using battlefieldtest::joinLines;

namespace {

// Stage k's map: a short row of brick whose place and length tell the stage.
std::vector<std::string> stageRows(int k) {
  std::vector<std::string> rows = filledRows('.');
  // The row is k modulo 26 and the length is k / 26 + 1, so no two stages share a field: stage 4
  // has one brick in row 4, stage 30 has two in the same row, and stage 36 has two in row 10.
  rows[static_cast<size_t>(k % 26)].replace(0, static_cast<size_t>(k / 26 + 1), static_cast<size_t>(k / 26 + 1), 'o');
  return rows;
}

class StageTransitionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // All 36 maps are written before a test body runs, so whichever stage comes next finds its
    // text.
    for (int k = 1; k <= 36; ++k) battle.writeMap(k, joinLines(stageRows(k)));
  }

  // The progress as the save file holds it.
  std::vector<int32_t> saved() {
    // Reads the file afresh with a log of its own, so the result shows what was really written and
    // the battle's log stays untouched.
    eng::MemoryLog log;
    return SaveFile(battle.settings().savePath()).load(log).data.levelCompleted;
  }

  // Ends the stage the way the tally does, after a battle that changed the controller.
  void clearStage() {
    // Every value set here differs from what a fresh stage has, so a reset that is left out shows
    // up. The records are emptied just before the message, which leaves only the transition in
    // them.
    GameControl& gc = *GameControl::control;
    gc.score = 4200;
    gc.tank1 = 5;
    gc.tank2 = 4;
    gc.tank3 = 3;
    gc.tank4 = 2;
    gc.isGameOver = true;
    gc.isStopControl = true;
    battle.inbox().clear();
    battle.clearPlayed();
    battle.eagle().send("LoadMap", true);
  }

  battlefieldtest::TempDir dir;
  Battle battle{dir.path()};
};

TEST_F(StageTransitionTest, ClearingStage1OfAFreshGameOpensStage2AndStartsIt) {
  battle.start(1);
  // Level counts stages from 1 but this list from 0, so index 1 is stage 2. An entry is -1 for a
  // locked stage, 0 for an open one and 1 for a won one.
  ASSERT_EQ(battle.settings().levelCompleted[1], -1);
  clearStage();

  const Settings& s = battle.settings();
  EXPECT_EQ(s.Level, 2);
  EXPECT_EQ(s.levelCompleted[0], 1);
  EXPECT_EQ(s.levelCompleted[1], 0);
  EXPECT_EQ(s.levelCompleted[2], -1);
  EXPECT_EQ(saved(), s.levelCompleted);

  const GameControl& gc = *GameControl::control;
  EXPECT_EQ(gc.score, 4200);
  EXPECT_EQ(gc.tank1 + gc.tank2 + gc.tank3 + gc.tank4, 0);
  EXPECT_FALSE(gc.isGameOver);
  EXPECT_FALSE(gc.isStopControl);
  EXPECT_EQ(battle.field(), stageRows(2));
  EXPECT_EQ(battle.inbox().back().rfind("PowerUp:Reset", 0), 0u);
  EXPECT_EQ(battle.played(), std::vector<std::string>{"StageStart"});
}

TEST_F(StageTransitionTest, ClearingAStageAgainKeepsACompletedSuccessor) {
  battle.start(4, [](Settings& s) {
    // Stages 4 and 5 are already won and stage 6 is open. Winning stage 4 again must not lower
    // stage 5 from 1 back to 0.
    s.levelCompleted[3] = 1;
    s.levelCompleted[4] = 1;
    s.levelCompleted[5] = 0;
  });
  clearStage();
  EXPECT_EQ(battle.settings().Level, 5);
  EXPECT_EQ(battle.settings().levelCompleted[4], 1);
  EXPECT_EQ(battle.settings().levelCompleted[5], 0);
  EXPECT_EQ(saved(), battle.settings().levelCompleted);
  EXPECT_EQ(battle.field(), stageRows(5));
}

TEST_F(StageTransitionTest, LoadMapFalseChangesNothing) {
  battle.start(3);
  const std::vector<int32_t> before = battle.settings().levelCompleted;
  // Holds the cell objects themselves, so the later comparison also fails if the field was rebuilt
  // with equal cells.
  const std::vector<eng::Object*> cells = battle.walls().children();
  // A stage start would set this back to false, so finding it still true shows that none took
  // place.
  GameControl::control->isStopControl = true;
  battle.inbox().clear();
  battle.clearPlayed();

  battle.eagle().send("LoadMap", false);

  EXPECT_EQ(battle.settings().Level, 3);
  EXPECT_EQ(battle.settings().levelCompleted, before);
  EXPECT_EQ(saved(), before);
  EXPECT_EQ(battle.walls().children(), cells);
  EXPECT_TRUE(GameControl::control->isStopControl);
  EXPECT_TRUE(battle.inbox().empty());
  EXPECT_TRUE(battle.played().empty());
}

TEST_F(StageTransitionTest, ClearingStage35OpensAndStartsTheLastStage) {
  // Opens stage 35 at index 34; stage 36 stays locked until the win.
  battle.start(35, [](Settings& s) { s.levelCompleted[34] = 0; });
  clearStage();
  EXPECT_EQ(battle.settings().Level, 36);
  EXPECT_EQ(battle.settings().levelCompleted[35], 0);
  EXPECT_EQ(battle.field(), stageRows(36));
}

TEST_F(StageTransitionTest, ClearingTheLastStageSavesItAndGoesBackToTheStageSelection) {
  battle.start(36, [](Settings& s) { s.levelCompleted[35] = 0; });
  const std::vector<eng::Object*> cells = battle.walls().children();
  clearStage();

  Settings& s = battle.settings();
  EXPECT_EQ(s.Level, 36);
  // There is no stage 37, so the win must not add an entry to the list or raise Level past 36.
  EXPECT_EQ(s.levelCompleted.size(), 36u);
  EXPECT_EQ(s.levelCompleted[35], 1);
  EXPECT_EQ(saved(), s.levelCompleted);
  EXPECT_TRUE(s.IsFromGame);
  EXPECT_TRUE(battle.inbox().empty());  // no further stage start
  EXPECT_EQ(battle.walls().children(), cells);

  // The menu scene becomes active only when a frame runs, so the checks above still see the
  // battle.
  battle.engine().runFrames(1);
  EXPECT_EQ(battle.engine().activeScene(), "Start");
  EXPECT_EQ(Settings::control, &s);  // the record lives on into the menu
}

// The game itself, headless, started on a shipped stage.
TEST(StageRun, HeadlessRunOfStage5DumpsTheCellsOfItsMap) {
  const fs::path game = fs::path(BRASTOVEL_BINARY_DIR) / "brastovel";
  if (!fs::exists(game)) GTEST_SKIP() << game << " is not built";
  battlefieldtest::TempDir dir;
  const fs::path dump = dir.path() / "out.json";
  // Standard error goes to a file, so its text can be shown if the run fails.
  const std::string command = game.string() + " --headless --scene Main --stage 5 --frames 30 --data-dir " +
                              (dir.path() / "data").string() + " --dump-scene " + dump.string() + " 2>" +
                              (dir.path() / "err.txt").string();
  ASSERT_EQ(std::system(command.c_str()), 0) << battlefieldtest::readFile(dir.path() / "err.txt");

  std::ifstream in(dump);
  const nlohmann::json doc = nlohmann::json::parse(in);
  EXPECT_EQ(doc["scene"], "Main");
  std::vector<std::string> rows = filledRows('.');
  int walls = 0;
  for (const auto& o : doc["objects"]) {
    const std::string path = o["path"];
    // The folder has an entry of its own in the dump and must occur exactly once; the slash in the
    // next test lets only the objects inside it through.
    if (path == "Battlefield/Generated Walls") ++walls;
    if (path.rfind("Battlefield/Generated Walls/", 0) != 0) continue;
    // Undoes the placement of a cell at (c - 13, 12 - r): position (5, -3) gives column 18 and row
    // 15. Cells stand on whole numbers, so the cast to int loses nothing.
    const int c = static_cast<int>(o["position"][0].get<float>()) + 13;
    const int r = 12 - static_cast<int>(o["position"][1].get<float>());
    ASSERT_TRUE(c >= 0 && c < 26 && r >= 0 && r < 26) << path;
    const std::string name = o["name"];
    // Any other name is taken as w, so a stray object shows up as a wrong cell in the comparison.
    rows[r][c] = name == "Wall" ? 'o' : name == "Iron" ? 'Q' : name == "Bush" ? 'b' : name == "Ice" ? 'i' : 'w';
  }
  EXPECT_EQ(walls, 1);
  EXPECT_EQ(rows, battlefieldtest::shippedMap(5));
}

}  // namespace
