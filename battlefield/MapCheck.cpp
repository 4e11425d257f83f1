/*
 * Judges whether a 26 x 26 map can be played and names the rule behind each fault. checkMap first
 * settles the shape and the characters, because its later steps index cells without bounds checks;
 * a malformed map returns there with its measures still zero. It then counts the cells, tests the
 * base and the spots, and builds a table of the 2 x 2 footprints a tank can hold. A search from
 * each spot walks that table until it meets a footprint besideBase accepts.
 */
#include "battlefield/MapCheck.h"

#include <array>
#include <string_view>

#include "battlefield/CellKinds.h"
#include "battlefield/MapText.h"

namespace battlefield {

namespace {

constexpr int N = kMapSize;

// In the order of kMapSpots, since one index picks both the spot and its name.
constexpr std::array<std::string_view, kMapSpots.size()> kSpotNames{
    "left spawn point", "middle spawn point", "right spawn point", "player's start", "second player's start"};

bool inBaseBlock(int c, int r) { return c >= 11 && c <= 14 && r >= 23 && r < N; }

// A footprint beside the base's wall: above it, or left or right of it.
bool besideBase(int c, int r) {
  // c and r are the footprint's top-left cell, so row 21 covers rows 21-22 and ends right above
  // the wall's row 23. At column 10 it covers 10-11 and still touches the wall's column 11.
  if (r == 21) return c >= 10 && c <= 14;
  return (c == 9 || c == 15) && r >= 22 && r <= 24;
}

std::string cellName(int c, int r) {
  return "column " + std::to_string(c) + " row " + std::to_string(r);
}

}  // namespace

bool isBasePlace(int c, int r) { return (c == 12 || c == 13) && r >= 24 && r < N; }
bool isBaseWall(int c, int r) { return inBaseBlock(c, r) && !isBasePlace(c, r); }

MapCheckResult checkMap(const std::vector<std::string>& rows) {
  MapCheckResult out;
  // The one place that adds a problem, which keeps the two lists the same length and order.
  auto problem = [&](std::string line, MapProblem p) {
    out.problems.push_back(std::move(line));
    out.found.push_back(p);
  };
  if (rows.size() != static_cast<size_t>(N)) {
    problem("the map has " + std::to_string(rows.size()) + " lines, not 26", {MapRule::Malformed});
    return out;
  }
  for (int r = 0; r < N; ++r) {
    if (rows[r].size() != static_cast<size_t>(N)) {
      problem("line " + std::to_string(r) + " has " + std::to_string(rows[r].size()) + " characters, not 26",
              {MapRule::Malformed, -1, -1, r});
      return out;
    }
    for (int c = 0; c < N; ++c)
      if (!isCellChar(rows[r][c])) problem("unknown character at " + cellName(c, r), {MapRule::Malformed, -1, c, r});
  }
  if (!out.problems.empty()) return out;

  MapMeasures& m = out.measures;
  for (const std::string& row : rows)
    for (char ch : row) switch (ch) {
        case 'o': ++m.brick; break;
        case 'Q': ++m.steel; break;
        case 'b': ++m.bush; break;
        case 'i': ++m.ice; break;
        case 'w': ++m.water; break;
        default: ++m.open; break;
      }

  auto at = [&](int c, int r) { return rows[r][c]; };
  // What a tank drives over, or can shoot its way through.
  auto drivable = [&](char ch) {
    const CellKind* k = cellKind(ch);
    // Brick stops a tank but can be shot away, so a route may cross it; an unknown character gives
    // null and counts as closed.
    return k && (!k->stopsTanks || k->shotAway);
  };
  auto stopsTanks = [&](char ch) {
    const CellKind* k = cellKind(ch);
    return !k || k->stopsTanks;
  };

  for (int r = 23; r < N; ++r)
    for (int c = 11; c <= 14; ++c) {
      if (isBasePlace(c, r)) {
        if (at(c, r) != '.')
          problem("the base's place is not empty at " + cellName(c, r), {MapRule::BasePlaceFilled, -1, c, r});
      } else if (const CellKind* k = cellKind(at(c, r)); !k || !k->stopsBullets) {
        problem("the base's wall is open at " + cellName(c, r), {MapRule::BaseWallOpen, -1, c, r});
      }
    }

  for (size_t k = 0; k < kMapSpots.size(); ++k) {
    const MapSpot& s = kMapSpots[k];
    for (int dr = 0; dr < 2; ++dr)
      for (int dc = 0; dc < 2; ++dc) {
        const char ch = at(s.c + dc, s.r + dr);
        // Stricter than drivable: brick on a spot is a problem here, although a route may pass
        // through it. Each blocked cell is reported by itself.
        if (stopsTanks(ch))
          problem(std::string("the ") + std::string(kSpotNames[k]) + " is blocked at " + cellName(s.c + dc, s.r + dr),
                  {MapRule::SpotBlocked, static_cast<int>(k), s.c + dc, s.r + dr});
      }
  }

  // Footprints a tank may stand on: nothing that stops it, and outside the base's block.
  std::array<std::array<bool, N - 1>, N - 1> fits{};
  // Top-left cells run from 0 to 24 only, as the footprint reaches one cell further right and
  // down.
  for (int r = 0; r < N - 1; ++r)
    for (int c = 0; c < N - 1; ++c) {
      bool ok = true;
      for (int dr = 0; dr < 2 && ok; ++dr)
        for (int dc = 0; dc < 2 && ok; ++dc)
          ok = drivable(at(c + dc, r + dr)) && !inBaseBlock(c + dc, r + dr);
      fits[r][c] = ok;
    }

  for (size_t k = 0; k < kMapSpots.size(); ++k) {
    const MapSpot& s = kMapSpots[k];
    if (!fits[s.r][s.c]) continue;  // already reported as blocked
    std::array<std::array<bool, N - 1>, N - 1> seen{};
    std::vector<std::pair<int, int>> todo{{s.c, s.r}};
    // Marked when queued, not when visited, so a footprint enters the list once at most and the
    // search ends.
    seen[s.r][s.c] = true;
    bool reached = false;
    while (!todo.empty() && !reached) {
      auto [c, r] = todo.back();
      todo.pop_back();
      if (besideBase(c, r)) reached = true;
      constexpr std::array<std::pair<int, int>, 4> steps{{{1, 0}, {-1, 0}, {0, 1}, {0, -1}}};
      for (auto [dc, dr] : steps) {
        const int nc = c + dc, nr = r + dr;
        // The bounds come first, as they guard the two table lookups after them.
        if (nc < 0 || nr < 0 || nc >= N - 1 || nr >= N - 1 || seen[nr][nc] || !fits[nr][nc]) continue;
        seen[nr][nc] = true;
        todo.push_back({nc, nr});
      }
    }
    if (!reached)
      problem(std::string("no way for a tank from the ") + std::string(kSpotNames[k]) + " to the base",
              {MapRule::NoWayToBase, static_cast<int>(k), s.c, s.r});
  }
  return out;
}

}  // namespace battlefield
