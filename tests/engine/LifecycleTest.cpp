#include <gtest/gtest.h>

#include "EngineTestSupport.h"

using enginetest::countOf;
using enginetest::Recorder;

namespace {

struct LifecycleTest : ::testing::Test {
  std::vector<std::string> calls;  // outlives the engine, whose shutdown still reports
  eng::Engine engine{eng::Services::forTests()};

  Recorder& recorder(eng::Object& o, std::string tag) {
    auto& r = o.add<Recorder>();
    r.calls = &calls;
    r.tag = std::move(tag);
    return r;
  }
};

TEST_F(LifecycleTest, CallsComeInTheDocumentedOrder) {
  engine.registerScene("S", [&](eng::Engine& e) {
    recorder(e.create("a"), "a");
    // Nothing wakes while the scene is being built.
    EXPECT_TRUE(calls.empty());
  });
  engine.loadSceneNow("S");
  EXPECT_EQ(calls, (std::vector<std::string>{"a:awake", "a:enable"}));
  calls.clear();

  engine.frame(0.02);  // exactly one physics step
  EXPECT_EQ(calls, (std::vector<std::string>{"a:start", "a:step", "a:frame"}));
  calls.clear();

  engine.remove(*engine.find("a"));
  EXPECT_TRUE(calls.empty()) << "removal calls wait for the end of the frame";
  engine.frame(0.02);
  EXPECT_EQ(calls, (std::vector<std::string>{"a:disable", "a:destroy"}));
}

TEST_F(LifecycleTest, HiddenObjectsGetNoFrameOrStepCalls) {
  auto& parent = engine.create("parent");
  auto& child = engine.create("child", &parent);
  recorder(child, "c");
  engine.runFrames(3);
  calls.clear();

  parent.setActive(false);
  EXPECT_FALSE(child.activeInHierarchy());
  EXPECT_TRUE(child.activeSelf());
  EXPECT_EQ(calls, (std::vector<std::string>{"c:disable"}));
  calls.clear();
  engine.runFrames(10);
  EXPECT_TRUE(calls.empty());

  parent.setActive(true);
  engine.frame(0.02);
  EXPECT_EQ(calls, (std::vector<std::string>{"c:enable", "c:step", "c:frame"}));
}

TEST_F(LifecycleTest, AwakeWaitsUntilTheObjectIsFirstShown) {
  auto& o = engine.create("late");
  o.setActive(false);
  recorder(o, "l");
  engine.runFrames(2);
  EXPECT_TRUE(calls.empty());
  o.setActive(true);
  EXPECT_EQ(calls, (std::vector<std::string>{"l:awake", "l:enable"}));
}

TEST_F(LifecycleTest, RemovalCallsRunOnceWhateverRemovedTheObject) {
  auto& folder = engine.create("folder");
  auto& item = engine.create("item", &folder);
  recorder(item, "i");
  engine.frame(1.0 / 60);
  calls.clear();
  engine.remove(item);
  engine.remove(item);
  engine.remove(folder);  // the parent goes too, in the same frame
  engine.frame(1.0 / 60);
  EXPECT_EQ(countOf(calls, "i:destroy"), 1);
  EXPECT_EQ(countOf(calls, "i:disable"), 1);
}

TEST_F(LifecycleTest, RequestedRemovalLeavesLookupsAtOnce) {
  auto& folder = engine.create("folder");
  auto& cell = engine.create("Wall", &folder);
  eng::ObjectRef ref = cell.ref();
  ASSERT_TRUE(ref);
  engine.remove(cell);
  EXPECT_FALSE(ref) << "the handle tells the object is gone";
  EXPECT_EQ(engine.find("Wall"), nullptr);
  EXPECT_TRUE(folder.children().empty());
  EXPECT_EQ(folder.hierarchy().size(), 1u);
  engine.frame(1.0 / 60);
  EXPECT_FALSE(ref);
  EXPECT_EQ(ref.getEvenIfRemoving(), nullptr) << "freed after the frame";
}

TEST_F(LifecycleTest, HandlesFromAnEarlierEngineNeverMatchLaterObjects) {
  eng::ObjectRef stale;
  {
    eng::Engine other(eng::Services::forTests());
    stale = other.create("x").ref();
    EXPECT_TRUE(stale);
  }
  EXPECT_FALSE(stale);
  for (int i = 0; i < 5; ++i) engine.create("y");
  EXPECT_FALSE(stale);
}

}  // namespace

namespace {

// Writes each stage of a frame into one shared list.
struct StageProbe : eng::System {
  std::vector<std::string>* calls;
  explicit StageProbe(std::vector<std::string>* c) : calls(c) {}
  void frameBegin() override { calls->push_back("input"); }
  void physicsStep(float) override { calls->push_back("physics"); }
  void animate(float) override { calls->push_back("animate"); }
  void sceneLoaded() override { calls->push_back("scene loaded"); }
  void draw() override { calls->push_back("draw"); }
};

struct FrameActor : eng::Behaviour<FrameActor> {
  std::vector<std::string>* calls = nullptr;
  bool armed = false;
  eng::Routine waitAFrame() {
    co_await eng::nextFrame();
    calls->push_back("routine");
  }
  void fixedUpdate() override { calls->push_back("step"); }
  void update() override {
    calls->push_back("frame");
    if (!armed) return;
    armed = false;
    startRoutine(waitAFrame());
  }
  void onDestroy() override { calls->push_back("removed"); }
};

TEST(FrameOrder, OneFrameRunsItsStagesInTheDocumentedOrder) {
  std::vector<std::string> calls;
  eng::Engine engine(eng::Services::forTests());
  engine.addSystem<StageProbe>(&calls);
  engine.registerScene("Next", [](eng::Engine&) {});
  auto& actor = engine.create("actor").add<FrameActor>();
  actor.calls = &calls;
  actor.armed = true;
  engine.frame(0.02);  // starts the routine
  calls.clear();
  engine.remove(actor.object());
  engine.loadScene("Next");
  // The actor is already out of the frame calls; a second one shows where they run.
  auto& other = engine.create("other").add<FrameActor>();
  other.calls = &calls;
  engine.frame(0.02);
  EXPECT_EQ(calls, (std::vector<std::string>{"input", "step", "physics", "frame", "animate", "removed",
                                             "removed", "scene loaded", "draw"}));
}

TEST(FrameOrder, RoutinesResumeAfterTheFrameCallsAndBeforeAnimation) {
  std::vector<std::string> calls;
  eng::Engine engine(eng::Services::forTests());
  engine.addSystem<StageProbe>(&calls);
  auto& actor = engine.create("actor").add<FrameActor>();
  actor.calls = &calls;
  actor.armed = true;
  engine.frame(0.0);
  calls.clear();
  engine.frame(0.0);
  EXPECT_EQ(calls, (std::vector<std::string>{"input", "frame", "routine", "animate", "draw"}));
}

struct Spawner : eng::Behaviour<Spawner> {
  eng::ObjectRef* made = nullptr;
  void onDestroy() override { *made = engine().create("leftover", &object()).ref(); }
};

TEST(Removal, ObjectsMadeInRemovalCallsBelowTheRemovedTreeGoWithIt) {
  eng::Engine engine(eng::Services::forTests());
  eng::ObjectRef made;
  auto& folder = engine.create("folder");
  engine.create("item", &folder).add<Spawner>().made = &made;
  engine.remove(folder);
  engine.frame(1.0 / 60);
  EXPECT_FALSE(made);
  EXPECT_EQ(made.getEvenIfRemoving(), nullptr) << "freed with its parent, not left behind";
  EXPECT_TRUE(engine.roots().empty());
}

struct Waker : eng::Behaviour<Waker> {
  bool awoke = false;
  void awake() override { awoke = true; }
};

TEST(SceneLoad, ObjectsMadeBelowSurvivorsDuringTheBuildWakeToo) {
  eng::Engine engine(eng::Services::forTests());
  auto& keeper = engine.create("keeper");
  engine.keepAcrossScenes(keeper);
  engine.registerScene("S", [&](eng::Engine& e) {
    e.create("under keeper", &keeper).add<Waker>();
    e.create("root").add<Waker>();
  });
  engine.loadSceneNow("S");
  EXPECT_TRUE(keeper.findChild("under keeper")->get<Waker>()->awoke);
  EXPECT_TRUE(engine.find("root")->get<Waker>()->awoke);
}

}  // namespace
