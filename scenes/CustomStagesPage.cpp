/*
 * Adds the page of custom stages to the level menu: a heading, two arrows that turn the page, and
 * a board of slots. buildCustomStagesPage puts a CustomPage on level and fills its handles both
 * with widgets it finds there and with ones it makes, so the ordinary page has to be built first.
 * buildSlot makes one square with its map preview, number and two overlays.
 */
#include "scenes/CustomStagesPage.h"

#include <algorithm>
#include <string>

#include "editor/CustomPage.h"
#include "editor/CustomStages.h"
#include "editor/MapPreview.h"
#include "engine/core/Engine.h"
#include "engine/ui/ButtonWidget.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ImageWidget.h"
#include "engine/ui/Panel.h"
#include "engine/ui/RectLayout.h"
#include "engine/ui/Text.h"
#include "frontend/getLevelImage.h"
#include "scenes/MenuKit.h"

using namespace menukit;

namespace {

constexpr int kColumns = 5;
constexpr int kRows = editor::CustomStages::kSlots / kColumns;
// kRows is a whole-number division: 12 slots in 5 columns would give 2 rows, a board sized for
// only 10. This check stops the build instead.
static_assert(kColumns * kRows == editor::CustomStages::kSlots);
constexpr float kSide = 248, kGap = 40, kPadding = 48;

void buildSlot(eng::Engine& e, eng::Object& board, int slot, eng::Vec2 at) {
  eng::Object& b = widget(e, "Custom(" + std::to_string(slot) + ")", board, {0, 1}, {0, 1}, at, {kSide, kSide});
  b.add<eng::Panel>().colour = kFrame;
  auto& button = b.add<eng::ButtonWidget>();
  button.onClick = {{b.ref(), "GoToLevel", {}}};
  auto& levelImage = b.add<getLevelImage>();

  eng::Object& map = e.create("Map", &b);
  map.add<eng::RectLayout>().stretch({6, 6}, {6, 6});
  map.add<editor::MapPreview>();

  eng::Object& plate = widget(e, "Plate", b, {0, 1}, {0, 1}, {0, 0}, {56, 40});
  plate.add<eng::Panel>().colour = kFrame;
  text(screen(e, "Number", plate), 32, kWhite);

  // An empty slot: a plus, pressed to draw a stage there.
  eng::Object& empty = screen(e, "Empty", b);
  empty.add<eng::Panel>().colour = kDim;
  text(screen(e, "Sign", empty), 96, kWhite, eng::HAlign::Center, "+");

  // A stage that cannot be played: dimmed, with a warning sign and why.
  eng::Object& warning = screen(e, "Warning", b);
  warning.add<eng::Panel>().colour = kDim;
  text(widget(e, "Sign", warning, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 24}, {kSide, 96}), 96, kRed, eng::HAlign::Center,
       "!");
  text(widget(e, "Note", warning, {0.5f, 0}, {0.5f, 0}, {0, 16}, {kSide - 16, 40}), 32, kWhite);

  levelImage.Empty = empty.ref();
  levelImage.Lock = warning.ref();
}

}  // namespace

void buildCustomStagesPage(eng::Engine& e, eng::Object& level, eng::Object& panel, eng::Object& clicks) {
  auto& page = level.add<editor::CustomPage>();
  // Board must already be under panel, as its handle is taken directly; Heading and Completed may
  // be absent from level.
  page.stages = panel.findChild("Board")->ref();
  if (eng::Object* h = level.findChild("Heading")) page.stagesHeading = h->ref();
  if (eng::Object* c = level.findChild("Completed")) page.completed = c->ref();

  eng::Object& heading = widget(e, "CustomHeading", level, {0.5f, 1}, {0.5f, 0.5f}, {0, -kTopRow}, {1000, 64});
  page.customHeading = &text(heading, 64, kGold);
  page.customTitle = heading.ref();

  page.toCustom = button(e, "ToCustom", level, {0.5f, 1}, {0.5f, 0.5f}, {288, -kTopRow}, {112, 112}, &clicks, level,
                         "TurnPage", 64, "\u25b6")
                      .ref();
  page.toStages = button(e, "ToStages", level, {0.5f, 1}, {0.5f, 0.5f}, {-288, -kTopRow}, {112, 112}, &clicks, level,
                         "TurnPage", 64, "\u25c0")
                      .ref();

  const eng::Vec2 size{kColumns * kSide + (kColumns - 1) * kGap + 2 * kPadding,
                       kRows * kSide + (kRows - 1) * kGap + 2 * kPadding};
  eng::Object& board = widget(e, "Custom", panel, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, size);
  auto& back = image(board, "PanelBack");
  back.sliceBorder = 8;
  back.borderUnits = 4;
  // The board is 5 * 248 + 4 * 40 + 2 * 48 = 1496 wide. A canvas at least 1536 wide shows it at
  // full size; one of 1200 scales it by 1160 / 1496, about 0.78. Only the width is fitted, not the
  // height.
  const float k = std::min(1.0f, (eng::Canvas::of(e).width() - 40) / size.x);
  board.get<eng::RectLayout>()->scale = {k, k, 1};
  // Slots run left to right, then down, with y falling from the top left corner. For i = 7, slot
  // 8, the column is 2 and the row 1, so x = 48 + 2 * 288 = 624 and y = -48 - 288 = -336.
  for (int i = 0; i < editor::CustomStages::kSlots; ++i)
    buildSlot(e, board, i + 1,
              {kPadding + static_cast<float>(i % kColumns) * (kSide + kGap),
               -kPadding - static_cast<float>(i / kColumns) * (kSide + kGap)});
  page.custom = board.ref();
  page.firstCustom = board.findChild("Custom(1)")->ref();
}
