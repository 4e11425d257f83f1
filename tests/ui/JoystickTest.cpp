/*
 * Drags simulated fingers over an on-screen joystick and checks the reading it gives. The fixture
 * places a stick of 200 by 200 units and runs a frame so that it measures itself. readingAfter
 * puts finger 7 down, drags it and leaves it down, so a test calls release before the next drag.
 * Fingers move in output pixels with y down, while readings have y up.
 */
#include <gtest/gtest.h>

#include "engine/ui/VirtualJoystick.h"
#include "tests/ui/UiTestSupport.h"

namespace {

using eng::Vec2;
using eng::VirtualJoystick;

// Members are built in this order, each from the one before it, so they must not be rearranged.
struct JoystickTest : ::testing::Test {
  uitest::Display d;
  eng::Object& o = d.engine.create("Joystick");
  eng::RectLayout& layout = uitest::place(o, 30, 30, 200, 200);  // centre at pixel (130, 1080 - 130)
  VirtualJoystick& stick = o.add<VirtualJoystick>();
  JoystickTest() { d.frame(); }  // its first frame measures it

  Vec2 readingAfter(float dx, float dy, Vec2 centre = {130, 950}) {
    d.down(7, centre.x, centre.y);
    d.move(7, centre.x + dx, centre.y + dy);
    d.frame();
    return stick.reading();
  }
  void release() {
    d.up(7, 0, 0);
    d.frame();
  }
};

void expectNear(Vec2 v, Vec2 want, const char* what) {
  EXPECT_NEAR(v.x, want.x, 1e-4) << what;
  EXPECT_NEAR(v.y, want.y, 1e-4) << what;
}

TEST_F(JoystickTest, DragsBecomeReadingsWithXRightYUpAndLengthAtMostOne) {
  // A drag is divided by the radius, then cut to length 1: (-30, 40) gives (-0.3, -0.4), and (300,
  // -300) keeps only its direction.
  struct Case {
    const char* what;
    float dx, dy;  // output pixels, y down; the radius is 100
    Vec2 want;
  };
  const Case cases[] = {
      {"right to the rim", 100, 0, {1, 0}},
      {"half way up", 0, -50, {0, 0.5f}},
      {"down and left", -30, 40, {-0.3f, -0.4f}},
      {"far right, capped", 400, 0, {1, 0}},
      {"far diagonal, capped", 300, -300, {0.70710678f, 0.70710678f}},
      {"held at rest", 0, 0, {0, 0}},
  };
  for (const Case& c : cases) {
    expectNear(readingAfter(c.dx, c.dy), c.want, c.what);
    EXPECT_TRUE(stick.held()) << c.what;
    release();
    expectNear(stick.reading(), {0, 0}, c.what);
  }
}

TEST_F(JoystickTest, ReadsAgainstItsLastMeasuresUntilRemeasured) {
  // The battle scales it by the size setting and moves it; until told, it reads the old place.
  layout.anchoredPosition = {500, 30};
  layout.scale = {1.2f, 1.2f, 1};
  // At scale 1.2 the side is 240 and the radius 120, which puts the centre at (620, 930).
  const Vec2 newCentre{500 + 120, 1080 - 30 - 120};
  const Vec2 stale = readingAfter(0, 0, newCentre);
  // Measured from the old centre (130, 950), the finger is 490 pixels to the right, far past the
  // old rim.
  EXPECT_GT(stale.x, 0.9f);
  release();
  stick.remeasure();
  expectNear(readingAfter(0, 0, newCentre), {0, 0}, "at the new rest position");
  release();
  expectNear(readingAfter(120, 0, newCentre), {1, 0}, "to the new rim");
  release();
  expectNear(readingAfter(60, 0, newCentre), {0.5f, 0}, "half the new radius");
  release();
}

TEST_F(JoystickTest, AScriptedReadingOverridesTheFingerAndHidingLetsGo) {
  d.engine.input().setScriptedJoystick(Vec2{0, -1});
  expectNear(readingAfter(100, 0), {0, -1}, "scripted");
  d.engine.input().setScriptedJoystick(Vec2{3, 4});
  // (3, 4) has length 5 and is cut to (0.6, 0.8). No frame runs in between, so the reading follows
  // the script at once.
  expectNear(stick.reading(), {0.6f, 0.8f}, "scripted, capped");
  d.engine.input().setScriptedJoystick(std::nullopt);
  expectNear(stick.reading(), {1, 0}, "the finger again");
  // Finger 7 is still down here; hiding alone ends the hold.
  o.setActive(false);
  d.frame();
  expectNear(stick.reading(), {0, 0}, "hidden");
  EXPECT_FALSE(stick.held());
}

}  // namespace

namespace {
TEST_F(JoystickTest, OnlyTheFingerThatTookHoldSteersAndLetsGo) {
  d.down(7, 130, 950);
  d.move(7, 230, 950);
  d.frame();
  // A second finger lands on the stick, drags the other way and lifts.
  d.down(8, 130, 950);
  // If finger 8 counted, this drag would read as (0, -1).
  d.move(8, 130, 1050);
  d.up(8, 130, 1050);
  d.frame();
  EXPECT_TRUE(stick.held());
  expectNear(stick.reading(), {1, 0}, "still the first finger's reading");
  release();
  expectNear(stick.reading(), {0, 0}, "the first finger let go");
}
}  // namespace
