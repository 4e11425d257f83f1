/*
 * Checks how bullets wear down brick and steel cells. A brick's "left_numpad" tells which part is
 * left, laid out like a numeric keypad: 5 is the whole cell, 4, 6, 8 and 2 are the left, right,
 * top and bottom halves, and 7, 9, 1 and 3 the corner quarters. The tests go from the rule for a
 * single cell to the choice of the pair of cells struck, then to strong bullets, steel and sounds,
 * and end with shots fired by a real gun. Apart from that last test, contacts are passed to the
 * bullet by hand and no frame runs.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "GunsTestSupport.h"
#include "combat/BulletIronDestroy.h"
#include "combat/BulletWallDestroy.h"

namespace gunstest {
namespace {

// Has to differ from every value the cells are given; 0 would not do, since it is used as a value
// off the keypad.
constexpr float kGone = -1;
constexpr eng::Vec2 kRight{1, 0}, kLeft{-1, 0}, kUp{0, 1}, kDown{0, -1};

class WallHitTest : public GunsTest {
 protected:
  // "left_numpad" of the brick cell at (x, y), kGone when there is none.
  float numpad(float x, float y) const {
    // Comparing floats exactly works here because the cells are placed at whole coordinates.
    for (eng::Object* c : walls->children())
      if (c->nameContains("Wall") && c->position().x == x && c->position().y == y)
        return c->get<eng::Animator>()->getFloat("left_numpad");
    return kGone;
  }
  bool steelAt(float x, float y) const {
    for (eng::Object* c : walls->children())
      if (c->nameContains("Iron") && c->position().x == x && c->position().y == y) return true;
    return false;
  }
  // The bullet's contact with a cell, as the physics world reports it to the bullet.
  static void touch(eng::Object& bullet, eng::Object& cell) {
    // Every component of the bullet gets the contact, the tank handler included, so each has to
    // ignore objects that are not its concern.
    for (const auto& c : bullet.components()) c->onTriggerEnter(cell);
  }
};

TEST_F(WallHitTest, OrdinaryHitTakesHalfACellAlongTheFlight) {
  struct Case {
    float before;
    float right, left, up, down;
  };
  // A hit takes the half on the near side of the flight: 5 hit to the right keeps its right half,
  // 6, and 6 hit upwards keeps its top-right quarter, 9. A cell just half a cell deep along the
  // flight goes entirely, whichever half it is: 4 vanishes from the left and from the right.
  // Values off the keypad, fractions included, stay as they are.
  const Case cases[] = {
      {5, 6, 4, 8, 2},
      {4, kGone, kGone, 7, 1},
      {6, kGone, kGone, 9, 3},
      {8, 9, 7, kGone, kGone},
      {2, 3, 1, kGone, kGone},
      {1, kGone, kGone, kGone, kGone},
      {3, kGone, kGone, kGone, kGone},
      {7, kGone, kGone, kGone, kGone},
      {9, kGone, kGone, kGone, kGone},
      {0, 0, 0, 0, 0},
      {10, 10, 10, 10, 10},
      {5.5f, 5.5f, 5.5f, 5.5f, 5.5f},
  };
  // One bullet serves all cases, as PartiallyDestroy() takes nothing from it but the direction in
  // its animator.
  eng::Object& b = shot(weapons.weak, {0, 0, 0}, kRight);
  for (const Case& c : cases) {
    for (const auto& [dir, after] : {std::pair{kRight, c.right}, std::pair{kLeft, c.left}, std::pair{kUp, c.up},
                                     std::pair{kDown, c.down}}) {
      SCOPED_TRACE(std::to_string(c.before) + " hit along (" + std::to_string(dir.x) + ", " + std::to_string(dir.y) + ")");
      eng::Object& brick = cell("Wall", 0, 0, c.before);
      anim(b).setFloat("input_x", dir.x);
      anim(b).setFloat("input_y", dir.y);
      BulletWallDestroy::PartiallyDestroy(&brick, anim(b));
      if (after == kGone) {
        EXPECT_TRUE(brick.removing());
      } else {
        ASSERT_FALSE(brick.removing());
        EXPECT_EQ(anim(brick).getFloat("left_numpad"), after);
        // Cells that survive are cleared away here, so that the next one does not share their
        // place; the others are already being removed.
        engine->remove(brick);
      }
    }
  }
  BulletWallDestroy::PartiallyDestroy(nullptr, anim(b));  // an absent cell is skipped
}

TEST_F(WallHitTest, BulletStrikesThePairOfCellsAcrossItsWay) {
  struct Case {
    const char* name;
    eng::Vec2 dir;
    eng::Vec3 at;
    std::vector<std::pair<float, float>> struck;
  };
  // A cell covers the square up and right of its position, so a bullet flying along y = 4 runs
  // between the rows 4 and 3 and strikes both. Along the flight its position is rounded: 7.2 to
  // the right gives column 7, while 7.8 to the left gives 8 and then one less, 7. Exact halves go
  // to the even number: 6.5 becomes 6 and 7.5 becomes 8.
  const Case cases[] = {
      {"right", kRight, {7.2f, 4, 0}, {{7, 4}, {7, 3}}},
      {"left", kLeft, {7.8f, 4, 0}, {{7, 4}, {7, 3}}},
      {"up", kUp, {6, 4.8f, 0}, {{6, 5}, {5, 5}}},
      {"down", kDown, {6, 5.2f, 0}, {{6, 4}, {5, 4}}},
      {"halfway x to even, below", kRight, {6.5f, 4, 0}, {{6, 4}, {6, 3}}},
      {"halfway x to even, above", kRight, {7.5f, 4, 0}, {{8, 4}, {8, 3}}},
      {"halfway y to even", kLeft, {7, 4.5f, 0}, {{6, 4}, {6, 3}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (eng::Object* o : std::vector<eng::Object*>(walls->children())) engine->remove(*o);
    // The field reaches past every struck pair, so a hit on a wrong neighbour would show as well.
    for (float x = 4; x <= 9; ++x)
      for (float y = 2; y <= 6; ++y) cell("Wall", x, y);
    eng::Object& b = shot(weapons.weak, c.at, c.dir);
    // The touched cell is simply the first in the folder. Which cells are struck follows from the
    // bullet's position, not from the cell that reported the contact.
    touch(b, *walls->children().front());
    EXPECT_TRUE(hit(b));
    for (float x = 4; x <= 9; ++x)
      for (float y = 2; y <= 6; ++y) {
        bool struck = false;
        for (const auto& [sx, sy] : c.struck) struck = struck || (sx == x && sy == y);
        EXPECT_EQ(numpad(x, y) != 5, struck) << "cell " << x << ", " << y;
      }
    engine->remove(b);
  }
}

// A tank may stand inside a worn cell's square, where the brick was shot away, and fire from
// there: its bullet starts past the cell's edge and touches the whole cells beyond as well.
// The hit is counted at the worn pair it touches, whichever contact comes first; a strong
// hit reaches on into the pair behind as it does from the pair's edge, the part left lying on
// the far side.
TEST_F(WallHitTest, AShotFromInsideAWornPairStrikesThatPair) {
  struct Case {
    const char* name;
    eng::Vec2 dir;
    eng::Vec3 at;
    float worn;                  // what is left of the near pair
    eng::Vec2 near[2], far[2];   // the worn pair, and the whole pair behind it
  };
  // By rounding alone the bullet would strike the pair behind: going up, 5.8 becomes 6, while the
  // worn pair lies at 5. What is left of that pair is the half on the far side of the flight, here
  // the top half, 8.
  const Case cases[] = {
      {"up", kUp, {6, 5.8f, 0}, 8, {{6, 5}, {5, 5}}, {{6, 6}, {5, 6}}},
      {"down", kDown, {6, 5.2f, 0}, 2, {{6, 5}, {5, 5}}, {{6, 4}, {5, 4}}},
      {"right", kRight, {7.8f, 4, 0}, 6, {{7, 4}, {7, 3}}, {{8, 4}, {8, 3}}},
      {"left", kLeft, {7.2f, 4, 0}, 4, {{7, 4}, {7, 3}}, {{6, 4}, {6, 3}}},
  };
  for (const Case& c : cases)
    for (const bool strong : {false, true}) {
      SCOPED_TRACE(std::string(c.name) + (strong ? ", strong" : ", ordinary"));
      for (eng::Object* o : std::vector<eng::Object*>(walls->children())) engine->remove(*o);
      for (const eng::Vec2 p : c.near) cell("Wall", p.x, p.y, c.worn);
      eng::Object& behind = cell("Wall", c.far[0].x, c.far[0].y);
      cell("Wall", c.far[1].x, c.far[1].y);
      eng::Object& b = shot(strong ? weapons.strong : weapons.weak, c.at, c.dir);
      // The contact comes from the whole cell behind, the order in which the worn pair could most
      // easily be missed.
      touch(b, behind);
      for (const eng::Vec2 p : c.near) EXPECT_EQ(numpad(p.x, p.y), kGone) << p.x << ", " << p.y;
      // An ordinary hit is used up by the worn pair and leaves the cells behind at 5. A strong one
      // also takes their near half, so they end with the same value the worn pair had: going up,
      // 8.
      for (const eng::Vec2 p : c.far) EXPECT_EQ(numpad(p.x, p.y), strong ? c.worn : 5) << p.x << ", " << p.y;
      engine->remove(b);
    }
}

TEST_F(WallHitTest, StrongHitRemovesBrickAndReachesOnPastAFarSide) {
  struct Case {
    const char* name;
    eng::Vec2 dir;
    eng::Vec3 at;
    eng::Vec2 first;  // the first cell of the pair
    float value;
    eng::Vec2 next;   // one cell further along the flight
    const char* nextKind;  // "Wall", "Iron" or "" for none
    float nextAfter;
  };
  // The first cell goes whatever its value, even 12, which an ordinary hit would leave alone. The
  // hit reaches on when the brick lay just on the far side: to the right, 6 or 3 passes half a hit
  // to the next cell, turning 5 into 6, while 4 or 5 passes nothing. To the left the far side is 4
  // or 7, upwards 8, downwards 2 or 1.
  const Case cases[] = {
      {"right into a right half", kRight, {2, 5, 0}, {2, 5}, 6, {3, 5}, "Wall", 6},
      {"right into a bottom-right quarter", kRight, {2, 5, 0}, {2, 5}, 3, {3, 5}, "Wall", 6},
      {"right into a left half", kRight, {2, 5, 0}, {2, 5}, 4, {3, 5}, "Wall", 5},
      {"right into a whole cell", kRight, {2, 5, 0}, {2, 5}, 5, {3, 5}, "Wall", 5},
      {"left into a left half", kLeft, {3, 5, 0}, {2, 5}, 4, {1, 5}, "Wall", 4},
      {"left into a top-left quarter", kLeft, {3, 5, 0}, {2, 5}, 7, {1, 5}, "Wall", 4},
      {"up into a top half", kUp, {3, 5, 0}, {3, 5}, 8, {3, 6}, "Wall", 8},
      {"up into a bottom half", kUp, {3, 5, 0}, {3, 5}, 2, {3, 6}, "Wall", 5},
      {"down into a bottom half", kDown, {3, 6, 0}, {3, 5}, 2, {3, 4}, "Wall", 2},
      {"down into a bottom-left quarter", kDown, {3, 6, 0}, {3, 5}, 1, {3, 4}, "Wall", 2},
      {"reach onto a half it removes", kRight, {2, 5, 0}, {2, 5}, 6, {3, 5}, "Wall", kGone},
      {"a value off the keypad goes too", kRight, {2, 5, 0}, {2, 5}, 12, {3, 5}, "Wall", 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (eng::Object* o : std::vector<eng::Object*>(walls->children())) engine->remove(*o);
    // The other cell of the pair is not built, so each case also runs with half of the pair
    // absent.
    eng::Object& first = cell("Wall", c.first.x, c.first.y, c.value);
    // The reach is one cell deep: what lies beyond the next cell stays whole.
    const eng::Vec2 beyond = c.next + (c.next - c.first);
    cell("Wall", beyond.x, beyond.y);
    const bool removesNext = c.nextAfter == kGone;
    // When the next cell is to vanish, it starts as a half that one hit along the flight removes,
    // 4 for level flight and 8 for upright; otherwise it starts whole.
    cell(c.nextKind, c.next.x, c.next.y, removesNext ? (c.dir.x != 0 ? 4.0f : 8.0f) : 5.0f);
    eng::Object& b = shot(weapons.strong, c.at, c.dir);
    touch(b, first);
    EXPECT_TRUE(first.removing());
    EXPECT_EQ(numpad(c.next.x, c.next.y), c.nextAfter);
    EXPECT_EQ(numpad(beyond.x, beyond.y), 5);
    engine->remove(b);
  }
}

TEST_F(WallHitTest, StrongReachStopsAtSteelAndEmptyCells) {
  for (const char* kind : {"Iron", ""}) {
    SCOPED_TRACE(kind);
    for (eng::Object* o : std::vector<eng::Object*>(walls->children())) engine->remove(*o);
    // The value 6 is a right half, which would make a hit to the right reach on, so whatever stops
    // it must be at (3, 5).
    eng::Object& first = cell("Wall", 2, 5, 6);
    if (*kind) cell(kind, 3, 5);
    cell("Wall", 4, 5);
    eng::Object& b = shot(weapons.strong, {2, 5, 0}, kRight);
    touch(b, first);
    EXPECT_TRUE(first.removing());
    EXPECT_EQ(steelAt(3, 5), *kind != 0);
    // The reach does not jump the next place either: the whole brick at (4, 5) is untouched behind
    // steel and behind a gap.
    EXPECT_EQ(numpad(4, 5), 5);
    engine->remove(b);
  }
}

TEST_F(WallHitTest, SteelStopsOrdinaryBulletsAndGivesWayToStrongOnes) {
  struct Case {
    const char* name;
    bool strong;
    bool steelStands;
    float brickAfter;
  };
  const Case cases[] = {
      {"ordinary", false, true, 6},
      {"strong", true, false, kGone},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (eng::Object* o : std::vector<eng::Object*>(walls->children())) engine->remove(*o);
    eng::Object& steel = cell("Iron", 7, 4);
    // Steel and brick form one pair across the flight. The ordinary bullet leaves the steel and
    // still takes half of the brick, 5 to 6; the strong one removes both.
    cell("Wall", 7, 3);
    const size_t before = played().size();
    eng::Object& b = shot(c.strong ? weapons.strong : weapons.weak, {7, 4, 0}, kRight);
    touch(b, steel);
    EXPECT_TRUE(hit(b));
    EXPECT_EQ(steelAt(7, 4), c.steelStands);
    EXPECT_EQ(numpad(7, 3), c.brickAfter);
    // One sound is played for the whole pair, and it follows the cell touched, which is the steel.
    EXPECT_EQ(playedSince(before), std::vector<std::string>{"SteelHit"});
    engine->remove(b);
  }
}

TEST_F(WallHitTest, OnlyTheFirstContactHitsAndOnlyStrongBulletsSoundAgain) {
  struct Case {
    const char* name;
    bool strong;
    bool friendly;
    std::vector<std::string> sounds;
  };
  // The second contact changes no brick for any of them, but a strong bullet sounds for it again.
  // An enemy's bullet is silent from the start.
  const Case cases[] = {
      {"ordinary", false, true, {"BrickHit"}},
      {"strong", true, true, {"BrickHit", "BrickHit"}},
      {"enemy's", false, false, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (eng::Object* o : std::vector<eng::Object*>(walls->children())) engine->remove(*o);
    eng::Object& a = cell("Wall", 7, 4);
    eng::Object& far = cell("Wall", 9, 4);
    const size_t before = played().size();
    eng::Object& b = shot(c.strong ? weapons.strong : c.friendly ? weapons.weak : weapons.enemy, {7, 4, 0}, kRight);
    touch(b, a);
    touch(b, far);
    EXPECT_EQ(numpad(9, 4), 5);
    EXPECT_EQ(playedSince(before), c.sounds);
    engine->remove(b);
  }
}

TEST_F(WallHitTest, ContactsWithOtherObjectsLeaveTheBulletFlying) {
  eng::Object& bush = engine->create("Bush", walls);
  eng::Object& b = shot(weapons.weak, {0, 0, 0}, kRight);
  // The bush sits in the same folder as the walls, so its name is what keeps the bullet from
  // exploding on it.
  touch(b, bush);
  EXPECT_FALSE(hit(b));
}

// The whole way: the player's gun fires along y = 4 into two whole bricks; the first shot
// leaves both right halves, the second takes them away.
TEST_F(WallHitTest, PlayersShotsWearDownBrickOnTheField) {
  // The two bricks lie above and below y = 4, the line of fire, and so form the pair each shot
  // strikes.
  cell("Wall", 7, 4);
  cell("Wall", 7, 3);
  eng::Object& player = tank("Player", "PlayerTank", {2, 4, 0}, kRight);
  Shooting& gun = armed(player, false);
  for (const float after : {6.0f, kGone}) {
    // The press is set again for each shot because firing uses it up.
    gc->isShootButtonPress = true;
    // These 0.8 s cover the flight, the explosion and the bullet's removal, which brings the count
    // back to 0 and frees the gun for the second shot.
    steps(40);
    EXPECT_EQ(numpad(7, 4), after);
    EXPECT_EQ(numpad(7, 3), after);
    EXPECT_TRUE(bullets->children().empty());
    EXPECT_EQ(gun.alreadyShot, 0);
  }
  EXPECT_EQ(played(), (std::vector<std::string>{"PlayerShot", "BrickHit", "PlayerShot", "BrickHit"}));
}

}  // namespace
}  // namespace gunstest
