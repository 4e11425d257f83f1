/*
 * Checks how the save file is stored and read back on a real file system, in a temporary folder
 * per test. A save has to replace the file whole, whatever holds the temporary name and whenever
 * the process dies; a load has to tell a missing file from a damaged and an unreadable one.
 * Damaged files move to up to three kept places, while unreadable ones are left alone. Two tests
 * fork a child that saves and is killed, after which the parent loads what remains.
 */
#include "foundations/SaveFile.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <iterator>
#include <random>

#include "engine/platform/Log.h"
#include "support/Files.h"
#include "support/TempDir.h"

namespace fs = std::filesystem;

namespace {

class SaveFileTest : public ::testing::Test {
 protected:
  TempDir dir;
  // Uses dir's path, so dir has to be declared first.
  SaveFile file{dir.path() / "Brastovel.data"};
  eng::MemoryLog log;
};

TEST_F(SaveFileTest, MissingFileIsAFirstStartAndCreatesNothing) {
  // A missing file is no error: nothing is logged, and loading does not write a default file.
  EXPECT_EQ(file.load(log).status, SaveFile::Status::Missing);
  EXPECT_TRUE(fs::is_empty(dir.path()));
  EXPECT_TRUE(log.lines().empty());
}

TEST_F(SaveFileTest, SaveReplacesTheFileWholeAndLeavesNoTemporaryFile) {
  const SaveData first{{1, 0, -1}, 40}, second{{1, 1, 1, 0}, 900};
  ASSERT_TRUE(file.save(first, log));
  ASSERT_TRUE(file.save(second, log));
  EXPECT_EQ(readBytes(file.file()), second.encode());
  EXPECT_FALSE(fs::exists(file.tempFile()));

  const SaveFile::Result r = file.load(log);
  EXPECT_EQ(r.status, SaveFile::Status::Loaded);
  EXPECT_EQ(r.data, second);
  EXPECT_TRUE(log.lines().empty());
}

TEST_F(SaveFileTest, SaveCreatesMissingFolders) {
  SaveFile nested(dir.path() / "a" / "b" / "Brastovel.data");
  ASSERT_TRUE(nested.save(SaveData::defaults(), log));
  EXPECT_EQ(nested.load(log).data, SaveData::defaults());
}

TEST_F(SaveFileTest, SaveThatCannotWriteLogsAndKeepsGoing) {
  writeBytes(dir.path() / "blocker", {1});
  // The parent of this path is a regular file, so no folder can be made there, whatever rights the
  // user has.
  SaveFile impossible(dir.path() / "blocker" / "Brastovel.data");
  EXPECT_FALSE(impossible.save(SaveData::defaults(), log));
  EXPECT_EQ(log.lines().size(), 1u);
}

TEST_F(SaveFileTest, DamagedFilesAreKeptAsideWithOneLogLine) {
  const Bytes good = SaveData::defaults().encode();
  Bytes otherClass = good;
  // Offsets refer to the default file of 247 bytes: the class name starts at 38, the array record
  // at 92, and its four length bytes are 97 to 100, lowest first. Setting the last one to 7F turns
  // 0x24 into 0x7F000024.
  otherClass[38] = 'X';  // first letter of the class name
  Bytes wrongRecord = good;
  wrongRecord[92] = 0x10;  // ArraySingleObject in place of the array
  Bytes enormous = good;
  enormous[100] = 0x7F;  // array length 0x7F000024

  std::vector<std::pair<std::string, Bytes>> cases = {
      {"empty", {}}, {"another class", otherClass}, {"a wrong record", wrongRecord}, {"enormous array", enormous}};
  // Starts at one byte because the empty file is already in the list.
  for (size_t n = 1; n < good.size(); ++n) cases.emplace_back("cut at " + std::to_string(n), Bytes(good.begin(), good.begin() + static_cast<long>(n)));

  // Each round leaves its kept files for the next. In round 2 the places hold cases 2, 1 and 0; in
  // round 3 they hold 3, 2 and 1, and case 0 is gone.
  for (size_t k = 0; k < cases.size(); ++k) {
    const auto& [what, bytes] = cases[k];
    log.clear();
    writeBytes(file.file(), bytes);
    const SaveFile::Result r = file.load(log);
    EXPECT_EQ(r.status, SaveFile::Status::Damaged) << what;
    EXPECT_FALSE(fs::exists(file.file())) << what;
    EXPECT_EQ(readBytes(file.badFile()), bytes) << what;
    // The earlier ones move back, newest first, and the oldest of three drops out.
    for (size_t age = 1; age <= 2 && age <= k; ++age)
      EXPECT_EQ(readBytes(file.badFile(static_cast<int>(age))), cases[k - age].second) << what;
    EXPECT_FALSE(fs::exists(file.badFile(3))) << what;
    ASSERT_EQ(log.lines().size(), 1u) << what;
    EXPECT_NE(log.lines()[0].find("Brastovel.data.bad"), std::string::npos) << log.lines()[0];
  }
}

// What stands at the save file's name, and what loading makes of it.
TEST_F(SaveFileTest, WhatIsFoundAtTheFileDecidesBetweenDamagedAndUnreadable) {
  const Bytes garbage = {0x0C, 0x0C, 0x0C};
  const Bytes older = {1}, oldest = {2};
  struct Case {
    const char* what;
    // Lays out the folder before loading. It gets the SaveFile as an argument because each case
    // runs in a folder of its own.
    std::function<void(const SaveFile&)> lay;
    SaveFile::Status status;
    bool leftInPlace;  // the file's name still holds what was laid there
  };
  // Damage means the bytes could be examined, or the size alone ruled them out, and the file is
  // moved aside. Stuck means it was damaged but could not be moved, here because a folder with
  // contents holds the last kept place. Folders and dead links yield no bytes at all, which says
  // nothing about the save.
  const Case cases[] = {
      {"a damaged file behind two kept ones",
       [&](const SaveFile& f) {
         writeBytes(f.badFile(), older);
         writeBytes(f.badFile(1), oldest);
         writeBytes(f.file(), garbage);
       },
       SaveFile::Status::Damaged, false},
      {"a file far too big to be ours",
       [&](const SaveFile& f) { writeBytes(f.file(), Bytes((1 << 20) + 1, 0)); }, SaveFile::Status::Damaged, false},
      {"a damaged file whose oldest kept place is blocked",
       [&](const SaveFile& f) {
         fs::create_directories(f.badFile(2) / "in the way");
         writeBytes(f.file(), garbage);
       },
       SaveFile::Status::Stuck, true},
      {"a folder in the file's place",
       [&](const SaveFile& f) { fs::create_directories(f.file() / "something"); }, SaveFile::Status::Unreadable, true},
      {"a link to nothing", [&](const SaveFile& f) { fs::create_symlink("nowhere", f.file()); },
       SaveFile::Status::Unreadable, true},
      {"a link to itself", [&](const SaveFile& f) { fs::create_symlink(f.file().filename(), f.file()); },
       SaveFile::Status::Unreadable, true},
  };
  for (const Case& c : cases) {
    TempDir where;
    const SaveFile f(where.path() / "Brastovel.data");
    c.lay(f);
    std::vector<fs::path> before;
    // Taken before the load, to show below that an unreadable entry causes no change in the
    // folder.
    for (const auto& e : fs::directory_iterator(where.path())) before.push_back(e.path());
    eng::MemoryLog lines;
    const SaveFile::Result r = f.load(lines);
    EXPECT_EQ(r.status, c.status) << c.what;
    EXPECT_EQ(lines.lines().size(), 1u) << c.what;
    // symlink_status looks at the link itself; following it would report a dangling link as
    // missing though it is still there.
    EXPECT_EQ(fs::symlink_status(f.file()).type() != fs::file_type::not_found, c.leftInPlace) << c.what;
    if (c.status == SaveFile::Status::Unreadable) {
      // Not a sign of damage: nothing is moved, kept or replaced.
      std::vector<fs::path> after;
      for (const auto& e : fs::directory_iterator(where.path())) after.push_back(e.path());
      // Directory iteration has no fixed order, so both lists are sorted before they are compared.
      std::sort(before.begin(), before.end());
      std::sort(after.begin(), after.end());
      EXPECT_EQ(after, before) << c.what;
      EXPECT_NE(lines.lines()[0].find("cannot be read"), std::string::npos) << lines.lines()[0];
    }
  }
  // The first case's kept files, one place further back each.
  TempDir where;
  const SaveFile f(where.path() / "Brastovel.data");
  cases[0].lay(f);
  f.load(log);
  EXPECT_EQ(readBytes(f.badFile()), garbage);
  EXPECT_EQ(readBytes(f.badFile(1)), older);
  EXPECT_EQ(readBytes(f.badFile(2)), oldest);
}

TEST_F(SaveFileTest, WhateverStaleThingHoldsTheTemporaryNameSavingGoesOn) {
  const fs::path elsewhere = dir.path() / "elsewhere";
  // A link is the delicate one: opening the name for writing would follow it and overwrite the
  // file it points to.
  const std::vector<std::pair<std::string, std::function<void()>>> stale = {
      {"a file", [&] { writeBytes(file.tempFile(), {7, 7, 7, 7, 7, 7, 7, 7, 7, 7}); }},
      {"an empty folder", [&] { fs::create_directories(file.tempFile()); }},
      {"a folder with files", [&] { fs::create_directories(file.tempFile() / "full"); }},
      {"a link to another file", [&] { writeBytes(elsewhere, {5}); fs::create_symlink(elsewhere, file.tempFile()); }},
  };
  SaveData data = SaveData::defaults();
  for (const auto& [what, lay] : stale) {
    lay();
    // Makes the data differ from the previous round, so the load below cannot succeed with an
    // older save.
    ++data.highScore;
    ASSERT_TRUE(file.save(data, log)) << what;
    EXPECT_EQ(file.load(log).data, data) << what;
    // Nothing written through a link, and no other temporary file left behind.
    if (fs::exists(elsewhere)) {
      EXPECT_EQ(readBytes(elsewhere), Bytes{5}) << what;
    }
    for (const auto& e : fs::directory_iterator(dir.path()))
      EXPECT_EQ(e.path().filename().string().find(".tmp."), std::string::npos) << what << ": " << e.path();
    // Clears the name for the next case. For a link this removes the link and not its target.
    fs::remove_all(file.tempFile());
  }
  EXPECT_TRUE(log.lines().empty());
}

TEST_F(SaveFileTest, ASaveInterruptedAtAnyByteLeavesAReadableFile) {
  const SaveData before{{1, 1, 0}, 300}, after{{1, 1, 1, 1, 0}, 5000};
  const size_t total = after.encode().size();
  // The new file is 123 bytes, so limits 0 to 122 stop the child part way and 123 lets it finish.
  for (size_t limit = 0; limit <= total; ++limit) {
    // Restores the old state each round, and also has to cope with whatever the killed child left
    // at the temporary name.
    ASSERT_TRUE(file.save(before, log));
    // The game dies for real in the middle of writing: the kernel stops the child process
    // when its file would grow past the limit.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      rlimit none{0, 0}, size{static_cast<rlim_t>(limit), static_cast<rlim_t>(limit)};
      // Keeps the killed child from leaving a core file.
      setrlimit(RLIMIT_CORE, &none);
      // Writing beyond this limit raises SIGXFSZ, whose default action ends the process.
      setrlimit(RLIMIT_FSIZE, &size);
      eng::MemoryLog childLog;
      file.save(after, childLog);
      // Leaves without running destructors or exit handlers; otherwise the child would clean up
      // the temporary folder that the parent still uses.
      _exit(0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_EQ(WIFSIGNALED(status), limit < total) << "limit " << limit;

    const SaveFile::Result r = file.load(log);
    ASSERT_EQ(r.status, SaveFile::Status::Loaded) << "limit " << limit;
    // Below the full size the old data must still be there, since the real name may change only
    // once the new file is complete.
    EXPECT_EQ(r.data, limit < total ? before : after) << "limit " << limit;
  }
  EXPECT_TRUE(log.lines().empty());
}

// Throws every line away: a save loop that runs until it is killed must not fill memory.
class NoLog : public eng::Log {
 public:
  void write(Level, std::string_view) override {}
};

TEST_F(SaveFileTest, AGameKilledAtRandomMomentsOfASaveLoopLeavesTheOldOrTheNewFile) {
  // The two encodings differ in length, 247 and 115 bytes, so a mixture of them would not compare
  // equal to either.
  const SaveData a{std::vector<int32_t>(36, 1), 123456}, b{{1, 0, -1}, 7};
  // The fixed seed repeats the same waits, though where the kill lands in a save still depends on
  // the machine.
  std::mt19937 moments(20240611);
  for (int round = 0; round < 25; ++round) {
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      close(ready[0]);
      rlimit none{0, 0};
      setrlimit(RLIMIT_CORE, &none);
      NoLog quiet;
      for (long n = 0;; ++n) {
        // Even rounds write a, so the first save is a and the file changes with each pass.
        file.save(n % 2 ? b : a, quiet);
        if (n == 0) {
          const char one = 1;
          // Sent after the first save, because a kill before it could leave no file, and the load
          // would then report Missing.
          if (write(ready[1], &one, 1) != 1) _exit(1);
        }
      }
    }
    // With the parent's write end closed, read returns 0 instead of waiting forever if the child
    // dies before it reports.
    close(ready[1]);
    char got = 0;
    ASSERT_EQ(read(ready[0], &got, 1), 1);  // the first save is done; the loop is running
    close(ready[0]);
    usleep(std::uniform_int_distribution<useconds_t>(0, 3000)(moments));
    kill(child, SIGKILL);
    int status = 0;
    // Waits until the child is really gone, so nothing is still writing when the file is loaded.
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status));

    const SaveFile::Result r = file.load(log);
    ASSERT_EQ(r.status, SaveFile::Status::Loaded) << "round " << round;
    EXPECT_TRUE(r.data == a || r.data == b) << "round " << round;
  }
  EXPECT_TRUE(log.lines().empty());
  // What a killed save left at the temporary name is no obstacle to the next one.
  EXPECT_TRUE(file.save(b, log));
  // The last kill may have left either save in place; after this one it can only be b.
  EXPECT_EQ(file.load(log).data, b);
}

}  // namespace
