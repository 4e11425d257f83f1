// The replay file: what goes in comes out, and what is not a whole replay of this game is
// refused with one line, by the file's reader and by the game's executable.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "ReplayRuns.h"
#include "replay/GameVersion.h"
#include "replay/ReplayFile.h"
#include "support/Files.h"

using namespace replay_test;

namespace {

// Builds a two-battle file in memory: the first battle carries a map, events and an ending, the
// second little more than one step. The values differ from field to field, so two fields swapped
// in the encoding would show up in the comparison.
replay::ReplayFile sample() {
  replay::Battle b;
  // The top bit is set, so a seed passed through a signed 64-bit number, a double or 32 bits would
  // not survive.
  b.seed = 0xFEDCBA9876543210ull;
  b.generators = 17;
  // Compared with EXPECT_EQ below, so these doubles must come back bit for bit, not rounded to a
  // few decimals.
  b.time = 12.345678901234;
  b.unscaledTime = 13.5;
  b.stepAccumulator = 0.0133333333;
  b.frame = 741;
  b.builtInFrame = true;
  b.timeScale = 1;
  b.stage = 7;
  b.players = 2;
  b.soundOn = false;
  b.verbs = true;
  b.map = replay::Battle::Map{std::vector<std::string>(26, std::string(26, 'o')), 4, "#3"};
  // One step code per frame, with held running parallel to it: five of each here.
  b.steps = {replay::Battle::kSixtieth, 17, 18, 101, 1};
  b.held = {false, true, true, false, false};
  // Two events share frame 0 in different phases, so their order counts too. Frame 4 is the last
  // of the five steps.
  b.events = {{0, replay::Phase::BeforeFrame, 1, replay::kVerbCall + 2, 5},
              {0, replay::Phase::FrameStart, 1, 11, 0},
              {3, replay::Phase::Update, 2, 10, 0b10101},
              {4, replay::Phase::Update, 0, 12, 0}};
  b.exit = "Main";
  b.lastStage = 8;
  b.score = 4200;
  b.score2 = 900;
  b.kills = {1, 2, 3, 4, 0, 0, 1, 0};
  replay::ReplayFile f;
  f.version = std::string(replay::kGameVersion);
  f.battles = {b, replay::Battle{}};
  f.battles[1].steps = {replay::Battle::kSixtieth};
  f.battles[1].held = {false};
  return f;
}

TEST(ReplayFile, EveryFieldComesBackAsItWent) {
  const replay::ReplayFile f = sample();
  // Encoded and decoded in memory, so no disk is involved and a failure lies in the format itself.
  const replay::ReplayRead read = replay::ReplayFile::decode(f.encode());
  ASSERT_TRUE(read.file) << read.why;
  ASSERT_EQ(read.file->battles.size(), 2u);
  EXPECT_EQ(read.file->version, f.version);
  const replay::Battle &a = f.battles[0], &b = read.file->battles[0];
  EXPECT_EQ(b.seed, a.seed);
  EXPECT_EQ(b.generators, a.generators);
  EXPECT_EQ(b.time, a.time);
  EXPECT_EQ(b.unscaledTime, a.unscaledTime);
  EXPECT_EQ(b.stepAccumulator, a.stepAccumulator);
  EXPECT_EQ(b.frame, a.frame);
  EXPECT_EQ(b.builtInFrame, a.builtInFrame);
  EXPECT_EQ(b.stage, a.stage);
  EXPECT_EQ(b.players, a.players);
  EXPECT_EQ(b.soundOn, a.soundOn);
  EXPECT_EQ(b.verbs, a.verbs);
  ASSERT_TRUE(b.map);
  EXPECT_EQ(b.map->rows, a.map->rows);
  EXPECT_EQ(b.map->roster, a.map->roster);
  EXPECT_EQ(b.map->label, a.map->label);
  EXPECT_EQ(b.steps, a.steps);
  EXPECT_EQ(b.held, a.held);
  // Asserted, not just expected: the loop indexes both lists by the first one's size.
  ASSERT_EQ(b.events.size(), a.events.size());
  for (size_t i = 0; i < a.events.size(); ++i) {
    EXPECT_EQ(b.events[i].frame, a.events[i].frame) << i;
    EXPECT_EQ(b.events[i].phase, a.events[i].phase) << i;
    EXPECT_EQ(b.events[i].player, a.events[i].player) << i;
    EXPECT_EQ(b.events[i].call, a.events[i].call) << i;
    EXPECT_EQ(b.events[i].arg, a.events[i].arg) << i;
  }
  EXPECT_EQ(b.exit, a.exit);
  EXPECT_EQ(b.lastStage, a.lastStage);
  EXPECT_EQ(b.score, a.score);
  EXPECT_EQ(b.score2, a.score2);
  EXPECT_EQ(b.kills, a.kills);
  // The second battle went in without a map and must not inherit the first one's.
  EXPECT_FALSE(read.file->battles[1].map);
}

// A frame's step written down and read back is the very step the frame ran with.
TEST(ReplayFile, StepsComeBackExactly) {
  // The comparison is exact. 1/60 s is about 16.67 ms, between the 0.016 and 0.017 also tried, and
  // must not be rounded to either.
  for (double s : {1.0 / 60.0, 0.0, 0.001, 0.016, 0.017, 0.033, 0.1})
    EXPECT_EQ(replay::Battle::stepSeconds(replay::Battle::stepCode(s)), s) << s;
}

// Cut anywhere, or any byte changed: refused, never read as something else.
TEST(ReplayFile, ADamagedFileIsRefused) {
  const std::string bytes = sample().encode();
  // Starts with the empty string and stops one byte short of the whole, which would decode.
  for (size_t cut = 0; cut < bytes.size(); ++cut) {
    const replay::ReplayRead r = replay::ReplayFile::decode(bytes.substr(0, cut));
    EXPECT_FALSE(r.file) << "cut at " << cut;
    EXPECT_FALSE(r.why.empty());
  }
  for (size_t at = 0; at < bytes.size(); ++at) {
    std::string changed = bytes;
    // XOR with a nonzero mask always yields a different byte, and the fresh copy keeps the damage
    // to one byte at a time.
    changed[at] = static_cast<char>(changed[at] ^ 0x24);
    const replay::ReplayRead r = replay::ReplayFile::decode(changed);
    // The version's own letters may change into another version; that is the caller's to refuse.
    if (r.file) {
      // A change may still decode, but then the version must differ from the game's, which is what
      // lets the caller turn it down.
      EXPECT_NE(r.file->version, sample().version) << "byte " << at;
    }
  }
}

// The executable says what is wrong in one line and plays nothing.
TEST(ReplayFile, TheGameRefusesWhatItCannotPlayInOneLine) {
  if (!fs::exists(game())) GTEST_SKIP();
  TempDir dir;
  replay::ReplayFile older = sample();
  // Encoded afresh with this version, so the file is intact and only its version is wrong.
  older.version = "0.1";
  std::string whole = sample().encode();
  std::string flipped = whole;
  // The length stays the same, so the size alone can't give this damage away.
  flipped[flipped.size() - 3] = static_cast<char>(flipped[flipped.size() - 3] ^ 1);
  replay::ReplayFile empty;
  empty.version = std::string(replay::kGameVersion);
  struct Case {
    const char* name;
    std::string bytes;
    const char* says;
  };
  // Each name also names the replay file and the run's own output. The last run below reuses
  // older.replay, so that entry must keep its name.
  const Case cases[] = {
      {"foreign", "{\"not\": \"a replay\"}\n", "not a replay of this game"},
      {"cut", whole.substr(0, whole.size() / 2), "damaged"},
      {"changed", flipped, "damaged"},
      {"older", older.encode(), "recorded by version 0.1 of the game"},
      {"empty", empty.encode(), "holds no battle"},
  };
  for (const Case& c : cases) {
    const fs::path file = dir.path() / (std::string(c.name) + ".replay");
    writeBytes(file, Bytes(c.bytes.begin(), c.bytes.end()));
    const GameExit r = run(dir.path(), c.name, "--replay " + file.string() + " --trace " + (dir.path() / "t.jsonl").string());
    // run() gives -1 when the process did not exit normally, so 2 tells a refusal from a crash.
    EXPECT_EQ(r.code, 2) << c.name;
    EXPECT_NE(r.err.find(c.says), std::string::npos) << c.name << ": " << r.err;
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << c.name << ": " << r.err;
    // readTrace returns an empty list for a missing trace as well as for an empty one, so either
    // counts as nothing played.
    EXPECT_TRUE(readTrace(dir.path() / "t.jsonl").empty()) << c.name << ": it played";
  }
  const GameExit missing = run(dir.path(), "missing", "--replay " + (dir.path() / "none.replay").string());
  EXPECT_EQ(missing.code, 2);
  EXPECT_NE(missing.err.find("no replay at"), std::string::npos) << missing.err;
  // This replay would be refused for its version as well, so the message shows that the clash of
  // options is what gets reported.
  const GameExit mixed = run(dir.path(), "mixed", "--stage 3 --replay " + (dir.path() / "older.replay").string());
  EXPECT_EQ(mixed.code, 2);
  EXPECT_NE(mixed.err.find("does not go with --stage"), std::string::npos) << mixed.err;
}

}  // namespace
