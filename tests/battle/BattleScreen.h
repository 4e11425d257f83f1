#pragma once
// The battle scene as the game starts it, on scratch folders: the data folder of the save
// file and the preferences, and map texts of the test's own in front of the shipped ones.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/media/Media.h"
#include "engine/platform/Log.h"
#include "engine/runner/InputScript.h"
#include "foundations/Settings.h"
#include "scenes/Scenes.h"
#include "scenes/StartScene.h"
#include "support/Lookup.h"
#include "support/TempDir.h"

namespace battletest {

class BattleScreen {
 public:
  BattleScreen() : data_(dir_.path() / "data"), maps_(dir_.path() / "maps") {
    std::filesystem::create_directories(data_);
    std::filesystem::create_directories(maps_);
  }

  // 26 rows of 26 cells, as the text resource "map" + stage.
  void writeMap(int stage, const std::vector<std::string>& rows) const {
    std::ofstream out(maps_ / ("map" + std::to_string(stage) + ".txt"), std::ios::binary);
    for (const auto& r : rows) out << r << '\n';
  }

  // The device's language for the next start.
  std::string language = "en";

  // Starts the battle at a stage on a screen of the given size; before runs on the settings
  // record first, as the menu would have left it.
  void start(int stage, const std::function<void(Settings&)>& before = {}, int width = 1920, int height = 1080) {
    engine_.reset();  // a second start: the first battle ends before the next begins
    eng::Services s = eng::Services::forTests();
    s.system.dataDir = data_;
    s.system.language = language;
    s.system.screenWidth = width;
    s.system.screenHeight = height;
    s.system.dpi = dpi;
    s.system.platform = platform;
    s.resources = std::make_shared<eng::Resources>(
        std::vector<std::filesystem::path>{maps_, BRASTOVEL_GENERATED_DIR, BRASTOVEL_ASSETS_DIR});
    engine_ = std::make_unique<eng::Engine>(std::move(s));
    eng::MediaOptions media;
    media.windowWidth = width;
    media.windowHeight = height;
    eng::installSimulation(*engine_, media);
    eng::installDisplay(*engine_, media, nullptr);
    scenes::registerAll(*engine_);
    // The record as the menu leaves it; the one the battle's start brings along removes itself.
    addMenuSurvivors(*engine_);
    if (before) before(*Settings::control);
    scenes::startDirectly(*engine_, "Main", stage);
  }

  float dpi = 96;  // the screen's density for the next start
  eng::Platform platform = eng::Platform::Desktop;  // and the platform

  eng::Engine& engine() { return *engine_; }
  eng::MemoryLog& log() { return static_cast<eng::MemoryLog&>(engine_->log()); }
  Settings& settings() { return *Settings::control; }

  eng::Object& object(const std::string& path) { return testing_support::objectAt(*engine_, path); }
  template <class T>
  T& component(const std::string& path) {
    return testing_support::componentAt<T>(*engine_, path);
  }

  // Frames of 1/60 s, as the game runs headless.
  void frames(int n) { engine_->runFrames(n); }
  // Frames from..to under an input script, as the runner plays it; around runs before (true)
  // and after (false) each frame.
  void play(const std::string& script, int from, int to, const std::function<void(int, bool)>& around = {}) {
    std::string error;
    const auto s = eng::InputScript::parse(script, "script", error);
    ASSERT_TRUE(s) << error;
    for (int f = from; f <= to; ++f) {
      if (around) around(f, true);
      s->beforeFrame(f, engine_->input());
      engine_->frame(1.0 / 60.0);
      s->afterFrame(f, engine_->input());
      if (around) around(f, false);
    }
  }

 private:
  TempDir dir_;
  std::filesystem::path data_;
  std::filesystem::path maps_;
  std::unique_ptr<eng::Engine> engine_;
};

// 26 rows of empty cells.
inline std::vector<std::string> emptyRows() { return std::vector<std::string>(26, std::string(26, '.')); }

}  // namespace battletest
