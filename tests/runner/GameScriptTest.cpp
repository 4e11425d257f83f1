// The game's own input-script verbs and trace keys, through the game's executable.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "support/Files.h"
#include "support/TempDir.h"

namespace fs = std::filesystem;

namespace {

std::vector<nlohmann::json> readTrace(const fs::path& file) {
  std::vector<nlohmann::json> lines;
  std::ifstream in(file);
  for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));
  return lines;
}

std::string text(const fs::path& file) {
  const Bytes b = readBytes(file);
  return std::string(b.begin(), b.end());
}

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

TEST(GameScript, TestVerbsSetTheBattleUpAndTheTraceShowsIt) {
  const fs::path game = fs::path(BRASTOVEL_BINARY_DIR) / "brastovel";
  if (!fs::exists(game)) GTEST_SKIP() << game << " is not built";
  TempDir dir;
  const fs::path script = dir.path() / "in.txt";
  {
    std::ofstream(script) << "60 lives 7\n60 level 3\n200 kill-enemies\n260 powerup 5\n";
  }
  const std::string command = game.string() + " --headless --stage 1 --seed 3 --frames 300 --data-dir " +
                              (dir.path() / "data").string() + " --input " + script.string() + " --trace " +
                              (dir.path() / "trace.jsonl").string() + " 2>" + (dir.path() / "err.txt").string();
  ASSERT_EQ(std::system(command.c_str()), 0) << text(dir.path() / "err.txt");
  const std::vector<nlohmann::json> t = readTrace(dir.path() / "trace.jsonl");
  ASSERT_EQ(t.size(), 300u);
  // Frame n is t[n - 1]; a verb of frame n acts before that frame runs.
  for (const char* key : {"frame", "scene", "stage", "time", "timeScale", "score", "kills", "lives", "level", "guns",
                          "enemies", "sounds", "objects", "rssKb"})
    EXPECT_TRUE(t[0].contains(key)) << key;
  EXPECT_EQ(t[0]["scene"], "Main");
  EXPECT_EQ(t[0]["stage"], 1);
  EXPECT_TRUE(has(t[0]["sounds"], "StageStart"));
  EXPECT_EQ(t[58]["lives"], 3);
  EXPECT_EQ(t[58]["level"], 1);
  EXPECT_EQ(t[59]["lives"], 7);
  EXPECT_EQ(t[59]["level"], 3);
  // The player's gun at level 3 keeps two bullets in flight.
  bool playerGun = false;
  for (const auto& g : t[100]["guns"])
    if (g["tank"] == "Battlefield/Player") playerGun = g["max"] == 2;
  EXPECT_TRUE(playerGun);

  // Every enemy on the field is hit: the first ones of stage 1 each go with one hit.
  const int before = t[198]["enemies"];
  ASSERT_GT(before, 0);
  EXPECT_EQ(sum(t[199]["kills"]), sum(t[198]["kills"]) + before);
  EXPECT_EQ(t[199]["score"].get<int>(), t[198]["score"].get<int>() + 100 * before);
  EXPECT_TRUE(has(t[199]["sounds"], "EnemyExplosion"));

  // An extra life under the tank is taken at once.
  bool taken = false;
  for (size_t i = 259; i < 265; ++i) taken = taken || (t[i]["lives"] == 8 && has(t[i]["sounds"], "PowerUpTaken"));
  EXPECT_TRUE(taken);
  EXPECT_EQ(t[264]["score"].get<int>(), t[199]["score"].get<int>() + 500);
}

}  // namespace
