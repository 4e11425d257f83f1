#pragma once
// Playability of a stage map, for the shipped stages' tests and for stage designers.
//
// The rules, in map cells (column c, row r; row 0 is the top line):
//  - the base's place, columns 12-13 of rows 24-25, is empty;
//  - the base is walled in: columns 11-14 of rows 23-25 around it are brick or steel;
//  - the three enemy spawn points (columns 0-1, 12-13 and 24-25 of rows 0-1) and every
//    player's start (columns 8-9 of rows 24-25, and the second player's, columns 16-17) hold
//    nothing that stops a tank;
//  - from every spawn point, and from every player's start, a tank of 2 x 2 cells can drive
//    to a place beside the base's wall, moving one cell at a time up, down, left or right
//    over empty, bush, ice and brick cells (brick can be shot away; steel and water stop it).
#include <array>
#include <string>
#include <vector>

namespace battlefield {

// The places a tank must be able to stand on: the top-left cells of their 2 x 2 footprints.
struct MapSpot {
  int c, r;
};
inline constexpr std::array<MapSpot, 5> kMapSpots{{{0, 0}, {12, 0}, {24, 0}, {8, 24}, {16, 24}}};
// The first three spawn enemies; from this one on, each is a player's start, in the players'
// order: a stage must let every seat of a battle start.
inline constexpr int kPlayerSpot = 3;
constexpr bool isPlayerStart(int spot) { return spot >= kPlayerSpot && spot < static_cast<int>(kMapSpots.size()); }

// The base's four cells, columns 12-13 of rows 24-25, and its wall around them.
bool isBasePlace(int c, int r);
bool isBaseWall(int c, int r);

// Which rule a problem breaks, with the cell it names (for a spot: its top-left cell).
enum class MapRule { Malformed, BasePlaceFilled, BaseWallOpen, SpotBlocked, NoWayToBase };
struct MapProblem {
  MapRule rule;
  int spot = -1;  // index in kMapSpots, for SpotBlocked and NoWayToBase
  int c = -1, r = -1;
};

struct MapMeasures {
  int brick = 0, steel = 0, bush = 0, ice = 0, water = 0, open = 0;  // open: empty cells
};

struct MapCheckResult {
  std::vector<std::string> problems;  // one line per broken rule; empty: playable
  std::vector<MapProblem> found;      // the same problems, one for each line, for marking cells
  MapMeasures measures;
  bool playable() const { return problems.empty(); }
};

// rows: the 26 lines of a map, 26 cell characters each.
MapCheckResult checkMap(const std::vector<std::string>& rows);

}  // namespace battlefield
