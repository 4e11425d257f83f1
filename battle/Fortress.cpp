/*
 * Swaps the cells of the base's wall between steel and the stage map's own kinds, on a timer. A
 * request raises a round number, builds steel at once and starts a routine that waits, blinks and
 * finally restores the map's cells. The routine carries the round it was started with and gives up
 * once the number has moved on, so overlapping requests and an early end need no other cancelling.
 * The wall's cells, templates and folder are read from the stage loader on the same object.
 */
#include "battle/Fortress.h"

#include <cmath>
#include <string>
#include <vector>

#include "battle/MapLoad.h"
#include "battlefield/MapCheck.h"
#include "battlefield/MapText.h"
#include "engine/core/Engine.h"

void Fortress::declareMessages(eng::Messages<Fortress>& m) {
  m.on("Fortify", &Fortress::Fortify).on("EndFortress", &Fortress::EndFortress);
}

// The round is raised before the routine starts, so a countdown still waiting from an earlier call
// finds a different number and stops without touching the new steel.
void Fortress::Fortify(int32_t seconds) {
  ended_ = false;
  build(Wall::Steel);
  startRoutine(run(++round_, seconds));
}

void Fortress::EndFortress() {
  ended_ = true;
  ++round_;
}

eng::Routine Fortress::run(uint32_t round, int32_t seconds) {
  co_await eng::seconds(static_cast<float>(seconds));
  // 3 seconds in steps of 0.25 give 12 turns: even ones show the map's cells, odd ones steel. Turn
  // 11 is therefore steel, and the build after the loop is what leaves the map's cells standing.
  const int steps = static_cast<int>(std::lround(kBlinkSeconds / kBlinkStep));
  for (int i = 0; i < steps; ++i) {
    if (round != round_) co_return;
    build(i % 2 == 0 ? Wall::MapCells : Wall::Steel);
    co_await eng::seconds(kBlinkStep);
  }
  // Checked again because the round may have changed during the last wait.
  if (round != round_) co_return;
  build(Wall::MapCells);
  ended_ = true;
}

void Fortress::build(Wall wall) {
  const MapLoad* map = object().get<MapLoad>();
  if (!map) return;
  eng::Object* folder = map->generatedWallFolder.get();
  const eng::Object* brick = map->templateFor('o');
  const eng::Object* steel = map->templateFor('Q');
  // Leaving before anything is removed keeps the old wall when its replacement could not be built.
  if (!folder || !brick || !steel) return;
  const std::vector<std::string>& rows = map->mapRows();
  // Turns a position into column and row, with rows counted downwards: x -1, y -12 is column 12,
  // row 24. The instantiate call below uses the inverse, so the two must change together.
  auto cellAt = [](const eng::Vec3& p) { return std::pair{static_cast<int>(std::lround(p.x)) + 13, 12 - static_cast<int>(std::lround(p.y))}; };
  // What stands on the wall's cells now goes, whatever is left of it.
  for (eng::Object* cell : folder->children()) {
    if (cell->removing()) continue;
    const auto [c, r] = cellAt(cell->position());
    if (battlefield::isBaseWall(c, r)) engine().remove(*cell);
  }
  for (int r = 0; r < battlefield::kMapSize; ++r)
    for (int c = 0; c < battlefield::kMapSize; ++c) {
      if (!battlefield::isBaseWall(c, r)) continue;
      // A row or column the map text doesn't reach counts as not steel, so it becomes brick.
      const bool mapSteel = static_cast<size_t>(r) < rows.size() && static_cast<size_t>(c) < rows[r].size() &&
                            rows[r][static_cast<size_t>(c)] == 'Q';
      const eng::Object& kind = wall == Wall::Steel || mapSteel ? *steel : *brick;
      engine().instantiate(kind, {static_cast<float>(c - 13), static_cast<float>(12 - r), 0}, brick->rotation(), folder);
    }
}
