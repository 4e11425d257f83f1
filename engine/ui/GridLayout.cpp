/*
 * Lays an object's children out in equal cells and sizes the object to fit them. arrange does the
 * placing, while sizeFor and floorMmFor only calculate, so a caller can compare column counts
 * before choosing one. All three settle the column count the same way, and at least one column is
 * used, which keeps the divisions valid.
 */
#include "engine/ui/GridLayout.h"

#include <algorithm>

#include "engine/scene/Fields.h"
#include "engine/ui/MetricLayout.h"
#include "engine/ui/RectLayout.h"

namespace eng {

void GridLayout::declareFields(Fields<GridLayout>& f) {
  f.on("cell", &GridLayout::cell)
      .on("gap", &GridLayout::gap)
      .on("padding", &GridLayout::padding)
      .on("columns", &GridLayout::columns)
      .on("portraitColumns", &GridLayout::portraitColumns)
      .on("portraitGap", &GridLayout::portraitGap)
      .on("portraitPadding", &GridLayout::portraitPadding)
      .on("cellMinMm", &GridLayout::cellMinMm)
      .on("wideColumns", &GridLayout::wideColumns);
}

Vec2 GridLayout::sizeFor(bool portrait, int cols) const {
  cols = std::max(1, cols > 0 ? cols : columnsFor(portrait));
  const Vec2 gap = portrait && portraitGap.x >= 0 ? portraitGap : this->gap;
  const float padding = portrait && portraitPadding >= 0 ? portraitPadding : this->padding;
  const int n = static_cast<int>(object().children().size());
  // Rounds up: 5 children in 3 columns take (5 + 2) / 3 = 2 rows. With cells of 100, gaps of 10
  // and padding of 20 the grid is 360 by 250.
  const int rows = (n + cols - 1) / cols;
  const int used = std::min(n, cols);
  return {2 * padding + static_cast<float>(used) * cell.x + static_cast<float>(std::max(0, used - 1)) * gap.x,
          2 * padding + static_cast<float>(rows) * cell.y + static_cast<float>(std::max(0, rows - 1)) * gap.y};
}

float GridLayout::floorMmFor(bool portrait, int cols) const {
  if (cellMinMm <= 0) return 0;
  const Vec2 size = sizeFor(portrait, cols);
  const float side = std::min(cell.x, cell.y);
  // Scales the cell's floor up to the whole grid: 9 mm for a cell of 100 in a grid of 360 by 250
  // gives 9 * 250 / 100 = 22.5 mm.
  return side > 0 ? cellMinMm * std::min(size.x, size.y) / side : 0;
}

void GridLayout::arrange(bool portrait, int cols) {
  cols = std::max(1, cols > 0 ? cols : columnsFor(portrait));
  const Vec2 gap = portrait && portraitGap.x >= 0 ? portraitGap : this->gap;
  const float padding = portrait && portraitPadding >= 0 ? portraitPadding : this->padding;
  if (auto* rule = object().get<MetricLayout>(); rule && cellMinMm > 0) rule->minMm = floorMmFor(portrait, cols);
  // Again only when the grid changes: between times a child may move on its own (a shake).
  const size_t count = object().children().size();
  if (cols == arrangedColumns_ && count == arrangedChildren_ && cell == arrangedCell_ && portrait == arrangedPortrait_)
    return;
  arrangedColumns_ = cols;
  arrangedChildren_ = count;
  arrangedCell_ = cell;
  arrangedPortrait_ = portrait;
  int n = 0;
  for (Object* child : object().children()) {
    auto* l = child->get<RectLayout>();
    if (!l) l = &child->add<RectLayout>();
    const int col = n % cols, row = n / cols;
    // Anchor and pivot are both the upper-left corner and y runs upwards, so lower rows get more
    // negative positions.
    l->setAnchors({0, 1}, {0, 1});
    l->pivot = {0, 1};
    l->sizeDelta = cell;
    l->anchoredPosition = {padding + static_cast<float>(col) * (cell.x + gap.x),
                           -padding - static_cast<float>(row) * (cell.y + gap.y)};
    ++n;
  }
  auto* own = object().get<RectLayout>();
  if (!own) own = &object().add<RectLayout>();
  own->sizeDelta = sizeFor(portrait, cols);
}

}  // namespace eng
