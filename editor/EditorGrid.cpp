/*
 * Changes the drawing through steps that record what a cell held before and after, so that undo
 * and redo only replay characters. Two stacks of version numbers are pushed and popped along with
 * the two stacks of steps and must stay as long as them. After a load at version 1, a stroke of
 * one cell gives version 2 and undoing it gives 1 again, which is how dirty() knows that the saved
 * state is back.
 */
#include "editor/EditorGrid.h"

#include <cstdlib>

#include "battlefield/MapCheck.h"

namespace editor {

EditorGrid::EditorGrid() {
  for (auto& row : rows_) row.assign(kSize, '.');
  for (int r = 0; r < kSize; ++r)
    for (int c = 0; c < kSize; ++c)
      if (battlefield::isBaseWall(c, r)) set(c, r, 'o');
}

bool EditorGrid::fixed(int c, int r) { return battlefield::isBasePlace(c, r); }

void EditorGrid::load(const std::array<std::string, kSize>& rows) {
  for (int r = 0; r < kSize; ++r) {
    rows_[r].assign(kSize, '.');
    for (int c = 0; c < kSize && c < static_cast<int>(rows[r].size()); ++c)
      if (!fixed(c, r) && battlefield::isCellChar(rows[r][c])) set(c, r, rows[r][c]);
  }
  undo_.clear();
  redo_.clear();
  undoVersions_.clear();
  redoVersions_.clear();
  stroke_ = false;
  version_ = savedVersion_ = nextVersion_++;
}

void EditorGrid::beginStroke() {
  endStroke();
  stroke_ = true;
  undo_.emplace_back();
  undoVersions_.push_back(version_);
}

bool EditorGrid::paint(int c, int r, char kind) {
  if (!inside(c, r) || fixed(c, r) || !battlefield::isCellChar(kind) || at(c, r) == kind) return false;
  const bool single = !stroke_;
  if (single) beginStroke();
  undo_.back().changes.push_back({c, r, at(c, r), kind});
  set(c, r, kind);
  if (undo_.back().changes.size() == 1) {
    // The first change of a stroke opens a new branch of the history.
    redo_.clear();
    redoVersions_.clear();
  }
  version_ = nextVersion_++;
  if (single) endStroke();
  return true;
}

bool EditorGrid::paintLine(int c0, int r0, int c1, int r1, char kind) {
  // Bresenham's walk: every cell the line passes, one step at a time.
  const int dc = std::abs(c1 - c0), dr = -std::abs(r1 - r0);
  const int sc = c0 < c1 ? 1 : -1, sr = r0 < r1 ? 1 : -1;
  int err = dc + dr;
  bool changed = false;
  for (int c = c0, r = r0;;) {
    // paint stands first so that it still runs once changed is true; the other way round, || would
    // stop after the first painted cell.
    changed = paint(c, r, kind) || changed;
    if (c == c1 && r == r1) break;
    // From (0, 0) to (3, 1) err starts at 3 - 1 = 2, and the walk paints (0, 0), (1, 0), (2, 1)
    // and (3, 1), moving diagonally when both tests hold.
    const int e2 = 2 * err;
    if (e2 >= dr) {
      err += dr;
      c += sc;
    }
    if (e2 <= dc) {
      err += dc;
      r += sr;
    }
  }
  return changed;
}

void EditorGrid::endStroke() {
  if (!stroke_) return;
  stroke_ = false;
  // The empty step goes together with its version, and redo_ is still whole, since only a real
  // change clears it.
  if (undo_.back().empty()) {  // a stroke that changed nothing is no step
    undo_.pop_back();
    undoVersions_.pop_back();
    return;
  }
  while (undo_.size() > kUndoSteps) {
    undo_.pop_front();
    undoVersions_.pop_front();
  }
}

bool EditorGrid::replace(const std::array<std::string, kSize>& rows, int32_t noteBefore, int32_t noteAfter) {
  EditorGrid wanted;
  wanted.load(rows);
  beginStroke();
  Step& step = undo_.back();
  for (int r = 0; r < kSize; ++r)
    for (int c = 0; c < kSize; ++c)
      if (at(c, r) != wanted.at(c, r)) {
        step.changes.push_back({c, r, at(c, r), wanted.at(c, r)});
        set(c, r, wanted.at(c, r));
      }
  step.noteBefore = noteBefore;
  step.noteAfter = noteAfter;
  // Read before endStroke, which drops an empty step. Equal cells with differing notes still count
  // as a change.
  const bool changed = !step.empty();
  if (changed) {
    redo_.clear();
    redoVersions_.clear();
    version_ = nextVersion_++;
  }
  endStroke();
  return changed;
}

bool EditorGrid::undo() {
  endStroke();
  if (undo_.empty()) return false;
  Step step = std::move(undo_.back());
  undo_.pop_back();
  // Backwards, because a stroke may paint a cell twice: after '.' to 'o' to 'Q', only the reverse
  // order ends at '.'.
  for (auto it = step.changes.rbegin(); it != step.changes.rend(); ++it) set(it->c, it->r, it->before);
  note_ = step.noteBefore;
  redo_.push_back(std::move(step));
  redoVersions_.push_back(version_);
  version_ = undoVersions_.back();
  undoVersions_.pop_back();
  return true;
}

bool EditorGrid::redo() {
  endStroke();
  if (redo_.empty()) return false;
  Step step = std::move(redo_.back());
  redo_.pop_back();
  for (const Change& ch : step.changes) set(ch.c, ch.r, ch.after);
  note_ = step.noteAfter;
  undo_.push_back(std::move(step));
  undoVersions_.push_back(version_);
  version_ = redoVersions_.back();
  redoVersions_.pop_back();
  return true;
}

}  // namespace editor
