#pragma once
// Playability of a stage map, for the shipped stages' tests and for stage designers.
//
// The rules, in map cells (column c, row r; row 0 is the top line):
//  - the base's place, columns 12-13 of rows 24-25, is empty;
//  - the base is walled in: columns 11-14 of rows 23-25 around it are brick or steel;
//  - the three enemy spawn points (columns 0-1, 12-13 and 24-25 of rows 0-1) and the
//    player's start (columns 8-9 of rows 24-25) hold nothing that stops a tank;
//  - from every spawn point, and from the player's start, a tank of 2 x 2 cells can drive
//    to a place beside the base's wall, moving one cell at a time up, down, left or right
//    over empty, bush, ice and brick cells (brick can be shot away; steel and water stop it).
#include <string>
#include <vector>

namespace battlefield {

struct MapMeasures {
  int brick = 0, steel = 0, bush = 0, ice = 0, water = 0, open = 0;  // open: empty cells
};

struct MapCheckResult {
  std::vector<std::string> problems;  // one line per broken rule; empty: playable
  MapMeasures measures;
  bool playable() const { return problems.empty(); }
};

// rows: the 26 lines of a map, 26 cell characters each.
MapCheckResult checkMap(const std::vector<std::string>& rows);

}  // namespace battlefield
