#include "battle/BattleLayout.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

#include "engine/render/WorldCamera.h"
#include "engine/ui/Canvas.h"

namespace {

using eng::Rect;

constexpr float kHeight = eng::Canvas::kReferenceHeight;
constexpr float kMillimetresPerInch = 25.4f;
// Rectangles that only touch, or miss by rounding, do not overlap.
constexpr float kSlack = 0.01f;

// The column's pieces, in layout units.
constexpr float kLabelWidth = 144;  // "STAGE" at 48 units a line, with room to spare
constexpr float kLabelHeight = 56;
constexpr float kNumberHeight = 72;
constexpr float kNumberWidthInRow = 96;  // beside the label: two digits at 64 units a line
constexpr float kLabelToNumber = 12;
constexpr float kLivesIcon = 48;
constexpr float kLivesCountWidth = 64;
constexpr float kLivesHeight = 72;
constexpr float kLivesWidth = kLivesIcon + 8 + kLivesCountWidth;
constexpr float kScoreWidth = kLabelWidth;   // six digits at 48 units a line
constexpr float kScoreHeight = 56;
constexpr float kColumnWidth = kLabelWidth;  // the widest piece
constexpr int kIconsAcross = 2;              // beside the field: two columns of ten
constexpr int kIconsAcrossCompact = 4;       // or four of five, where ten are too tall
constexpr int kIconsAcrossInRow = 10;        // under it: two rows of ten

// The smallest field kept before the controls give way: this share of the largest scale.
constexpr float kSmallestFieldShare = 0.7f;

float iconsWidth(int across) { return static_cast<float>(across - 1) * BattleLayout::kIconStep + BattleLayout::kIconSize; }
float iconsHeight(int across) {
  const int rows = BattleLayout::kEnemyIcons / across;
  return static_cast<float>(rows - 1) * BattleLayout::kIconStep + BattleLayout::kIconSize;
}

// The icons from the top-left corner of their block, row by row.
void placeIcons(BattleLayout& l, eng::Vec2 topLeft, int across) {
  for (int i = 0; i < BattleLayout::kEnemyIcons; ++i) {
    const float x = topLeft.x + static_cast<float>(i % across) * BattleLayout::kIconStep;
    const float top = topLeft.y - static_cast<float>(i / across) * BattleLayout::kIconStep;
    l.enemyIcons[static_cast<size_t>(i)] = {x, top - BattleLayout::kIconSize, BattleLayout::kIconSize,
                                            BattleLayout::kIconSize};
  }
}

// The tank icon and the count beside it, from the block's lower-left corner.
void placeLives(eng::Rect& icon, eng::Rect& count, eng::Vec2 at) {
  icon = {at.x, at.y + (kLivesHeight - kLivesIcon) / 2, kLivesIcon, kLivesIcon};
  count = {at.x + kLivesWidth - kLivesCountWidth, at.y, kLivesCountWidth, kLivesHeight};
}
void placeLives(BattleLayout& l, eng::Vec2 at) { placeLives(l.livesIcon, l.livesCount, at); }

// The column of the enemies, the stage and the lives (each player's, one under the other),
// from its top at its centre line.
void placeColumn(BattleLayout& l, float centre, float top, int iconsAcross) {
  const float g = BattleLayout::kGap;
  placeIcons(l, {centre - iconsWidth(iconsAcross) / 2, top}, iconsAcross);
  top -= iconsHeight(iconsAcross) + g;
  l.stageLabel = {centre - kLabelWidth / 2, top - kLabelHeight, kLabelWidth, kLabelHeight};
  top -= kLabelHeight;
  l.stageNumber = {centre - kLabelWidth / 2, top - kNumberHeight, kLabelWidth, kNumberHeight};
  top -= kNumberHeight + g;
  placeLives(l, {centre - kLivesWidth / 2, top - kLivesHeight});
  top -= kLivesHeight;
  if (l.twoPlayers) {
    placeLives(l.livesIcon2, l.livesCount2, {centre - kLivesWidth / 2, top - kLivesHeight});
    top -= kLivesHeight;
  }
  // Each player's score under the lives.
  if (!l.showsScore) return;
  l.score = {centre - kScoreWidth / 2, top - kScoreHeight, kScoreWidth, kScoreHeight};
  if (l.twoPlayers) l.score2 = {centre - kScoreWidth / 2, top - 2 * kScoreHeight, kScoreWidth, kScoreHeight};
}

float columnHeight(int iconsAcross, bool twoPlayers, bool score) {
  const float g = BattleLayout::kGap;
  const float players = twoPlayers ? 2 : 1;
  return iconsHeight(iconsAcross) + g + kLabelHeight + kNumberHeight + g +
         (kLivesHeight + (score ? kScoreHeight : 0)) * players;
}

// Beside the field: the driving control in the lower-left corner, the fire button in the
// lower-right, pause and the sound switch in the upper-right. The column goes under the
// buttons above the fire button where the band is tall enough, else above the driving
// control, else beside the fire button; its enemies in two columns of ten, or four of five
// where that is too tall. The first of these that leaves room for the field is taken.
void placeLandscape(BattleLayout& l, const BattleLayout::Screen& screen, float side, float button) {
  const float m = BattleLayout::kMargin, g = BattleLayout::kGap;
  const float width = l.canvasWidth;
  const float control = l.control.w, fire = l.fire.w;
  enum class Column { AboveFire, AboveControl, BesideFire };
  struct Choice {
    Column column;
    int iconsAcross;
    bool buttonsInRow;
    float left, right;  // the bands' widths it needs, each with its margin and its gap to the field
  };
  auto needs = [&](Column column, int across, bool inRow) -> std::optional<Choice> {
    const float buttonsWidth = inRow ? 2 * button + g : button;
    const float buttonsHeight = inRow ? button : 2 * button + g;
    const float underButtons = kHeight - m - buttonsHeight - g;
    const float height = columnHeight(across, false, l.showsScore);
    const float columnWidth = std::max(kColumnWidth, iconsWidth(across));
    Choice c{column, across, inRow, m + control + g, m + std::max(buttonsWidth, fire) + g};
    switch (column) {
      case Column::AboveFire:
        if (underButtons - height < m + fire + g) return std::nullopt;
        c.right = std::max(c.right, m + columnWidth + g);
        break;
      case Column::AboveControl:
        if (kHeight - m - height < m + control + g) return std::nullopt;
        c.left = std::max(c.left, m + columnWidth + g);
        break;
      case Column::BesideFire:
        if (underButtons - height < m) return std::nullopt;
        c.right = std::max(c.right, m + columnWidth + g + fire + g);
        break;
    }
    return c;
  };
  std::optional<Choice> chosen, narrowest;
  for (const Column column : {Column::AboveFire, Column::AboveControl, Column::BesideFire})
    for (const int across : {kIconsAcross, kIconsAcrossCompact})
      for (const bool inRow : {true, false}) {
        const auto c = needs(column, across, inRow);
        if (!c) continue;
        if (!narrowest || c->left + c->right < narrowest->left + narrowest->right) narrowest = c;
        if (!chosen && c->left + c->right <= width - side) chosen = c;
      }
  // Nothing leaves room: the narrowest, for the search to reject.
  const Choice c = chosen ? *chosen : narrowest ? *narrowest : Choice{Column::BesideFire, kIconsAcrossCompact, false, 0, 0};

  const float x = std::max(c.left, std::min((width - side) / 2, width - c.right - side));
  const int pixels = eng::WorldCamera::kFieldPixels * l.fieldScale;
  l.fieldPixels = {static_cast<int>(std::lround(x * l.pixelsPerUnit)), (screen.height - pixels) / 2, pixels, pixels};
  const float fieldLeft = static_cast<float>(l.fieldPixels.x) / l.pixelsPerUnit;
  const float fieldRight = fieldLeft + side;

  l.pause = {width - m - button, kHeight - m - button, button, button};
  l.soundSwitch = c.buttonsInRow ? eng::Rect{l.pause.x - g - button, l.pause.y, button, button}
                                 : eng::Rect{l.pause.x, l.pause.y - g - button, button, button};
  const float underButtons = l.soundSwitch.y - g;
  const float columnWidth = std::max(kColumnWidth, iconsWidth(c.iconsAcross));
  switch (c.column) {
    case Column::AboveFire: placeColumn(l, (fieldRight + g + width - m) / 2, underButtons, c.iconsAcross); break;
    case Column::AboveControl: placeColumn(l, (m + fieldLeft - g) / 2, kHeight - m, c.iconsAcross); break;
    case Column::BesideFire: placeColumn(l, fieldRight + g + columnWidth / 2, underButtons, c.iconsAcross); break;
  }
}

// Two players beside the field: the first player's controls in the lower corners, the
// second's in the upper ones (fire upper-left, driving control upper-right). The column
// stands in the right band between the first player's fire button and the second player's
// driving control, pause and the sound switch in the left band between the second player's
// fire button and the first player's driving control; the enemies in two columns of ten or
// four of five, the buttons side by side or one above the other, the first that leaves the
// field room.
void placeLandscapeTwo(BattleLayout& l, const BattleLayout::Screen& screen, float side, float button) {
  const float m = BattleLayout::kMargin, g = BattleLayout::kGap;
  const float width = l.canvasWidth;
  const float control = l.control.w, fire = l.fire.w;
  l.control2 = {width - m - control, kHeight - m - control, control, control};
  l.fire2 = {m, kHeight - m - fire, fire, fire};
  // Over the field, the controls take no width of the bands beside it.
  const float reach = l.controlsOverField ? 0 : std::max(control, fire);
  struct Choice {
    int iconsAcross;
    bool buttonsInRow;
    int folded;  // 0: the whole column right; 1: enemies and stage right, lives left;
                 // 2: enemies right over the stage and both lives, only the buttons left
    float left, right;
  };
  const float leftSpan = (kHeight - m - fire - g) - (m + control + g);
  const float rightSpan = (kHeight - m - control - g) - (m + fire + g);
  const float stageRow = kLabelWidth + kLabelToNumber + kNumberWidthInRow;
  std::optional<Choice> chosen, narrowest;
  auto consider = [&](const Choice& c) {
    if (!narrowest || c.left + c.right < narrowest->left + narrowest->right) narrowest = c;
    if (!chosen && c.left + c.right <= width - side) chosen = c;
  };
  for (const int across : {kIconsAcross, kIconsAcrossCompact})
    for (const bool inRow : {true, false}) {
      const float buttonsWidth = inRow ? 2 * button + g : button;
      const float buttonsHeight = inRow ? button : 2 * button + g;
      if (buttonsHeight > leftSpan || columnHeight(across, true, l.showsScore) > rightSpan) continue;
      const float columnWidth = std::max(kColumnWidth, iconsWidth(across));
      consider({across, inRow, 0, m + std::max(reach, buttonsWidth) + g, m + std::max(reach, columnWidth) + g});
    }
  // Folded, for a band too short for the whole column between the corners' controls.
  const float rightHeight = iconsHeight(kIconsAcrossInRow) + g + kNumberHeight;
  const float livesRow = stageRow + 2 * (g + kLivesWidth);
  // Folded once, the scores (where shown) stand under the lives, each under its player's.
  const float scoresHeight = l.showsScore ? kScoreHeight : 0;
  const float scoresWidth = l.showsScore ? 2 * kScoreWidth + g : 0;
  if (rightHeight <= rightSpan && button + g + kLivesHeight + scoresHeight <= leftSpan)
    consider({kIconsAcrossInRow, true, 1,
              m + std::max({reach, 2 * button + g, 2 * kLivesWidth + g, scoresWidth}) + g,
              m + std::max({reach, iconsWidth(kIconsAcrossInRow), stageRow}) + g});
  if (rightHeight <= rightSpan && button <= leftSpan)
    consider({kIconsAcrossInRow, true, 2, m + std::max(reach, 2 * button + g) + g,
              m + std::max({reach, iconsWidth(kIconsAcrossInRow), livesRow}) + g});
  const Choice c = chosen ? *chosen : narrowest ? *narrowest : Choice{kIconsAcrossCompact, false, 0, 0, 0};

  const float x = std::max(c.left, std::min((width - side) / 2, width - c.right - side));
  const int pixels = eng::WorldCamera::kFieldPixels * l.fieldScale;
  l.fieldPixels = {static_cast<int>(std::lround(x * l.pixelsPerUnit)), (screen.height - pixels) / 2, pixels, pixels};
  const float fieldLeft = static_cast<float>(l.fieldPixels.x) / l.pixelsPerUnit;
  const float fieldRight = fieldLeft + side;

  // The buttons in the middle of the left band's free span, the column in the right's.
  const float leftCentre = (m + fieldLeft - g) / 2;
  const float rightCentre = (fieldRight + g + width - m) / 2;
  const float buttonsMiddle = (m + control + g + kHeight - m - fire - g) / 2;
  const float columnMiddle = (m + fire + g + kHeight - m - control - g) / 2;
  if (c.folded > 0) {
    if (c.folded == 2) l.showsScore = false;  // folded twice, the column has no room for the scores
    const float leftHeight = c.folded == 1 ? button + g + kLivesHeight + scoresHeight : button;
    const float leftTop = buttonsMiddle + leftHeight / 2;
    l.soundSwitch = {leftCentre - button - g / 2, leftTop - button, button, button};
    l.pause = {leftCentre + g / 2, l.soundSwitch.y, button, button};
    const float rightTop = columnMiddle + rightHeight / 2;
    placeIcons(l, {rightCentre - iconsWidth(kIconsAcrossInRow) / 2, rightTop}, kIconsAcrossInRow);
    const float rowY = rightTop - iconsHeight(kIconsAcrossInRow) - g - kNumberHeight;
    const float rowLeft = rightCentre - (c.folded == 1 ? stageRow : livesRow) / 2;
    l.stageLabel = {rowLeft, rowY, kLabelWidth, kNumberHeight};
    l.stageNumber = {l.stageLabel.x + kLabelWidth + kLabelToNumber, rowY, kNumberWidthInRow, kNumberHeight};
    if (c.folded == 1) {
      const float livesY = l.soundSwitch.y - g - kLivesHeight;
      placeLives(l.livesIcon, l.livesCount, {leftCentre - kLivesWidth - g / 2, livesY});
      placeLives(l.livesIcon2, l.livesCount2, {leftCentre + g / 2, livesY});
      if (l.showsScore) {
        const float scoreY = livesY - kScoreHeight;
        l.score = {l.livesIcon.x + kLivesWidth / 2 - kScoreWidth / 2, scoreY, kScoreWidth, kScoreHeight};
        l.score2 = {l.livesIcon2.x + kLivesWidth / 2 - kScoreWidth / 2, scoreY, kScoreWidth, kScoreHeight};
        // Side by side, the two must not meet.
        if (l.score.x + kScoreWidth + g > l.score2.x) {
          l.score.x = leftCentre - g / 2 - kScoreWidth;
          l.score2.x = leftCentre + g / 2;
        }
      }
    } else {
      const float livesX = rowLeft + stageRow + g;
      placeLives(l.livesIcon, l.livesCount, {livesX, rowY});
      placeLives(l.livesIcon2, l.livesCount2, {livesX + kLivesWidth + g, rowY});
    }
    return;
  }
  if (c.buttonsInRow) {
    l.soundSwitch = {leftCentre - button - g / 2, buttonsMiddle - button / 2, button, button};
    l.pause = {leftCentre + g / 2, l.soundSwitch.y, button, button};
  } else {
    l.soundSwitch = {leftCentre - button / 2, buttonsMiddle + g / 2, button, button};
    l.pause = {l.soundSwitch.x, buttonsMiddle - g / 2 - button, button, button};
  }
  placeColumn(l, rightCentre, columnMiddle + columnHeight(c.iconsAcross, true, l.showsScore) / 2, c.iconsAcross);
}

// Under the field, in rows as wide as the screen allows: the enemies, the lives, the stage,
// the buttons; the controls along the bottom, the fire button above the driving control's
// top when the two do not fit side by side.
void placePortrait(BattleLayout& l, const BattleLayout::Screen& screen, float side, float button) {
  const float m = BattleLayout::kMargin, g = BattleLayout::kGap;
  const float width = l.canvasWidth;
  const int pixels = eng::WorldCamera::kFieldPixels * l.fieldScale;
  if (l.fire.x < l.control.x + l.control.w + g) l.fire.y = l.control.y + l.control.h + g;

  struct Piece {
    float w, h;
  };
  const float stageWidth = kLabelWidth + kLabelToNumber + kNumberWidthInRow;
  const Piece pieces[] = {{iconsWidth(kIconsAcrossInRow), iconsHeight(kIconsAcrossInRow)},
                          {kLivesWidth, kLivesHeight},
                          {stageWidth, kNumberHeight},
                          {2 * button + g, button},
                          {kScoreWidth, kScoreHeight},
                          {kLivesWidth, kLivesHeight},
                          {kScoreWidth, kScoreHeight}};
  // The scores where shown, the second player's lives only with two.
  std::vector<size_t> order{0, 1, 2, 3};
  if (l.showsScore) order.push_back(4);
  if (l.twoPlayers) order.push_back(5);
  if (l.twoPlayers && l.showsScore) order.push_back(6);
  const size_t pieceCount = order.size();
  // The rows: as many pieces as fit each, its first piece and its height.
  struct Row {
    size_t first, end;
    float width, height;
  };
  std::vector<Row> rows;
  float rowsHeight = 0;
  for (size_t first = 0; first < pieceCount;) {
    Row r{first, first + 1, pieces[order[first]].w, pieces[order[first]].h};
    while (r.end < pieceCount && r.width + g + pieces[order[r.end]].w <= width - 2 * m) {
      r.width += g + pieces[order[r.end]].w;
      r.height = std::max(r.height, pieces[order[r.end]].h);
      ++r.end;
    }
    rowsHeight += g + r.height;
    rows.push_back(r);
    first = r.end;
  }

  // With two players the field comes down below the second player's controls; where they
  // may lie over the field, only as far as the rows and the first player's controls leave.
  float fieldTop = l.twoPlayers ? m + std::max(l.control.h, l.fire.h) + g : m;
  if (l.controlsOverField) {
    const float below = std::max(l.control.y + l.control.h, l.fire.y + l.fire.h) + g;
    fieldTop = std::clamp(kHeight - below - rowsHeight - side, 0.0f, fieldTop);
  }
  l.fieldPixels = {(screen.width - pixels) / 2, static_cast<int>(std::lround(fieldTop * l.pixelsPerUnit)), pixels, pixels};
  const float fieldBottom = kHeight - static_cast<float>(l.fieldPixels.y) / l.pixelsPerUnit - side;

  Rect at[sizeof(pieces) / sizeof(pieces[0])];
  float top = fieldBottom - g;
  for (const Row& r : rows) {
    // Centred across the screen, each piece centred in the row's height.
    float x = (width - r.width) / 2;
    for (size_t k = r.first; k < r.end; ++k) {
      const size_t i = order[k];
      at[i] = {x, top - (r.height + pieces[i].h) / 2, pieces[i].w, pieces[i].h};
      x += pieces[i].w + g;
    }
    top -= r.height + g;
  }
  placeIcons(l, {at[0].x, at[0].y + at[0].h}, kIconsAcrossInRow);
  placeLives(l, at[1].min());
  l.stageLabel = {at[2].x, at[2].y, kLabelWidth, kNumberHeight};
  l.stageNumber = {at[2].x + kLabelWidth + kLabelToNumber, at[2].y, kNumberWidthInRow, kNumberHeight};
  l.soundSwitch = {at[3].x, at[3].y, button, button};
  l.pause = {at[3].x + button + g, at[3].y, button, button};
  l.score = at[4];
  if (l.twoPlayers) {
    placeLives(l.livesIcon2, l.livesCount2, at[5].min());
    l.score2 = at[6];
  }

  if (l.twoPlayers) {
    // The second player's along the top, as the first's along the bottom, turned about.
    l.control2 = {width - m - l.control.w, kHeight - m - l.control.h, l.control.w, l.control.h};
    l.fire2 = {m, kHeight - m - l.fire.h, l.fire.w, l.fire.h};
    if (l.fire2.x + l.fire2.w + g > l.control2.x) l.fire2.y = l.control2.y - g - l.fire2.h;
  }
}

}  // namespace

float BattleLayout::fingertip(const Screen& screen) {
  const float dpi = screen.dpi > 0 ? screen.dpi : 96;
  const float pixelsPerUnit = static_cast<float>(std::max(1, screen.height)) / kHeight;
  const float mm = screen.fingertipMm > 0 ? screen.fingertipMm : kFingertipMillimetres;
  return mm / kMillimetresPerInch * dpi / pixelsPerUnit;
}

BattleLayout BattleLayout::place(const Screen& screen, int fieldScale, float controlScale, bool twoPlayers,
                                 bool overField, bool score) {
  BattleLayout l;
  l.twoPlayers = twoPlayers;
  l.showsScore = score;
  l.controlsOverField = overField;
  l.fingertipMm = screen.fingertipMm;
  const int w = std::max(1, screen.width), h = std::max(1, screen.height);
  l.pixelsPerUnit = static_cast<float>(h) / kHeight;
  l.canvasWidth = static_cast<float>(w) / l.pixelsPerUnit;
  l.safe = {0, 0, l.canvasWidth, kHeight};
  l.portrait = w < h;
  l.fieldScale = fieldScale;
  l.controlScale = controlScale;
  const float button = std::max(kScreenButton, fingertip(screen));
  l.screenButtonScale = button / kScreenButton;
  const float control = kControl * controlScale, fire = kFireButton * controlScale;
  l.control = {kMargin, kMargin, control, control};
  l.fire = {l.canvasWidth - kMargin - fire, kMargin, fire, fire};
  const float side = static_cast<float>(eng::WorldCamera::kFieldPixels * fieldScale) / l.pixelsPerUnit;
  if (l.portrait) placePortrait(l, screen, side, button);
  else if (twoPlayers) placeLandscapeTwo(l, screen, side, button);
  else placeLandscape(l, screen, side, button);
  l.field = {static_cast<float>(l.fieldPixels.x) / l.pixelsPerUnit,
             (static_cast<float>(h - l.fieldPixels.y - l.fieldPixels.h)) / l.pixelsPerUnit, side, side};
  return l;
}

namespace {
int smallestFieldFor(const BattleLayout::Screen& screen) {
  const int largest = std::max(1, std::min(screen.width, screen.height) / eng::WorldCamera::kFieldPixels);
  return std::max(1, static_cast<int>(std::ceil(static_cast<float>(largest) * kSmallestFieldShare)));
}
}  // namespace

bool BattleLayout::roomy(const Screen& screen) const {
  const float tip = fingertip(screen) * 0.999f;
  bool wide = control.w / 3 >= tip && fire.w >= tip && pause.w >= tip && soundSwitch.w >= tip;
  if (twoPlayers) wide = wide && control2.w / 3 >= tip && fire2.w >= tip;
  return wide && fieldScale >= smallestFieldFor(screen) && fits();
}

BattleLayout BattleLayout::compute(const Screen& screen, float controlSize, int players) {
  // The score is left out where its room would cost the field or the controls some size.
  const BattleLayout with = computeSafe(screen, controlSize, players, true);
  const BattleLayout without = computeSafe(screen, controlSize, players, false);
  const bool costs = without.fieldScale > with.fieldScale || without.controlScale > with.controlScale * 1.001f;
  return costs || !with.showsScore ? without : with;
}

BattleLayout BattleLayout::computeSafe(const Screen& screen, float controlSize, int players, bool score) {
  const float left = std::max(0.0f, screen.safeLeft), right = std::max(0.0f, screen.safeRight);
  const float top = std::max(0.0f, screen.safeTop), bottom = std::max(0.0f, screen.safeBottom);
  if (left + right + top + bottom <= 0) return computeWhole(screen, controlSize, players, score);
  // Laid out on the safe part as a screen of its own, then carried over onto the whole one.
  Screen inner = screen;
  inner.width = std::max(1, screen.width - static_cast<int>(std::lround(left + right)));
  inner.height = std::max(1, screen.height - static_cast<int>(std::lround(top + bottom)));
  inner.safeLeft = inner.safeTop = inner.safeRight = inner.safeBottom = 0;
  BattleLayout l = computeWhole(inner, controlSize, players, score);
  const float ppu = static_cast<float>(std::max(1, screen.height)) / kHeight;
  const float k = static_cast<float>(inner.height) / static_cast<float>(std::max(1, screen.height));
  const eng::Vec2 o{left / ppu, bottom / ppu};
  auto carry = [&](Rect& r) { r = {o.x + r.x * k, o.y + r.y * k, r.w * k, r.h * k}; };
  for (Rect* r : {&l.field, &l.control, &l.fire, &l.soundSwitch, &l.pause, &l.stageLabel, &l.stageNumber,
                  &l.livesIcon, &l.livesCount, &l.control2, &l.fire2, &l.livesIcon2, &l.livesCount2, &l.score, &l.score2})
    carry(*r);
  for (Rect& r : l.enemyIcons) carry(r);
  l.fieldPixels.x += static_cast<int>(std::lround(left));
  l.fieldPixels.y += static_cast<int>(std::lround(top));
  l.pixelsPerUnit = ppu;
  l.canvasWidth = static_cast<float>(std::max(1, screen.width)) / ppu;
  l.controlScale *= k;
  l.screenButtonScale *= k;
  l.safe = {o.x, o.y, static_cast<float>(inner.width) / ppu, static_cast<float>(inner.height) / ppu};
  return l;
}

BattleLayout BattleLayout::computeWhole(const Screen& screen, float controlSize, int players, bool score) {
  const BattleLayout l = computeFor(screen, controlSize, players, score);
  const float dpi = screen.dpi > 0 ? screen.dpi : 96;
  const bool small = static_cast<float>(std::min(screen.width, screen.height)) / dpi < kSmallScreenInches;
  if (l.roomy(screen) || !small || screen.fingertipMm <= kSmallFingertipMillimetres) return l;
  // A small screen without room for fingertip buttons: smaller ones, rather than a stamp of
  // a field or buttons over each other.
  Screen smaller = screen;
  smaller.fingertipMm = kSmallFingertipMillimetres;
  return computeFor(smaller, controlSize, players, score);
}

BattleLayout BattleLayout::computeFor(const Screen& screen, float controlSize, int players, bool score) {
  const bool two = players == 2;
  const float size = std::isfinite(controlSize) ? std::clamp(controlSize, kSmallestSize, kLargestSize) : 10.0f;
  // On a dense screen the designed sizes grow, so that the slider's smallest setting still
  // gives fingertip-wide buttons; the slider keeps its whole range in proportion.
  const float physical = std::max(1.0f, fingertip(screen) / (kSmallestSize / 10 * kPadButton));
  const float wanted = size / 10 * physical;
  const float smallest = kSmallestSize / 10 * physical;
  const int largest = std::max(1, std::min(screen.width, screen.height) / eng::WorldCamera::kFieldPixels);
  const int smallestField = smallestFieldFor(screen);

  // The largest control scale from low to high that fits with this field, if low does.
  auto largestFitting = [&](int fieldScale, float low, float high) -> std::optional<float> {
    if (!place(screen, fieldScale, low, two, false, score).fits()) return std::nullopt;
    if (place(screen, fieldScale, high, two, false, score).fits()) return high;
    for (int i = 0; i < 24; ++i) {
      const float mid = (low + high) / 2;
      (place(screen, fieldScale, mid, two, false, score).fits() ? low : high) = mid;
    }
    return low;
  };

  for (int k = largest; k >= smallestField; --k) {
    BattleLayout l = place(screen, k, wanted, two, false, score);
    if (l.fits()) return l;
  }
  // The smallest field kept first: it leaves the controls the most room, so a larger size
  // never gives smaller controls.
  if (const auto f = largestFitting(smallestField, smallest, wanted))
    return place(screen, smallestField, *f, two, false, score);
  // Two players' four corners leave a phone's field too little room: their controls reach
  // over the field's edges, translucent, rather than the field shrinking to a stamp.
  if (two) {
    auto overFits = [&](float scale) { return place(screen, smallestField, scale, true, true, score).fits(); };
    if (overFits(smallest)) {
      float low = smallest, high = wanted;
      if (overFits(high)) low = high;
      else
        for (int i = 0; i < 24; ++i) {
          const float mid = (low + high) / 2;
          (overFits(mid) ? low : high) = mid;
        }
      return place(screen, smallestField, low, true, true, score);
    }
  }
  for (int k = smallestField - 1; k >= 1; --k)
    if (const auto f = largestFitting(k, smallest, wanted)) return place(screen, k, *f, two, false, score);
  // A screen too small for fingertip buttons beside even the smallest field.
  if (const auto f = largestFitting(1, smallest / 16, smallest)) return place(screen, 1, *f, two, false, score);
  return place(screen, 1, smallest, two, false, score);
}

std::vector<eng::Rect> BattleLayout::widgets() const {
  std::vector<Rect> all{control, fire, soundSwitch, pause, stageLabel, stageNumber, livesIcon, livesCount};
  all.insert(all.end(), enemyIcons.begin(), enemyIcons.end());
  if (twoPlayers) all.insert(all.end(), {control2, fire2, livesIcon2, livesCount2});
  if (showsScore) all.push_back(score);
  if (showsScore && twoPlayers) all.push_back(score2);
  return all;
}

bool BattleLayout::fits() const {
  if (!field.inside(canvasWidth, kHeight, kSlack)) return false;
  const std::vector<Rect> all = widgets();
  // The driving controls and fire buttons come first in widgets(): over the field they may lie.
  const size_t overField = controlsOverField ? 2 : 0;
  for (size_t i = 0; i < all.size(); ++i) {
    const bool mayCover = i < overField || (controlsOverField && i >= all.size() - 4 && i < all.size() - 2);
    if (!all[i].inside(canvasWidth, kHeight, kSlack) || (!mayCover && all[i].overlaps(field, kSlack))) return false;
    for (size_t j = i + 1; j < all.size(); ++j)
      if (all[i].overlaps(all[j], kSlack)) return false;
  }
  return true;
}
