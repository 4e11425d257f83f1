#pragma once
// The stage being drawn: 26 x 26 cells of the map format, with the base's four cells kept
// empty, and the strokes that painted them for undo and redo. A stroke is one press of the
// paint button or one finger on the board, however many cells it covered.
#include <array>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "battlefield/MapText.h"

namespace editor {

class EditorGrid {
 public:
  static constexpr int kSize = battlefield::kMapSize;
  // At least this many strokes can be undone; older ones are forgotten.
  static constexpr size_t kUndoSteps = 100;

  // A new stage: open ground with the base walled in by brick.
  EditorGrid();

  // The rows as the map format writes them, the first the top row.
  const std::array<std::string, kSize>& rows() const { return rows_; }
  std::vector<std::string> rowList() const { return {rows_.begin(), rows_.end()}; }
  char at(int c, int r) const { return rows_[r][c]; }

  // Replaces the whole field (a loaded file) and forgets the history. Cells that are not of
  // the format, and the base's place, become empty.
  void load(const std::array<std::string, kSize>& rows);

  // The base stands on these cells: nothing is painted there.
  static bool fixed(int c, int r);
  static bool inside(int c, int r) { return c >= 0 && r >= 0 && c < kSize && r < kSize; }

  // Painting. paint outside a stroke is a stroke of its own. A cell that already holds the
  // kind, a fixed one or one outside the field is left alone; the result says whether the
  // cell changed.
  void beginStroke();
  bool paint(int c, int r, char kind);
  // Every cell on the straight line from (c0, r0) to (c1, r1), ends included.
  bool paintLine(int c0, int r0, int c1, int r1, char kind);
  void endStroke();
  bool inStroke() const { return stroke_; }

  // The whole field at once, as one step (a stage pasted in): cells as load takes them. It
  // carries a note for the screen (the enemies that came with the stage): undoing it gives
  // back noteBefore, redoing it noteAfter, through note(). False when nothing changes.
  bool replace(const std::array<std::string, kSize>& rows, int32_t noteBefore, int32_t noteAfter);
  // After undo or redo: the note the step went back or on to; 0 when it carried none.
  int32_t note() const { return note_; }

  bool canUndo() const { return !undo_.empty(); }
  bool canRedo() const { return !redo_.empty(); }
  bool undo();
  bool redo();

  // Changed since the last markSaved (or load).
  bool dirty() const { return version_ != savedVersion_; }
  void markSaved() { savedVersion_ = version_; }
  // A drawing that came from elsewhere (a stage code) and is in no file yet.
  void markUnsaved() { savedVersion_ = version_ - 1; }

 private:
  struct Change {
    int c, r;
    char before, after;
  };
  struct Step {
    std::vector<Change> changes;
    int32_t noteBefore = 0, noteAfter = 0;
    bool empty() const { return changes.empty() && noteBefore == noteAfter; }
  };
  void set(int c, int r, char kind) { rows_[r][c] = kind; }

  std::array<std::string, kSize> rows_;
  std::deque<Step> undo_;
  std::vector<Step> redo_;
  bool stroke_ = false;
  int32_t note_ = 0;
  // Counts the field's states: each change, undo and redo gives a new one, and an undo back
  // to the saved state gives the saved one again.
  long long version_ = 0, savedVersion_ = 0;
  std::deque<long long> undoVersions_;  // the version before each step of undo_
  std::vector<long long> redoVersions_;
  long long nextVersion_ = 1;
};

}  // namespace editor
