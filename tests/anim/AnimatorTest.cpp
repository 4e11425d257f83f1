/*
 * Drives animators through whole engine frames and checks the state, pictures and parameter values
 * they report, and the end operations that reach behaviours on the same object. Each test builds
 * its own stage, so no state carries over. Parameter writes can be read back at once, but a state
 * is chosen from them only when a frame runs, so the tests write first, run frames, then look.
 * Times in the machines become frame counts, and the frame that enters a state adds no playing
 * time.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "AnimTestSupport.h"

using animtest::Ends;
using animtest::Stage;

namespace {

// Six of these frames make 0.1 s, the time one picture lasts at 10 per second.
constexpr double kFrame = 1.0 / 60;

TEST(Animator, ParametersHaveTheFilesValuesAtOnceAndConvertBetweenKinds) {
  Stage s;
  // A hidden template: never shown, never framed.
  eng::Object& holder = s.engine.create("Templates");
  holder.setActive(false);
  eng::Object& tmpl = s.engine.create("Bullet", &holder);
  s.animated(tmpl, "TestTank");
  // No frame has run yet, so the defaults must be in place as soon as the animator is added.
  EXPECT_EQ(tmpl.get<eng::Animator>()->getFloat("input_y"), 1.0f);

  // The gun writes the copy's direction right after copying it.
  eng::Object& copy = s.engine.instantiate(tmpl, {0, 0, 0}, 0, nullptr);
  auto& a = *copy.get<eng::Animator>();
  a.setFloat("input_x", -1);
  a.setFloat("input_y", 0);
  EXPECT_EQ(a.getFloat("input_x"), -1.0f);
  EXPECT_EQ(tmpl.get<eng::Animator>()->getFloat("input_x"), 0.0f) << "the template keeps its own";
  EXPECT_EQ(a.getInt("lives"), 1);

  a.setInt("bonus", 3);
  EXPECT_EQ(a.getFloat("bonus"), 3.0f);
  // 2.5 becomes 2 and 3.7 below becomes 4, so the conversion neither cuts off the fraction nor
  // rounds halves up.
  a.setFloat("bonus", 2.5f);  // an int parameter keeps whole numbers
  EXPECT_EQ(a.getInt("bonus"), 2);
  a.setFloat("lives", 3.7f);
  EXPECT_EQ(a.getInt("lives"), 4);
  // A bool keeps just true or false: the 5 is lost and reads back as 1.
  a.setInt("hit", 5);
  EXPECT_TRUE(a.getBool("hit"));
  EXPECT_EQ(a.getFloat("hit"), 1.0f);

  // An undeclared name reads as zero. The first write adds it, and it then also appears in the
  // dump.
  EXPECT_FALSE(a.hasParameter("left_numpad"));
  EXPECT_EQ(a.getFloat("left_numpad"), 0.0f);
  a.setFloat("left_numpad", 5);
  EXPECT_EQ(a.getInt("left_numpad"), 5);

  nlohmann::json dump;
  // The bool must come out as a JSON boolean. Whole and fractional numbers compare equal in
  // nlohmann::json, so 5 and 5.0 are not told apart here.
  a.dump(dump);
  EXPECT_EQ(dump["params"]["input_x"], -1.0);
  EXPECT_EQ(dump["params"]["hit"], true);
  EXPECT_EQ(dump["params"]["lives"], 4);
  EXPECT_EQ(dump["params"]["left_numpad"], 5.0);

  // "hit" has been true since the setInt above, so this first frame goes straight to the
  // explosion.
  s.engine.frame(kFrame);
  EXPECT_EQ(a.stateName(), "explode") << "the copy plays its own parameters";
  EXPECT_EQ(s.pictures(a), (std::vector<std::string>{"Boom0"}));
}

// One row of the table: the parameter values to write and the state that must be chosen from them.
struct Choice {
  const char* name;
  float inputX, inputY;
  bool moving, hit;
  int lives, bonus;
  const char* state;
};
// GoogleTest finds this by argument type and prints the row's name instead of its raw bytes.
void PrintTo(const Choice& c, std::ostream* os) { *os << c.name; }

class StateChoice : public ::testing::TestWithParam<Choice> {};

TEST_P(StateChoice, IsTheFirstStateWhoseConditionsAllHold) {
  const Choice& c = GetParam();
  Stage s;
  auto& a = s.animated(s.engine.create("Tank"), "TestTank");
  a.setFloat("input_x", c.inputX);
  a.setFloat("input_y", c.inputY);
  a.setBool("isMoving", c.moving);
  a.setBool("hit", c.hit);
  a.setInt("lives", c.lives);
  a.setInt("bonus", c.bonus);
  s.engine.frame(kFrame);
  EXPECT_EQ(a.stateName(), c.state);
  // Index 1 must stay at "none" in each row: none of the parameters written here starts anything
  // there.
  EXPECT_EQ(a.stateName(1), "none");
}

// The rows with bonus 3 differ only in lives: 2 gives "armoured", while 1 falls through to "down",
// so the bonus alone is not enough. "down" is also what remains for input (1, 0), which no earlier
// state takes.
INSTANTIATE_TEST_SUITE_P(
    Animator, StateChoice,
    ::testing::Values(Choice{"Defaults", 0, 1, false, false, 1, 0, "up"},
                      Choice{"Moving", 0, 1, true, false, 1, 0, "up_moving"},
                      Choice{"HitWinsOverEverything", 0, 1, true, true, 1, 0, "explode"},
                      Choice{"IntAgainstNumbers", 0, 0, false, false, 2, 3, "armoured"},
                      Choice{"OneConditionFails", 0, 0, false, false, 1, 3, "down"},
                      Choice{"Left", -1, 0, true, false, 1, 0, "left"},
                      Choice{"NoneOtherHolds", 1, 0, true, false, 1, 0, "down"}),
    [](const auto& p) { return std::string(p.param.name); });

TEST(Animator, FramesFollowGameTimeAtTheStatesRateAndLoop) {
  Stage s;
  auto& a = s.animated(s.engine.create("Tank"), "TestTank");
  a.setBool("isMoving", true);
  s.engine.frame(kFrame);  // enters up_moving: first frame, 10 per second
  std::vector<eng::SpriteDraw> d;
  a.collectSprites(d);
  ASSERT_EQ(d.size(), 1u);
  EXPECT_EQ(d[0].picture, "Up0");
  EXPECT_EQ(d[0].pixelsPerUnit, 16);
  EXPECT_EQ(d[0].pivot, (eng::Vec2{0.5f, 0.25f}));
  EXPECT_EQ(d[0].layer, 10);
  a.layer = 12;
  d.clear();
  a.collectSprites(d);
  EXPECT_EQ(d[0].layer, 12) << "the animator's own drawing order wins";

  std::vector<std::string> seen;
  // After pass i the state has played (i + 1) / 60 s, so passes 2, 8, 14 and 20 look at 0.05,
  // 0.15, 0.25 and 0.35 s. These are the middles of the pictures, where rounding of the time
  // cannot change the answer.
  for (int i = 0; i < 24; ++i) {
    s.engine.frame(kFrame);
    if (i % 6 == 2) seen.push_back(s.pictures(a)[0]);  // 0.05 s, 0.15 s, ...
  }
  EXPECT_EQ(seen, (std::vector<std::string>{"Up0", "Up1", "Up0", "Up1"}));

  s.engine.setTimeScale(0);
  const auto frozen = s.pictures(a);
  // At normal speed these 30 frames would be five picture changes, an odd number, so a loop of two
  // pictures would show the other one.
  s.engine.runFrames(30, kFrame);
  EXPECT_EQ(s.pictures(a), frozen);
}

TEST(Animator, AStateSetInTheFramesUpdateShowsInThatFrame) {
  Stage s;
  eng::Object& tank = s.engine.create("Tank");
  auto& a = s.animated(tank, "TestTank");
  // Writes the parameter from inside the frame's update, so the test passes only if the animator
  // chooses its state after the updates.
  struct Hitter : eng::Behaviour<Hitter> {
    bool now = false;
    void update() override {
      if (now) object().get<eng::Animator>()->setBool("hit", true);
    }
  };
  auto& h = tank.add<Hitter>();
  s.engine.runFrames(3, kFrame);
  h.now = true;
  s.engine.frame(kFrame);
  EXPECT_EQ(a.stateName(), "explode");
  EXPECT_EQ(s.pictures(a), (std::vector<std::string>{"Boom0"}));
}

TEST(Animator, TheEndOperationRunsOncePerPlaythroughAndWaitsWhileTimeStandsStill) {
  Stage s;
  eng::Object& tank = s.engine.create("Tank");
  auto& a = s.animated(tank, "TestTank");
  auto& ends = tank.add<Ends>();
  a.setBool("hit", true);  // 3 frames at 10 per second: 0.3 s
  s.engine.frame(kFrame);
  s.engine.runFrames(12, kFrame);
  s.engine.setTimeScale(0);
  s.engine.runFrames(120, kFrame);
  EXPECT_EQ(ends.destroy, 0) << "paused at 0.2 s";
  s.engine.setTimeScale(1);
  // 12 and 5 played frames make 0.283 s, just short of the end; the next two make 0.317 s. The
  // checks thus avoid the exact 0.3 s.
  s.engine.runFrames(5, kFrame);
  EXPECT_EQ(ends.destroy, 0);
  s.engine.runFrames(2, kFrame);
  EXPECT_EQ(ends.destroy, 1);
  s.engine.runFrames(60, kFrame);
  EXPECT_EQ(ends.destroy, 1) << "it holds its last frame";
  EXPECT_EQ(s.pictures(a)[0], "Boom2");

  a.setBool("hit", false);
  // This frame lets the animator leave the explosion. Without it the state would never have
  // changed and there would be no new playthrough.
  s.engine.frame(kFrame);
  a.setBool("hit", true);
  s.engine.runFrames(20, kFrame);
  EXPECT_EQ(ends.destroy, 2) << "a new playthrough ends again";
}

TEST(Animator, LoopingStatesEndEachRoundAndHiddenEndsDrawNothing) {
  Stage s;
  eng::Object& tank = s.engine.create("Tank");
  auto& a = s.animated(tank, "TestTank");
  auto& ends = tank.add<Ends>();
  a.setBool("shield", true);  // named only in a condition: added by the write
  s.engine.frame(kFrame);
  s.engine.runFrames(30, kFrame);  // 0.5 s of 0.1 s rounds
  EXPECT_EQ(ends.blink, 5);

  eng::Object& star = s.engine.create("Spawn");
  auto& spawn = s.animated(star, "TestSpawn");
  auto& starEnds = star.add<Ends>();
  // One frame enters and 39 play, 0.65 s, which is past the 0.5 s of the two pictures.
  s.engine.runFrames(40, kFrame);  // two frames at 4 per second
  EXPECT_EQ(starEnds.spawn, 1);
  EXPECT_TRUE(s.pictures(spawn).empty());
}

TEST(Animator, NoFurtherEndOperationsReachAnObjectThatOneOfThemRemoved) {
  // The explosion (0.3 s) and the third round of the shield (0.1 s each) end in the same frame;
  // the explosion's operation removes the tank, so the shield's is not sent.
  Stage s;
  eng::Object& tank = s.engine.create("Tank");
  auto& a = s.animated(tank, "TestTank");
  a.setBool("hit", true);
  a.setBool("shield", true);
  struct Remover : eng::Behaviour<Remover> {
    // Points to a list outside the component, so the calls can still be read after Destroy has
    // removed the tank.
    std::vector<std::string>* calls = nullptr;
    static void declareMessages(eng::Messages<Remover>& m) {
      m.on("Destroy", &Remover::Destroy).on("ShieldBlink", &Remover::ShieldBlink);
    }
    void Destroy() {
      calls->push_back("Destroy");
      engine().remove(object());
    }
    void ShieldBlink() { calls->push_back("ShieldBlink"); }
  };
  std::vector<std::string> calls;
  tank.add<Remover>().calls = &calls;
  s.engine.runFrames(40, kFrame);
  EXPECT_EQ(calls, (std::vector<std::string>{"ShieldBlink", "ShieldBlink", "Destroy"}));
  // Removing the tank must also take its animator out of the system, or the system would go on
  // counting it.
  EXPECT_EQ(s.engine.system<eng::AnimationSystem>()->animatorCount(), 0u);
}

// The machine's name, which also labels the test, and the log line expected for it.
struct Broken {
  const char* name;
  const char* line;
};
void PrintTo(const Broken& c, std::ostream* os) { *os << c.name; }

class BrokenMachine : public ::testing::TestWithParam<Broken> {};

TEST_P(BrokenMachine, GivesOneLineAndAStandInAndTheGameGoesOn) {
  Stage s;
  auto& a = s.animated(s.engine.create("A"), GetParam().name);
  // A second animator on the same machine shows that the line is logged once per machine, not once
  // per animator.
  auto& b = s.animated(s.engine.create("B"), GetParam().name);
  s.engine.runFrames(3, kFrame);
  EXPECT_EQ(s.log().count(GetParam().line), 1) << testing::PrintToString(s.log().lines());
  EXPECT_EQ(s.log().count(GetParam().name), 1);
  EXPECT_EQ(s.pictures(a), (std::vector<std::string>{eng::kMissingPicture}));
  EXPECT_EQ(s.pictures(b), (std::vector<std::string>{eng::kMissingPicture}));
  // Parameters still work without a usable machine, so game code can write to them as usual.
  a.setBool("hit", true);
  EXPECT_TRUE(a.getBool("hit"));
}

INSTANTIATE_TEST_SUITE_P(Animator, BrokenMachine,
                         ::testing::Values(Broken{"NoSuchMachine", "animation not found: NoSuchMachine"},
                                           Broken{"TestCutOff", "animation damaged: TestCutOff"},
                                           Broken{"TestWrongType", "animation damaged: TestWrongType"},
                                           // Numbers no int or float can hold.
                                           Broken{"TestHugeLayer", "animation damaged: TestHugeLayer"},
                                           Broken{"TestHugeRate", "animation damaged: TestHugeRate"}),
                         [](const auto& p) { return std::string(p.param.name); });

}  // namespace

namespace {
// A spawner that asks again at once: its end operation switches "spawn" off and its next
// frame switches it on again, before the machine has drawn a frame without it.
struct EagerSpawner : eng::Behaviour<EagerSpawner> {
  int spawned = 0;
  static void declareMessages(eng::Messages<EagerSpawner>& m) { m.on("SpawnEnemy", &EagerSpawner::SpawnEnemy); }
  // Runs as the end operation, so "spawn" is off only until the next update turns it on again.
  void SpawnEnemy() {
    ++spawned;
    object().get<eng::Animator>()->setBool("spawn", false);
  }
  void update() override { object().get<eng::Animator>()->setBool("spawn", true); }
};

TEST(Animator, AStateThatItsEndOperationLeftPlaysAfreshWhenChosenAgain) {
  animtest::Stage s;
  eng::Object& star = s.engine.create("Spawn");
  s.animated(star, "TestSpawn");
  auto& spawner = star.add<EagerSpawner>();
  // Three playthroughs of one entering frame and 30 playing frames are 93 frames. If the state
  // counted as never left, it would hold its end and the count would stay at 1.
  s.engine.runFrames(93, kFrame);  // 0.5 s a playthrough, the next asked at once
  EXPECT_EQ(spawner.spawned, 3);
}
}  // namespace
