// The game itself, headless, among damaged resources and a data folder it may not write.
#include <fcntl.h>
#include <grp.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstring>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "foundations/SaveData.h"
#include "support/Files.h"
#include "support/TempDir.h"

namespace fs = std::filesystem;

namespace {

constexpr uid_t kNobody = 65534;
constexpr int kCannotDropRoot = 99;
// Far more than a run of a few hundred frames takes, even in the sanitizers' build.
constexpr int kSecondsToFinish = 120;

// Runs the game with these arguments, its output into logFile. As root, the game runs as
// nobody, for whom a folder without write permission is one it cannot write; the checkout
// may lie in a folder nobody cannot enter (a home folder of mode 700), so the game and its
// resources are copied to reach first, into the folder given (which nobody can enter).
int runGame(std::vector<std::string> args, const fs::path& logFile, const fs::path& reach) {
  fs::path game = fs::path(BRASTOVEL_BINARY_DIR) / "brastovel";
  if (geteuid() == 0) {
    const fs::path copy = reach / "game";
    fs::create_directories(copy);
    fs::copy_file(game, copy / "brastovel", fs::copy_options::overwrite_existing);
    fs::copy(fs::path(BRASTOVEL_BINARY_DIR) / "resources", copy / "generated", fs::copy_options::recursive);
    fs::copy(fs::path(BRASTOVEL_SOURCE_DIR) / "assets", copy / "assets", fs::copy_options::recursive);
    // Whatever the umask made of them, nobody may read the copies and enter their folders.
    for (const auto& e : fs::recursive_directory_iterator(copy)) {
      const fs::perms readable = fs::perms::group_read | fs::perms::others_read;
      const fs::perms enter = fs::perms::group_exec | fs::perms::others_exec;
      fs::permissions(e.path(), e.is_directory() ? readable | enter : readable, fs::perm_options::add);
    }
    fs::permissions(copy, fs::perms::group_read | fs::perms::others_read | fs::perms::group_exec | fs::perms::others_exec,
                    fs::perm_options::add);
    fs::permissions(copy / "brastovel", fs::perms::others_exec | fs::perms::group_exec, fs::perm_options::add);
    game = copy / "brastovel";
    // After the test's own folders, which come first.
    for (const char* folder : {"generated", "assets"}) {
      args.push_back("--resources");
      args.push_back((copy / folder).string());
    }
  }
  const pid_t child = fork();
  if (child == 0) {
    const int out = ::open(logFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (out < 0) _exit(kCannotDropRoot);
    dup2(out, 1);
    dup2(out, 2);
    if (geteuid() == 0 && (setgroups(0, nullptr) != 0 || setgid(kNobody) != 0 || setuid(kNobody) != 0))
      _exit(kCannotDropRoot);
    std::vector<std::string> all = {game.string()};
    all.insert(all.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (auto& a : all) argv.push_back(a.data());
    argv.push_back(nullptr);
    execv(argv[0], argv.data());
    _exit(127);
  }
  // A game that hangs is stopped after the time it has, and counts as killed.
  int status = 0;
  for (int tenths = 0; waitpid(child, &status, WNOHANG) == 0; ++tenths) {
    if (tenths == kSecondsToFinish * 10) {
      kill(child, SIGKILL);
      waitpid(child, &status, 0);
      break;
    }
    usleep(100'000);
  }
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

std::vector<std::string> readLines(const fs::path& p) {
  std::ifstream in(p);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// Every file of these kinds in the game's own resource folders, by name.
std::vector<std::string> gameFiles(const std::vector<std::string>& endings) {
  std::set<std::string> names;
  for (const fs::path& root : {fs::path(BRASTOVEL_BINARY_DIR) / "resources", fs::path(BRASTOVEL_SOURCE_DIR) / "assets"})
    for (const auto& e : fs::recursive_directory_iterator(root)) {
      const std::string name = e.path().filename().string();
      if (e.path().parent_path().filename() == "stages") continue;  // the converter's, not the game's
      for (const auto& end : endings)
        if (name.size() > end.size() && name.ends_with(end)) names.insert(name);
    }
  return {names.begin(), names.end()};
}

TEST(DamagedSurroundings, EveryDamagedFileGetsOneLineAndTheGameGoesOnLosingNothing) {
  TempDir dir;
  fs::permissions(dir.path(), fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                  fs::perms::others_read | fs::perms::others_exec);
  const fs::path res = dir.path() / "res", data = dir.path() / "data", logFile = dir.path() / "game.log";
  fs::create_directories(res);
  fs::create_directories(data);

  // A damaged copy of every picture, sound and animation, of the first map and of the font.
  const std::vector<std::string> damaged = gameFiles({".png", ".wav", ".anim.json"});
  ASSERT_FALSE(damaged.empty());
  for (const std::string& name : damaged) writeBytes(res / name, {'n', 'o', 't', ' ', 'i', 't'});
  writeBytes(res / "map1.txt", {0xEF, 0xBB, 0xBF, 'o', 0xFF, 0x00, '\r', '\n', 0xC3, 'Q'});
  writeBytes(res / "unifont.otf", {'O', 'T', 'T', 'O', 0, 0});

  // Progress already saved, damaged preferences, and a data folder the game may not write.
  const Bytes progress = SaveData{{1, 1, 1, 0}, 8800}.encode();
  const Bytes prefs = {'{', '"', 'J', 'o', 'y'};
  writeBytes(data / "Brastovel.data", progress);
  writeBytes(data / "preferences.json", prefs);
  fs::permissions(data, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                            fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);

  // Headless runs draw only a frame asked for: the screenshot makes the pictures and the font load.
  const int code = runGame({"--headless", "--stage", "1", "--frames", "300", "--seed", "3", "--data-dir",
                            data.string(), "--resources", res.string(), "--screenshot", "/dev/null"},
                           logFile, dir.path());
  fs::permissions(data, fs::perms::owner_all);
  if (code == kCannotDropRoot) GTEST_SKIP() << "cannot run the game as another user";
  const std::vector<std::string> lines = readLines(logFile);
  std::string all;
  for (const auto& l : lines) all += l + "\n";
  EXPECT_EQ(code, 0) << all;

  EXPECT_EQ(readBytes(data / "Brastovel.data"), progress);
  EXPECT_EQ(readBytes(data / "preferences.json"), prefs);
  EXPECT_EQ(std::vector<fs::path>(fs::directory_iterator(data), fs::directory_iterator()).size(), 2u);

  // Each kind of damage is told, and no file twice.
  std::map<std::string, int> told;
  for (const std::string& l : lines) {
    for (const char* kind : {"picture damaged: ", "sound damaged: ", "animation damaged: "})
      if (auto at = l.find(kind); at != std::string::npos) {
        const size_t from = at + std::string(kind).size();
        ++told[std::string(kind) + l.substr(from, l.find(' ', from) - from)];
      }
    if (l.find("map1: ") != std::string::npos) ++told["map1"];
    if (l.find("font damaged: ") != std::string::npos) ++told["font"];
    if (l.find("preferences.json is damaged") != std::string::npos) ++told["preferences"];
    if (l.find("cannot store the preferences") != std::string::npos) ++told["data folder"];
    if (l.find("cannot keep the battle") != std::string::npos) ++told["data folder, replays"];
  }
  for (const auto& [what, times] : told) EXPECT_EQ(times, 1) << what << "\n" << all;
  for (const char* kind : {"picture damaged", "sound damaged", "animation damaged", "map1", "font", "preferences",
                           "data folder"}) {
    bool found = false;
    for (const auto& [what, times] : told) found = found || what.rfind(kind, 0) == 0;
    EXPECT_TRUE(found) << kind << "\n" << all;
  }
  // Nothing else goes wrong on the way.
  for (const std::string& l : lines) {
    bool known = false;
    for (const char* kind : {"damaged", "map1: ", "cannot store the preferences", "cannot keep the battle"})
      known = known || l.find(kind) != std::string::npos;
    EXPECT_TRUE(known) << l;
  }
}

// A picture cut short whose chunk claims more than is left: the decoder, told more is to
// come, would read nothing for ages at full speed. Every picture the game draws is checked first.
TEST(DamagedSurroundings, APictureWhoseChunkRunsPastItsEndIsToldAndTheGameFinishes) {
  TempDir dir;
  fs::permissions(dir.path(), fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                  fs::perms::others_read | fs::perms::others_exec);
  const fs::path res = dir.path() / "res", data = dir.path() / "data", logFile = dir.path() / "game.log";
  fs::create_directories(res);
  fs::create_directories(data);
  fs::permissions(data, fs::perms::all);
  const std::vector<std::string> pictures = gameFiles({".png"});
  ASSERT_FALSE(pictures.empty());
  for (const std::string& name : pictures) {
    fs::path original = fs::path(BRASTOVEL_BINARY_DIR) / "resources";
    for (const auto& e : fs::recursive_directory_iterator(original))
      if (e.path().filename() == name) original = e.path();
    Bytes b = readBytes(original);
    const auto idat = std::search(b.begin(), b.end(), std::begin("IDAT"), std::end("IDAT") - 1);
    ASSERT_NE(idat, b.end()) << name;
    // A text chunk before the picture data claims 2 GB, and the file ends 16 bytes into it.
    b.resize(static_cast<size_t>(idat - b.begin()) - 4);
    b.insert(b.end(), {0x7F, 0xFF, 0xFF, 0xF0, 't', 'E', 'X', 't'});
    b.resize(b.size() + 16, 'x');
    writeBytes(res / name, b);
  }
  const int code = runGame({"--headless", "--stage", "1", "--frames", "60", "--seed", "3", "--data-dir",
                            data.string(), "--resources", res.string(), "--screenshot", "/dev/null"},
                           logFile, dir.path());
  if (code == kCannotDropRoot) GTEST_SKIP() << "cannot run the game as another user";
  std::string all;
  int told = 0;
  for (const auto& l : readLines(logFile)) {
    all += l + "\n";
    told += l.find("picture damaged: ") != std::string::npos;
  }
  EXPECT_EQ(code, 0) << all;
  EXPECT_GT(told, 10) << all;
}

}  // namespace
