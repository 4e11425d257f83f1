// Short battles kept as replays: each still plays to the score and kills it reached when it
// was recorded, so a change of play shows up here. After a change of play made on purpose,
// record them again (the commands in tests/replay/fixtures/README.md) and say why.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ReplayRuns.h"
#include "replay/ReplayFile.h"

using namespace replay_test;

namespace {

struct Kept {
  const char* file;
  int frames, stage, score;
  std::vector<int> kills, kills2;
  int lives;
};

const Kept kKept[] = {
    {"stage1-players1.replay", 1200, 1, 800, {3, 0, 0, 0}, {0, 0, 0, 0}, 4},
    {"stage9-players2.replay", 1800, 9, 2400, {5, 4, 2, 0}, {1, 0, 3, 0}, 2},
    {"stage30-players1.replay", 2400, 30, 2900, {4, 6, 1, 0}, {0, 0, 0, 0}, 2},
};

TEST(ReplayFixtures, PlayToTheirRecordedScoreAndKills) {
  if (!fs::exists(game())) GTEST_SKIP();
  const fs::path fixtures = fs::path(BRASTOVEL_SOURCE_DIR) / "tests" / "replay" / "fixtures";
  for (const Kept& k : kKept) {
    TempDir dir;
    const fs::path trace = dir.path() / "trace.jsonl";
    const GameExit r = run(dir.path(), "replay", "--replay " + (fixtures / k.file).string() + " --trace " + trace.string());
    ASSERT_EQ(r.code, 0) << k.file << ": " << r.err;
    const std::vector<nlohmann::json> t = readTrace(trace);
    ASSERT_EQ(t.size(), static_cast<size_t>(k.frames)) << k.file;
    const nlohmann::json& last = t.back();
    EXPECT_EQ(last["stage"], k.stage) << k.file;
    EXPECT_EQ(last["score"], k.score) << k.file;
    EXPECT_EQ(last["kills"], k.kills) << k.file;
    EXPECT_EQ(last["kills2"], k.kills2) << k.file;
    EXPECT_EQ(last["lives"], k.lives) << k.file;
    // What the file says of its end agrees.
    const replay::ReplayRead read = replay::ReplayFile::load((fixtures / k.file).string());
    ASSERT_TRUE(read.file) << read.why;
    EXPECT_EQ(read.file->battles.back().score, k.score) << k.file;
  }
}

}  // namespace
