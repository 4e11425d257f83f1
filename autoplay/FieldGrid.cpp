#include "autoplay/FieldGrid.h"

#include <algorithm>
#include <functional>
#include <queue>
#include <utility>

namespace autoplay {

namespace {

constexpr int kFieldLow = -13;  // the lowest cell point on both axes

bool inCells(int x, int y) {
  return x >= kFieldLow && x < kFieldLow + FieldGrid::kCells && y >= kFieldLow && y < kFieldLow + FieldGrid::kCells;
}

int cellIndex(int x, int y) { return (y - kFieldLow) * FieldGrid::kCells + (x - kFieldLow); }

// The two cells that a tank at p moving one place along d enters first (its leading edge),
// or that a shot from p meets k units ahead.
std::array<std::pair<int, int>, 2> pairAhead(Place p, Dir d, int k) {
  if (d.x == 1) return {{{p.x + k, p.y - 1}, {p.x + k, p.y}}};
  if (d.x == -1) return {{{p.x - 1 - k, p.y - 1}, {p.x - 1 - k, p.y}}};
  if (d.y == 1) return {{{p.x - 1, p.y + k}, {p.x, p.y + k}}};
  return {{{p.x - 1, p.y - 1 - k}, {p.x, p.y - 1 - k}}};
}

}  // namespace

FieldGrid::FieldGrid() { cells_.fill(Cell::Empty); }

FieldGrid FieldGrid::fromRows(const std::vector<std::string>& rows) {
  FieldGrid g;
  for (int r = 0; r < kCells && r < static_cast<int>(rows.size()); ++r)
    for (int c = 0; c < kCells && c < static_cast<int>(rows[r].size()); ++c) {
      Cell cell = Cell::Empty;
      switch (rows[r][c]) {
        case 'o': cell = Cell::Brick; break;
        case 'Q': cell = Cell::Steel; break;
        case 'w': cell = Cell::Water; break;
        case 'b': cell = Cell::Bush; break;
        case 'i': cell = Cell::Ice; break;
        default: break;
      }
      g.set(c - 13, 12 - r, cell);
    }
  g.placeBase();
  return g;
}

Cell FieldGrid::at(int x, int y) const { return inCells(x, y) ? cells_[cellIndex(x, y)] : Cell::Steel; }

void FieldGrid::set(int x, int y, Cell c) {
  if (!inCells(x, y)) return;
  if (cells_[cellIndex(x, y)] == c) return;
  cells_[cellIndex(x, y)] = c;
  standableReady_ = false;
  brickStepReady_ = false;
}

// The base stands over the cells x = -1 and 0 of the two bottom rows.
void FieldGrid::placeBase() {
  for (int x : {-1, 0})
    for (int y : {-13, -12}) set(x, y, Cell::Base);
}

// The ring of cells around the base's four: two columns beside it and the row above.
bool FieldGrid::guardsBase(int x, int y) { return x >= -2 && x <= 1 && y >= -13 && y <= -11; }

int FieldGrid::coverOverBase() const {
  int rows = 0;
  for (int y = -11; y < kFieldLow + kCells; ++y) {
    const Cell a = at(-1, y), b = at(0, y);
    if (a == Cell::Steel || b == Cell::Steel) return kClosed;
    rows += a == Cell::Brick || b == Cell::Brick;
  }
  return rows;
}

bool FieldGrid::standable(Place p) const {
  if (!onField(p)) return false;
  if (!standableReady_) {
    for (int i = 0; i < kPlaces * kPlaces; ++i) standable_[static_cast<size_t>(i)] = standableAt(placeOf(i));
    standableReady_ = true;
  }
  return standable_[static_cast<size_t>(index(p))] != 0;
}

void FieldGrid::refreshBrickSteps() const {
  for (int i = 0; i < kPlaces * kPlaces; ++i) {
    const Place p = placeOf(i);
    for (size_t k = 0; k < kDirs.size(); ++k) {
      int brick = 0;
      for (const auto& [x, y] : pairAhead(p, kDirs[k], 1))
        if (at(x, y) == Cell::Brick) brick = std::max(brick, coversBase(x, y) ? kCoverCost : kBrickCost);
      brickStep_[static_cast<size_t>(i) * 4 + k] = static_cast<int16_t>(brick);
    }
  }
  brickStepReady_ = true;
}

bool FieldGrid::standableAt(Place p) const {
  for (int x = p.x - 1; x <= p.x; ++x)
    for (int y = p.y - 1; y <= p.y; ++y) {
      const Cell c = at(x, y);
      if (c == Cell::Steel || c == Cell::Water || c == Cell::Base) return false;
      if (c == Cell::Brick && guardsBase(x, y)) return false;
    }
  return true;
}

int FieldGrid::bricksUnder(Place p) const {
  int n = 0;
  for (int x = p.x - 1; x <= p.x; ++x)
    for (int y = p.y - 1; y <= p.y; ++y) n += at(x, y) == Cell::Brick;
  return n;
}

FieldGrid::Shot FieldGrid::shoot(Place p, Dir d) const {
  for (int k = 1;; ++k) {
    Shot s;
    s.distance = k;
    bool stops = false, brick = false, base = false;
    for (const auto& [x, y] : pairAhead(p, d, k)) {
      const Cell c = at(x, y);
      if (c == Cell::Base) base = true;
      if (c == Cell::Brick) {
        brick = true;
        if (guardsBase(x, y)) s.guarding = true;
        if (coversBase(x, y)) s.covering = true;
      }
      stops = stops || c == Cell::Brick || c == Cell::Steel || c == Cell::Base;
    }
    if (!stops) continue;
    s.cell = base ? Cell::Base : brick ? Cell::Brick : Cell::Steel;
    return s;
  }
}

Cell FieldGrid::shootThroughBrick(Place p, Dir d) const {
  for (int k = 1;; ++k) {
    bool steel = false;
    for (const auto& [x, y] : pairAhead(p, d, k)) {
      const Cell c = at(x, y);
      if (c == Cell::Base) return Cell::Base;
      steel = steel || c == Cell::Steel;
    }
    if (steel) return Cell::Steel;
  }
}

FieldGrid::Ways FieldGrid::waysFrom(Place start, const std::array<int, kPlaces * kPlaces>* penalty) const {
  Ways w;
  w.cost.fill(kUnreachable);
  w.from.fill(-1);
  if (!onField(start)) return w;
  standable(start);  // works out the places a tank can take, if not yet done
  if (!brickStepReady_) refreshBrickSteps();
  // Cost and place in one number, the cost above: the cheapest first, then the lowest place.
  // No two entries are alike (a place is queued again only at a lower cost), so the order
  // the places are taken in is the same whatever the queue.
  auto entry = [](int cost, int i) { return (static_cast<uint64_t>(cost) << 32) | static_cast<uint32_t>(i); };
  std::vector<uint64_t> open;
  open.reserve(4 * kPlaces * kPlaces);
  w.cost[index(start)] = 0;
  open.push_back(entry(0, index(start)));
  while (!open.empty()) {
    std::pop_heap(open.begin(), open.end(), std::greater<>());
    const uint64_t top = open.back();
    open.pop_back();
    const int cost = static_cast<int>(top >> 32), i = static_cast<int>(top & 0xffffffffu);
    if (cost > w.cost[i]) continue;
    const Place p = placeOf(i);
    for (size_t k = 0; k < kDirs.size(); ++k) {
      const Place q{p.x + kDirs[k].x, p.y + kDirs[k].y};
      if (!onField(q)) continue;
      const int j = index(q);
      if (!standable_[static_cast<size_t>(j)]) continue;
      int step = kStep + brickStep_[static_cast<size_t>(i) * 4 + k];
      if (penalty) step += (*penalty)[j];
      if (cost + step < w.cost[j]) {
        w.cost[j] = cost + step;
        w.from[j] = static_cast<int16_t>(i);
        open.push_back(entry(w.cost[j], j));
        std::push_heap(open.begin(), open.end(), std::greater<>());
      }
    }
  }
  return w;
}

Place FieldGrid::firstStep(const Ways& ways, Place start, Place goal) {
  if (!onField(goal) || !onField(start) || ways.costTo(goal) >= kUnreachable) return start;
  int i = index(goal);
  const int s = index(start);
  while (i != s) {
    const int prev = ways.from[i];
    if (prev < 0) return start;
    if (prev == s) return placeOf(i);
    i = prev;
  }
  return start;
}

}  // namespace autoplay
