#pragma once
// The whole game on scratch folders, as the executable runs it headless: every scene, the
// save file and a preferences file in the data folder, map texts of the test's own in front
// of the shipped ones, and widgets that take clicks without drawing every frame.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/ads/HouseAdService.h"
#include "engine/core/Engine.h"
#include "engine/media/Media.h"
#include "engine/platform/Log.h"
#include "engine/platform/Preferences.h"
#include "foundations/Settings.h"
#include "scenes/Scenes.h"
#include "support/Lookup.h"
#include "support/TempDir.h"

class GameRun {
 public:
  // The screen a run draws on: its pixels, density and safe area.
  struct Screen {
    int width = 1920;
    int height = 1080;
    float dpi = 96;
    eng::SafeArea safe{};
  };

  explicit GameRun(uint64_t seed = 1) : GameRun(seed, Screen{}) {}
  // houseAdverts: the game's own offline adverts, whose banner comes in along the bottom of
  // the menu a second after it opens, as in the executable.
  GameRun(uint64_t seed, const Screen& screen, bool houseAdverts = false)
      : data_(dir_.path() / "data"), maps_(dir_.path() / "maps") {
    std::filesystem::create_directories(data_);
    std::filesystem::create_directories(maps_);
    eng::Services s = eng::Services::forTests(seed);
    s.system.dataDir = data_;
    s.system.screenWidth = screen.width;
    s.system.screenHeight = screen.height;
    s.system.dpi = screen.dpi;
    s.system.safeArea = screen.safe;
    s.preferences = std::make_shared<eng::FilePreferences>(data_ / "preferences.json", *s.log);
    if (houseAdverts) s.ads = std::make_shared<eng::HouseAdService>(eng::HouseAdOptions{}, s.log);
    s.resources = std::make_shared<eng::Resources>(
        std::vector<std::filesystem::path>{maps_, BRASTOVEL_GENERATED_DIR, BRASTOVEL_ASSETS_DIR});
    engine_ = std::make_unique<eng::Engine>(std::move(s));
    eng::MediaOptions media;
    media.windowWidth = screen.width;
    media.windowHeight = screen.height;
    media.drawEveryFrame = false;
    eng::installSimulation(*engine_, media);
    eng::installDisplay(*engine_, media, nullptr);
    scenes::registerAll(*engine_);
  }

  // 26 rows of 26 cells, as the text resource "map" + stage.
  void writeMap(int stage, const std::vector<std::string>& rows) const {
    std::ofstream out(maps_ / ("map" + std::to_string(stage) + ".txt"), std::ios::binary);
    for (const auto& r : rows) out << r << '\n';
  }

  // The menu, as the game starts; or a battle at a stage, as --stage (and --players) start it.
  void openMenu() { engine_->loadSceneNow("Start"); }
  void openBattle(int stage, int players = 0) { scenes::startDirectly(*engine_, "Main", stage, players); }

  eng::Engine& engine() { return *engine_; }
  Settings& settings() { return *Settings::control; }
  const std::filesystem::path& data() const { return data_; }

  bool has(const std::string& path) const { return engine_->findPath(path) != nullptr; }
  eng::Object& object(const std::string& path) { return testing_support::objectAt(*engine_, path); }
  template <class T>
  T& component(const std::string& path) {
    return testing_support::componentAt<T>(*engine_, path);
  }
  bool shown(const std::string& path) { return has(path) && object(path).activeInHierarchy(); }

  // Frames of 1/60 s.
  void frames(int n) { engine_->runFrames(n); }
  // Frames until done() holds, at most limit; the frames it took, or -1.
  int until(const std::function<bool()>& done, int limit) {
    for (int i = 1; i <= limit; ++i) {
      engine_->frame(1.0 / 60.0);
      if (done()) return i;
    }
    return -1;
  }

  // A click as the player's pointer makes it, then a frame for it to take effect.
  void click(const std::string& path) {
    ASSERT_TRUE(has(path)) << "nothing to click at " << path;
    engine_->input().widgetCommand({eng::Input::WidgetCommand::Kind::Click, path, 0});
    frames(2);
  }

  std::string bytes(const std::string& file) const {
    std::ifstream in(data_ / file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }

 private:
  TempDir dir_;
  std::filesystem::path data_;
  std::filesystem::path maps_;
  // Last: the engine goes first, while the scratch folders still exist.
  std::unique_ptr<eng::Engine> engine_;
};

// 26 rows of empty cells.
inline std::vector<std::string> emptyMapRows() { return std::vector<std::string>(26, std::string(26, '.')); }

// Map rows with the base's brick nest as the shipped stages have it.
inline std::vector<std::string> nestedMapRows() {
  std::vector<std::string> rows = emptyMapRows();
  rows[23].replace(11, 4, "oooo");
  for (int r : {24, 25}) rows[r][11] = rows[r][14] = 'o';
  return rows;
}
