// The replays kept in the data folder: the last battle, each stage's best run by score, and
// the best runs within their size limit, the oldest dropped first.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>

#include "replay/GameVersion.h"
#include "replay/KeptReplays.h"
#include "support/Files.h"
#include "support/TempDir.h"

namespace fs = std::filesystem;

namespace {

replay::Battle battle(int32_t stage, int32_t score, int32_t score2 = 0) {
  replay::Battle b;
  b.stage = stage;
  b.score = score;
  b.score2 = score2;
  b.seed = static_cast<uint64_t>(stage * 1000 + score);
  b.steps.assign(60, replay::Battle::kSixtieth);
  b.held.assign(60, false);
  return b;
}

int32_t scoreIn(const fs::path& file) {
  const replay::ReplayRead r = replay::ReplayFile::load(file.string());
  return r.file ? r.file->battles.at(0).score + r.file->battles.at(0).score2 : -1;
}

TEST(KeptReplays, TheLastBattleAndEachStagesBestByScore) {
  TempDir dir;
  replay::KeptReplays kept(dir.path() / "replays");
  const std::string version(replay::kGameVersion);
  ASSERT_TRUE(kept.keep(battle(3, 1200), version));
  ASSERT_TRUE(kept.keep(battle(3, 800), version));  // worse: only the last
  EXPECT_EQ(scoreIn(kept.lastFile()), 800);
  EXPECT_EQ(scoreIn(kept.bestFile(3)), 1200);
  ASSERT_TRUE(kept.keep(battle(3, 0, 1500), version));  // the second player's score counts
  EXPECT_EQ(scoreIn(kept.bestFile(3)), 1500);
  replay::Battle custom = battle(3, 9000);
  custom.map = replay::Battle::Map{std::vector<std::string>(26, std::string(26, '.')), 1, "#1"};
  ASSERT_TRUE(kept.keep(custom, version));  // a custom stage is no shipped stage's best
  EXPECT_EQ(scoreIn(kept.lastFile()), 9000);
  EXPECT_EQ(scoreIn(kept.bestFile(3)), 1500);
  ASSERT_TRUE(kept.keep(battle(12, 300), version));
  const std::vector<replay::KeptReplays::Kept> list = kept.list();
  ASSERT_EQ(list.size(), 3u);
  EXPECT_EQ(list[0].stage, 0);
  EXPECT_EQ(list[1].stage, 3);
  EXPECT_EQ(list[2].stage, 12);
  EXPECT_EQ(list[2].summary.score, 300);
}

// A damaged best run, or one of a version that plays otherwise, is no best to beat and is
// left out of the list.
TEST(KeptReplays, ADamagedOrForeignBestIsReplaced) {
  TempDir dir;
  replay::KeptReplays kept(dir.path());
  writeBytes(kept.bestFile(5), Bytes{'n', 'o', 'p', 'e'});
  EXPECT_TRUE(kept.list().empty());
  ASSERT_TRUE(kept.keep(battle(5, 100), std::string(replay::kGameVersion)));
  EXPECT_EQ(scoreIn(kept.bestFile(5)), 100);
  ASSERT_TRUE(kept.keep(battle(6, 5000), "0.1"));
  ASSERT_TRUE(kept.keep(battle(6, 10), std::string(replay::kGameVersion)));
  EXPECT_EQ(scoreIn(kept.bestFile(6)), 10);
}

TEST(KeptReplays, TheOldestBestRunsGoFirstOverTheLimit) {
  TempDir dir;
  const std::uintmax_t one = [&] {
    replay::KeptReplays probe(dir.path() / "probe");
    probe.keep(battle(1, 100), std::string(replay::kGameVersion));
    return fs::file_size(probe.bestFile(1));
  }();
  replay::KeptReplays kept(dir.path() / "replays", one * 3 + one / 2);
  const auto start = fs::file_time_type::clock::now() - std::chrono::hours(1);
  for (int32_t stage : {7, 2, 9}) {
    ASSERT_TRUE(kept.keep(battle(stage, 100), std::string(replay::kGameVersion)));
    fs::last_write_time(kept.bestFile(stage), start + std::chrono::minutes(stage == 7 ? 1 : stage == 2 ? 2 : 3));
  }
  ASSERT_TRUE(kept.keep(battle(4, 100), std::string(replay::kGameVersion)));
  EXPECT_FALSE(fs::exists(kept.bestFile(7))) << "the oldest stays";
  for (int32_t stage : {2, 9, 4}) EXPECT_TRUE(fs::exists(kept.bestFile(stage))) << stage;
  EXPECT_TRUE(fs::exists(kept.lastFile()));
}

}  // namespace
