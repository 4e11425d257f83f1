/*
 * Checks how a tank turns press flags into facing, grid-aligned motion, animator values and engine
 * sounds. A test puts flags on GameControl and a pose on the tank, runs the tank's steps by hand,
 * and then reads the tank's fields, its Animator, its two sound sources and the list of clips
 * played. The flags stay set between steps, so a test releases a button by setting the flags
 * again. Sound and joystick mode are switched through Settings::control. GoogleTest builds a new
 * fixture for each test, so neither the tank nor the play list carries over.
 */
#include "combat/PlayerMovement.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "battle/GameControl.h"
#include "engine/anim/Animator.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/RecordingAudio.h"
#include "engine/audio/SoundSource.h"
#include "engine/core/Engine.h"
#include "engine/media/Media.h"
#include "foundations/Settings.h"
#include "scenes/StartScene.h"
#include "support/TempDir.h"

namespace {

// The case tables fill this by position, so the order up, down, left, right must stay: {true,
// false, false, true} means up and right.
struct Flags {
  bool up, down, left, right;
};

// A tank on a bare engine: the controller, the settings record, the tank's animation and its
// two engine sounds. The tank's steps are called one by one, in the engine's order.
class PlayerMovementTest : public ::testing::Test {
 protected:
  void SetUp() override {
    eng::Services s = eng::Services::forTests();
    s.system.dataDir = dir.path();
    s.resources = std::make_shared<eng::Resources>(std::vector<std::filesystem::path>{
        std::filesystem::path(BRASTOVEL_ASSETS_DIR) / "anim", BRASTOVEL_GENERATED_DIR});
    engine = std::make_unique<eng::Engine>(std::move(s));
    eng::installHeadlessMedia(*engine);
    addMenuSurvivors(*engine);
    gc = &engine->create("GameControl").add<GameControl>();
    tank = &makeTank("Player", 1);
  }

  // The order of the two SoundSource adds matters: idle() and moving() below find them by index, 0
  // for the first added and 1 for the second. Swapping the adds would make the sound tests look at
  // the wrong source. The tank gets its player number and sound pointers here, before a step runs.
  PlayerMovement& makeTank(const char* name, int32_t player) {
    eng::Object& o = engine->create(name);
    o.add<eng::Animator>("PlayerTank");
    auto& idle = o.add<eng::SoundSource>("EngineIdle", true);
    auto& moving = o.add<eng::SoundSource>("EngineMoving", true);
    auto& m = o.add<PlayerMovement>();
    m.player = player;
    m.notMovingSound = &idle;
    m.movingSound = &moving;
    return m;
  }

  // Writes all four flags, so whatever an earlier call held is released unless it is passed again.
  void hold(Flags f) {
    gc->isUpButtonPress = f.up;
    gc->isDownButtonPress = f.down;
    gc->isLeftButtonPress = f.left;
    gc->isRightButtonPress = f.right;
  }
  // input_x and input_y hold the facing the tank has before a step; the step replaces them when
  // the tank turns. The place also fixes the start from which the expected 0.1 of travel is
  // counted.
  void place(PlayerMovement& m, eng::Vec3 at, eng::Vec2 facing) {
    m.object().setPosition(at);
    m.input_x = facing.x;
    m.input_y = facing.y;
  }
  // A frame that reads the flags, a physics step, and the next frame showing its result.
  void step(PlayerMovement& m) {
    m.update();
    m.fixedUpdate();
    m.update();
  }
  eng::Animator& anim(PlayerMovement& m) { return *m.object().get<eng::Animator>(); }
  eng::SoundSource& idle(PlayerMovement& m) { return *m.object().get<eng::SoundSource>(0); }
  eng::SoundSource& moving(PlayerMovement& m) { return *m.object().get<eng::SoundSource>(1); }
  // Clip names in the order they were started since the engine was built. The list only grows, so
  // a test compares the whole history and a needless restart would show up as an extra entry.
  std::vector<std::string> played() {
    std::vector<std::string> out;
    for (const auto& p : engine->system<eng::AudioSystem>()->recording()->played()) out.push_back(p.clip);
    return out;
  }

  // Declared before the engine, so it is destroyed after it: the folder outlives the engine whose
  // dataDir points to it.
  TempDir dir;
  std::unique_ptr<eng::Engine> engine;
  // This pointer and tank refer to components that belong to objects of the engine; the fixture
  // does not free them.
  GameControl* gc = nullptr;
  PlayerMovement* tank = nullptr;
};

// facing is the direction before the step, axes and direction are the values expected after it.
// With opposite flags the axes are 0 and the facing stays as it was.
struct FlagCase {
  const char* name;
  Flags held;
  eng::Vec2 facing;
  eng::Vec2 axes, direction;
  bool moving;
};

// One tank serves the whole table, so place() puts it back to the origin before each case. For up
// and right while facing left, the axes become (1, 1) but the direction becomes (0, 1), and the
// tank ends at (0, 0.1): it travels along one axis at a time, not diagonally.
TEST_F(PlayerMovementTest, FlagsGiveAxesDirectionAndMovement) {
  const FlagCase cases[] = {
      {"nothing", {false, false, false, false}, {1, 0}, {0, 0}, {1, 0}, false},
      {"left and right", {false, false, true, true}, {0, -1}, {0, 0}, {0, -1}, false},
      {"up and down", {true, true, false, false}, {-1, 0}, {0, 0}, {-1, 0}, false},
      {"up and right, facing left", {true, false, false, true}, {-1, 0}, {1, 1}, {0, 1}, true},
      {"down and left, facing left", {false, true, true, false}, {-1, 0}, {-1, -1}, {0, -1}, true},
      {"left, right and up", {true, false, true, true}, {1, 0}, {0, 1}, {0, 1}, true},
      {"left", {false, false, true, false}, {0, 1}, {-1, 0}, {-1, 0}, true},
      {"down", {false, true, false, false}, {0, 1}, {0, -1}, {0, -1}, true},
  };
  for (const FlagCase& c : cases) {
    SCOPED_TRACE(c.name);
    place(*tank, {0, 0, 0}, c.facing);
    hold(c.held);
    step(*tank);
    EXPECT_EQ(tank->axis_x, c.axes.x);
    EXPECT_EQ(tank->axis_y, c.axes.y);
    EXPECT_EQ(tank->input_x, c.direction.x);
    EXPECT_EQ(tank->input_y, c.direction.y);
    EXPECT_EQ(anim(*tank).getFloat("input_x"), c.direction.x);
    EXPECT_EQ(anim(*tank).getFloat("input_y"), c.direction.y);
    EXPECT_EQ(anim(*tank).getBool("isMoving"), c.moving);
    const eng::Vec3 p = tank->object().position();
    // A moving step covers 0.1 along the new direction, a standing one covers nothing. The float
    // sum needs a tolerance, while the axes and directions above are whole numbers and are
    // compared exactly.
    EXPECT_NEAR(p.x, c.moving ? 0.1f * c.direction.x : 0, 1e-6);
    EXPECT_NEAR(p.y, c.moving ? 0.1f * c.direction.y : 0, 1e-6);
  }
}

struct AlignCase {
  const char* name;
  eng::Vec3 from;
  eng::Vec2 facing;
  Flags held;
  eng::Vec3 to;
};

// The coordinate across the direction of travel is rounded to a whole number, and the one along it
// grows or shrinks by 0.1. Halves go to the even neighbour: 2.5 becomes 2 and -3.5 becomes -4.
// Turning up from x 3.45 gives x 3 and y 4.1, so the rounding uses the new direction, not the old
// one.
TEST_F(PlayerMovementTest, EveryMovingStepAlignsAcrossTheWayHalfwayToEven) {
  const AlignCase cases[] = {
      {"right from off the grid", {3.0f, 4.4f, 0}, {1, 0}, {false, false, false, true}, {3.1f, 4.0f, 0}},
      {"turning up from 3.45", {3.45f, 4.0f, 0}, {1, 0}, {true, false, false, false}, {3.0f, 4.1f, 0}},
      {"up from 2.5", {2.5f, 1.0f, 0}, {0, 1}, {true, false, false, false}, {2.0f, 1.1f, 0}},
      {"down from -3.5", {-3.5f, 1.0f, 0}, {0, -1}, {false, true, false, false}, {-4.0f, 0.9f, 0}},
      {"left from y 2.5", {1.0f, 2.5f, 0}, {-1, 0}, {false, false, true, false}, {0.9f, 2.0f, 0}},
      {"right from y -3.5", {1.0f, -3.5f, 0}, {1, 0}, {false, false, false, true}, {1.1f, -4.0f, 0}},
      {"the third coordinate goes to 0", {1.0f, 1.0f, 0.5f}, {0, 1}, {true, false, false, false}, {1.0f, 1.1f, 0}},
      {"standing still is not aligned", {2.5f, 3.3f, 0.5f}, {1, 0}, {false, false, false, false}, {2.5f, 3.3f, 0.5f}},
  };
  for (const AlignCase& c : cases) {
    SCOPED_TRACE(c.name);
    place(*tank, c.from, c.facing);
    hold(c.held);
    step(*tank);
    const eng::Vec3 p = tank->object().position();
    EXPECT_NEAR(p.x, c.to.x, 1e-5);
    EXPECT_NEAR(p.y, c.to.y, 1e-5);
    EXPECT_EQ(p.z, c.to.z);
  }
}

TEST_F(PlayerMovementTest, AnExplodingTankNeitherMovesNorTurnsNorChangesItsSound) {
  place(*tank, {1.0f, 2.0f, 0}, {1, 0});
  hold({false, false, false, true});
  step(*tank);
  ASSERT_TRUE(anim(*tank).getBool("isMoving"));
  ASSERT_TRUE(moving(*tank).isPlaying());

  anim(*tank).setBool("hit", true);
  // Up would turn the tank from (1, 0) to (0, 1) if the flag were acted on, so an unchanged facing
  // and y show that the hit blocks it.
  hold({true, false, false, false});
  step(*tank);
  step(*tank);
  EXPECT_NEAR(tank->object().position().x, 1.1f, 1e-6);
  EXPECT_EQ(tank->object().position().y, 2.0f);
  EXPECT_EQ(tank->input_x, 1);
  EXPECT_EQ(tank->input_y, 0);
  EXPECT_FALSE(anim(*tank).getBool("isMoving"));
  EXPECT_TRUE(moving(*tank).isPlaying());
  EXPECT_FALSE(idle(*tank).isPlaying());

  // Cleared, it drives on at once.
  anim(*tank).setBool("hit", false);
  step(*tank);
  EXPECT_EQ(tank->input_y, 1);
  EXPECT_TRUE(anim(*tank).getBool("isMoving"));
  // Turning up aligns x across the way, so the 1.1 left from the drive to the right becomes 1.
  EXPECT_EQ(tank->object().position().x, 1);
  EXPECT_NEAR(tank->object().position().y, 2.1f, 1e-6);
}

TEST_F(PlayerMovementTest, EngineSoundsFollowTheFlagsNotTheAxes) {
  step(*tank);
  EXPECT_TRUE(idle(*tank).isPlaying());
  EXPECT_FALSE(moving(*tank).isPlaying());

  // Left and right cancel out: the tank stands, but a flag is set, so the engine revs.
  hold({false, false, true, true});
  step(*tank);
  EXPECT_FALSE(anim(*tank).getBool("isMoving"));
  EXPECT_FALSE(idle(*tank).isPlaying());
  EXPECT_TRUE(moving(*tank).isPlaying());
  step(*tank);  // already playing: not started over

  hold({false, false, false, false});
  step(*tank);
  EXPECT_TRUE(idle(*tank).isPlaying());
  EXPECT_FALSE(moving(*tank).isPlaying());
  // Three starts for five steps: the repeated step with the same flags adds no entry, although
  // step() calls update twice.
  EXPECT_EQ(played(), (std::vector<std::string>{"EngineIdle", "EngineMoving", "EngineIdle"}));

  // At the stage's end both fall silent, whatever is held.
  gc->isStopMovingSound = true;
  hold({true, false, false, false});
  step(*tank);
  EXPECT_FALSE(idle(*tank).isPlaying());
  EXPECT_FALSE(moving(*tank).isPlaying());
  EXPECT_EQ(played().size(), 3u);
}

TEST_F(PlayerMovementTest, WithSoundOffNoEngineSoundPlaysAndIdleIsStoppedEveryStep) {
  step(*tank);
  ASSERT_TRUE(idle(*tank).isPlaying());
  // The tank is already idling audibly here, so the next step must stop a running sound and not
  // merely refrain from starting one.
  Settings::control->IsSoundOn = false;
  step(*tank);
  EXPECT_FALSE(idle(*tank).isPlaying());
  hold({false, true, false, false});
  step(*tank);
  hold({false, false, false, false});
  step(*tank);
  EXPECT_FALSE(idle(*tank).isPlaying());
  EXPECT_FALSE(moving(*tank).isPlaying());
  EXPECT_EQ(played(), std::vector<std::string>{"EngineIdle"});
}

TEST_F(PlayerMovementTest, ResetPositionByPlayer) {
  PlayerMovement& second = makeTank("Player2", 2);
  struct Case {
    PlayerMovement* tank;
    eng::Vec3 start;
    eng::Vec2 facing;
  };
  // The first two resets go through a message by name, the last one below calls the method
  // directly. The start facing differs by player: up for 1, right for 2.
  for (const Case& c : {Case{tank, {-4, -12, 0}, {0, 1}}, Case{&second, {4, -12, 0}, {1, 0}}}) {
    SCOPED_TRACE(c.tank->player);
    place(*c.tank, {5.5f, 3.2f, 1}, {1, 0});
    c.tank->object().send("ResetPosition");
    EXPECT_EQ(c.tank->object().position(), c.start);
    EXPECT_EQ(c.tank->input_x, c.facing.x);
    EXPECT_EQ(c.tank->input_y, c.facing.y);
  }

  // Any other player number leaves the tank where it is.
  second.player = 3;
  place(second, {5.5f, 3.2f, 1}, {1, 0});
  second.ResetPosition();
  EXPECT_EQ(second.object().position(), (eng::Vec3{5.5f, 3.2f, 1}));
}

TEST_F(PlayerMovementTest, TheSecondPlayersTankIgnoresTheFlagsAndPlaysNothing) {
  tank->player = 2;
  place(*tank, {4, -12, 0}, {0, 1});
  hold({true, false, false, true});
  step(*tank);
  EXPECT_EQ(tank->object().position(), (eng::Vec3{4, -12, 0}));
  EXPECT_FALSE(anim(*tank).getBool("isMoving"));
  EXPECT_TRUE(played().empty());
}

TEST_F(PlayerMovementTest, InJoystickModeTheReadingReplacesThePadsFlagsEveryFrame) {
  Settings::control->IsJoystick = true;
  eng::Object& stick = engine->create("Joystick");
  gc->singleJoystick = &stick.add<eng::VirtualJoystick>();
  gc->isLeftButtonPress = true;  // left over from the pad
  // The reading leans mostly up. The left flag set above must be cleared by it, and the tank,
  // which faces right, turns and moves 0.1 up with x still at 0.
  engine->input().setScriptedJoystick(eng::Vec2{0.2f, 0.7f});
  place(*tank, {0, 0, 0}, {1, 0});
  step(*tank);
  EXPECT_FALSE(gc->isLeftButtonPress);
  EXPECT_TRUE(gc->isUpButtonPress);
  EXPECT_NEAR(tank->object().position().y, 0.1f, 1e-6);
  EXPECT_EQ(tank->object().position().x, 0);
}

}  // namespace
