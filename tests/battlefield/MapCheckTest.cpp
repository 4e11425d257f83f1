/*
 * Checks the map rules two ways: on small hand-made maps, and on the 36 shipped stages. The rule
 * cases start from one open field with a valid base, change a few cells, and compare the problems
 * that checkMap reports with the expected ones. The shipped stages are read from disk and must
 * pass the same check, then are compared with one another for steel in the middle lane, rising
 * difficulty and variety. Maps are lists of row strings indexed as m[row][column], with row 0 at
 * the top.
 */
#include "battlefield/MapCheck.h"

#include <gtest/gtest.h>

#include <functional>
#include <numeric>
#include <string>
#include <vector>

#include "BattlefieldTestSupport.h"
#include "battlefield/ReadPixcel.h"

using battlefield::checkMap;
using Map = std::vector<std::string>;

namespace {

// An open field with the base walled in by brick.
Map openField() {
  // 26 rows of 26 characters, the size checkMap accepts; the cases ShortLine and MissingLine
  // depend on starting from it.
  Map m(26, std::string(26, '.'));
  // Row 23 gets brick in columns 11 to 14, rows 24 and 25 only in 11 and 14, so 8 bricks surround
  // a 2 x 2 hole for the base.
  for (int r = 23; r < 26; ++r)
    for (int c = 11; c <= 14; ++c) m[r][c] = (r >= 24 && (c == 12 || c == 13)) ? '.' : 'o';
  return m;
}

// Column comes before row here, the reverse of m[r][c]. Both corners are included and nothing is
// bounds-checked, so callers must stay within 0 to 25. Later fills overwrite earlier ones, which
// the cases use to cut gaps.
void fill(Map& m, int c0, int r0, int c1, int r1, char ch) {
  for (int r = r0; r <= r1; ++r)
    for (int c = c0; c <= c1; ++c) m[r][c] = ch;
}

// The line feed after each problem keeps an expected substring from matching across two
// neighbouring messages.
std::string joined(const std::vector<std::string>& problems) {
  return std::accumulate(problems.begin(), problems.end(), std::string(),
                         [](std::string a, const std::string& b) { return a + b + "\n"; });
}

}  // namespace

// One edit of the open field and what checkMap must say about it. The name becomes part of the
// test's name, so it must be unique and hold only letters and digits.
struct MapCase {
  const char* name;
  std::function<void(Map&)> change;
  std::vector<const char*> problems;  // expected substrings; none: playable
};
// GoogleTest finds this by argument lookup and prints the case's name instead of the raw bytes of
// the struct.
void PrintTo(const MapCase& c, std::ostream* os) { *os << c.name; }

class MapCheckRules : public ::testing::TestWithParam<MapCase> {};

TEST_P(MapCheckRules, ReportsExactlyTheBrokenRules) {
  Map m = openField();
  GetParam().change(m);
  const auto result = checkMap(m);
  const std::string all = joined(result.problems);
  // The substring search below would miss a surplus problem, so the count is compared too; the
  // joined text shows what was really reported.
  EXPECT_EQ(result.problems.size(), GetParam().problems.size()) << all;
  for (const char* p : GetParam().problems) EXPECT_NE(all.find(p), std::string::npos) << p << "\n" << all;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MapCheckRules,
    ::testing::Values(
        MapCase{"OpenField", [](Map&) {}, {}},
        MapCase{"SteelWallAroundBase", [](Map& m) { fill(m, 11, 23, 14, 23, 'Q'); }, {}},
        MapCase{"BaseCellFilled", [](Map& m) { m[24][13] = 'b'; }, {"base's place is not empty at column 13 row 24"}},
        MapCase{"BaseWallOpen", [](Map& m) { m[25][14] = '.'; }, {"wall is open at column 14 row 25"}},
        MapCase{"BaseWallOfWater", [](Map& m) { m[23][11] = 'w'; }, {"wall is open at column 11 row 23"}},
        MapCase{"SpawnOnBrick", [](Map& m) { m[1][25] = 'o'; }, {"right spawn point is blocked"}},
        MapCase{"SpawnOnBushAndIce", [](Map& m) { m[0][12] = 'b'; m[1][13] = 'i'; }, {}},
        MapCase{"StartInWater", [](Map& m) { m[25][9] = 'w'; }, {"player's start is blocked"}},
        MapCase{"SecondStartOnSteel", [](Map& m) { m[24][16] = 'Q'; }, {"second player's start is blocked at column 16"}},
        MapCase{"SecondStartWalledIn", [](Map& m) { fill(m, 15, 22, 15, 25, 'w'); fill(m, 15, 22, 19, 22, 'w'); fill(m, 19, 22, 19, 25, 'w'); },
                {"from the second player's start"}},
        MapCase{"SteelAcrossTheField", [](Map& m) { fill(m, 0, 10, 25, 10, 'Q'); },
                {"from the left spawn", "from the middle spawn", "from the right spawn"}},
        MapCase{"OneCellGapIsTooNarrow", [](Map& m) { fill(m, 0, 10, 25, 10, 'w'); m[10][7] = '.'; },
                {"from the left spawn", "from the middle spawn", "from the right spawn"}},
        MapCase{"TwoCellGapLetsThrough", [](Map& m) { fill(m, 0, 10, 25, 10, 'w'); fill(m, 7, 10, 8, 10, '.'); }, {}},
        MapCase{"DiagonalGapIsClosed",
                [](Map& m) {
                  // Two rows of steel with gaps at columns 5-6 above and 7-8 below. Each gap is
                  // two cells wide, but they touch only at a corner, so a tank cannot get from one
                  // to the other.
                  fill(m, 0, 10, 25, 11, 'Q');
                  fill(m, 5, 10, 6, 10, '.');
                  fill(m, 7, 11, 8, 11, '.');
                },
                {"from the left spawn", "from the middle spawn", "from the right spawn"}},
        MapCase{"BrickCanBeShotThrough", [](Map& m) { fill(m, 0, 8, 25, 12, 'o'); }, {}},
        MapCase{"OneCornerWalledOff", [](Map& m) { fill(m, 0, 3, 4, 3, 'Q'); fill(m, 4, 0, 4, 3, 'w'); },
                {"from the left spawn"}},
        MapCase{"BaseSealedInSteel",
                [](Map& m) {
                  // Both players' starts inside with the base.
                  fill(m, 8, 20, 18, 20, 'Q');
                  fill(m, 8, 20, 8, 23, 'Q');
                  // The left side stops at row 23 and runs out to the field's edge, because going
                  // on down column 8 would put steel on the player's start.
                  fill(m, 18, 20, 18, 25, 'Q');
                  fill(m, 0, 23, 8, 23, 'Q');
                },
                {"from the left spawn", "from the middle spawn", "from the right spawn"}},
        MapCase{"UnknownCharacter", [](Map& m) { m[4][4] = 'x'; }, {"unknown character at column 4 row 4"}},
        MapCase{"ShortLine", [](Map& m) { m[3].pop_back(); }, {"line 3 has 25 characters"}},
        MapCase{"MissingLine", [](Map& m) { m.pop_back(); }, {"25 lines"}}),
    [](const auto& tp) { return std::string(tp.param.name); });

// The filled strips overlap neither each other nor the base wall, so each cell counts once: 4
// steel, 3 water, 2 bush, 1 ice and the 8 bricks from openField make the 18 cells that are not
// open.
TEST(MapCheck, Measures) {
  Map m = openField();
  fill(m, 0, 5, 3, 5, 'Q');
  fill(m, 0, 6, 2, 6, 'w');
  fill(m, 0, 7, 1, 7, 'b');
  m[8][0] = 'i';
  const auto r = checkMap(m);
  EXPECT_EQ(r.measures.steel, 4);
  EXPECT_EQ(r.measures.water, 3);
  EXPECT_EQ(r.measures.bush, 2);
  EXPECT_EQ(r.measures.ice, 1);
  EXPECT_EQ(r.measures.brick, 8);
  EXPECT_EQ(r.measures.open, 676 - 18);
}

// The shipped stages.

class ShippedStage : public ::testing::TestWithParam<int> {};

TEST_P(ShippedStage, IsPlayable) {
  const int stage = GetParam();
  const auto result = checkMap(battlefieldtest::shippedMap(stage));
  EXPECT_TRUE(result.playable()) << "stage " << stage << ":\n" << joined(result.problems);
  // White is ice on the ice stages: they can hold no steel, and only they hold ice.
  if (ReadPixcel::isIceStage(stage))
    EXPECT_EQ(result.measures.steel, 0) << stage;
  else
    EXPECT_EQ(result.measures.ice, 0) << stage;
}

// The end of Range is exclusive, so this runs stages 1 to 36.
INSTANTIATE_TEST_SUITE_P(All36, ShippedStage, ::testing::Range(1, 37));

// The first tank in the middle enters straight above the base and starts off driving down,
// firing: on the first stages steel stands in its line (columns 12 and 13), so that it cannot
// simply shoot its way down to the base through brick.
TEST(ShippedStages, TheFirstFiveHaveSteelBetweenTheMiddleSpawnPointAndTheBase) {
  for (int stage = 1; stage <= 5; ++stage) {
    const auto rows = battlefieldtest::shippedMap(stage);
    bool steel = false;
    // Rows 0 and 1 belong to the spawn point and row 23 is the top of the base's wall, so only
    // steel between them counts. One cell in either column is enough.
    for (int r = 2; r < 23; ++r) steel = steel || rows[r][12] == 'Q' || rows[r][13] == 'Q';
    EXPECT_TRUE(steel) << "stage " << stage;
  }
}

// Compares averages over three groups of twelve stages, so a single stage may still be easier than
// the one before it.
TEST(ShippedStages, GetHarderFromStageToStage) {
  // Sized 37 so that the stage number is the index; entry 0 stays unused.
  std::vector<battlefield::MapMeasures> m(37);
  for (int s = 1; s <= 36; ++s) m[s] = checkMap(battlefieldtest::shippedMap(s)).measures;
  auto average = [&](int from, int to, auto measure) {
    double sum = 0;
    for (int s = from; s <= to; ++s) sum += measure(m[s]);
    return sum / (to - from + 1);
  };
  auto obstacles = [](const battlefield::MapMeasures& x) { return double(x.steel + x.water); };
  auto open = [](const battlefield::MapMeasures& x) { return double(x.open); };
  const double early = average(1, 12, obstacles), middle = average(13, 24, obstacles), late = average(25, 36, obstacles);
  EXPECT_GT(middle, 2 * early);
  // Together with the check above, late stages need over three times the early obstacles: with 20
  // early, the middle must exceed 40 and the late average 60.
  EXPECT_GT(late, 1.5 * middle);
  EXPECT_LT(average(25, 36, open), average(1, 12, open) - 20);
}

TEST(ShippedStages, NoTwoAlike) {
  std::vector<std::vector<std::string>> maps(37);
  for (int s = 1; s <= 36; ++s) maps[s] = battlefieldtest::shippedMap(s);
  for (int a = 1; a <= 36; ++a)
    for (int b = a + 1; b <= 36; ++b) {
      int differ = 0;
      for (int r = 0; r < 26; ++r)
        for (int c = 0; c < 26; ++c) differ += maps[a][r][c] != maps[b][r][c];
      // Mirror images count as alike too.
      int mirrored = 0;
      // Column c is compared with column 25 - c, a left-right mirror only; a stage flipped top to
      // bottom is not caught.
      for (int r = 0; r < 26; ++r)
        for (int c = 0; c < 26; ++c) mirrored += maps[a][r][c] != maps[b][r][25 - c];
      // Taking the smaller count makes both comparisons reach 68, about a tenth of the 676 cells.
      EXPECT_GE(std::min(differ, mirrored), 68) << "stages " << a << " and " << b;
    }
}
