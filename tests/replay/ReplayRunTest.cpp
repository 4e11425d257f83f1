// Battles recorded by the game's executable and played back by it: the replay's trace is the
// original's, frame for frame.
#include <gtest/gtest.h>

#include <string>
#include <tuple>

#include "ReplayRuns.h"
#include "replay/ReplayFile.h"
#include "support/Files.h"

using namespace replay_test;

namespace {

// The demo player drives like a person, and a minute of each stage is recorded; alone and
// driving both tanks of a two-player battle.
class EveryStage : public testing::TestWithParam<std::tuple<int, int>> {};

TEST_P(EveryStage, TheDemoPlayersBattleReplaysFrameForFrame) {
  const auto [stage, players] = GetParam();
  if (!fs::exists(game())) GTEST_SKIP() << game() << " is not built";
  const RoundTrip t("--stage " + std::to_string(stage) + " --players " + std::to_string(players) +
                    " --autoplay --frames 3000 --seed " + std::to_string(stage));
  ASSERT_EQ(t.recorded.code, 0) << t.recorded.err;
  ASSERT_EQ(t.replayed.code, 0) << t.replayed.err;
  ASSERT_EQ(t.original.size(), 3000u);
  EXPECT_EQ(sameBattles(t.original, t.replay), "");
  EXPECT_EQ(t.replay.front()["stage"], stage);
  EXPECT_EQ(t.replay.front()["players"], players);
}

INSTANTIATE_TEST_SUITE_P(Stages, EveryStage, testing::Combine(testing::Range(1, 37), testing::Values(1, 2)),
                         [](const testing::TestParamInfo<std::tuple<int, int>>& i) {
                           return "Stage" + std::to_string(std::get<0>(i.param)) + "Players" +
                                  std::to_string(std::get<1>(i.param));
                         });

// A person's way of playing: keys, the on-screen fire button, a pause by its button with the
// switch to the joystick on the pause screen, steering by the joystick, a tap of fire and a
// release in the same frame, the test verbs; the second tank driven by the demo player.
TEST(Replay, APersonsBattleReplaysFrameForFrame) {
  if (!fs::exists(game())) GTEST_SKIP();
  TempDir scripts;
  const fs::path script = scripts.path() / "in.txt";
  std::ofstream(script) << "10 press up\n50 release up\n51 press left\n52 click Canvas/Fire\n53 click Canvas/Fire\n"
                           "90 release left\n91 key G\n120 press fire\n121 release fire\n150 press right\n"
                           "200 click Canvas/Pause\n205 release right\n"
                           "220 click Canvas/Resume/Options/ControlType/Joystick\n260 click Canvas/Resume/Button\n"
                           "270 joystick 0.5 0.9\n300 joystick -0.9 0.2\n301 click Canvas/Fire\n340 joystick 0 0\n"
                           "400 kill-enemies\n420 powerup 1\n500 lives 5\n520 player 2\n521 level 3\n"
                           "600 joystick 0.1 -0.8\n700 click Canvas/Pause\n701 click Canvas/Resume/Button\n"
                           "800 press down 2\n900 release down 2\n";
  const RoundTrip t("--stage 5 --players 2 --autoplay=2 --seed 4 --frames 1500 --input " + script.string());
  ASSERT_EQ(t.recorded.code, 0) << t.recorded.err;
  ASSERT_EQ(t.replayed.code, 0) << t.replayed.err;
  EXPECT_EQ(sameBattles(t.original, t.replay), "");
  // The script did what it says: paused, and the verbs acted.
  EXPECT_EQ(t.replay[199]["timeScale"], 0.0);
  EXPECT_EQ(t.replay[499]["lives"], 5);
  EXPECT_GT(t.replay.back()["score"].get<int>(), 0);
}

// From the menu into a battle, the demo player at the controls: the battle begins during a
// frame of the run, and the replay's frames carry the original's numbers.
TEST(Replay, ABattleBegunFromTheMenuReplaysWithItsFrameNumbers) {
  if (!fs::exists(game())) GTEST_SKIP();
  TempDir scripts;
  const fs::path script = scripts.path() / "in.txt";
  std::ofstream(script) << "2 click Canvas/CanvasStart/Start\n5 click Canvas/CanvasLevel/PanelLevel/Board/Stage (1)\n";
  const RoundTrip t("--autoplay --seed 2 --frames 1500 --input " + script.string());
  ASSERT_EQ(t.recorded.code, 0) << t.recorded.err;
  ASSERT_EQ(t.replayed.code, 0) << t.replayed.err;
  EXPECT_EQ(sameBattles(t.original, t.replay), "");
  EXPECT_EQ(t.replay.front()["frame"], 6);
}

// The demo player loses twice and retries: three battles in one file, played in order.
TEST(Replay, SeveralBattlesOfOneRunReplayInTheirOrder) {
  if (!fs::exists(game())) GTEST_SKIP();
  const RoundTrip t("--stage 17 --autoplay --seed 1 --frames 5000");
  ASSERT_EQ(t.recorded.code, 0) << t.recorded.err;
  ASSERT_EQ(t.replayed.code, 0) << t.replayed.err;
  const replay::ReplayRead read = replay::ReplayFile::load(t.file().string());
  ASSERT_TRUE(read.file) << read.why;
  EXPECT_EQ(read.file->battles.size(), 3u);
  EXPECT_EQ(read.file->battles[0].exit, "Main");
  EXPECT_EQ(read.file->battles[2].exit, "");
  EXPECT_EQ(sameBattles(t.original, t.replay), "");
}

// WATCH on the game-over screen plays the battle again from its start, as it went; the
// replay's controls pause it (the battle stands still), play it four times as fast, and
// lead back to the menu.
TEST(Replay, WatchOnTheGameOverScreenPlaysTheBattleAgain) {
  if (!fs::exists(game())) GTEST_SKIP();
  TempDir dir;
  const fs::path script = dir.path() / "in.txt";
  // The demo player loses this battle; its game-over screen shows from about frame 1450.
  std::ofstream(script) << "1630 click Canvas/GameOverScreen/Watch\n1700 click ReplayControls/Pause\n"
                           "1760 click ReplayControls/Pause\n1761 click ReplayControls/Speed4\n"
                           "1900 click ReplayControls/Speed1\n2000 click ReplayControls/Back\n";
  const fs::path trace = dir.path() / "trace.jsonl";
  const GameExit r = run(dir.path(), "watch", "--stage 17 --autoplay=1 --seed 1 --frames 2100 --input " +
                                                  script.string() + " --trace " + trace.string());
  ASSERT_EQ(r.code, 0) << r.err;
  const std::vector<nlohmann::json> t = readTrace(trace);
  ASSERT_EQ(t.size(), 2100u);
  ASSERT_EQ(t[1628]["frame"], 1629);
  bool over = false;
  for (size_t i = 0; i < 1629; ++i)
    for (const auto& clip : t[i]["sounds"]) over = over || clip == "GameOverTune";
  ASSERT_TRUE(over) << "no game over before WATCH";
  // From the click on, the battle's frames again, numbered as they were.
  const std::vector<nlohmann::json> battle(t.begin(), t.begin() + 1629);
  EXPECT_EQ(t[1630]["frame"], 1);
  // (The stage's start sound went with the frame of the click, in which the replay began.)
  const std::vector<nlohmann::json> watched(t.begin() + 1631, t.begin() + 1699);
  EXPECT_EQ(sameBattles(battle, watched).substr(0, 200), "the replay ends at frame 69, the battle went on to frame 70");
  // Paused: the same frame over and over.
  for (size_t i = 1700; i < 1760; ++i) EXPECT_EQ(t[i]["frame"], t[1699]["frame"]) << i;
  // Four times as fast, then as recorded.
  EXPECT_EQ(t[1800]["frame"].get<int>() - t[1799]["frame"].get<int>(), 4);
  EXPECT_EQ(t[1950]["frame"].get<int>() - t[1949]["frame"].get<int>(), 1);
  // Back: the menu.
  EXPECT_EQ(t[1998]["scene"], "Main");
  EXPECT_EQ(t[2001]["scene"], "Start");
}

// The game keeps the last battle and each stage's best run; the stage selection's replays
// page plays one back, as it went, and the menu comes back at its end.
TEST(Replay, TheReplaysPagePlaysAKeptBattle) {
  if (!fs::exists(game())) GTEST_SKIP();
  TempDir dir;
  const fs::path data = dir.path() / "data";
  const std::string common = game().string() + " --headless --data-dir " + data.string();
  ASSERT_EQ(std::system((common + " --stage 3 --autoplay --seed 1 --frames 900 --trace " +
                         (dir.path() / "battle.jsonl").string())
                            .c_str()),
            0);
  ASSERT_TRUE(fs::exists(data / "replays" / "best3.replay"));
  const fs::path script = dir.path() / "in.txt";
  std::ofstream(script) << "2 click Canvas/CanvasStart/Start\n20 click Canvas/CanvasLevel/ToReplays\n"
                           "25 click Canvas/ReplaysPage/List/Entry (1)\n";
  ASSERT_EQ(std::system((common + " --frames 1000 --input " + script.string() + " --trace " +
                         (dir.path() / "watch.jsonl").string() + " 2>" + (dir.path() / "err.txt").string())
                            .c_str()),
            0);
  const std::vector<nlohmann::json> battle = readTrace(dir.path() / "battle.jsonl");
  const std::vector<nlohmann::json> t = readTrace(dir.path() / "watch.jsonl");
  ASSERT_EQ(t.size(), 1000u);
  EXPECT_EQ(t[25]["frame"], 1);
  EXPECT_EQ(t[25]["stage"], 3);
  EXPECT_EQ(sameBattles(battle, std::vector<nlohmann::json>(t.begin() + 26, t.begin() + 925)), "");
  EXPECT_EQ(t[926]["scene"], "Start");
}

// A replayed battle that clears its stage and beats the high score saves nothing: the save
// file and the preferences stay byte for byte as they were.
TEST(Replay, AReplayWritesNoProgressNoHighScoreNoPreferences) {
  if (!fs::exists(game())) GTEST_SKIP();
  TempDir dir;
  const fs::path script = dir.path() / "in.txt";
  std::ofstream(script) << "30 kill-enemies\n400 kill-enemies\n800 kill-enemies\n1200 kill-enemies\n1600 kill-enemies\n"
                           "2000 kill-enemies\n2400 kill-enemies\n2800 kill-enemies\n";
  const fs::path file = dir.path() / "clear.replay";
  ASSERT_EQ(run(dir.path(), "record", "--stage 1 --seed 5 --frames 3600 --input " + script.string() + " --record " +
                                          file.string() + " --trace " + (dir.path() / "original.jsonl").string())
                .code,
            0);
  const std::vector<nlohmann::json> original = readTrace(dir.path() / "original.jsonl");
  ASSERT_EQ(original.back()["stage"], 2) << "the recorded battle did not clear stage 1";
  // The replay's data folder as a first start leaves it.
  ASSERT_EQ(run(dir.path(), "replay", "--frames 1").code, 0);
  const fs::path data = dir.path() / "replay-data";
  const Bytes save = readBytes(data / "Brastovel.data"), prefs = readBytes(data / "preferences.json");
  const GameExit r = run(dir.path(), "replay", "--replay " + file.string() + " --trace " + (dir.path() / "replay.jsonl").string());
  ASSERT_EQ(r.code, 0) << r.err;
  EXPECT_EQ(sameBattles(original, readTrace(dir.path() / "replay.jsonl")), "");
  EXPECT_EQ(readBytes(data / "Brastovel.data"), save);
  EXPECT_EQ(readBytes(data / "preferences.json"), prefs);
  EXPECT_FALSE(fs::exists(data / "replays")) << "a replay kept itself";
  // The recording run kept its battle: the last one, and stage 1's best.
  for (const char* kept : {"last.replay", "best1.replay"})
    EXPECT_TRUE(fs::exists(dir.path() / "record-data" / "replays" / kept)) << kept;
}

}  // namespace
