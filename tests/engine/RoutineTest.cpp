/*
 * Checks when coroutines started on a component run, wait and end. Their steps write to lists
 * owned by the test, and runFrames moves the engine on by 1/60 s a frame, so the number of frames
 * decides which waits are over. A routine belongs to the component it was started on and ends when
 * that component's object is hidden or removed, or its routines are stopped.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "engine/core/Engine.h"

namespace {

struct Host : eng::Behaviour<Host> {
  // Owned by the test, so it can be read after the host is gone.
  std::vector<std::string>* sink = nullptr;
  std::vector<std::string>& log() { return *sink; }
  eng::Routine waitThen(float s, std::string what) {
    log().push_back("begin " + what);
    co_await eng::seconds(s);
    log().push_back(what);
  }
  // Hides its own object between two waits: the current step runs on to the next co_await, and the
  // routine goes no further.
  eng::Routine hideSelfThenGoOn() {
    log().push_back("step 1");
    co_await eng::nextFrame();
    object().setActive(false);
    log().push_back("step 2 still runs");
    co_await eng::nextFrame();
    log().push_back("never");
  }
  eng::Routine ticks() {
    for (int i = 0; i < 1000; ++i) {
      co_await eng::seconds(0.1f);
      log().push_back("tick");
    }
  }
};

struct RoutineTest : ::testing::Test {
  std::vector<std::string> events;
  std::vector<std::string> otherEvents;
  // Declared after the lists, which must outlive it, and before obj and host, which are made from
  // it.
  eng::Engine engine{eng::Services::forTests()};
  eng::Object& obj = engine.create("o");
  Host& host = withSink(obj.add<Host>(), events);
  // Sets the list before a routine can start, since log() reads through the pointer. Being static,
  // it can serve in the initialiser of host.
  static Host& withSink(Host& h, std::vector<std::string>& sink) {
    h.sink = &sink;
    return h;
  }
  void frames(int n) { engine.runFrames(n); }
};

TEST_F(RoutineTest, RunsToItsFirstWaitInsideTheStartingCall) {
  host.startRoutine(host.waitThen(0, "after"));
  EXPECT_EQ(events, (std::vector<std::string>{"begin after"})) << "a wait of 0 still waits for a frame";
  frames(1);
  EXPECT_EQ(events.back(), "after");
}

TEST_F(RoutineTest, WaitsCountGameTimeAndStandStillAtTimeScaleZero) {
  host.startRoutine(host.waitThen(1.0f, "done"));
  frames(30);
  EXPECT_EQ(events.size(), 1u);
  engine.setTimeScale(0);
  frames(600);
  EXPECT_EQ(events.size(), 1u) << "paused: ten real seconds pass, no game time";
  // Just the first 30 frames count: 0.5 s / 0.02 s = 25 steps.
  EXPECT_EQ(engine.time().steps, 25) << "no physics steps while paused either";
  engine.setTimeScale(1);
  // 30 + 29 = 59 frames fall just short of the 1 s wait; two more pass it, with a frame to spare
  // for rounding.
  frames(29);
  EXPECT_EQ(events.size(), 1u);
  frames(2);
  EXPECT_EQ(events.back(), "done");
}

TEST_F(RoutineTest, EndsWhenItsObjectIsRemovedOrHidden) {
  // Removed 0.5 s into a 1.5 s wait: the action never runs.
  host.startRoutine(host.waitThen(1.5f, "removed-action"));
  frames(30);
  engine.remove(obj);
  frames(120);
  EXPECT_EQ(events, (std::vector<std::string>{"begin removed-action"}));
  EXPECT_EQ(engine.routineCount(), 0u);
}

TEST_F(RoutineTest, HidingEndsItAndShowingAgainDoesNotResumeIt) {
  host.startRoutine(host.ticks());
  frames(13);  // 0.2166 s: two ticks
  EXPECT_EQ(std::count(events.begin(), events.end(), "tick"), 2);
  obj.setActive(false);
  obj.setActive(true);
  frames(60);
  EXPECT_EQ(std::count(events.begin(), events.end(), "tick"), 2);
}

TEST_F(RoutineTest, HidingItsOwnObjectFinishesTheCurrentStep) {
  host.startRoutine(host.hideSelfThenGoOn());
  frames(5);
  EXPECT_EQ(events, (std::vector<std::string>{"step 1", "step 2 still runs"}));
  EXPECT_EQ(engine.routineCount(), 0u);
}

TEST_F(RoutineTest, ARoutineStartedOnAnotherComponentBelongsToIt) {
  auto& keeper = engine.create("keeper");
  auto& other = withSink(keeper.add<Host>(), otherEvents);
  // Like a panel that hands its last step to a controller before hiding itself.
  other.startRoutine(other.waitThen(0.2f, "outlives the starter"));
  engine.remove(obj);
  // 20 frames make a third of a second, past the 0.2 s wait; the first host's object is gone by
  // then.
  frames(20);
  EXPECT_EQ(otherEvents.back(), "outlives the starter");
}

TEST_F(RoutineTest, NotStartedOnAHiddenObject) {
  obj.setActive(false);
  host.startRoutine(host.waitThen(0, "x"));
  // Not even "begin x" is written: calling waitThen makes the routine, but its body waits for
  // startRoutine to run it.
  EXPECT_TRUE(events.empty());
  EXPECT_TRUE(static_cast<eng::MemoryLog&>(engine.log()).contains("not started"));
}

}  // namespace

namespace {
TEST_F(RoutineTest, StoppingAComponentsRoutinesEndsOnlyThose) {
  auto& other = withSink(engine.create("other").add<Host>(), otherEvents);
  host.startRoutine(host.ticks());
  other.startRoutine(other.ticks());
  // 7/60 s is about 0.117 s, so each routine has ticked once.
  frames(7);
  host.stopAllRoutines();
  frames(60);
  EXPECT_EQ(std::count(events.begin(), events.end(), "tick"), 1);
  EXPECT_GT(std::count(otherEvents.begin(), otherEvents.end(), "tick"), 5);
}
}  // namespace

namespace {
TEST_F(RoutineTest, ARoutineBegunAgainAfterItsRoutinesEndedRuns) {
  struct Case {
    const char* what;
    std::function<void(RoutineTest&)> end;
  };
  const Case cases[] = {
      {"stopped", [](RoutineTest& t) { t.host.stopAllRoutines(); }},
      {"hidden and shown", [](RoutineTest& t) { t.obj.setActive(false); t.obj.setActive(true); }},
  };
  for (const Case& c : cases) {
    events.clear();
    host.startRoutine(host.ticks());
    frames(7);  // one tick
    c.end(*this);
    host.startRoutine(host.ticks());
    // The ended routine is no longer counted, so the new one stands alone.
    EXPECT_EQ(engine.routineCount(), 1u) << c.what;
    frames(13);  // two ticks of the new routine only
    // One tick from before the end plus two from the new routine; an old routine still running
    // would add more.
    EXPECT_EQ(std::count(events.begin(), events.end(), "tick"), 3) << c.what;
    // Both cases share the host, so its routine must not run on into the next one.
    host.stopAllRoutines();
  }
}
}  // namespace
