// Painting, strokes, undo and redo on the construction screen's grid.
#include "editor/EditorGrid.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

using editor::EditorGrid;

namespace {

// One step of a case: "p c r k" paints, "l c0 r0 c1 r1 k" paints a line, "[" and "]" open and
// close a stroke, "u" undoes, "r" redoes, "s" marks the grid saved.
struct Op {
  char what;
  // A paint reads a and b as column and row. A line reads a, b as its first cell and c, d as its
  // last. The other operations use none of them.
  int a = 0, b = 0, c = 0, d = 0;
  char kind = 'o';
};
Op paint(int c, int r, char k) { return {'p', c, r, 0, 0, k}; }
Op line(int c0, int r0, int c1, int r1, char k) { return {'l', c0, r0, c1, r1, k}; }
constexpr Op kOpen{'['}, kClose{']'}, kUndo{'u'}, kRedo{'r'}, kSaved{'s'};

struct Cell {
  int c, r;
  char kind;
};

// expect lists just the cells worth checking, and the rest of the grid is not compared. The three
// flags describe the history after the last operation.
struct GridCase {
  const char* name;
  std::vector<Op> ops;
  std::vector<Cell> expect;
  bool canUndo, canRedo, dirty;
};
// GoogleTest finds this by argument-dependent lookup and prints the case's name for a failing
// parameter instead of its raw bytes.
void PrintTo(const GridCase& c, std::ostream* os) { *os << c.name; }

// Applies the operations in order. The results of undo and redo are dropped, since the cases judge
// the outcome by the cells and the history flags.
void run(EditorGrid& g, const std::vector<Op>& ops) {
  for (const Op& op : ops) switch (op.what) {
      case 'p': g.paint(op.a, op.b, op.kind); break;
      case 'l': g.paintLine(op.a, op.b, op.c, op.d, op.kind); break;
      case '[': g.beginStroke(); break;
      case ']': g.endStroke(); break;
      case 'u': g.undo(); break;
      case 'r': g.redo(); break;
      case 's': g.markSaved(); break;
    }
}

class GridCases : public ::testing::TestWithParam<GridCase> {};

// A new grid per case, so the history starts empty and the grid starts clean.
TEST_P(GridCases, LeaveTheCellsAndTheHistoryAsExpected) {
  EditorGrid g;
  run(g, GetParam().ops);
  for (const Cell& cell : GetParam().expect)
    EXPECT_EQ(g.at(cell.c, cell.r), cell.kind) << "column " << cell.c << " row " << cell.r;
  EXPECT_EQ(g.canUndo(), GetParam().canUndo);
  EXPECT_EQ(g.canRedo(), GetParam().canRedo);
  EXPECT_EQ(g.dirty(), GetParam().dirty);
}

// Dirty follows the saved point in the history: after paint, save and undo the cell is empty
// again, yet the grid is dirty because it differs from what was saved. In UndoGoesOneStrokeBack
// the undo takes back both cells of the stroke, so (1, 1) returns to 'b' from the paint before it,
// and that paint can still be undone. The steep line from (4, 9) to (3, 2) has eight rows and two
// columns: rows 9 to 6 lie in column 4, rows 5 to 2 in column 3.
INSTANTIATE_TEST_SUITE_P(
    Cases, GridCases,
    ::testing::Values(
        GridCase{"NewStageHasTheBaseWalledInBrick", {}, {{11, 23, 'o'}, {14, 25, 'o'}, {12, 24, '.'}, {0, 0, '.'}},
                 false, false, false},
        GridCase{"PaintOneCell", {paint(3, 4, 'Q')}, {{3, 4, 'Q'}}, true, false, true},
        GridCase{"UndoPutsTheCellBack", {paint(3, 4, 'Q'), kUndo}, {{3, 4, '.'}}, false, true, false},
        GridCase{"RedoPaintsItAgain", {paint(3, 4, 'Q'), kUndo, kRedo}, {{3, 4, 'Q'}}, true, false, true},
        GridCase{"AStrokeIsOneStep",
                 {kOpen, paint(1, 1, 'w'), paint(2, 1, 'w'), paint(3, 1, 'w'), kClose, kUndo},
                 {{1, 1, '.'}, {2, 1, '.'}, {3, 1, '.'}}, false, true, false},
        GridCase{"UndoGoesOneStrokeBack",
                 {paint(1, 1, 'b'), kOpen, paint(1, 1, 'i'), paint(2, 2, 'i'), kClose, kUndo},
                 {{1, 1, 'b'}, {2, 2, '.'}}, true, true, true},
        GridCase{"TheBasePlaceStaysEmpty", {paint(12, 24, 'Q'), paint(13, 25, 'o')}, {{12, 24, '.'}, {13, 25, '.'}},
                 false, false, false},
        GridCase{"TheBasesWallCanBePainted", {paint(11, 23, 'Q')}, {{11, 23, 'Q'}}, true, false, true},
        GridCase{"TheSameKindAgainIsNoStep", {paint(5, 5, 'o'), paint(5, 5, 'o'), kUndo}, {{5, 5, '.'}}, false, true,
                 false},
        GridCase{"OutsideTheFieldNothingHappens", {paint(-1, 0, 'o'), paint(26, 3, 'o'), paint(0, 26, 'o')}, {}, false,
                 false, false},
        GridCase{"APaintAfterUndoDropsTheRedo", {paint(1, 1, 'o'), kUndo, paint(2, 2, 'o')}, {{1, 1, '.'}, {2, 2, 'o'}},
                 true, false, true},
        GridCase{"AnEmptyStrokeIsNoStepAndKeepsTheRedo", {paint(1, 1, 'o'), kUndo, kOpen, kClose},
                 {{1, 1, '.'}}, false, true, false},
        GridCase{"UndoToTheSavedStateIsClean", {paint(1, 1, 'o'), kSaved, paint(2, 2, 'o'), kUndo}, {{2, 2, '.'}},
                 true, true, false},
        GridCase{"UndoPastTheSavedStateIsDirty", {paint(1, 1, 'o'), kSaved, kUndo}, {{1, 1, '.'}}, false, true, true},
        GridCase{"ALineCoversEveryCellOnIt", {line(0, 0, 5, 5, 'w')},
                 {{0, 0, 'w'}, {1, 1, 'w'}, {2, 2, 'w'}, {3, 3, 'w'}, {4, 4, 'w'}, {5, 5, 'w'}, {1, 0, '.'}}, true,
                 false, true},
        GridCase{"ALineBackwardsAndSteepLeavesNoGap", {line(4, 9, 3, 2, 'o')},
                 {{4, 9, 'o'}, {4, 8, 'o'}, {4, 6, 'o'}, {3, 5, 'o'}, {3, 3, 'o'}, {3, 2, 'o'}}, true, false, true},
        GridCase{"ALineThroughTheBaseSkipsItsPlace", {line(10, 24, 15, 24, 'Q')},
                 {{11, 24, 'Q'}, {12, 24, '.'}, {13, 24, '.'}, {14, 24, 'Q'}}, true, false, true}));

TEST(EditorGrid, KeepsAtLeastFiftyStepsAndForgetsTheOldestBeyondItsLimit) {
  EditorGrid g;
  const int strokes = static_cast<int>(EditorGrid::kUndoSteps) + 5;
  ASSERT_GE(EditorGrid::kUndoSteps, 50u);
  // Each paint must hit a fresh empty cell, because the same kind again makes no step. Cells are
  // taken row by row: i = 27 is column 1 of row 1. The count has to end before the brick around
  // the base, which starts in row 23.
  for (int i = 0; i < strokes; ++i) g.paint(i % 26, i / 26, 'o');
  int undone = 0;
  while (g.undo()) ++undone;
  EXPECT_EQ(undone, static_cast<int>(EditorGrid::kUndoSteps));
  // The five oldest strokes stay: they can no longer be undone.
  for (int i = 0; i < strokes; ++i) EXPECT_EQ(g.at(i % 26, i / 26), i < 5 ? 'o' : '.') << i;
  // Redo must bring back as many steps as were undone, which together with the five that stayed
  // fills the whole run again.
  int redone = 0;
  while (g.redo()) ++redone;
  EXPECT_EQ(redone, undone);
  for (int i = 0; i < strokes; ++i) EXPECT_EQ(g.at(i % 26, i / 26), 'o') << i;
}

TEST(EditorGrid, LoadingEmptiesTheBasePlaceAndForeignCellsAndForgetsTheHistory) {
  EditorGrid g;
  // Gives the grid a step and a dirty state, so the checks after load() show that both are
  // cleared.
  g.paint(0, 0, 'o');
  std::array<std::string, 26> rows;
  // The full rows also cover the base place, and the 'X' is no known kind. Loading must turn both
  // into '.', while (0, 0) takes the loaded 'w' over the earlier brick.
  rows.fill(std::string(26, 'w'));
  rows[0][3] = 'X';
  g.load(rows);
  EXPECT_FALSE(g.canUndo());
  EXPECT_FALSE(g.dirty());
  EXPECT_EQ(g.at(3, 0), '.');
  EXPECT_EQ(g.at(12, 24), '.');
  EXPECT_EQ(g.at(13, 25), '.');
  EXPECT_EQ(g.at(0, 0), 'w');
}

}  // namespace
