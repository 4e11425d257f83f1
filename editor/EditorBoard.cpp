/*
 * Draws the construction field from an EditorControl and turns pointer contacts and focus steps
 * into calls on it. The cells, marks, cursor and chosen kind are read from the control at each
 * paint; the board itself keeps only which finger is drawing. A contact goes through cellAt to a
 * column and row, then to touchDown, touchMove and touchUp, in that order for one finger at a
 * time.
 */
#include "editor/EditorBoard.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "battlefield/CellKinds.h"
#include "battlefield/MapCheck.h"
#include "battlefield/SeatTanks.h"
#include "editor/EditorControl.h"
#include "engine/core/Engine.h"
#include "engine/render/Painter.h"

namespace editor {

namespace {

constexpr int N = EditorGrid::kSize;
constexpr eng::Color kGround{0, 0, 0, 1};
constexpr eng::Color kGridLine{1, 1, 1, 0.06f};
constexpr eng::Color kWrong{1, 0.16f, 0.12f, 1};
constexpr eng::Color kWrongFill{1, 0.16f, 0.12f, 0.3f};
constexpr eng::Color kCursor{1, 0.82f, 0.3f, 1};
constexpr eng::Color kSpawn{0.55f, 0.8f, 1, 0.85f};

// The four strips lie inside the rectangle. The side strips leave out the corners, which would
// otherwise be filled twice and stand out in a translucent colour such as kSpawn.
void frame(eng::Painter& p, const eng::Rect& r, float w, eng::Color c) {
  p.fill({r.x, r.y, r.w, w}, c);
  p.fill({r.x, r.y + r.h - w, r.w, w}, c);
  p.fill({r.x, r.y + w, w, r.h - 2 * w}, c);
  p.fill({r.x + r.w - w, r.y + w, w, r.h - 2 * w}, c);
}

}  // namespace

// A kind that cellKind does not know gives the empty name too, and is drawn as bare ground.
std::string EditorBoard::cellPicture(char kind) {
  const battlefield::CellKind* k = battlefield::cellKind(kind);
  return k ? std::string(k->picture) : std::string();
}

// Rounds down with floor, as a plain cast would turn -0.3 into column 0 and take a pixel left of
// the board for a cell. On a box 520 wide, a pixel 249 from its left edge gives 249 / 520 * 26 =
// 12.45, column 12. An empty box is refused before the division.
bool EditorBoard::cellAt(const eng::PointerContact& c, int& column, int& row) {
  const eng::Rect& b = c.box;
  if (b.w <= 0 || b.h <= 0) return false;
  column = static_cast<int>(std::floor((c.pixel.x - b.x) / b.w * N));
  row = static_cast<int>(std::floor((c.pixel.y - b.y) / b.h * N));
  return EditorGrid::inside(column, row);
}

// What is drawn later covers what came before, so the order runs from the ground up to the cursor.
// Without a control only the ground is drawn.
void EditorBoard::paint(eng::Painter& painter, const eng::WidgetBox& box) const {
  const EditorControl* ctl = control.get();
  const eng::Rect& r = box.pixels;
  painter.fill(r, kGround);
  if (!ctl) return;
  const float w = r.w / N, h = r.h / N;
  auto cell = [&](int c, int row, int span = 1) { return eng::Rect{r.x + c * w, r.y + row * h, span * w, span * h}; };
  // A sixteenth of a cell in whole pixels, but at least one: cells 20 wide give 1, cells 40 wide
  // give 3.
  const float line = std::max(1.0f, std::round(w / 16));

  // Faint lines every two cells, the width of a tank, so that gaps can be measured.
  for (int k = 2; k < N; k += 2) {
    painter.fill({r.x + k * w, r.y, 1, r.h}, kGridLine);
    painter.fill({r.x, r.y + k * h, r.w, 1}, kGridLine);
  }
  const EditorGrid& g = ctl->grid();
  for (int row = 0; row < N; ++row)
    for (int c = 0; c < N; ++c)
      if (const std::string pic = cellPicture(g.at(c, row)); !pic.empty()) painter.picture(pic, cell(c, row));

  // Where the tanks come in and where the player starts, under the marks of what is wrong.
  for (size_t k = 0; k < battlefield::kMapSpots.size(); ++k) {
    const battlefield::MapSpot& s = battlefield::kMapSpots[k];
    // A spot is two cells by two, with s.c and s.r as its upper left cell.
    const eng::Rect spot = cell(s.c, s.r, 2);
    if (battlefield::isPlayerStart(static_cast<int>(k))) {
      // Each player's tank in its own colour.
      const SeatTank& seat = kSeatTanks[k - static_cast<size_t>(battlefield::kPlayerSpot)];
      painter.picture(std::string(seat.name) + "L1Up0", spot, {1, 1, 1, 0.7f});
    } else {
      painter.picture("SpawnStar1", spot, {1, 1, 1, 0.8f});
      frame(painter, spot, line, kSpawn);
    }
  }
  // Covers columns 12 and 13 of rows 24 and 25, the field's last two rows.
  painter.picture("Base", cell(12, 24, 2));

  for (int row = 0; row < N; ++row)
    for (int c = 0; c < N; ++c)
      if (ctl->marked(c, row)) {
        painter.fill(cell(c, row), kWrongFill);
        frame(painter, cell(c, row), line * 2, kWrong);
      }

  // The cursor, with the kind it paints in its middle.
  const eng::Rect cur = cell(ctl->cursorC(), ctl->cursorR());
  const std::string pic = cellPicture(ctl->kind());
  // Half a cell wide and high, set in by a quarter. A kind without a picture shows as a black
  // patch here, over whatever the cell holds.
  const eng::Rect inner{cur.x + w / 4, cur.y + h / 4, w / 2, h / 2};
  if (pic.empty()) painter.fill(inner, kGround);
  else painter.picture(pic, inner);
  frame(painter, {cur.x - line, cur.y - line, cur.w + 2 * line, cur.h + 2 * line}, line * 2, kCursor);
}

// While one finger draws, a second one is ignored, so two contacts cannot mix their cells in one
// stroke.
void EditorBoard::pointerDown(const eng::PointerContact& c) {
  EditorControl* ctl = control.get();
  int col = 0, row = 0;
  if (!ctl || held_ || !cellAt(c, col, row)) return;
  held_ = true;
  finger_ = c.id;
  ctl->touchDown(col, row);
}

void EditorBoard::pointerMove(const eng::PointerContact& c) {
  EditorControl* ctl = control.get();
  if (!ctl || !held_ || c.id != finger_) return;
  // Past the edge the line goes on along it, as the finger slides off.
  const eng::Rect& b = c.box;
  eng::PointerContact inside = c;
  // Half a pixel short of the far edge, since the edge itself would count as column 26: on a box
  // 520 wide, 519.5 / 520 * 26 is 25.97, column 25.
  inside.pixel.x = std::clamp(c.pixel.x, b.x, b.x + b.w - 0.5f);
  inside.pixel.y = std::clamp(c.pixel.y, b.y, b.y + b.h - 0.5f);
  int col = 0, row = 0;
  if (cellAt(inside, col, row)) ctl->touchMove(col, row);
}

void EditorBoard::pointerUp(const eng::PointerContact& c) {
  if (!held_ || c.id != finger_) return;
  // Draws the last stretch up to where the finger left. It must run while held_ is still set, or
  // pointerMove would return at once.
  pointerMove(c);
  held_ = false;
  if (EditorControl* ctl = control.get()) ctl->touchUp();
}

// There is no contact here to draw a last stretch to; the cells painted so far stay and the stroke
// is closed.
void EditorBoard::pointerCancel() {
  held_ = false;
  if (EditorControl* ctl = control.get()) ctl->touchUp();
}

// Passes on moveCursor's answer: false when the step would leave the field, which lets the focus
// go on to another widget.
bool EditorBoard::stepWay(eng::Vec2 way) {
  EditorControl* ctl = control.get();
  if (!ctl) return false;
  // The canvas's y grows upwards, the map's rows downwards.
  const int dc = way.x > 0 ? 1 : way.x < 0 ? -1 : 0;
  const int dr = way.y > 0 ? -1 : way.y < 0 ? 1 : 0;
  return ctl->moveCursor(dc, dr);
}

}  // namespace editor
