/*
 * Checks when the engine calls an object's components and when it frees them, from waking through
 * a frame's stages to removal, scene changes and shutdown. Small components and a system write
 * their calls into string lists or set flags, and the tests compare those with the order or count
 * expected. The engine moves only when a test calls frame(), runFrames() or a scene load, and
 * lists are cleared between phases so that a check covers one phase alone. A list written from
 * onDestroy must be declared before its engine, because shutdown makes those calls too.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <utility>

#include "EngineTestSupport.h"

using enginetest::countOf;
using enginetest::Recorder;

namespace {

struct LifecycleTest : ::testing::Test {
  std::vector<std::string> calls;  // outlives the engine, whose shutdown still reports
  eng::Engine engine{eng::Services::forTests()};

  // The list is attached after add() returns, and a Recorder without a list drops its calls, so
  // whatever add() itself sets off goes unrecorded. Tests that expect "awake" therefore add the
  // recorder during a scene build or to a hidden object.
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
  // start comes late, in the first frame rather than at load, and still ahead of the first step. A
  // step is 0.02 s, so this frame holds one; a shorter first frame could leave "a:step" out.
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
  // Gets awake, enable and start over with, so that the lists below hold nothing but what hiding
  // and showing cause.
  engine.runFrames(3);
  calls.clear();

  parent.setActive(false);
  EXPECT_FALSE(child.activeInHierarchy());
  EXPECT_TRUE(child.activeSelf());
  // The disable call is made inside setActive, before any frame runs, and reaches the child
  // although it was the parent that was hidden. The child's own flag stays set, which is why
  // showing the parent is enough to bring it back.
  EXPECT_EQ(calls, (std::vector<std::string>{"c:disable"}));
  calls.clear();
  engine.runFrames(10);
  EXPECT_TRUE(calls.empty());

  parent.setActive(true);
  engine.frame(0.02);
  // No awake or start here: both were called before the object was hidden and do not come again.
  EXPECT_EQ(calls, (std::vector<std::string>{"c:enable", "c:step", "c:frame"}));
}

TEST_F(LifecycleTest, AwakeWaitsUntilTheObjectIsFirstShown) {
  auto& o = engine.create("late");
  // Must come before the recorder is added; on a visible object awake would not wait for the
  // setActive(true) below.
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
  // Three requests reach the same item: two direct and one through its folder. All fall before the
  // frame that carries them out, so they have to merge into one disable and one destroy.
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
  // Between the request and the end of the frame the object still exists but reads as gone: the
  // handle tests false, and find() and children() skip it. Only getEvenIfRemoving() tells this
  // state from a freed object, which is why it is checked after the frame.
  EXPECT_FALSE(ref) << "the handle tells the object is gone";
  EXPECT_EQ(engine.find("Wall"), nullptr);
  EXPECT_TRUE(folder.children().empty());
  // hierarchy() counts the folder itself, so 1 means that nothing is left below it.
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
  // Several objects are made so that one of them may land in the place the earlier engine's object
  // had. A handle that compared nothing but a position would then come alive again.
  for (int i = 0; i < 5; ++i) engine.create("y");
  EXPECT_FALSE(stale);
}

}  // namespace

namespace {

// Writes each stage of a frame into one shared list.
struct StageProbe : eng::System {
  // Passed in through the constructor, so the list is there before the engine can call any stage.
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
  // Runs up to the co_await within the frame that starts it, and writes "routine" in the next one,
  // provided its object is still there.
  eng::Routine waitAFrame() {
    co_await eng::nextFrame();
    calls->push_back("routine");
  }
  void fixedUpdate() override { calls->push_back("step"); }
  void update() override {
    calls->push_back("frame");
    if (!armed) return;
    // Cleared before the start so that later frames do not start a second routine.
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
  // The routine started above would resume in the coming frame. Removing its object ends it, so
  // "routine" is missing from the list expected below.
  engine.remove(actor.object());
  engine.loadScene("Next");
  // The actor is already out of the frame calls; a second one shows where they run.
  auto& other = engine.create("other").add<FrameActor>();
  other.calls = &calls;
  engine.frame(0.02);
  // The single "step" and "frame" come from the second actor. The first "removed" is the requested
  // removal, the second is the scene change clearing an object that was not kept. Both precede
  // "scene loaded", and the frame draws the new scene.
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
  // Frames of zero length hold no physics step, so neither "step" nor "physics" shows up in the
  // list, while the frame calls and the routine still run.
  engine.frame(0.0);
  calls.clear();
  engine.frame(0.0);
  EXPECT_EQ(calls, (std::vector<std::string>{"input", "frame", "routine", "animate", "draw"}));
}

TEST(FrameOrder, EachEngineFindsItsOwnSystemsFromWhenTheyAreAdded) {
  std::vector<std::string> calls;
  eng::Engine a(eng::Services::forTests());
  EXPECT_EQ(a.system<StageProbe>(), nullptr);
  StageProbe& probeA = a.addSystem<StageProbe>(&calls);
  EXPECT_EQ(a.system<StageProbe>(), &probeA);
  {
    eng::Engine b(eng::Services::forTests());
    EXPECT_EQ(b.system<StageProbe>(), nullptr) << "another engine's system is not this one's";
    StageProbe& probeB = b.addSystem<StageProbe>(&calls);
    EXPECT_EQ(b.system<StageProbe>(), &probeB);
    // Looking up the same type in b must not disturb what a finds, so a is asked again while b
    // lives and once more after b and the later engines are gone.
    EXPECT_EQ(a.system<StageProbe>(), &probeA);
  }
  // One made where the last one stood starts with no systems.
  for (int i = 0; i < 2; ++i) {
    // Each pass frees its engine before the next is made, so the second may get the same address.
    // A lookup remembered by address would then return a system of the dead engine instead of
    // null.
    auto c = std::make_unique<eng::Engine>(eng::Services::forTests());
    EXPECT_EQ(c->system<StageProbe>(), nullptr);
    c->addSystem<StageProbe>(&calls);
    EXPECT_NE(c->system<StageProbe>(), nullptr);
  }
  EXPECT_EQ(a.system<StageProbe>(), &probeA);
}

struct Spawner : eng::Behaviour<Spawner> {
  eng::ObjectRef* made = nullptr;
  // Adds a child to an object whose own removal is already running, so the engine's list of things
  // to free grows while it is being worked through.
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
  // The leftover must not surface as a root once its parent is freed.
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
    // This object hangs below a keeper that is older than the scene, so waking only the new roots
    // and what is below them would miss it.
    e.create("under keeper", &keeper).add<Waker>();
    e.create("root").add<Waker>();
  });
  engine.loadSceneNow("S");
  EXPECT_TRUE(keeper.findChild("under keeper")->get<Waker>()->awoke);
  EXPECT_TRUE(engine.find("root")->get<Waker>()->awoke);
}

}  // namespace

namespace {

// Records its enable, disable and frame calls; runs an action once from onEnable or onDisable.
struct Probe : eng::Behaviour<Probe> {
  std::vector<std::string> calls;
  std::function<void()> whenEnabled, whenDisabled;
  void onEnable() override {
    calls.push_back("enable");
    // The action is taken out before it runs. It may switch the object again and so come back into
    // this same call, where it now finds nothing to run; otherwise the two would call each other
    // without end.
    if (auto f = std::exchange(whenEnabled, nullptr)) f();
  }
  void onDisable() override {
    calls.push_back("disable");
    if (auto f = std::exchange(whenDisabled, nullptr)) f();
  }
  void update() override { calls.push_back("frame"); }
};

TEST(Lifecycle, EnableAndDisableCallsEndMatchingTheObjectWhateverTheyDoToIt) {
  // The engine is declared first because the references below are made from it in this order. Two
  // probes on each object let the first one act while the later one has perhaps not been told of
  // the change yet.
  struct Scene {
    eng::Engine engine{eng::Services::forTests()};
    eng::Object& parent = engine.create("parent");
    eng::Object& child = engine.create("child", &parent);
    Probe& parentFirst = parent.add<Probe>();
    Probe& parentLater = parent.add<Probe>();
    Probe& childFirst = child.add<Probe>();
    Probe& childLater = child.add<Probe>();
  };
  struct Case {
    const char* what;
    std::function<void(Scene&)> act;
    bool shownAfter;
  };
  // Each case reverses a switch from inside one of its own calls. In the first, childFirst gets
  // enable, disable, and then enable again as the child ends up shown; in the second it gets
  // enable, disable, enable, disable and ends hidden.
  const Case cases[] = {
      {"shown again from its first onDisable",
       [](Scene& s) {
         s.childFirst.whenDisabled = [&] { s.child.setActive(true); };
         s.child.setActive(false);
       },
       true},
      {"hidden again from its first onEnable",
       [](Scene& s) {
         s.child.setActive(false);
         s.childFirst.whenEnabled = [&] { s.child.setActive(false); };
         s.child.setActive(true);
       },
       false},
      {"parent shown again from a child's onDisable",
       [](Scene& s) {
         s.childFirst.whenDisabled = [&] { s.parent.setActive(true); };
         s.parent.setActive(false);
       },
       true},
      {"parent hidden again from a child's onEnable",
       [](Scene& s) {
         s.parent.setActive(false);
         s.childFirst.whenEnabled = [&] { s.parent.setActive(false); };
         s.parent.setActive(true);
       },
       false},
  };
  for (const Case& c : cases) {
    Scene s;
    // Brings all four probes to their first enable, so the switches checked below are never empty.
    s.engine.frame(1.0 / 60);
    c.act(s);
    EXPECT_EQ(s.child.activeInHierarchy(), c.shownAfter) << c.what;
    for (Probe* p : {&s.parentFirst, &s.parentLater, &s.childFirst, &s.childLater}) {
      // Enable and disable alternate, beginning with enable, and the last one matches.
      std::vector<std::string> switches;
      // The frame run for an earlier probe in this loop also adds "frame" to the later probes'
      // lists, so those entries are left out here.
      for (const auto& call : p->calls)
        if (call != "frame") switches.push_back(call);
      for (size_t i = 0; i < switches.size(); ++i)
        EXPECT_EQ(switches[i], i % 2 == 0 ? "enable" : "disable") << c.what << ", " << p->object().name();
      const bool shown = p->object().activeInHierarchy();
      EXPECT_EQ(switches.back(), shown ? "enable" : "disable") << c.what << ", " << p->object().name();
      p->calls.clear();
      s.engine.frame(1.0 / 60);
      // Being told matters as well as being switched: a shown probe gets exactly one frame call
      // and a hidden one none, whatever the reversal did.
      EXPECT_EQ(p->calls, shown ? std::vector<std::string>{"frame"} : std::vector<std::string>{})
          << c.what << ", " << p->object().name();
    }
  }
}

TEST(Lifecycle, MovedUnderAnObjectOnItsWayOutItGoesToo) {
  // The target is once the removed object itself and once a child that goes only because its
  // parent does.
  for (const char* under : {"folder", "folder/inner"}) {
    std::vector<std::string> calls;
    eng::Engine engine(eng::Services::forTests());
    auto& folder = engine.create("folder");
    engine.create("inner", &folder);
    auto& mover = engine.create("mover");
    auto& r = mover.add<Recorder>();
    r.calls = &calls;
    r.tag = "m";
    engine.frame(1.0 / 60);
    // Looked up before the removal, since afterwards find calls no longer return it.
    eng::Object* target = engine.findPath(under);
    eng::ObjectRef ref = mover.ref();
    engine.remove(folder);
    calls.clear();
    mover.setParent(target);
    EXPECT_FALSE(ref) << under << ": its handle reads as gone at once";
    EXPECT_EQ(engine.find("mover"), nullptr) << under;
    engine.frame(1.0 / 60);
    EXPECT_EQ(calls, (std::vector<std::string>{"m:disable", "m:destroy"})) << under;
    EXPECT_EQ(ref.getEvenIfRemoving(), nullptr) << under << ": freed";
  }
}

// Every removal call makes two more of its kind, one at the root and one below the object going.
// If shutdown made their removal calls too, it would never end.
struct Breeder : eng::Behaviour<Breeder> {
  int* destroyed = nullptr;
  void onDestroy() override {
    ++*destroyed;
    engine().create("offspring").add<Breeder>().destroyed = destroyed;
    engine().create("offspring below", &object()).add<Breeder>().destroyed = destroyed;
  }
};

TEST(Shutdown, ObjectsMadeByRemovalCallsAtShutdownAreFreedWithoutCallsAndLogged) {
  eng::Services services = eng::Services::forTests();
  // Shares ownership of the log, so it can still be read after the engine is gone.
  const auto log = std::static_pointer_cast<eng::MemoryLog>(services.log);
  int destroyed = 0;
  {
    eng::Engine engine(services);
    engine.create("first").add<Breeder>().destroyed = &destroyed;
  }  // each removal call makes two more: shutdown ends all the same
  // Only the first object's call ran. The two it made are the two the log line counts.
  EXPECT_EQ(destroyed, 1);
  EXPECT_TRUE(log->contains("2 objects made during shutdown were freed without their calls"));
}

}  // namespace

namespace {

TEST(SceneLoad, WhatABuilderAddsToOrShowsOfSurvivorsWakesWithTheScene) {
  std::vector<std::string> calls;
  eng::Engine engine(eng::Services::forTests());
  auto record = [&](eng::Object& o, const char* tag) {
    auto& r = o.add<Recorder>();
    r.calls = &calls;
    r.tag = tag;
  };
  auto& keeper = engine.create("keeper");
  engine.keepAcrossScenes(keeper);
  auto& hidden = engine.create("hidden");
  hidden.setActive(false);
  engine.keepAcrossScenes(hidden);
  // Its parent is hidden, so this recorder has not been woken before the builder shows the parent.
  record(engine.create("below hidden", &hidden), "below");
  engine.registerScene("S", [&](eng::Engine&) {
    record(keeper, "added");
    hidden.setActive(true);
  });
  engine.loadSceneNow("S");
  for (const char* tag : {"added", "below"}) {
    const std::string t = tag;
    EXPECT_EQ(countOf(calls, t + ":awake"), 1) << tag;
    // Exactly one: a survivor is reachable both through the builder's change and through the
    // waking at the end of the load, and must not be woken by both.
    EXPECT_EQ(countOf(calls, t + ":enable"), 1) << tag;
  }
  engine.frame(0.02);
  for (const char* tag : {"added", "below"}) {
    const std::string t = tag;
    EXPECT_EQ(countOf(calls, t + ":start"), 1) << tag;
    EXPECT_EQ(countOf(calls, t + ":frame"), 1) << tag;
  }
}

// Makes objects from its removal call: at the root, below a survivor, and one with a component.
struct Litterer : eng::Behaviour<Litterer> {
  eng::Object* survivor = nullptr;
  std::vector<eng::ObjectRef>* made = nullptr;
  std::vector<std::string>* calls = nullptr;
  // The three objects cover the ways to outlast the clearing: as a new root, below an object that
  // is kept, and with a component that would report being woken.
  void onDestroy() override {
    made->push_back(engine().create("litter").ref());
    made->push_back(engine().create("litter", survivor).ref());
    eng::Object& o = engine().create("litter");
    auto& r = o.add<Recorder>();
    r.calls = calls;
    r.tag = "litter";
    made->push_back(o.ref());
  }
};

TEST(SceneLoad, ObjectsMadeWhileTheOldSceneIsRemovedGoWithIt) {
  std::vector<std::string> calls;
  std::vector<eng::ObjectRef> made;
  eng::Engine engine(eng::Services::forTests());
  auto& keeper = engine.create("keeper");
  engine.keepAcrossScenes(keeper);
  engine.registerScene("Old", [&](eng::Engine& e) {
    auto& l = e.create("thing").add<Litterer>();
    l.survivor = &keeper;
    l.made = &made;
    l.calls = &calls;
  });
  engine.registerScene("New", [](eng::Engine& e) { e.create("fresh"); });
  engine.loadSceneNow("Old");
  engine.loadScene("New");
  engine.frame(1.0 / 60);
  // Three handles show that the removal call ran, and ran once; without this the loop below could
  // pass on an empty list.
  ASSERT_EQ(made.size(), 3u);
  for (const eng::ObjectRef& r : made) EXPECT_EQ(r.getEvenIfRemoving(), nullptr) << "freed with the old scene";
  EXPECT_EQ(engine.find("litter"), nullptr);
  EXPECT_TRUE(keeper.children().empty());
  EXPECT_TRUE(calls.empty()) << "never woken";
  EXPECT_NE(engine.find("fresh"), nullptr);
  engine.frame(1.0 / 60);
  EXPECT_TRUE(calls.empty());
}

struct EagerLoader : eng::Behaviour<EagerLoader> {
  // Begins as true so that a false afterwards proves that update ran and was refused.
  bool loaded = true;
  void update() override { loaded = engine().loadSceneNow("B"); }
};

TEST(SceneLoad, LoadingNowIsRefusedWhileAFrameOrASceneBuildRuns) {
  eng::Engine engine(eng::Services::forTests());
  auto& log = static_cast<eng::MemoryLog&>(engine.log());
  bool loadedFromBuilder = true;
  engine.registerScene("A", [](eng::Engine& e) { e.create("a").add<EagerLoader>(); });
  engine.registerScene("B", [](eng::Engine& e) { e.create("b"); });
  engine.registerScene("Nested", [&](eng::Engine& e) { loadedFromBuilder = e.loadSceneNow("B"); });
  ASSERT_TRUE(engine.loadSceneNow("A"));
  engine.frame(1.0 / 60);
  EXPECT_FALSE(engine.find("a")->get<EagerLoader>()->loaded);
  EXPECT_EQ(engine.activeScene(), "A");
  EXPECT_EQ(engine.find("b"), nullptr);
  EXPECT_TRUE(log.contains("not loaded now"));
  engine.frame(1.0 / 60);  // the scene the frame runs in is still whole
  EXPECT_NE(engine.find("a"), nullptr);

  // Emptied so that the line found below can come only from the load inside the builder.
  log.clear();
  ASSERT_TRUE(engine.loadSceneNow("Nested"));
  EXPECT_FALSE(loadedFromBuilder);
  // Only the inner load is refused; the outer one still completes.
  EXPECT_EQ(engine.activeScene(), "Nested");
  EXPECT_TRUE(log.contains("not loaded now"));
}

}  // namespace
