#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "autoplay/FieldGrid.h"

using autoplay::Cell;
using autoplay::Dir;
using autoplay::FieldGrid;
using autoplay::Place;

namespace {

std::vector<std::string> emptyRows() { return std::vector<std::string>(26, std::string(26, '.')); }

// Map rows with cells written in by their points: (x, y) is column x + 13, row 12 - y.
std::vector<std::string> rowsWith(const std::vector<std::pair<Place, char>>& cells) {
  std::vector<std::string> rows = emptyRows();
  for (const auto& [p, c] : cells) rows[12 - p.y][p.x + 13] = c;
  return rows;
}

}  // namespace

TEST(FieldGrid, ReadsMapRowsByCellPoint) {
  const FieldGrid g = FieldGrid::fromRows(rowsWith({{{-13, 12}, 'o'}, {{12, -13}, 'Q'}, {{5, 0}, 'w'}}));
  EXPECT_EQ(g.at(-13, 12), Cell::Brick);
  EXPECT_EQ(g.at(12, -13), Cell::Steel);
  EXPECT_EQ(g.at(5, 0), Cell::Water);
  EXPECT_EQ(g.at(-1, -13), Cell::Base);
  EXPECT_EQ(g.at(0, -12), Cell::Base);
  EXPECT_EQ(g.at(13, 0), Cell::Steel) << "beyond the field's edge";
  EXPECT_EQ(g.at(0, 0), Cell::Empty);
}

// What a shot from a tank's place meets first: the near edge of the first cell pair that
// stops it, counted from the tank's centre, whichever way it flies.
TEST(FieldGrid, ShotMeetsTheFirstPairInItsLane) {
  struct Case {
    const char* what;
    std::vector<std::pair<Place, char>> cells;
    Place from;
    Dir d;
    int distance;
    Cell cell;
    bool guarding;
  };
  const std::vector<Case> cases = {
      {"brick ahead, up", {{{3, 5}, 'o'}}, {4, 0}, {0, 1}, 5, Cell::Brick, false},
      {"the pair's left cell, up", {{{-1, 8}, 'o'}}, {0, 0}, {0, 1}, 8, Cell::Brick, false},
      {"past the lane, up", {{{1, 8}, 'o'}}, {0, 0}, {0, 1}, 13, Cell::Steel, false},
      {"steel, right", {{{6, -1}, 'Q'}}, {2, 0}, {1, 0}, 4, Cell::Steel, false},
      {"brick, left", {{{-5, 3}, 'o'}}, {0, 3}, {-1, 0}, 4, Cell::Brick, false},
      {"bush and water let it by, down", {{{0, 2}, 'b'}, {{0, 1}, 'w'}, {{0, -3}, 'o'}}, {0, 5}, {0, -1}, 7,
       Cell::Brick, false},
      {"the base, down its column", {}, {0, 0}, {0, -1}, 11, Cell::Base, false},
      {"the brick around the base, along its row", {{{1, -12}, 'o'}}, {6, -12}, {-1, 0}, 4, Cell::Brick, true},
      {"the field's edge", {}, {12, 12}, {1, 0}, 1, Cell::Steel, false},
  };
  for (const Case& c : cases) {
    const FieldGrid g = FieldGrid::fromRows(rowsWith(c.cells));
    const FieldGrid::Shot s = g.shoot(c.from, c.d);
    EXPECT_EQ(s.distance, c.distance) << c.what;
    EXPECT_EQ(s.cell, c.cell) << c.what;
    EXPECT_EQ(s.guarding, c.guarding) << c.what;
  }
}

// A grid keeps what it worked out from its cells (shots, the places a tank can take, the ways)
// only while they stay the same: a cell shot away or another field taken over shows at once.
TEST(FieldGrid, WhatIsWorkedOutFollowsTheCells) {
  FieldGrid g = FieldGrid::fromRows(rowsWith({{{3, 5}, 'Q'}}));
  EXPECT_EQ(g.shoot({4, 0}, {0, 1}).distance, 5);
  EXPECT_FALSE(g.standable({4, 5}));
  EXPECT_GT(g.waysFrom({4, 0}).costTo({4, 8}), 8 * FieldGrid::kStep) << "round the steel";
  g.set(3, 5, Cell::Empty);
  EXPECT_EQ(g.shoot({4, 0}, {0, 1}).distance, 13) << "the steel is gone: on to the edge";
  EXPECT_TRUE(g.standable({4, 5}));
  EXPECT_EQ(g.waysFrom({4, 0}).costTo({4, 8}), 8 * FieldGrid::kStep);

  EXPECT_EQ(g.shoot({0, 0}, {0, 1}).distance, 13);
  EXPECT_EQ(g.shoot({0, 0}, {0, -1}).cell, Cell::Base);
  const FieldGrid other = FieldGrid::fromRows(rowsWith({{{-1, 3}, 'Q'}}));
  g.takeCellsOf(other);
  EXPECT_EQ(g.shoot({0, 0}, {0, 1}).distance, 3);
  EXPECT_EQ(g.shoot({0, 0}, {0, 1}).cell, Cell::Steel);
  EXPECT_FALSE(g.standable({0, 3}));
  g.clear();
  EXPECT_EQ(g.shoot({0, 0}, {0, -1}).distance, 13) << "no base once cleared";
  EXPECT_TRUE(g.standable({0, 3}));
}

TEST(FieldGrid, ShotsThroughBrickReachTheBaseOnlyOnOpenLines) {
  const FieldGrid g = FieldGrid::fromRows(rowsWith({{{0, 3}, 'o'}, {{6, -12}, 'Q'}, {{-1, -11}, 'o'}}));
  EXPECT_EQ(g.shootThroughBrick({0, 8}, {0, -1}), Cell::Base) << "brick in the column is shot away";
  EXPECT_EQ(g.shootThroughBrick({9, -12}, {-1, 0}), Cell::Steel) << "steel in the row holds";
  EXPECT_EQ(g.shootThroughBrick({-8, -11}, {1, 0}), Cell::Base);
  EXPECT_EQ(g.shootThroughBrick({-8, -10}, {1, 0}), Cell::Steel) << "the row above the base's misses it";
}

TEST(FieldGrid, TanksStandWhereAllFourCellsLetThem) {
  const FieldGrid g = FieldGrid::fromRows(rowsWith({{{3, 3}, 'Q'}, {{-6, 2}, 'w'}, {{7, 7}, 'o'}, {{-2, -11}, 'o'}}));
  struct Case {
    Place p;
    bool standable;
  };
  for (const Case c : {Case{{3, 3}, false}, Case{{4, 4}, false}, Case{{4, 3}, false}, Case{{5, 3}, true},
                       Case{{-6, 2}, false}, Case{{7, 7}, true}, Case{{-2, -10}, false}, Case{{0, -11}, false},
                       Case{{-3, -12}, true}, Case{{13, 0}, false}, Case{{-12, 12}, true}})
    EXPECT_EQ(g.standable(c.p), c.standable) << c.p.x << ", " << c.p.y;
  EXPECT_EQ(g.bricksUnder({7, 7}), 1);
}

TEST(FieldGrid, WaysGoRoundSteelAndWeighBrick) {
  // A steel wall across the middle with one gap at the right edge, and a brick plug that
  // closes a shorter gap at the left edge.
  std::vector<std::pair<Place, char>> cells;
  for (int x = -13; x <= 10; ++x) cells.push_back({{x, 0}, 'Q'});
  cells.push_back({{-13, 0}, 'o'});
  cells.push_back({{-12, 0}, 'o'});
  for (int y : {0, -1}) cells.push_back({{10, y}, 'Q'});
  const FieldGrid g = FieldGrid::fromRows(rowsWith(cells));
  const Place start{-12, -5};
  const FieldGrid::Ways w = g.waysFrom(start);

  EXPECT_EQ(w.costTo(start), 0);
  EXPECT_EQ(w.costTo({-12, -4}), FieldGrid::kStep);
  // Through the brick plug: ten places up, one of them into brick.
  EXPECT_EQ(w.costTo({-12, 5}), 10 * FieldGrid::kStep + FieldGrid::kBrickCost);
  // Past the plug and along the wall to the right: no second brick on the way.
  EXPECT_EQ(w.costTo({-12, 2}), 7 * FieldGrid::kStep + FieldGrid::kBrickCost);
  EXPECT_EQ(w.costTo({3, 3}), w.costTo({-12, 2}) + 16 * FieldGrid::kStep);
  EXPECT_GE(w.costTo({0, 0}), FieldGrid::kUnreachable) << "on the steel";

  EXPECT_EQ(FieldGrid::firstStep(w, start, {-12, 5}), (Place{-12, -4}));
  EXPECT_EQ(FieldGrid::firstStep(w, start, start), start);
  EXPECT_EQ(FieldGrid::firstStep(w, start, {0, 0}), start) << "out of reach: stay";

  // Tanks in the way cost their penalty.
  std::array<int, FieldGrid::kPlaces * FieldGrid::kPlaces> penalty{};
  penalty[FieldGrid::index({-12, -4})] = 100;
  EXPECT_EQ(g.waysFrom(start, &penalty).costTo({-12, -3}), 4 * FieldGrid::kStep);
}

TEST(FieldGrid, CoverOverTheBaseCountsBrickRowsInItsColumnsUntilSteel) {
  struct Case {
    const char* what;
    std::vector<std::pair<Place, char>> cells;
    int cover;
  };
  for (const Case& c : std::vector<Case>{
           {"open", {{{-2, -11}, 'o'}, {{1, 5}, 'o'}}, 0},
           {"the base's wall and two rows, one cell each", {{{-1, -11}, 'o'}, {{0, 2}, 'o'}, {{-1, 8}, 'o'}}, 3},
           {"a whole row counts once", {{{-1, 4}, 'o'}, {{0, 4}, 'o'}}, 1},
           {"steel closes it", {{{0, 9}, 'Q'}, {{-1, 2}, 'o'}}, FieldGrid::kClosed},
       })
    EXPECT_EQ(FieldGrid::fromRows(rowsWith(c.cells)).coverOverBase(), c.cover) << c.what;
}
