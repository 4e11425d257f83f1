// A stage start must fit in one frame: on a full map of 676 solid cells it empties the field
// of the previous stage's cells and builds the new ones, and the next physics step makes
// their bodies and lets the removed ones go. Goal: at most 2 ms for all of it.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <string>

#include "battle/MapLoad.h"
#include "engine/core/Engine.h"
#include "engine/media/Media.h"
#include "engine/physics/PhysicsWorld.h"
#include "foundations/Settings.h"
#include "scenes/MainScene.h"
#include "scenes/StartScene.h"

namespace fs = std::filesystem;

namespace {

// The battle scene on a scratch folder whose map1 fills every cell with brick or steel.
struct FullField {
  fs::path dir;
  std::unique_ptr<eng::Engine> engine;
  MapLoad* map = nullptr;

  FullField() {
    std::string pattern = (fs::temp_directory_path() / "brastovel-bench-XXXXXX").string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("no temporary folder");
    dir = pattern;
    {
      std::ofstream out(dir / "map1.txt", std::ios::binary);
      for (int r = 0; r < 26; ++r) {
        for (int c = 0; c < 26; ++c) out << ((r + c) % 3 == 0 ? 'Q' : 'o');
        out << '\n';
      }
    }
    eng::Services s = eng::Services::forTests();
    s.system.dataDir = dir;
    s.resources = std::make_shared<eng::Resources>(
        std::vector<fs::path>{dir, fs::path(BRASTOVEL_ASSETS_DIR) / "anim", BRASTOVEL_GENERATED_DIR});
    engine = std::make_unique<eng::Engine>(std::move(s));
    eng::installSimulation(*engine, eng::MediaOptions{});
    engine->registerScene("Main", buildMainScene);
    addMenuSurvivors(*engine);
    Settings::control->Level = 1;
    engine->loadSceneNow("Main");
    engine->frame(0.02);
    map = engine->findPath("Battlefield/Eagle")->get<MapLoad>();
  }
  ~FullField() {
    engine.reset();
    std::error_code ignored;
    fs::remove_all(dir, ignored);
  }
};

void BM_StageStartFullMap(benchmark::State& state) {
  FullField field;
  for (auto _ : state) {
    field.map->LoadMap(1);
    field.engine->frame(0.02);  // one physics step: the new bodies are made, the old ones freed
  }
  const auto* world = field.engine->system<eng::PhysicsWorld>();
  if (world->bodyCount() < 676) state.SkipWithError("the full field lacks bodies");
  state.counters["bodies"] = world->bodyCount();
}
BENCHMARK(BM_StageStartFullMap)->Unit(benchmark::kMillisecond);

}  // namespace
