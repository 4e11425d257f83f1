#include "foundations/SaveFile.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <iterator>

#include "engine/platform/Log.h"
#include "support/Files.h"
#include "support/TempDir.h"

namespace fs = std::filesystem;

namespace {

class SaveFileTest : public ::testing::Test {
 protected:
  TempDir dir;
  SaveFile file{dir.path() / "Brastovel.data"};
  eng::MemoryLog log;
};

TEST_F(SaveFileTest, MissingFileIsAFirstStartAndCreatesNothing) {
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
  SaveFile impossible(dir.path() / "blocker" / "Brastovel.data");
  EXPECT_FALSE(impossible.save(SaveData::defaults(), log));
  EXPECT_EQ(log.lines().size(), 1u);
}

TEST_F(SaveFileTest, DamagedFilesAreKeptAsideWithOneLogLine) {
  const Bytes good = SaveData::defaults().encode();
  Bytes otherClass = good;
  otherClass[38] = 'X';  // first letter of the class name
  Bytes wrongRecord = good;
  wrongRecord[92] = 0x10;  // ArraySingleObject in place of the array
  Bytes enormous = good;
  enormous[100] = 0x7F;  // array length 0x7F000024

  std::vector<std::pair<std::string, Bytes>> cases = {
      {"empty", {}}, {"another class", otherClass}, {"a wrong record", wrongRecord}, {"enormous array", enormous}};
  for (size_t n = 1; n < good.size(); ++n) cases.emplace_back("cut at " + std::to_string(n), Bytes(good.begin(), good.begin() + static_cast<long>(n)));

  writeBytes(file.badFile(), {9, 9, 9});  // an older damaged file gets replaced
  for (const auto& [what, bytes] : cases) {
    log.clear();
    writeBytes(file.file(), bytes);
    const SaveFile::Result r = file.load(log);
    EXPECT_EQ(r.status, SaveFile::Status::Damaged) << what;
    EXPECT_FALSE(fs::exists(file.file())) << what;
    EXPECT_EQ(readBytes(file.badFile()), bytes) << what;
    ASSERT_EQ(log.lines().size(), 1u) << what;
    EXPECT_NE(log.lines()[0].find("Brastovel.data.bad"), std::string::npos) << log.lines()[0];
  }
}

TEST_F(SaveFileTest, ASaveInterruptedAtAnyByteLeavesAReadableFile) {
  const SaveData before{{1, 1, 0}, 300}, after{{1, 1, 1, 1, 0}, 5000};
  const size_t total = after.encode().size();
  for (size_t limit = 0; limit <= total; ++limit) {
    ASSERT_TRUE(file.save(before, log));
    // The game dies for real in the middle of writing: the kernel stops the child process
    // when its file would grow past the limit.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      rlimit none{0, 0}, size{static_cast<rlim_t>(limit), static_cast<rlim_t>(limit)};
      setrlimit(RLIMIT_CORE, &none);
      setrlimit(RLIMIT_FSIZE, &size);
      eng::MemoryLog childLog;
      file.save(after, childLog);
      _exit(0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_EQ(WIFSIGNALED(status), limit < total) << "limit " << limit;

    const SaveFile::Result r = file.load(log);
    ASSERT_EQ(r.status, SaveFile::Status::Loaded) << "limit " << limit;
    EXPECT_EQ(r.data, limit < total ? before : after) << "limit " << limit;
  }
  EXPECT_TRUE(log.lines().empty());
}

}  // namespace
