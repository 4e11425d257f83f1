#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/Engine.h"

namespace fs = std::filesystem;

namespace {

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
  eng::FilePreferences again(dir / "preferences.json", log);
  EXPECT_EQ(again.getInt("JoystickSize"), 12);
  EXPECT_TRUE(log.lines().empty());
}

TEST(Preferences, ADamagedFileIsKeptAsideAndReadAsEmpty) {
  const fs::path dir = freshDir("damaged");
  for (const std::string bad : {"{not json", "[1,2]", "{\"a\": \"text\"}", "{\"a\": 99999999999}"}) {
    { std::ofstream(dir / "preferences.json") << bad; }
    eng::MemoryLog log;
    eng::FilePreferences p(dir / "preferences.json", log);
    EXPECT_EQ(p.getInt("a"), 0) << bad;
    EXPECT_TRUE(fs::exists(dir / "preferences.json.bad")) << bad;
    EXPECT_EQ(log.count("damaged"), 1) << bad;
    p.setInt("a", 3);
    eng::FilePreferences reread(dir / "preferences.json", log);
    EXPECT_EQ(reread.getInt("a"), 3);
  }
}

TEST(Resources, FirstFolderOfTheSearchPathWins) {
  const fs::path base = freshDir("res-base");
  const fs::path over = freshDir("res-over");
  fs::create_directories(base / "maps");
  { std::ofstream(base / "maps" / "map1.txt") << "base one"; }
  { std::ofstream(base / "maps" / "map2.txt") << "base two"; }
  { std::ofstream(over / "map1.txt") << "override"; }
  eng::Resources r({base});
  r.prepend(over);
  EXPECT_EQ(r.text("map1").value_or(""), "override");
  EXPECT_EQ(r.text("map2").value_or(""), "base two");
  EXPECT_FALSE(r.text("map3").has_value());
  EXPECT_FALSE(r.picture("map1").has_value());
}

TEST(Resources, PicturePixelsReadFromTheBottomRow) {
  const fs::path dir = freshDir("pic");
  eng::Image img;
  img.width = 2;
  img.height = 2;
  img.rgba.assign(16, 0);
  img.setPixel(0, 1, 255, 0, 0);    // bottom-left red
  img.setPixel(1, 0, 0, 0, 255);    // top-right blue
  ASSERT_TRUE(img.savePng(dir / "pic.png"));
  eng::Resources r({dir});
  auto loaded = r.picture("pic");
  ASSERT_TRUE(loaded);
  EXPECT_EQ(loaded->pixelFromBottom(0, 0), (eng::Color{1, 0, 0, 1}));
  EXPECT_EQ(loaded->pixelFromBottom(1, 1), (eng::Color{0, 0, 1, 1}));
}

TEST(Random, SeededSourcesRepeatAndGeneratorsDiffer) {
  eng::RandomSource a(42), b(42);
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
