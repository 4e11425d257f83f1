#pragma once
// Children in a grid of equal cells, row by row from the upper left, in design units: the
// stage tiles of a selection, say. The object's own size follows the grid. A portrait
// screen may take another number of columns (a taller grid for a tall screen).
#include <cstddef>

#include "engine/core/Engine.h"
#include "engine/core/Math.h"

namespace eng {

template <class T>
class Fields;

class GridLayout : public Behaviour<GridLayout> {
 public:
  Vec2 cell{100, 100};
  Vec2 gap{0, 0};
  float padding = 0;
  int columns = 1;
  int portraitColumns = 0;  // 0: as columns
  Vec2 portraitGap{-1, -1};  // negative: as gap
  float portraitPadding = -1;  // negative: as padding
  // Each cell's shorter side at least this many millimetres, both ways up and whatever the
  // number of children: the grid keeps the floor of the MetricLayout on its object to it (so
  // a tiny screen's lower floor is taken, and told, for the cells too). 0: the floor is left.
  float cellMinMm = 0;
  // On a sideways screen, this many columns instead where the cells come out larger that way
  // (a short, wide room under a status bar and a banner). 0: only columns.
  int wideColumns = 0;

  static void declareFields(Fields<GridLayout>& f);

  void awake() override { arrange(false); }
  // Places the children and sizes the object (MetricLayout calls it first on its object), in
  // cols columns where given (one of columnsFor and wideColumns).
  void arrange(bool portrait, int cols = 0);
  int columnsFor(bool portrait) const { return portrait && portraitColumns > 0 ? portraitColumns : columns; }
  // The grid's size in design units, for its children as they are.
  Vec2 sizeFor(bool portrait, int cols = 0) const;
  // The floor of the MetricLayout on the object that keeps each cell at cellMinMm (0: none).
  float floorMmFor(bool portrait, int cols = 0) const;

 private:
  int arrangedColumns_ = 0;
  size_t arrangedChildren_ = 0;
  Vec2 arrangedCell_{-1, -1};
  bool arrangedPortrait_ = false;
};

}  // namespace eng
