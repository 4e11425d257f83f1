#pragma once
// A battle on scratch folders: the battle scene on an engine with headless media, the
// settings record the menu leaves behind, map texts of the test's own, and a record of the
// messages that the stage start sends to the objects it resets.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "battle/MapLoad.h"
#include "battlefield/MapText.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/media/Media.h"
#include "foundations/Settings.h"
#include "scenes/MainScene.h"
#include "scenes/StartScene.h"

namespace battlefieldtest {

// Writes down, as "Object:Message arg@cells", each stage-start message its object gets,
// with the number of cells on the field at that moment.
struct Inbox : eng::Behaviour<Inbox> {
  std::vector<std::string>* record = nullptr;
  eng::ObjectRef walls;

  static void declareMessages(eng::Messages<Inbox>& m) {
    m.on("ResetPosition", &Inbox::ResetPosition)
        .on("SetShooting", &Inbox::SetShooting)
        .on("SetShield", &Inbox::SetShield)
        .on("Reset", &Inbox::Reset);
  }
  void ResetPosition() { note("ResetPosition"); }
  void SetShooting(bool on) { note(on ? "SetShooting true" : "SetShooting false"); }
  void SetShield(int32_t seconds) { note("SetShield " + std::to_string(seconds)); }
  void Reset() { note("Reset"); }

  void note(const std::string& what) {
    const eng::Object* w = walls.get();
    const size_t cells = w ? w->children().size() : 0;
    if (record) record->push_back(object().name() + ":" + what + "@" + std::to_string(cells));
  }
};

inline char cellChar(const eng::Object& cell) {
  for (const auto& [word, c] : {std::pair{"Wall", 'o'}, std::pair{"Iron", 'Q'}, std::pair{"Bush", 'b'},
                                std::pair{"Ice", 'i'}, std::pair{"Water", 'w'}})
    if (cell.nameContains(word)) return c;
  return '?';
}

// 26 rows of the same character.
inline std::vector<std::string> filledRows(char c) { return std::vector<std::string>(26, std::string(26, c)); }

inline std::string joinLines(const std::vector<std::string>& rows, const char* end = "\n") {
  std::string out;
  for (const auto& r : rows) out += r + end;
  return out;
}

class Battle {
 public:
  explicit Battle(const std::filesystem::path& root) : data_(root / "data"), maps_(root / "maps") {
    std::filesystem::create_directories(data_);
    std::filesystem::create_directories(maps_);
  }

  // A map text as the text resource "map" + stage.
  void writeMap(int stage, const std::string& text) const {
    std::ofstream(maps_ / ("map" + std::to_string(stage) + ".txt"), std::ios::binary) << text;
  }

  // Loads the battle scene at a stage, after what the menu leaves behind (the settings
  // record with the save file of the data folder); before runs on the record first. Every
  // random generator is seeded from seed.
  void start(int stage, const std::function<void(Settings&)>& before = {}, uint64_t seed = 1) {
    eng::Services s = eng::Services::forTests(seed);
    s.system.dataDir = data_;
    s.resources = std::make_shared<eng::Resources>(std::vector<std::filesystem::path>{
        maps_, std::filesystem::path(BRASTOVEL_ASSETS_DIR) / "anim", std::filesystem::path(BRASTOVEL_ASSETS_DIR) / "scenes",
        BRASTOVEL_GENERATED_DIR});
    log_ = static_cast<eng::MemoryLog*>(s.log.get());
    engine_ = std::make_unique<eng::Engine>(std::move(s));
    if (drawing_) eng::installHeadlessMedia(*engine_);
    else eng::installSimulation(*engine_, eng::MediaOptions{});
    engine_->registerScene("Start", buildStartScene);
    engine_->registerScene("Main", [this](eng::Engine& e) {
      buildMainScene(e);
      for (const char* name : {"Battlefield/Player", "Battlefield/EnemySpawn", "Battlefield/PowerUp"}) {
        eng::Object* o = e.findPath(name);
        if (!o) {
          ADD_FAILURE() << "the battle scene has no " << name;
          continue;
        }
        auto& inbox = o->add<Inbox>();
        inbox.record = &inbox_;
        inbox.walls = e.findPath("Battlefield/Generated Walls");
      }
    });
    addMenuSurvivors(*engine_);
    Settings::control->Level = stage;
    if (before) before(*Settings::control);
    engine_->loadSceneNow("Main");
  }

  // Later starts leave out the drawing, for long runs that look only at the battle itself.
  void drawNothing() { drawing_ = false; }

  eng::Engine& engine() { return *engine_; }
  eng::MemoryLog& log() { return *log_; }
  std::vector<std::string>& inbox() { return inbox_; }
  Settings& settings() { return *Settings::control; }

  eng::Object& object(const char* path) {
    eng::Object* o = engine_->findPath(path);
    if (!o) throw std::runtime_error(std::string("no object ") + path);
    return *o;
  }
  eng::Object& walls() { return object("Battlefield/Generated Walls"); }
  eng::Object& eagle() { return object("Battlefield/Eagle"); }
  MapLoad& mapLoad() { return *eagle().get<MapLoad>(); }

  // The field as map rows, from the cells under the wall folder; a cell off the grid of
  // whole-number points, or two on one point, is a test failure.
  std::vector<std::string> field() {
    std::vector<std::string> rows = filledRows('.');
    for (eng::Object* cell : walls().children()) {
      if (cell->nameContains("Generated")) continue;
      const eng::Vec3 p = cell->position();
      const int c = static_cast<int>(p.x) + 13, r = 12 - static_cast<int>(p.y);
      if (p.x != std::floor(p.x) || p.y != std::floor(p.y) || p.z != 0 || c < 0 || c > 25 || r < 0 || r > 25) {
        ADD_FAILURE() << cell->name() << " off the grid at " << p.x << ", " << p.y << ", " << p.z;
        continue;
      }
      if (rows[r][c] != '.') ADD_FAILURE() << "two cells at row " << r << " column " << c;
      rows[r][c] = cellChar(*cell);
    }
    return rows;
  }

  // True when the cells under the wall folder come in reading order: row by row from the top,
  // left to right.
  bool inReadingOrder() {
    int last = -1;
    for (eng::Object* cell : walls().children()) {
      if (cell->nameContains("Generated")) continue;
      const eng::Vec3 p = cell->position();
      const int index = (12 - static_cast<int>(p.y)) * 26 + static_cast<int>(p.x) + 13;
      if (index <= last) return false;
      last = index;
    }
    return true;
  }

  // Clip names the stage has played so far.
  std::vector<std::string> played() {
    std::vector<std::string> out;
    if (auto* audio = engine_->system<eng::AudioSystem>())
      if (auto* rec = audio->recording())
        for (const auto& p : rec->played()) out.push_back(p.clip);
    return out;
  }
  void clearPlayed() {
    if (auto* audio = engine_->system<eng::AudioSystem>())
      if (auto* rec = audio->recording()) rec->clearRecord();
  }

 private:
  std::filesystem::path data_;
  std::filesystem::path maps_;
  std::vector<std::string> inbox_;
  eng::MemoryLog* log_ = nullptr;
  bool drawing_ = true;
  // Last: the engine goes first, while the record its components write into still exists.
  std::unique_ptr<eng::Engine> engine_;
};

}  // namespace battlefieldtest
