// Drawing costs: a full battlefield frame at 1920 x 1080 with the headless software renderer.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "BattleFixture.h"
#include "battle/GameControl.h"
#include "engine/core/Engine.h"
#include "engine/media/Media.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteSource.h"

namespace {

namespace fs = std::filesystem;

// A component that hands out one stored sprite at each collection, so the benchmark sets picture,
// layer and pivot directly in draw.
struct CellSprite : eng::Behaviour<CellSprite>, eng::SpriteSource {
  eng::SpriteDraw draw;
  void collectSprites(std::vector<eng::SpriteDraw>& out) const override { out.push_back(draw); }
};

// Small pictures like the game's: opaque walls, bushes and tanks with clear pixels.
void writeArt(const fs::path& dir) {
  // The buffer starts as zeros, so a pixel that is skipped stays clear. With holes set, those are
  // the pixels whose x + y divides by 3, such as (0, 0) and (1, 2), about a third of the picture.
  auto picture = [&](const char* name, int size, uint8_t r, uint8_t g, uint8_t b, bool holes) {
    eng::Image img{size, size, std::vector<uint8_t>(static_cast<size_t>(size) * size * 4, 0)};
    for (int y = 0; y < size; ++y)
      for (int x = 0; x < size; ++x)
        if (!holes || (x + y) % 3 != 0) img.setPixel(x, y, r, g, b);
    img.savePng(dir / (std::string(name) + ".png"));
  };
  picture("Brick", 8, 160, 60, 20, false);
  picture("Steel", 8, 180, 180, 190, false);
  picture("Water", 8, 20, 60, 200, false);
  picture("Ice", 8, 220, 230, 240, false);
  picture("Bush", 8, 30, 140, 30, true);
  picture("Tank", 16, 200, 180, 40, true);
}

void BM_DrawBattlefieldFrame1080(benchmark::State& state) {
  // The process id in the name keeps two runs at the same time out of each other's folder.
  const fs::path art = fs::temp_directory_path() / ("brastovel-render-bench-" + std::to_string(::getpid()));
  fs::create_directories(art);
  writeArt(art);
  eng::Engine engine(eng::Services::forTests());
  engine.resources().prepend(art);
  eng::MediaOptions options;
  options.windowWidth = 1920;
  options.windowHeight = 1080;
  eng::installDisplay(engine, options, nullptr);

  struct Kind {
    const char* picture;
    int layer;
  };
  const Kind kinds[] = {{"Brick", 0}, {"Steel", 0}, {"Water", 0}, {"Ice", -10}, {"Bush", 20}};
  auto& field = engine.create("Field");
  for (int row = 0; row < 26; ++row)
    for (int col = 0; col < 26; ++col) {
      auto& cell = engine.create("Cell", &field);
      // Columns 0 to 25 give x from -13 to 12, and rows 0 to 25 give y from 12 down to -13: 676
      // cells in all.
      cell.setPosition({static_cast<float>(col - 13), static_cast<float>(12 - row), 0});
      auto& s = cell.add<CellSprite>();
      // Mixes the five kinds without a random generator, so each run draws the same field. Row 0
      // begins Brick, Ice, Steel, Bush, Water, and each further row starts two kinds on: row 1
      // begins with Water.
      const Kind& k = kinds[(row * 7 + col * 3) % 5];
      s.draw.picture = k.picture;
      s.draw.layer = k.layer;
      s.draw.pivot = {0, 0};
    }
  for (int i = 0; i < 5; ++i) {
    auto& tank = engine.create("Tank");
    // The tanks stand on a slant from (-8, -6) to (8, 6). Their layer 10 lies between the walls at
    // 0 and the bushes at 20, so the clear pixels of both tanks and bushes have something beneath
    // them.
    tank.setPosition({static_cast<float>(i * 4 - 8), static_cast<float>(i * 3 - 6), 0});
    auto& s = tank.add<CellSprite>();
    s.draw.picture = "Tank";
    s.draw.layer = 10;
  }
  auto& renderer = *engine.system<eng::Renderer>();
  renderer.draw();  // pictures loaded outside the measure
  for (auto _ : state) renderer.draw();
  state.counters["sprites"] = renderer.spritesDrawn();
  fs::remove_all(art);
}
BENCHMARK(BM_DrawBattlefieldFrame1080)->Unit(benchmark::kMillisecond);

// The game's own battle screen, drawn in software as a phone without a usable GPU driver
// draws it: the battle of stage 1, and the same with the game-over screen over it.
void drawBattle(benchmark::State& state, bool gameOver) {
  // Both battle benchmarks share this body, so their times differ by the game-over screen alone.
  bench::Battle battle(false);
  battle.fillField();
  if (gameOver)
    if (eng::Object* screen = GameControl::control->GameOverScreen.get()) screen->setActive(true);
  auto& renderer = *battle.engine().system<eng::Renderer>();
  renderer.draw();  // pictures and texts loaded outside the measure
  // Switched on after the loading draw, and followed by one more draw, so that the first frame
  // under this setting also stays out of the measure.
  renderer.setDrawEveryFrame(true);
  renderer.draw();
  for (auto _ : state) renderer.draw();
  state.counters["sprites"] = renderer.spritesDrawn();
}
void BM_DrawBattleScreen1080(benchmark::State& state) { drawBattle(state, false); }
void BM_DrawGameOverScreen1080(benchmark::State& state) { drawBattle(state, true); }
BENCHMARK(BM_DrawBattleScreen1080)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DrawGameOverScreen1080)->Unit(benchmark::kMillisecond);

}  // namespace
