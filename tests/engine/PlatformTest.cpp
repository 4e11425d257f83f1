/*
 * Checks stored preferences, the resource search path, PNG pictures and random numbers. The file
 * tests work in a fresh temporary folder: they put good or damaged files there, build the service
 * on it, then look at the values, the files left behind and the log. The number of log lines is
 * checked along with the values, since the same trouble must not be reported again and again.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"

namespace fs = std::filesystem;

namespace {

// The process id keeps test runs at the same time apart, and emptying the folder first drops files
// left by an earlier run with the same id.
fs::path freshDir(const std::string& name) {
  fs::path d = fs::temp_directory_path() / ("brastovel-engine-" + name + "-" + std::to_string(::getpid()));
  fs::remove_all(d);
  fs::create_directories(d);
  return d;
}

TEST(Preferences, MissingKeysReadZeroAndValuesSurviveARestart) {
  const fs::path dir = freshDir("prefs");
  eng::MemoryLog log;
  {
    eng::FilePreferences p(dir / "preferences.json", log);
    EXPECT_EQ(p.getInt("JoystickSize"), 0);
    p.setInt("JoystickSize", 12);
  }
  // The first object is gone by now, so this one must get the value from disk.
  eng::FilePreferences again(dir / "preferences.json", log);
  EXPECT_EQ(again.getInt("JoystickSize"), 12);
  EXPECT_TRUE(log.lines().empty());
}

std::string readText(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST(Preferences, ADamagedFileIsKeptAsideAndReadAsEmpty) {
  const fs::path dir = freshDir("damaged");
  // The last entry is 1 << 20 | 1 = 1048577 spaces, as << binds tighter than |. The empty text
  // counts as damaged too.
  const std::vector<std::string> damaged = {"{not json", "[1,2]", "12", "", std::string(1 << 20 | 1, ' ')};
  for (size_t k = 0; k < damaged.size(); ++k) {
    const std::string& bad = damaged[k];
    const std::string shown = bad.substr(0, 12);
    { std::ofstream(dir / "preferences.json", std::ios::binary) << bad; }
    eng::MemoryLog log;
    eng::FilePreferences p(dir / "preferences.json", log);
    EXPECT_EQ(p.getInt("a"), 0) << shown;
    EXPECT_EQ(readText(dir / "preferences.json.bad"), bad) << shown;
    if (k > 0) {
      // From the second round on, the previous damaged file is found in .bad.1, while .bad holds
      // the newest.
      EXPECT_EQ(readText(dir / "preferences.json.bad.1"), damaged[k - 1]) << shown;  // an older one stays
    }
    EXPECT_EQ(log.count("damaged"), 1) << shown;
    p.setInt("a", 3);
    eng::FilePreferences reread(dir / "preferences.json", log);
    EXPECT_EQ(reread.getInt("a"), 3);
  }
}

TEST(Preferences, OneBadKeySpoilsOnlyItselfAndGoesAtTheNextStore) {
  const fs::path dir = freshDir("badkey");
  const fs::path file = dir / "preferences.json";
  const std::string stored =
      R"({"JoystickSize": 12, "IsJoystick": "yes", "Colour": 3, "Big": 99999999999, "Half": 1.5, "Low": -7})";
  { std::ofstream(file, std::ios::binary) << stored; }
  eng::MemoryLog log;
  // The list names the known keys. "Colour" isn't in it, so it is refused although 3 is an
  // integer; "Big" is refused because 99999999999 exceeds 2147483647, the most a 32-bit int holds.
  eng::FilePreferences p(file, log, {"JoystickSize", "IsJoystick", "Big", "Half", "Low"});
  EXPECT_EQ(p.getInt("JoystickSize"), 12);
  EXPECT_EQ(p.getInt("Low"), -7);
  for (const char* bad : {"IsJoystick", "Colour", "Big", "Half"}) EXPECT_FALSE(p.has(bad)) << bad;
  ASSERT_EQ(log.lines().size(), 1u);
  for (const char* named : {"\"IsJoystick\" (not an integer)", "\"Colour\" (unknown key)", "\"Big\" (out of range)",
                            "\"Half\" (not an integer)"})
    EXPECT_NE(log.lines()[0].find(named), std::string::npos) << log.lines()[0];
  EXPECT_EQ(readText(file), stored);  // reading alone rewrites nothing
  EXPECT_FALSE(fs::exists(dir / "preferences.json.bad"));

  // The store writes the valid keys alone: IsJoystick is now good, and Colour, Big and Half are
  // gone from the file.
  p.setInt("IsJoystick", 1);
  const auto rewritten = nlohmann::json::parse(readText(file));
  EXPECT_EQ(rewritten, nlohmann::json::parse(R"({"IsJoystick": 1, "JoystickSize": 12, "Low": -7})"));
  EXPECT_EQ(log.lines().size(), 1u);
}

TEST(Preferences, AFileThatCannotBeReadIsLeftAloneAndAFailingStoreIsLoggedOnce) {
  const fs::path dir = freshDir("unreadable");
  // A folder stands where the file should be, so it can't be read as one; the folder inside it
  // shows that nothing was cleared away.
  fs::create_directories(dir / "preferences.json" / "kept");
  eng::MemoryLog log;
  eng::FilePreferences p(dir / "preferences.json", log);
  ASSERT_EQ(log.lines().size(), 1u);
  p.setInt("JoystickSize", 9);
  EXPECT_EQ(p.getInt("JoystickSize"), 9);  // in memory for this run
  EXPECT_TRUE(fs::is_directory(dir / "preferences.json" / "kept"));
  EXPECT_EQ(log.lines().size(), 1u);

  // A folder that cannot be made: the values stay in memory, with one line however often
  // they change.
  { std::ofstream(dir / "blocker") << "a file"; }
  eng::MemoryLog storeLog;
  eng::FilePreferences blocked(dir / "blocker" / "preferences.json", storeLog);
  // Eleven failing stores, from 5 to 15, and still one log line.
  for (int size = 5; size <= 15; ++size) blocked.setInt("JoystickSize", size);
  EXPECT_EQ(blocked.getInt("JoystickSize"), 15);
  EXPECT_EQ(storeLog.lines().size(), 1u);
}

TEST(Resources, FirstFolderOfTheSearchPathWins) {
  const fs::path base = freshDir("res-base");
  const fs::path over = freshDir("res-over");
  fs::create_directories(base / "maps");
  { std::ofstream(base / "maps" / "map1.txt") << "base one"; }
  { std::ofstream(base / "maps" / "map2.txt") << "base two"; }
  { std::ofstream(over / "map1.txt") << "override"; }
  eng::Resources r({base});
  // Puts the folder ahead of the one given to the constructor, so its map1 hides the one under
  // base.
  r.prepend(over);
  EXPECT_EQ(r.text("map1").value_or(""), "override");
  EXPECT_EQ(r.text("map2").value_or(""), "base two");
  EXPECT_FALSE(r.text("map3").has_value());
  EXPECT_FALSE(r.picture("map1").has_value());
}

TEST(Resources, TheTopOfAFolderWinsAndANameFoundTwiceIsLogged) {
  const fs::path dir = freshDir("res-twice");
  const fs::path over = freshDir("res-twice-over");
  fs::create_directories(dir / "Art" / "deeper");
  fs::create_directories(dir / "maps");
  { std::ofstream(dir / "map3.txt") << "top"; }
  { std::ofstream(dir / "Art" / "map3.txt") << "sub"; }
  { std::ofstream(dir / "Art" / "deeper" / "map3.txt") << "deeper"; }
  { std::ofstream(dir / "Art" / "map4.txt") << "four"; }
  { std::ofstream(dir / "maps" / "map5.txt") << "five"; }
  { std::ofstream(dir / "map5.json") << "{}"; }  // another kind of file, not the same name
  { std::ofstream(over / "map4.txt") << "over"; }  // in another folder: an override, not a clash
  auto log = std::make_shared<eng::MemoryLog>();
  // map4 is in both folders and brings no log line; map3 is found three times within dir and
  // brings the single one.
  eng::Resources r({over, dir}, log);
  EXPECT_EQ(r.text("map3").value_or(""), "top");
  EXPECT_EQ(r.text("map4").value_or(""), "over");
  EXPECT_EQ(r.text("map5").value_or(""), "five");
  ASSERT_EQ(log->lines().size(), 1u);
  const std::string& line = log->lines()[0];
  for (const fs::path& p : {dir / "map3.txt", dir / "Art" / "map3.txt", dir / "Art" / "deeper" / "map3.txt"})
    EXPECT_NE(line.find(p.string()), std::string::npos) << line;
  // The file that wins is named before the one in Art.
  EXPECT_LT(line.find((dir / "map3.txt").string()), line.find((dir / "Art" / "map3.txt").string())) << line;
  r.text("map3");
  EXPECT_EQ(log->lines().size(), 1u);  // once, not at every look-up
}

TEST(Resources, PicturePixelsReadFromTheBottomRow) {
  const fs::path dir = freshDir("pic");
  eng::Image img;
  img.width = 2;
  img.height = 2;
  img.rgba.assign(16, 0);
  // setPixel counts rows from the top, so y = 1 is the bottom row, which pixelFromBottom calls 0.
  img.setPixel(0, 1, 255, 0, 0);    // bottom-left red
  img.setPixel(1, 0, 0, 0, 255);    // top-right blue
  ASSERT_TRUE(img.savePng(dir / "pic.png"));
  eng::Resources r({dir});
  auto loaded = r.picture("pic");
  ASSERT_TRUE(loaded);
  EXPECT_EQ(loaded->pixelFromBottom(0, 0), (eng::Color{1, 0, 0, 1}));
  EXPECT_EQ(loaded->pixelFromBottom(1, 1), (eng::Color{0, 0, 1, 1}));
}

TEST(Image, DamagedPngBytesAreRefusedBeforeDecoding) {
  const fs::path dir = freshDir("png");
  eng::Image img;
  img.width = img.height = 208;
  img.rgba.assign(208 * 208 * 4, 200);
  ASSERT_TRUE(img.savePng(dir / "pic.png"));
  std::ifstream in(dir / "pic.png", std::ios::binary);
  const std::vector<uint8_t> good((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  ASSERT_TRUE(eng::Image::decodePng(good));

  // PNG stores its numbers with the highest byte first: i = 0 takes the top 8 bits.
  auto setBig = [](std::vector<uint8_t>& b, size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) b[at + i] = static_cast<uint8_t>(v >> (24 - 8 * i));
  };
  // This makes 33: 8 signature bytes, then a header chunk of 13 data bytes and 12 for length, type
  // and checksum.
  const size_t idat = 8 + 12 + 13;  // after the signature and the header chunk
  ASSERT_EQ(std::string(good.begin() + idat + 4, good.begin() + idat + 8), "IDAT");
  // Dropping the last 12 bytes cuts off the closing IEND chunk, which carries no data.
  std::vector<uint8_t> longChunk = good, wide = good, noEnd(good.begin(), good.end() - 12), jpeg = good;
  setBig(longChunk, idat, 0x20000330);  // a few bytes that once kept the decoder busy for minutes
  // Width and height sit at bytes 16 and 20, after the signature and the header's length and type.
  // The header's checksum isn't updated, yet the size is what must be reported.
  setBig(wide, 16, 1 << 20);
  setBig(wide, 20, 1 << 20);
  jpeg[0] = 0xFF;
  const std::pair<const char*, std::vector<uint8_t>> cases[] = {
      {"a chunk runs past the end", longChunk}, {"it has no end", noEnd}, {"1048576 x 1048576 pixels", wide},
      {"not a PNG picture", jpeg}, {"not a PNG picture", {}}};
  for (const auto& [why, bytes] : cases) {
    std::string error;
    EXPECT_FALSE(eng::Image::decodePng(bytes, &error)) << why;
    EXPECT_NE(error.find(why), std::string::npos) << error;
  }
}

TEST(Random, SeededSourcesRepeatAndGeneratorsDiffer) {
  eng::RandomSource a(42), b(42);
  // The order of these calls matters: a1 and b1 are both the first generator of equally seeded
  // sources, while a2 is the second one from its source.
  eng::Random a1 = a.make(), a2 = a.make(), b1 = b.make();
  std::vector<int> x, y, z;
  for (int i = 0; i < 20; ++i) {
    x.push_back(a1.range(0, 50));
    y.push_back(b1.range(0, 50));
    z.push_back(a2.range(0, 50));
  }
  EXPECT_EQ(x, y);
  EXPECT_NE(x, z);
  for (int v : x) EXPECT_TRUE(v >= 0 && v < 50);
}

}  // namespace
