// The game's own input-script verbs and trace keys, through the game's executable.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "battlefield/StageCode.h"
#include "editor/EditorGrid.h"
#include "support/Files.h"
#include "support/TempDir.h"

namespace fs = std::filesystem;

namespace {

// Parses one JSON document per line, so the result's index is the frame number less one. A file
// that cannot be opened gives an empty list, which the callers catch by asserting the size before
// they index; a malformed line throws and fails the test.
std::vector<nlohmann::json> readTrace(const fs::path& file) {
  std::vector<nlohmann::json> lines;
  std::ifstream in(file);
  for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));
  return lines;
}

// The whole file as a string, for the JSON dumps and for showing the game's error output when a
// run fails.
std::string text(const fs::path& file) {
  const Bytes b = readBytes(file);
  return std::string(b.begin(), b.end());
}

// Adds up the counts in a trace line's "kills" array, so a test need not know which entry a kill
// was counted under.
int sum(const nlohmann::json& kills) {
  int n = 0;
  for (const auto& k : kills) n += k.get<int>();
  return n;
}

bool has(const nlohmann::json& sounds, const std::string& clip) {
  for (const auto& s : sounds)
    if (s == clip) return true;
  return false;
}

// Runs the built game once for 300 frames, with verbs at frames 60, 200, 260 and 290, and compares
// trace lines on either side of each. The fixed seed and stage keep the runs alike.
TEST(GameScript, TestVerbsSetTheBattleUpAndTheTraceShowsIt) {
  const fs::path game = fs::path(BRASTOVEL_BINARY_DIR) / "brastovel";
  if (!fs::exists(game)) GTEST_SKIP() << game << " is not built";
  TempDir dir;
  const fs::path script = dir.path() / "in.txt";
  {
    // The temporary stream is closed at the end of the statement, so the script is fully written
    // before the game starts to read it.
    std::ofstream(script) << "60 lives 7\n60 level 3\n200 kill-enemies\n260 powerup 5\n290 hit-base\n";
  }
  // Error output goes to a file so that the assertion below can print it if the game does not exit
  // with 0.
  const std::string command = game.string() + " --headless --stage 1 --seed 3 --frames 300 --data-dir " +
                              (dir.path() / "data").string() + " --input " + script.string() + " --trace " +
                              (dir.path() / "trace.jsonl").string() + " 2>" + (dir.path() / "err.txt").string();
  ASSERT_EQ(std::system(command.c_str()), 0) << text(dir.path() / "err.txt");
  const std::vector<nlohmann::json> t = readTrace(dir.path() / "trace.jsonl");
  // Has to stop the test on failure: the lines below index up to t[289].
  ASSERT_EQ(t.size(), 300u);
  // Frame n is t[n - 1]; a verb of frame n acts before that frame runs.
  for (const char* key : {"frame", "scene", "stage", "time", "timeScale", "score", "kills", "lives", "level", "guns",
                          "enemies", "sounds", "objects", "rssKb"})
    EXPECT_TRUE(t[0].contains(key)) << key;
  EXPECT_EQ(t[0]["scene"], "Main");
  EXPECT_EQ(t[0]["stage"], 1);
  EXPECT_TRUE(has(t[0]["sounds"], "StageStart"));
  // t[58] is frame 59, the last one before the verbs of frame 60, and still shows the starting
  // values. t[59] is frame 60 and already shows the new ones.
  EXPECT_EQ(t[58]["lives"], 3);
  EXPECT_EQ(t[58]["level"], 1);
  EXPECT_EQ(t[59]["lives"], 7);
  EXPECT_EQ(t[59]["level"], 3);
  // The player's gun at level 3 keeps two bullets in flight.
  bool playerGun = false;
  // The flag starts as false, so the check also fails if the trace lists no gun for the player.
  for (const auto& g : t[100]["guns"])
    if (g["tank"] == "Battlefield/Player") playerGun = g["max"] == 2;
  EXPECT_TRUE(playerGun);

  // Every enemy on the field is hit: the first ones of stage 1 each go with one hit.
  const int before = t[198]["enemies"];
  // With no enemy on the field the sums below would hold even if the verb did nothing.
  ASSERT_GT(before, 0);
  // Frame 199 against frame 200. With 3 enemies on the field, for example, kills must rise by 3
  // and the score by 300.
  EXPECT_EQ(sum(t[199]["kills"]), sum(t[198]["kills"]) + before);
  EXPECT_EQ(t[199]["score"].get<int>(), t[198]["score"].get<int>() + 100 * before);
  EXPECT_TRUE(has(t[199]["sounds"], "EnemyExplosion"));

  // An extra life under the tank is taken at once.
  bool taken = false;
  // Looks at frames 260 to 265. The eighth life, one more than the 7 set at frame 60, and the
  // sound must appear in the same trace line.
  for (size_t i = 259; i < 265; ++i) taken = taken || (t[i]["lives"] == 8 && has(t[i]["sounds"], "PowerUpTaken"));
  EXPECT_TRUE(taken);
  // From frame 200 to frame 265 the score may grow by the power-up's 500 and by nothing else.
  EXPECT_EQ(t[264]["score"].get<int>(), t[199]["score"].get<int>() + 500);

  // The base falls as under an enemy's shot, once.
  EXPECT_TRUE(has(t[289]["sounds"], "BaseDestruction"));
  // Counts the sound over the whole trace, so a base destroyed again in the last ten frames would
  // show up as 2.
  int falls = 0;
  for (const auto& f : t) falls += has(f["sounds"], "BaseDestruction") ? 1 : 0;
  EXPECT_EQ(falls, 1);
}

// Two runs share one script path: the first takes power-up 6 and looks at the walls in the scene
// dump, the second must refuse power-up 7.
TEST(GameScript, TheFortressVerbWallsTheBaseInSteelAndASeventhKindIsRefused) {
  const fs::path game = fs::path(BRASTOVEL_BINARY_DIR) / "brastovel";
  if (!fs::exists(game)) GTEST_SKIP() << game << " is not built";
  TempDir dir;
  const fs::path script = dir.path() / "in.txt";
  std::ofstream(script) << "60 powerup 6\n";
  // Kept apart from the trace and dump options so that the second run can reuse it.
  const std::string run = game.string() + " --headless --stage 1 --seed 3 --frames 90 --data-dir " +
                          (dir.path() / "data").string() + " --input " + script.string();
  const std::string command = run + " --trace " + (dir.path() / "trace.jsonl").string() + " --dump-scene " +
                              (dir.path() / "dump.json").string() + " 2>" + (dir.path() / "err.txt").string();
  ASSERT_EQ(std::system(command.c_str()), 0) << text(dir.path() / "err.txt");
  const std::vector<nlohmann::json> t = readTrace(dir.path() / "trace.jsonl");
  ASSERT_EQ(t.size(), 90u);
  // Frame 90 against frame 59, the last one before the verb: taking the power-up is worth 500 here
  // too.
  EXPECT_EQ(t[89]["score"].get<int>() - t[58]["score"].get<int>(), 500);
  // Stage 1's brick around the base is steel now: eight cells, at x -2 to 1 and y -11 to -13.
  int steel = 0;
  const nlohmann::json dump = nlohmann::json::parse(text(dir.path() / "dump.json"));
  for (const auto& o : dump["objects"]) {
    const std::string path = o["path"];
    if (path.rfind("Battlefield/Generated Walls/Iron", 0) != 0) continue;
    const float x = o["position"][0], y = o["position"][1];
    // The box of x -2 to 1 and y -13 to -11 has 4 x 3 = 12 cells. The last condition leaves out x
    // -1 and 0 at y -12 and -13, the 4 cells the wall encloses, and 8 remain.
    steel += x >= -2 && x <= 1 && y >= -13 && y <= -11 && !(y < -11 && x > -2 && x < 1);
  }
  EXPECT_EQ(steel, 8);

  // Opening the stream again empties the file, so the bad verb is the script's first and only
  // line.
  std::ofstream(script) << "60 powerup 7\n";
  const int rc = std::system((run + " 2>" + (dir.path() / "err.txt").string()).c_str());
  // std::system returns a wait status, not the exit code, so the code has to be unpacked, and only
  // after a normal exit.
  EXPECT_TRUE(WIFEXITED(rc) && WEXITSTATUS(rc) == 2);
  // The error must name the script's line, here 1, between colons.
  EXPECT_NE(text(dir.path() / "err.txt").find(":1:"), std::string::npos) << text(dir.path() / "err.txt");
}

// The script's first verb picks the second player, and that choice still holds for the kills 140
// frames later. The trace and the dump together show whom the verbs reached.
TEST(GameScript, TwoPlayersFromTheCommandLineAndTheVerbsForTheSecond) {
  const fs::path game = fs::path(BRASTOVEL_BINARY_DIR) / "brastovel";
  if (!fs::exists(game)) GTEST_SKIP() << game << " is not built";
  TempDir dir;
  const fs::path script = dir.path() / "in.txt";
  std::ofstream(script) << "60 player 2\n60 lives 7\n200 kill-enemies\n";
  // Leaves out --stage, which the last run of this test needs to be missing.
  const std::string run = game.string() + " --headless --seed 3 --frames 240 --data-dir " + (dir.path() / "data").string();
  const std::string command = run + " --stage 1 --players 2 --input " + script.string() + " --trace " +
                              (dir.path() / "trace.jsonl").string() + " --dump-scene " +
                              (dir.path() / "dump.json").string() + " 2>" + (dir.path() / "err.txt").string();
  ASSERT_EQ(std::system(command.c_str()), 0) << text(dir.path() / "err.txt");
  const std::vector<nlohmann::json> t = readTrace(dir.path() / "trace.jsonl");
  ASSERT_EQ(t.size(), 240u);
  EXPECT_EQ(t[0]["guns"][1]["tank"], "Battlefield/Player2");
  // The trace follows the first player; the verbs acted on the second.
  EXPECT_EQ(t[100]["lives"], 3);
  // There must be enemies before frame 200, or the drop checked next would mean nothing.
  EXPECT_GT(t[198]["enemies"].get<int>(), 0);
  EXPECT_LT(t[239]["enemies"].get<int>(), t[198]["enemies"].get<int>()) << "hit as by the second player's bullet";
  EXPECT_EQ(t[239]["score"], 0) << "the second player's kills";
  const nlohmann::json dump = nlohmann::json::parse(text(dir.path() / "dump.json"));
  // If the dump had no such text object, the loop would check nothing and pass; this flag makes
  // that a failure.
  bool seen = false;
  for (const auto& o : dump["objects"])
    if (o["path"] == "Canvas/LivesText2") {
      seen = true;
      EXPECT_EQ(o["text"], "7");
    }
  EXPECT_TRUE(seen);

  const std::string alone = run + " --players 2 2>" + (dir.path() / "err.txt").string();
  const int rc = std::system(alone.c_str());
  EXPECT_TRUE(WIFEXITED(rc) && WEXITSTATUS(rc) == 2) << "--players goes with --stage";
  EXPECT_NE(text(dir.path() / "err.txt").find("--players"), std::string::npos);
}

}  // namespace

// Builds a stage, encodes it, and passes the code to the game: once as it should be, then damaged
// or beside an option that conflicts with it. The good run names no scene, so the code alone must
// open the editor.
TEST(GameScript, AStageCodeOnTheCommandLineOpensTheConstructionScreenAndABadOneIsRefused) {
  const fs::path game = fs::path(BRASTOVEL_BINARY_DIR) / "brastovel";
  if (!fs::exists(game)) GTEST_SKIP() << game << " is not built";
  TempDir dir;
  std::array<std::string, 26> rows;
  // Each row is copied out of a temporary grid, so the array stays valid after that grid is gone.
  for (int r = 0; r < 26; ++r) rows[r] = editor::EditorGrid().rows()[r];
  // One changed cell, so that the encoded stage differs from the editor's starting grid.
  rows[5][5] = 'b';
  const std::string code = battlefield::StageCode::encode(rows, 4);
  const std::string run = game.string() + " --headless --frames 3 --data-dir " + (dir.path() / "data").string();
  ASSERT_EQ(std::system((run + " --map " + code + " --dump-scene " + (dir.path() / "dump.json").string() + " 2>" +
                         (dir.path() / "err.txt").string())
                            .c_str()),
            0)
      << text(dir.path() / "err.txt");
  const nlohmann::json dump = nlohmann::json::parse(text(dir.path() / "dump.json"));
  EXPECT_EQ(dump["scene"], "Editor");

  struct Case {
    std::string args, says;
  };
  std::string damaged = code;
  // The replacement must differ from what is there: an 'A' becomes 'B' and anything else becomes
  // 'A'. Always writing 'A' could leave the code undamaged.
  damaged[20] = damaged[20] == 'A' ? 'B' : 'A';
  for (const Case& c : {Case{"--map " + damaged, "damaged"}, Case{"--map " + code + " --stage 2", "--stage"},
                        Case{"--map " + code + " --scene Main", "\"Editor\""}}) {
    const int rc = std::system((run + " " + c.args + " 2>" + (dir.path() / "err.txt").string()).c_str());
    EXPECT_TRUE(WIFEXITED(rc) && WEXITSTATUS(rc) == 2) << c.args;
    EXPECT_NE(text(dir.path() / "err.txt").find(c.says), std::string::npos) << text(dir.path() / "err.txt");
  }
  // All four runs, the good one included, used this data folder, so opening a stage from a code
  // must not save it.
  EXPECT_FALSE(fs::exists(dir.path() / "data" / "custom")) << "nothing written";
}
