// A grid under the screens' layout rule: its cells keep the fingertip floor whatever their
// number, the floor a tiny screen allows is taken and told for them, and a grid of few cells
// is not blown up by a floor meant for many.
#include <gtest/gtest.h>

#include <string>

#include "engine/ui/Canvas.h"
#include "engine/ui/GridLayout.h"
#include "engine/ui/MetricLayout.h"
#include "tests/ui/UiTestSupport.h"

namespace {

TEST(GridLayoutTest, CellsKeepTheirFloorUnderTheLayoutRuleWhateverTheirNumber) {
  struct Case {
    const char* what;
    int w, h;
    float dpi;
    int cells;
    float cellMinMm;
    float expectMm;  // each cell's side
    bool told;       // the tiny screen's line
  };
  // Cells of 100 units at 0.1 mm: 10 mm as designed; two columns, so 36 of them ask for 180 mm.
  const Case cases[] = {
      {"one cell stays as designed", 2400, 1080, 400, 1, 9, 10, false},
      {"many cells shrink to the screen without a floor", 2400, 1080, 400, 36, 0, 1080 * 25.4f / 400 / 18, false},
      {"many cells shrink down to the floor", 2400, 1080, 400, 36, 9, 9, false},
      {"on a tiny screen down to 7 mm, and said", 400, 300, 200, 36, 9, 7, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    uitest::Display d(c.w, c.h);
    d.engine.services().system.dpi = c.dpi;
    eng::Object& grid = d.engine.create("Grid");
    grid.add<eng::RectLayout>();
    auto& g = grid.add<eng::GridLayout>();
    g.cell = {100, 100};
    g.columns = 2;
    g.cellMinMm = c.cellMinMm;
    grid.add<eng::MetricLayout>().unitMm = 0.1f;
    for (int i = 0; i < c.cells; ++i) d.engine.create("Cell " + std::to_string(i), &grid);
    d.frame();
    const eng::Canvas canvas = eng::Canvas::of(d.engine);
    const eng::Rect px = eng::RectLayout::pixelRectOf(*grid.children().front(), canvas);
    EXPECT_NEAR(px.h * 25.4f / c.dpi, c.expectMm, 0.05f);
    EXPECT_NEAR(px.w, px.h, 0.01f);
    EXPECT_EQ(d.log().count("buttons come down to 7 mm"), c.told ? 1 : 0);
  }
}

// A grid that may take more columns sideways takes them only where its room shows the cells
// larger that way: a short, wide room, not a room of the grid's own shape.
TEST(GridLayoutTest, WideColumnsAreTakenWhereTheyShowTheCellsLarger) {
  struct Case {
    const char* what;
    int w, h;
    int expectColumns;
  };
  // 36 cells of 300 units: 9 x 4 as designed (2700 x 1200), 12 x 3 the other way (3600 x 900),
  // on a canvas 1080 units high.
  const Case cases[] = {
      {"a screen with room for the design keeps it", 1920, 1080, 9},
      {"a short, wide screen takes the wider grid", 2400, 400, 12},
      {"an upright screen keeps its own columns", 1080, 1920, 9},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    uitest::Display d(c.w, c.h);
    d.engine.services().system.dpi = 400;
    eng::Object& grid = d.engine.create("Grid");
    grid.add<eng::RectLayout>();
    auto& g = grid.add<eng::GridLayout>();
    g.cell = {300, 300};
    g.columns = 9;
    g.wideColumns = 12;
    grid.add<eng::MetricLayout>().unitMm = 0.01f;
    for (int i = 0; i < 36; ++i) d.engine.create("Cell " + std::to_string(i), &grid);
    d.frame();
    const eng::Canvas canvas = eng::Canvas::of(d.engine);
    const eng::Rect first = eng::RectLayout::pixelRectOf(*grid.children()[0], canvas);
    int columns = 1;
    while (columns < 36 &&
           std::abs(eng::RectLayout::pixelRectOf(*grid.children()[columns], canvas).y - first.y) < 0.5f)
      ++columns;
    EXPECT_EQ(columns, c.expectColumns);
    const eng::Rect all = eng::RectLayout::pixelRectOf(grid, canvas);
    EXPECT_TRUE(all.inside(static_cast<float>(c.w), static_cast<float>(c.h), 0.5f));
  }
}

}  // namespace
