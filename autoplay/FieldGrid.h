#pragma once
// The battlefield as the demo player sees it: the 26 x 26 cells, the 25 x 25 places a tank's
// centre can stand on, the cheapest ways between places (shooting through brick costs time),
// and what a shot from a place meets first.
//
// Coordinates are the battlefield's: the cell at the whole-number point (x, y) covers the unit
// square up and to the right of it; a tank centred at the place (X, Y) covers the four cells
// with points X - 1 and X across, Y - 1 and Y up.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace autoplay {

enum class Cell : uint8_t { Empty, Brick, Steel, Water, Bush, Ice, Base };

struct Place {
  int x = 0, y = 0;
  bool operator==(const Place&) const = default;
};

// One of the four directions a tank drives and fires in.
struct Dir {
  int x = 0, y = 1;
  bool operator==(const Dir&) const = default;
};
inline constexpr std::array<Dir, 4> kDirs{Dir{0, 1}, Dir{1, 0}, Dir{0, -1}, Dir{-1, 0}};

class FieldGrid {
 public:
  static constexpr int kCells = 26;
  static constexpr int kLow = -12, kHigh = 12;  // the places a tank's centre takes
  static constexpr int kPlaces = kHigh - kLow + 1;
  // Costs are in tenths of a unit of driving; shooting a brick out of the way costs as much
  // as driving this far.
  static constexpr int kStep = 10;
  static constexpr int kBrickCost = 25;
  static constexpr int kUnreachable = 1 << 28;

  FieldGrid();
  // From map rows as the stage texts write them ('.', 'o' brick, 'Q' steel, 'b' bush,
  // 'i' ice, 'w' water), with the base on its four cells.
  static FieldGrid fromRows(const std::vector<std::string>& rows);

  // By the cell's point; outside the field every cell is steel (the edge stops everything).
  Cell at(int x, int y) const;
  void set(int x, int y, Cell c);
  // Every cell as other has it; what was worked out from the cells is kept if none changed.
  void takeCellsOf(const FieldGrid& other);
  // Every cell empty again, as a new grid has them.
  void clear();
  void placeBase();
  // The brick around the base: the demo player never shoots it, nor drives through it.
  static bool guardsBase(int x, int y);
  // Brick in the base's lines (the columns over it, the rows beside it): shot through only
  // when there is no other way.
  static bool coversBase(int x, int y) { return (x >= -2 && x <= 1) || (y >= -13 && y <= -11); }
  static constexpr int kCoverCost = 4 * kBrickCost;

  // Rows of brick still standing in the two columns over the base, its own wall's top row
  // included; steel anywhere there closes the way for good (kClosed).
  int coverOverBase() const;
  static constexpr int kClosed = 1000;

  static bool onField(Place p) { return p.x >= kLow && p.x <= kHigh && p.y >= kLow && p.y <= kHigh; }
  // A tank may stand there once the brick under it is shot away.
  bool standable(Place p) const;
  // Brick cells under a tank standing there.
  int bricksUnder(Place p) const;

  // What a shot from a tank at p in direction d meets first among the cells: the distance
  // from the tank's centre to the near edge of the first cell pair that stops it, and that
  // pair's worst cell (Base before guarding brick before brick before steel).
  struct Shot {
    int distance = 0;
    Cell cell = Cell::Steel;
    bool guarding = false;  // a cell of the pair is brick around the base
    bool covering = false;  // a cell of the pair is brick in the base's lines
  };
  Shot shoot(Place p, Dir d) const;
  // What shots from p along d reach once the brick in the way is shot away: steel or the base.
  Cell shootThroughBrick(Place p, Dir d) const;

  // Cheapest ways from start to every place. A place with a tank penalty costs that much more
  // to enter (other tanks stand in the way).
  struct Ways {
    std::array<int, kPlaces * kPlaces> cost{};
    std::array<int16_t, kPlaces * kPlaces> from{};
    int costTo(Place p) const { return onField(p) ? cost[index(p)] : kUnreachable; }
  };
  Ways waysFrom(Place start, const std::array<int, kPlaces * kPlaces>* penalty = nullptr) const;
  // The first place after start on the cheapest way to goal; start itself when goal is start
  // or out of reach.
  static Place firstStep(const Ways& ways, Place start, Place goal);

  static int index(Place p) { return (p.y - kLow) * kPlaces + (p.x - kLow); }
  static Place placeOf(int i) { return {i % kPlaces + kLow, i / kPlaces + kLow}; }

 private:
  std::array<Cell, kCells * kCells> cells_{};
  // Which places a tank can take, worked out once after the cells last changed: the ways
  // across the field ask it for every place several times.
  bool standableAt(Place p) const;
  mutable std::array<uint8_t, kPlaces * kPlaces> standable_{};
  mutable bool standableReady_ = false;
  // What the brick in the way costs a tank leaving a place along each of kDirs, worked out
  // for each place the first time a search leaves it after the cells last changed.
  // To shoot each cell away, with a border of free cells all round (so that the cells
  // ahead of any place are found without bounds checks).
  static constexpr int kPadded = kCells + 2;
  mutable std::array<int16_t, kPadded * kPadded> cellCost_{};
  mutable std::array<int16_t, kPlaces * kPlaces * 4> brickStep_{};
  mutable std::array<uint8_t, kPlaces * kPlaces> brickStepKnown_{};
  mutable bool brickStepReady_ = false;
  void refreshBrickSteps() const;
  const int16_t* brickStepsFrom(int place) const;
  // What a shot from each place along each of kDirs meets, worked out the first time it is
  // asked after the cells last changed: a plan asks the same shots many times.
  Shot shotFromScratch(Place p, Dir d) const;
  mutable std::array<Shot, kPlaces * kPlaces * 4> shots_{};
  mutable std::array<uint8_t, kPlaces * kPlaces * 4> shotKnown_{};
  mutable bool shotsReady_ = false;
};

}  // namespace autoplay
