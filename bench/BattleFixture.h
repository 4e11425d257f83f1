#pragma once
// The battle scene as the runner plays it headless: stage 1 on a scratch data folder, the
// game's own resources, a 1920 x 1080 screen, frames of 1/60 s. The player's tank stands at
// its start; the enemies drive and fire by themselves.
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/media/Media.h"
#include "foundations/Settings.h"
#include "scenes/Scenes.h"

namespace bench {

namespace fs = std::filesystem;

class Battle {
 public:
  // drawEveryFrame false: nothing is drawn, as in the runner's headless runs.
  explicit Battle(bool drawEveryFrame, uint64_t seed = 1) {
    std::string pattern = (fs::temp_directory_path() / "brastovel-bench-XXXXXX").string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("no temporary folder");
    dir_ = pattern;
    eng::Services s = eng::Services::forTests(seed);
    s.system.dataDir = dir_;
    s.resources = std::make_shared<eng::Resources>(
        std::vector<fs::path>{BRASTOVEL_GENERATED_DIR, BRASTOVEL_ASSETS_DIR});
    engine_ = std::make_unique<eng::Engine>(std::move(s));
    scenes::registerAll(*engine_);
    eng::MediaOptions media;
    media.windowWidth = engine_->system().screenWidth;
    media.windowHeight = engine_->system().screenHeight;
    media.drawEveryFrame = drawEveryFrame;
    eng::installDisplay(*engine_, media, nullptr);
    eng::installSimulation(*engine_, media);
    scenes::startDirectly(*engine_, "Main", 1);
    enemies_ = engine_->findPath("Battlefield/Generated Enemies");
    bullets_ = engine_->findPath("Battlefield/Generated Bullets");
    if (!enemies_ || !bullets_) throw std::runtime_error("the battle scene lacks its folders");
  }
  ~Battle() {
    engine_.reset();
    std::error_code ignored;
    fs::remove_all(dir_, ignored);
  }
  Battle(const Battle&) = delete;
  Battle& operator=(const Battle&) = delete;

  eng::Engine& engine() { return *engine_; }

  void frame() { engine_->frame(1.0 / 60.0); }
  // Plays until four enemies are on the field (at most a minute of game time).
  void fillField() {
    for (int i = 0; i < 3600 && enemies() < 4; ++i) frame();
    if (enemies() < 4) throw std::runtime_error("the enemies did not come");
  }
  // The children of the enemy and bullet folders: cheap enough to count every frame.
  int enemies() const { return static_cast<int>(enemies_->children().size()); }
  int bullets() const { return static_cast<int>(bullets_->children().size()); }

 private:
  fs::path dir_;
  std::unique_ptr<eng::Engine> engine_;
  eng::Object* enemies_ = nullptr;
  eng::Object* bullets_ = nullptr;
};

}  // namespace bench
