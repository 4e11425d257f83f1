#include "battle/BattleLayout.h"

#include <algorithm>
#include <cmath>
#include <optional>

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
  if (l.twoPlayers) placeLives(l.livesIcon2, l.livesCount2, {centre - kLivesWidth / 2, top - 2 * kLivesHeight});
}

float columnHeight(int iconsAcross, bool twoPlayers) {
  const float g = BattleLayout::kGap;
  return iconsHeight(iconsAcross) + g + kLabelHeight + kNumberHeight + g + kLivesHeight * (twoPlayers ? 2 : 1);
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
    const float height = columnHeight(across, false);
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
  struct Choice {
    int iconsAcross;
    bool buttonsInRow;
    float left, right;
  };
  const float leftSpan = (kHeight - m - fire - g) - (m + control + g);
  const float rightSpan = (kHeight - m - control - g) - (m + fire + g);
  std::optional<Choice> chosen, narrowest;
  for (const int across : {kIconsAcross, kIconsAcrossCompact})
    for (const bool inRow : {true, false}) {
      const float buttonsWidth = inRow ? 2 * button + g : button;
      const float buttonsHeight = inRow ? button : 2 * button + g;
      if (buttonsHeight > leftSpan || columnHeight(across, true) > rightSpan) continue;
      const float columnWidth = std::max(kColumnWidth, iconsWidth(across));
      const Choice c{across, inRow, m + std::max({control, fire, buttonsWidth}) + g,
                     m + std::max({control, fire, columnWidth}) + g};
      if (!narrowest || c.left + c.right < narrowest->left + narrowest->right) narrowest = c;
      if (!chosen && c.left + c.right <= width - side) chosen = c;
    }
  const Choice c = chosen ? *chosen : narrowest ? *narrowest : Choice{kIconsAcrossCompact, false, 0, 0};

  const float x = std::max(c.left, std::min((width - side) / 2, width - c.right - side));
  const int pixels = eng::WorldCamera::kFieldPixels * l.fieldScale;
  l.fieldPixels = {static_cast<int>(std::lround(x * l.pixelsPerUnit)), (screen.height - pixels) / 2, pixels, pixels};
  const float fieldLeft = static_cast<float>(l.fieldPixels.x) / l.pixelsPerUnit;
  const float fieldRight = fieldLeft + side;

  // The buttons in the middle of the left band's free span, the column in the right's.
  const float leftCentre = (m + fieldLeft - g) / 2;
  const float buttonsMiddle = (m + control + g + kHeight - m - fire - g) / 2;
  if (c.buttonsInRow) {
    l.soundSwitch = {leftCentre - button - g / 2, buttonsMiddle - button / 2, button, button};
    l.pause = {leftCentre + g / 2, l.soundSwitch.y, button, button};
  } else {
    l.soundSwitch = {leftCentre - button / 2, buttonsMiddle + g / 2, button, button};
    l.pause = {l.soundSwitch.x, buttonsMiddle - g / 2 - button, button, button};
  }
  const float columnMiddle = (m + fire + g + kHeight - m - control - g) / 2;
  placeColumn(l, (fieldRight + g + width - m) / 2, columnMiddle + columnHeight(c.iconsAcross, true) / 2,
              c.iconsAcross);
}

// Under the field, in rows as wide as the screen allows: the enemies, the lives, the stage,
// the buttons; the controls along the bottom, the fire button above the driving control's
// top when the two do not fit side by side.
void placePortrait(BattleLayout& l, const BattleLayout::Screen& screen, float side, float button) {
  const float m = BattleLayout::kMargin, g = BattleLayout::kGap;
  const float width = l.canvasWidth;
  const int pixels = eng::WorldCamera::kFieldPixels * l.fieldScale;
  // With two players the field comes down below the second player's controls.
  const float fieldTop = l.twoPlayers ? m + std::max(l.control.h, l.fire.h) + g : m;
  l.fieldPixels = {(screen.width - pixels) / 2, static_cast<int>(std::lround(fieldTop * l.pixelsPerUnit)), pixels, pixels};
  const float fieldBottom = kHeight - static_cast<float>(l.fieldPixels.y) / l.pixelsPerUnit - side;

  struct Piece {
    float w, h;
  };
  const float stageWidth = kLabelWidth + kLabelToNumber + kNumberWidthInRow;
  const Piece pieces[] = {{iconsWidth(kIconsAcrossInRow), iconsHeight(kIconsAcrossInRow)},
                          {kLivesWidth, kLivesHeight},
                          {stageWidth, kNumberHeight},
                          {2 * button + g, button},
                          {kLivesWidth, kLivesHeight}};
  // The second player's lives only with two.
  const size_t pieceCount = sizeof(pieces) / sizeof(pieces[0]) - (l.twoPlayers ? 0 : 1);
  Rect at[sizeof(pieces) / sizeof(pieces[0])];
  float top = fieldBottom - g;
  for (size_t first = 0; first < pieceCount;) {
    // As many as fit the row, centred across it, each centred in its height.
    size_t end = first + 1;
    float rowWidth = pieces[first].w, rowHeight = pieces[first].h;
    while (end < pieceCount && rowWidth + g + pieces[end].w <= width - 2 * m) {
      rowWidth += g + pieces[end].w;
      rowHeight = std::max(rowHeight, pieces[end].h);
      ++end;
    }
    float x = (width - rowWidth) / 2;
    for (size_t i = first; i < end; ++i) {
      at[i] = {x, top - (rowHeight + pieces[i].h) / 2, pieces[i].w, pieces[i].h};
      x += pieces[i].w + g;
    }
    top -= rowHeight + g;
    first = end;
  }
  placeIcons(l, {at[0].x, at[0].y + at[0].h}, kIconsAcrossInRow);
  placeLives(l, at[1].min());
  l.stageLabel = {at[2].x, at[2].y, kLabelWidth, kNumberHeight};
  l.stageNumber = {at[2].x + kLabelWidth + kLabelToNumber, at[2].y, kNumberWidthInRow, kNumberHeight};
  l.soundSwitch = {at[3].x, at[3].y, button, button};
  l.pause = {at[3].x + button + g, at[3].y, button, button};
  if (l.twoPlayers) placeLives(l.livesIcon2, l.livesCount2, at[4].min());

  if (l.fire.x < l.control.x + l.control.w + g) l.fire.y = l.control.y + l.control.h + g;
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
  return kFingertipMillimetres / kMillimetresPerInch * dpi / pixelsPerUnit;
}

BattleLayout BattleLayout::place(const Screen& screen, int fieldScale, float controlScale, bool twoPlayers) {
  BattleLayout l;
  l.twoPlayers = twoPlayers;
  const int w = std::max(1, screen.width), h = std::max(1, screen.height);
  l.pixelsPerUnit = static_cast<float>(h) / kHeight;
  l.canvasWidth = static_cast<float>(w) / l.pixelsPerUnit;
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

BattleLayout BattleLayout::compute(const Screen& screen, float controlSize, int players) {
  const eng::SafeArea& a = screen.safe;
  const int left = std::max(0, static_cast<int>(std::lround(a.left)));
  const int right = std::max(0, static_cast<int>(std::lround(a.right)));
  const int top = std::max(0, static_cast<int>(std::lround(a.top)));
  const int bottom = std::max(0, static_cast<int>(std::lround(a.bottom)));
  const int w = screen.width - left - right, h = screen.height - top - bottom;
  // Insets that leave nothing (or nothing to speak of) are a platform's mistake: ignored.
  if ((left | right | top | bottom) == 0 || w < screen.width / 2 || h < screen.height / 2) {
    BattleLayout l = computeWhole({screen.width, screen.height, screen.dpi, {}}, controlSize, players);
    l.safe = {0, 0, l.canvasWidth, kHeight};
    return l;
  }
  BattleLayout l = computeWhole({w, h, screen.dpi, {}}, controlSize, players);
  l.moveInto({screen.width, screen.height, screen.dpi,
              {static_cast<float>(left), static_cast<float>(top), static_cast<float>(right), static_cast<float>(bottom)}});
  return l;
}

void BattleLayout::moveInto(const Screen& whole) {
  const float left = std::round(whole.safe.left), bottom = std::round(whole.safe.bottom);
  const int top = static_cast<int>(std::lround(whole.safe.top));
  const float inner = pixelsPerUnit;
  pixelsPerUnit = static_cast<float>(std::max(1, whole.height)) / kHeight;
  const float k = inner / pixelsPerUnit;
  const eng::Vec2 shift{left / pixelsPerUnit, bottom / pixelsPerUnit};
  auto move = [&](Rect& r) { r = {r.x * k + shift.x, r.y * k + shift.y, r.w * k, r.h * k}; };
  safe = {0, 0, canvasWidth, kHeight};
  for (Rect* r : {&safe, &field, &control, &fire, &soundSwitch, &pause, &stageLabel, &stageNumber, &livesIcon,
                  &livesCount, &control2, &fire2, &livesIcon2, &livesCount2})
    move(*r);
  for (Rect& r : enemyIcons) move(r);
  controlScale *= k;
  screenButtonScale *= k;
  fieldPixels.x += static_cast<int>(left);
  fieldPixels.y += top;
  canvasWidth = static_cast<float>(std::max(1, whole.width)) / pixelsPerUnit;
}

BattleLayout BattleLayout::computeWhole(const Screen& screen, float controlSize, int players) {
  const bool two = players == 2;
  const float size = std::isfinite(controlSize) ? std::clamp(controlSize, kSmallestSize, kLargestSize) : 10.0f;
  // On a dense screen the designed sizes grow, so that the slider's smallest setting still
  // gives fingertip-wide buttons; the slider keeps its whole range in proportion.
  const float physical = std::max(1.0f, fingertip(screen) / (kSmallestSize / 10 * kPadButton));
  const float wanted = size / 10 * physical;
  const float smallest = kSmallestSize / 10 * physical;
  const int largest = std::max(1, std::min(screen.width, screen.height) / eng::WorldCamera::kFieldPixels);
  const int smallestField = std::max(1, static_cast<int>(std::ceil(static_cast<float>(largest) * kSmallestFieldShare)));

  // The largest control scale from low to high that fits with this field, if low does.
  auto largestFitting = [&](int fieldScale, float low, float high) -> std::optional<float> {
    if (!place(screen, fieldScale, low, two).fits()) return std::nullopt;
    if (place(screen, fieldScale, high, two).fits()) return high;
    for (int i = 0; i < 24; ++i) {
      const float mid = (low + high) / 2;
      (place(screen, fieldScale, mid, two).fits() ? low : high) = mid;
    }
    return low;
  };

  for (int k = largest; k >= smallestField; --k) {
    BattleLayout l = place(screen, k, wanted, two);
    if (l.fits()) return l;
  }
  // The smallest field kept first: it leaves the controls the most room, so a larger size
  // never gives smaller controls.
  for (int k = smallestField; k >= 1; --k)
    if (const auto f = largestFitting(k, smallest, wanted)) return place(screen, k, *f, two);
  // A screen too small for fingertip buttons beside even the smallest field.
  if (const auto f = largestFitting(1, smallest / 16, smallest)) return place(screen, 1, *f, two);
  return place(screen, 1, smallest, two);
}

BattleLayout::Placement BattleLayout::overlay(eng::Vec2 size, eng::Vec2 preferredCentre,
                                              std::optional<eng::Rect> within) const {
  const float m = kMargin, g = kGap;
  Rect screen{safe.x + m, safe.y + m, safe.w - 2 * m, safe.h - 2 * m};
  if (within) {
    const float x = std::max(0.0f, within->x), y = std::max(0.0f, within->y);
    screen = {x, y, std::min(canvasWidth, within->x + within->w) - x, std::min(kHeight, within->y + within->h) - y};
  }
  // The two buttons with a gap around them.
  const float left = std::min(pause.x, soundSwitch.x) - g;
  const float right = std::max(pause.x + pause.w, soundSwitch.x + soundSwitch.w) + g;
  const float bottom = std::min(pause.y, soundSwitch.y) - g;
  const float top = std::max(pause.y + pause.h, soundSwitch.y + soundSwitch.h) + g;
  // The room on each side of them, within the screen's.
  const float x0 = screen.x, x1 = screen.x + screen.w, y0 = screen.y, y1 = screen.y + screen.h;
  const Rect sides[] = {{x0, y0, std::min(left, x1) - x0, screen.h},
                        {std::max(right, x0), y0, x1 - std::max(right, x0), screen.h},
                        {x0, y0, screen.w, std::min(bottom, y1) - y0},
                        {x0, std::max(top, y0), screen.w, y1 - std::max(top, y0)}};
  Placement best;
  float bestShift = 0;
  bool found = false;
  for (const Rect& side : sides) {
    if (side.w <= 0 || side.h <= 0 || size.x <= 0 || size.y <= 0) continue;
    const float scale = std::min({1.0f, side.w / size.x, side.h / size.y});
    const float w = size.x * scale, h = size.y * scale;
    const float cx = std::max(side.x + w / 2, std::min(preferredCentre.x, side.x + side.w - w / 2));
    const float cy = std::max(side.y + h / 2, std::min(preferredCentre.y, side.y + side.h - h / 2));
    const float shift = std::hypot(cx - preferredCentre.x, cy - preferredCentre.y);
    // A larger content first; between equals, the one moved least.
    if (!found || scale > best.scale + 1e-4f || (scale > best.scale - 1e-4f && shift < bestShift)) {
      best = {{cx - w / 2, cy - h / 2, w, h}, scale};
      bestShift = shift;
      found = true;
    }
  }
  if (!found) best = {{preferredCentre.x, preferredCentre.y, 0, 0}, 0};
  return best;
}

std::vector<eng::Rect> BattleLayout::widgets() const {
  std::vector<Rect> all{control, fire, soundSwitch, pause, stageLabel, stageNumber, livesIcon, livesCount};
  all.insert(all.end(), enemyIcons.begin(), enemyIcons.end());
  if (twoPlayers) all.insert(all.end(), {control2, fire2, livesIcon2, livesCount2});
  return all;
}

bool BattleLayout::fits() const {
  if (!field.inside(canvasWidth, kHeight, kSlack)) return false;
  const std::vector<Rect> all = widgets();
  for (size_t i = 0; i < all.size(); ++i) {
    if (!all[i].inside(canvasWidth, kHeight, kSlack) || all[i].overlaps(field, kSlack)) return false;
    for (size_t j = i + 1; j < all.size(); ++j)
      if (all[i].overlaps(all[j], kSlack)) return false;
  }
  return true;
}
