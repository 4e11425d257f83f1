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

// Valid only for a point that passed inCells: (-13, -13) gives 0 and (12, 12) gives 675.
int cellIndex(int x, int y) { return (y - kFieldLow) * FieldGrid::kCells + (x - kFieldLow); }

// The two cells that a tank at p moving one place along d enters first (its leading edge),
// or that a shot from p meets k units ahead.
std::array<std::pair<int, int>, 2> pairAhead(Place p, Dir d, int k) {
  // The tank covers x - 1 and x, so the first new column is x + 1 to the right but x - 2 to the
  // left; hence the extra 1 in the negative directions. Either way the near edge is k units from
  // the centre.
  if (d.x == 1) return {{{p.x + k, p.y - 1}, {p.x + k, p.y}}};
  if (d.x == -1) return {{{p.x - 1 - k, p.y - 1}, {p.x - 1 - k, p.y}}};
  if (d.y == 1) return {{{p.x - 1, p.y + k}, {p.x, p.y + k}}};
  return {{{p.x - 1, p.y - 1 - k}, {p.x, p.y - 1 - k}}};
}

}  // namespace

FieldGrid::FieldGrid() { cells_.fill(Cell::Empty); }

FieldGrid FieldGrid::fromRows(const std::vector<std::string>& rows) {
  FieldGrid g;
  // Short or missing rows leave their cells empty; surplus text is ignored.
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
      // The first text row is the top of the field: row 0 becomes y = 12, row 25 becomes y = -13.
      g.set(c - 13, 12 - r, cell);
    }
  // Last, so that the base replaces whatever the text had on its four cells.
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
  shotsReady_ = false;
}

void FieldGrid::clear() {
  cells_.fill(Cell::Empty);
  standableReady_ = false;
  brickStepReady_ = false;
  shotsReady_ = false;
}

void FieldGrid::takeCellsOf(const FieldGrid& other) {
  if (cells_ == other.cells_) return;
  cells_ = other.cells_;
  standableReady_ = false;
  brickStepReady_ = false;
  shotsReady_ = false;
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
    // A row counts once even when both its cells are brick.
    rows += a == Cell::Brick || b == Cell::Brick;
  }
  return rows;
}

bool FieldGrid::standable(Place p) const {
  if (!onField(p)) return false;
  // Filled on the first question after a change, so a search over an unchanged grid tests each
  // place's four cells only once.
  if (!standableReady_) {
    for (int i = 0; i < kPlaces * kPlaces; ++i) standable_[static_cast<size_t>(i)] = standableAt(placeOf(i));
    standableReady_ = true;
  }
  return standable_[static_cast<size_t>(index(p))] != 0;
}

void FieldGrid::refreshBrickSteps() const {
  cellCost_.fill(0);
  for (int y = kFieldLow; y < kFieldLow + kCells; ++y)
    for (int x = kFieldLow; x < kFieldLow + kCells; ++x)
      if (cells_[cellIndex(x, y)] == Cell::Brick)
        cellCost_[(y - kFieldLow + 1) * kPadded + (x - kFieldLow + 1)] =
            static_cast<int16_t>(coversBase(x, y) ? kCoverCost : kBrickCost);
  brickStepKnown_.fill(0);
  brickStepReady_ = true;
}

const int16_t* FieldGrid::brickStepsFrom(int place) const {
  int16_t* steps = &brickStep_[static_cast<size_t>(place) * 4];
  if (brickStepKnown_[static_cast<size_t>(place)]) return steps;
  const Place p = placeOf(place);
  // The padded index of the cell (p.x - 1, p.y - 1), the lower left of the tank's four.
  const int c = (p.y - 1 - kFieldLow + 1) * kPadded + (p.x - 1 - kFieldLow + 1);
  auto dearer = [&](int a, int b) { return std::max(cellCost_[static_cast<size_t>(a)], cellCost_[static_cast<size_t>(b)]); };
  for (size_t k = 0; k < kDirs.size(); ++k) {
    const Dir d = kDirs[k];  // the two cells pairAhead(p, d, 1) names
    if (d.x == 1) steps[k] = dearer(c + 2, c + kPadded + 2);
    else if (d.x == -1) steps[k] = dearer(c - 1, c + kPadded - 1);
    else if (d.y == 1) steps[k] = dearer(c + 2 * kPadded, c + 2 * kPadded + 1);
    else steps[k] = dearer(c - kPadded, c - kPadded + 1);
  }
  brickStepKnown_[static_cast<size_t>(place)] = 1;
  return steps;
}

bool FieldGrid::standableAt(Place p) const {
  for (int x = p.x - 1; x <= p.x; ++x)
    for (int y = p.y - 1; y <= p.y; ++y) {
      const Cell c = at(x, y);
      if (c == Cell::Steel || c == Cell::Water || c == Cell::Base) return false;
      // Other brick passes, since it can be shot away; its price is added in waysFrom.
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
  const auto dir = std::find(kDirs.begin(), kDirs.end(), d);
  if (!onField(p) || dir == kDirs.end()) return shotFromScratch(p, d);
  if (!shotsReady_) {
    shotKnown_.fill(0);
    shotsReady_ = true;
  }
  const size_t i = static_cast<size_t>(index(p)) * kDirs.size() + static_cast<size_t>(dir - kDirs.begin());
  if (!shotKnown_[i]) {
    shots_[i] = shotFromScratch(p, d);
    shotKnown_[i] = 1;
  }
  return shots_[i];
}

FieldGrid::Shot FieldGrid::shotFromScratch(Place p, Dir d) const {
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
      // The base wins even when the pair's other cell is steel.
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
  // The places queued by cost in a ring of buckets as wide as the dearest step: every cost
  // queued lies within one step of the cost being taken. The way into a place comes from
  // the first of its cheapest neighbours in the order of a queue of (cost, place) pairs, the
  // lowest cost first and then the lowest place: a bucket's places share their cost, so
  // among those that reach a place equally cheaply the lower one wins, whatever order the
  // bucket is taken in. No step is free, so nothing joins the bucket being taken.
  int dearest = kStep + kCoverCost;
  if (penalty) dearest += std::max(0, *std::max_element(penalty->begin(), penalty->end()));
  const size_t ring = static_cast<size_t>(dearest) + 1;
  // Kept from search to search: a search runs several times a second.
  struct Queue {
    std::vector<int> head, next, place;
  };
  thread_local Queue queue;
  std::vector<int>& head = queue.head;
  std::vector<int>& next = queue.next;
  std::vector<int>& place = queue.place;
  head.assign(ring, -1);
  next.clear();
  place.clear();
  size_t queued = 0;
  // Into the bucket so many steps of cost on from the one being taken (fewer than the ring's
  // width): the buckets are counted round without a division.
  size_t taking = 0;
  auto enqueue = [&](int ahead, int i) {
    size_t b = taking + static_cast<size_t>(ahead);
    if (b >= ring) b -= ring;
    int& h = head[b];
    next.push_back(h);
    place.push_back(i);
    h = static_cast<int>(place.size()) - 1;
    ++queued;
  };
  // Each place's neighbour along each of kDirs, or -1 off the field.
  static const auto neighbours = [] {
    std::array<std::array<int16_t, 4>, kPlaces * kPlaces> n{};
    for (int i = 0; i < kPlaces * kPlaces; ++i)
      for (size_t k = 0; k < kDirs.size(); ++k) {
        const Place p = placeOf(i), q{p.x + kDirs[k].x, p.y + kDirs[k].y};
        n[static_cast<size_t>(i)][k] = static_cast<int16_t>(onField(q) ? index(q) : -1);
      }
    return n;
  }();
  w.cost[index(start)] = 0;
  enqueue(0, index(start));
  for (int cost = 0; queued > 0; ++cost, taking = taking + 1 == ring ? 0 : taking + 1) {
    int& h = head[taking];
    int e = h;
    h = -1;
    for (; e >= 0; e = next[static_cast<size_t>(e)]) {
      --queued;
      const int i = place[static_cast<size_t>(e)];
      if (cost > w.cost[i]) continue;
      const int16_t* brickSteps = brickStepsFrom(i);
      const std::array<int16_t, 4>& around = neighbours[static_cast<size_t>(i)];
      for (size_t k = 0; k < kDirs.size(); ++k) {
        const int j = around[k];
        if (j < 0 || !standable_[static_cast<size_t>(j)]) continue;
        int step = kStep + brickSteps[k];
        if (penalty) step += (*penalty)[j];
        const int reached = cost + step;
        if (reached < w.cost[j]) {
          w.cost[j] = reached;
          w.from[j] = static_cast<int16_t>(i);
          enqueue(step, j);
        } else if (reached == w.cost[j] && i < w.from[j] && w.cost[w.from[j]] == cost) {
          w.from[j] = static_cast<int16_t>(i);
        }
      }
    }
  }
  return w;
}

Place FieldGrid::firstStep(const Ways& ways, Place start, Place goal) {
  if (!onField(goal) || !onField(start) || ways.costTo(goal) >= kUnreachable) return start;
  int i = index(goal);
  const int s = index(start);
  // Walks back from the goal until the predecessor is the start; that place is the first move. A
  // goal equal to the start skips the loop.
  while (i != s) {
    const int prev = ways.from[i];
    if (prev < 0) return start;
    if (prev == s) return placeOf(i);
    i = prev;
  }
  return start;
}

}  // namespace autoplay
