#include "battlefield/MapCheck.h"

#include <array>
#include <string_view>

#include "battlefield/MapText.h"

namespace battlefield {

namespace {

constexpr int N = kMapSize;

struct Spot {
  int c, r;  // top-left cell of a 2 x 2 footprint
  std::string_view name;
};
constexpr std::array<Spot, 4> kStarts{{
    {0, 0, "left spawn point"},
    {12, 0, "middle spawn point"},
    {24, 0, "right spawn point"},
    {8, 24, "player's start"},
}};

bool inBaseBlock(int c, int r) { return c >= 11 && c <= 14 && r >= 23; }
bool isBaseCell(int c, int r) { return (c == 12 || c == 13) && r >= 24; }

// A footprint beside the base's wall: above it, or left or right of it.
bool besideBase(int c, int r) {
  if (r == 21) return c >= 10 && c <= 14;
  return (c == 9 || c == 15) && r >= 22 && r <= 24;
}

std::string cellName(int c, int r) {
  return "column " + std::to_string(c) + " row " + std::to_string(r);
}

}  // namespace

MapCheckResult checkMap(const std::vector<std::string>& rows) {
  MapCheckResult out;
  if (rows.size() != static_cast<size_t>(N)) {
    out.problems.push_back("the map has " + std::to_string(rows.size()) + " lines, not 26");
    return out;
  }
  for (int r = 0; r < N; ++r) {
    if (rows[r].size() != static_cast<size_t>(N)) {
      out.problems.push_back("line " + std::to_string(r) + " has " + std::to_string(rows[r].size()) +
                             " characters, not 26");
      return out;
    }
    for (int c = 0; c < N; ++c)
      if (!isCellChar(rows[r][c])) out.problems.push_back("unknown character at " + cellName(c, r));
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
  auto drivable = [&](char ch) { return ch == '.' || ch == 'b' || ch == 'i' || ch == 'o'; };

  for (int r = 23; r < N; ++r)
    for (int c = 11; c <= 14; ++c) {
      if (isBaseCell(c, r)) {
        if (at(c, r) != '.') out.problems.push_back("the base's place is not empty at " + cellName(c, r));
      } else if (at(c, r) != 'o' && at(c, r) != 'Q') {
        out.problems.push_back("the base's wall is open at " + cellName(c, r));
      }
    }

  for (const Spot& s : kStarts)
    for (int dr = 0; dr < 2; ++dr)
      for (int dc = 0; dc < 2; ++dc) {
        const char ch = at(s.c + dc, s.r + dr);
        if (ch != '.' && ch != 'b' && ch != 'i')
          out.problems.push_back(std::string("the ") + std::string(s.name) + " is blocked at " +
                                 cellName(s.c + dc, s.r + dr));
      }

  // Footprints a tank may stand on: nothing that stops it, and outside the base's block.
  std::array<std::array<bool, N - 1>, N - 1> fits{};
  for (int r = 0; r < N - 1; ++r)
    for (int c = 0; c < N - 1; ++c) {
      bool ok = true;
      for (int dr = 0; dr < 2 && ok; ++dr)
        for (int dc = 0; dc < 2 && ok; ++dc)
          ok = drivable(at(c + dc, r + dr)) && !inBaseBlock(c + dc, r + dr);
      fits[r][c] = ok;
    }

  for (const Spot& s : kStarts) {
    if (!fits[s.r][s.c]) continue;  // already reported as blocked
    std::array<std::array<bool, N - 1>, N - 1> seen{};
    std::vector<std::pair<int, int>> todo{{s.c, s.r}};
    seen[s.r][s.c] = true;
    bool reached = false;
    while (!todo.empty() && !reached) {
      auto [c, r] = todo.back();
      todo.pop_back();
      if (besideBase(c, r)) reached = true;
      constexpr std::array<std::pair<int, int>, 4> steps{{{1, 0}, {-1, 0}, {0, 1}, {0, -1}}};
      for (auto [dc, dr] : steps) {
        const int nc = c + dc, nr = r + dr;
        if (nc < 0 || nr < 0 || nc >= N - 1 || nr >= N - 1 || seen[nr][nc] || !fits[nr][nc]) continue;
        seen[nr][nc] = true;
        todo.push_back({nc, nr});
      }
    }
    if (!reached)
      out.problems.push_back(std::string("no way for a tank from the ") + std::string(s.name) + " to the base");
  }
  return out;
}

}  // namespace battlefield
