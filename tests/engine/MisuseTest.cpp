// The engine's promises where a game's code is careless: walking lists while changing them,
// steps that call their base, odd time values, messages to objects on their way out, several
// engines at once, what a scene change keeps, and one log line for every refused call.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"

namespace {

// The cast is unchecked. It holds because the engines here are made with Services::forTests(),
// whose log is a MemoryLog.
eng::MemoryLog& logOf(eng::Engine& e) { return static_cast<eng::MemoryLog&>(e.log()); }

TEST(Misuse, WalkingChildrenOrRootsWhileRemovingOrAddingThemMissesNone) {
  eng::Engine engine(eng::Services::forTests());
  auto& folder = engine.create("Folder");
  engine.create("HUD");  // found after a walk through the folder
  std::vector<eng::ObjectRef> kids;
  for (int i = 0; i < 10; ++i) kids.push_back(engine.create("c" + std::to_string(i), &folder).ref());
  int walked = 0;
  // The walk has to keep to the ten children it began with. Each pass takes one out and puts a new
  // one in, so the folder again holds 10 at the end, all of them new.
  for (eng::Object* c : folder.children()) {
    ++walked;
    engine.remove(*c);
    engine.find("HUD");  // any read in between
    engine.create("late", &folder);  // added during the walk: not walked
  }
  EXPECT_EQ(walked, 10);
  for (const eng::ObjectRef& k : kids) EXPECT_FALSE(k) << "every child walked was removed";
  EXPECT_EQ(folder.children().size(), 10u) << "only the ones added during the walk are left";
  engine.frame(1.0 / 60);
  for (eng::Object* c : folder.children()) EXPECT_EQ(c->name(), "late");

  // Removing the first child until none is left, and the same for roots.
  while (!folder.children().empty()) engine.remove(*folder.children().front());
  EXPECT_EQ(folder.children().front(), nullptr);
  int roots = 0;
  for (eng::Object* r : engine.roots()) {
    ++roots;
    engine.remove(*r);
  }
  // Folder and HUD. The count also shows that the walk goes on after the root it stands on is
  // removed.
  EXPECT_EQ(roots, 2);
  EXPECT_TRUE(engine.roots().empty());
  engine.frame(1.0 / 60);
  EXPECT_TRUE(engine.allObjects().empty());
}

// A base of the game's own with a step, and a tank whose step calls it.
struct Counts {
  int base = 0, own = 0, baseSteps = 0, ownSteps = 0;
};
// Hands the final type on to Behaviour, so a component derived from it registers as itself and not
// as the base.
template <class T>
struct TankBase : eng::Behaviour<T> {
  Counts* counts = nullptr;
  void update() override { ++counts->base; }
};
struct Tank : TankBase<Tank> {
  void update() override {
    ++counts->own;
    // The qualified name makes this a plain call of the base's version; an unqualified update()
    // would call this one again without end.
    TankBase::update();
  }
  void fixedUpdate() override {
    ++counts->ownSteps;
    Component::fixedUpdate();  // the engine's own, which does nothing
  }
};
struct Still : eng::Behaviour<Still> {};

TEST(Misuse, AStepThatCallsItsBaseIsCalledEveryTime) {
  eng::Engine engine(eng::Services::forTests());
  Counts counts;
  auto& o = engine.create("Tank");
  o.add<Tank>().counts = &counts;
  // Overrides no step at all, and sits beside the tank to show that such a neighbour does not
  // change which calls the tank gets.
  o.add<Still>();
  // Frames of 0.02 s hold one physics step each, so steps and frames both come to 10.
  engine.runFrames(10, 0.02);
  EXPECT_EQ(counts.own, 10);
  EXPECT_EQ(counts.base, 10);
  EXPECT_EQ(counts.ownSteps, 10);
}

TEST(Misuse, TimeValuesThatAreNotFiniteOrNegativeAreRefusedAndAFramesStepsAreCapped) {
  constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
  constexpr double kInf = std::numeric_limits<double>::infinity();
  struct Case {
    const char* what;
    float scale;
    double frame;
  };
  // Each case spoils one value and keeps the other valid, so the single log line expected can come
  // only from the spoiled one.
  const Case cases[] = {{"infinite scale", static_cast<float>(kInf), 1.0 / 60}, {"NaN scale", static_cast<float>(kNaN), 1.0 / 60},
                        {"negative scale", -2.0f, 1.0 / 60},        {"NaN frame", 1.0f, kNaN},
                        {"infinite frame", 1.0f, kInf},             {"negative frame", 1.0f, -1.0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    eng::Engine engine(eng::Services::forTests());
    engine.setTimeScale(c.scale);
    engine.frame(c.frame);
    EXPECT_EQ(engine.timeScale(), 1.0f);
    EXPECT_EQ(logOf(engine).lines().size(), 1u);
    engine.frame(1.0 / 60);
    EXPECT_TRUE(std::isfinite(engine.time().time));
    // At most two frames of 1/60 s count: a refused scale leaves 1 in place and both run, while a
    // refused frame length must add nothing.
    EXPECT_LE(engine.time().time, 2.0 / 60 + 1e-9);
  }
  // A huge scale runs at most the cap of steps a frame, said once while it lasts.
  eng::Engine engine(eng::Services::forTests());
  // One frame now asks for 1000/60, about 16.7 s of game time, or some 833 steps of 0.02 s, far
  // more than the cap lets through.
  engine.setTimeScale(1000);
  for (int i = 0; i < 5; ++i) engine.frame(1.0 / 60);
  EXPECT_EQ(engine.time().steps, 5 * eng::Engine::kMaxStepsPerFrame);
  // The clock follows the steps that were run, so time beyond the cap is dropped and not caught up
  // later.
  EXPECT_NEAR(engine.time().time, engine.time().steps * 0.02, 1e-6);
  EXPECT_EQ(logOf(engine).lines().size(), 1u);
  engine.setTimeScale(1);
  engine.frame(1.0 / 60);
  // Still the one line from before: going back to a normal scale adds none.
  EXPECT_EQ(logOf(engine).lines().size(), 1u);
}

struct Ear : eng::Behaviour<Ear> {
  int* heard = nullptr;
  bool removeOnHearing = false;
  static void declareMessages(eng::Messages<Ear>& m) { m.on("Hit", &Ear::Hit); }
  void Hit() {
    ++*heard;
    if (removeOnHearing) engine().remove(object());
  }
};

TEST(Misuse, AnObjectWhoseRemovalIsPendingHearsNoMessages) {
  eng::Engine engine(eng::Services::forTests());
  int heard = 0;
  auto& o = engine.create("o");
  o.add<Ear>().heard = &heard;
  o.add<Ear>().heard = &heard;
  // Set on the ear that is called first. It asks for removal while the message is still being
  // handed round, so the second ear must be passed over.
  o.get<Ear>()->removeOnHearing = true;
  o.send("Hit");
  EXPECT_EQ(heard, 1) << "the second ear is of an object on its way out";
  o.send("Hit");
  EXPECT_EQ(heard, 1);
}

struct Waiter : eng::Behaviour<Waiter> {
  bool* woke = nullptr;
  eng::Routine wait() {
    co_await eng::seconds(1);
    *woke = true;
  }
  void start() override { startRoutine(wait()); }
};

TEST(Misuse, EachEnginesRoutinesKeepItsOwnClockAndNoEngineDangles) {
  auto first = std::make_unique<eng::Engine>(eng::Services::forTests());
  auto second = std::make_unique<eng::Engine>(eng::Services::forTests());
  // Puts the two clocks ten seconds apart. A routine that read the newer engine's time would wake
  // far too early.
  second->runFrames(600);  // ten seconds on the newer engine
  bool woke = false;
  first->create("w").add<Waiter>().woke = &woke;
  // 59 frames are about 0.98 s, just short of the wait; the three below bring it to 62, about 1.03
  // s.
  first->runFrames(59);
  EXPECT_FALSE(woke);
  first->runFrames(3);
  EXPECT_TRUE(woke) << "a second of its own engine's time";

  EXPECT_EQ(eng::Engine::currentOrNull(), second.get());
  first.reset();
  // Destroying the older engine must leave the newer one current; only when that goes too is there
  // none.
  EXPECT_EQ(eng::Engine::currentOrNull(), second.get());
  second.reset();
  EXPECT_EQ(eng::Engine::currentOrNull(), nullptr);
}

TEST(Misuse, AnObjectMadeARootStaysOnTheSideOfTheSceneChangeItWasOn) {
  eng::Engine engine(eng::Services::forTests());
  engine.registerScene("A", [](eng::Engine& e) {
    auto& scene = e.create("Scene");
    e.create("SceneChild", &scene);
  });
  engine.registerScene("B", [](eng::Engine&) {});
  engine.loadSceneNow("A");
  auto& kept = engine.create("Kept");
  engine.keepAcrossScenes(kept);
  eng::ObjectRef keptChild = engine.create("KeptChild", &kept).ref();
  eng::ObjectRef movedOver = engine.create("MovedOver", &kept).ref();
  // Fetched by path while it still hangs below Scene, as the path no longer holds after the move.
  eng::ObjectRef sceneChild = engine.findPath("Scene/SceneChild")->ref();
  keptChild->setParent(nullptr);
  sceneChild->setParent(nullptr);
  // Being kept follows the new parent here, whereas a move to the root, as in the two lines above,
  // leaves it as it was.
  movedOver->setParent(engine.findPath("Scene"));
  EXPECT_TRUE(keptChild->persistent());
  EXPECT_FALSE(sceneChild->persistent());
  EXPECT_FALSE(movedOver->persistent());
  engine.loadSceneNow("B");
  EXPECT_TRUE(keptChild) << "below a kept root, then a root itself: still kept";
  EXPECT_FALSE(sceneChild) << "a scene's object made a root stays in its scene";
  EXPECT_FALSE(movedOver) << "moved under a scene's object, it goes with it";
}

TEST(Misuse, EveryRefusedCallLogsOneLine) {
  struct Case {
    const char* what;
    std::function<void(eng::Engine&, eng::Object& parent, eng::Object& child)> call;
  };
  const Case cases[] = {
      {"moving an object under itself", [](eng::Engine&, eng::Object& p, eng::Object&) { p.setParent(&p); }},
      {"moving an object under its child", [](eng::Engine&, eng::Object& p, eng::Object& c) { p.setParent(&c); }},
      {"rescuing a child from a parent on its way out",
       [](eng::Engine& e, eng::Object& p, eng::Object& c) {
         // The parent's removal takes the child along, so the child can no longer be moved out of
         // it.
         e.remove(p);
         c.setParent(nullptr);
       }},
      {"keeping an object on its way out",
       [](eng::Engine& e, eng::Object& p, eng::Object&) {
         e.remove(p);
         e.keepAcrossScenes(p);
       }},
      {"a time scale that is not a number", [](eng::Engine& e, eng::Object&, eng::Object&) { e.setTimeScale(std::nanf("")); }},
      {"a frame of no length", [](eng::Engine& e, eng::Object&, eng::Object&) { e.frame(std::nan("")); }},
      {"a routine on a hidden object",
       [](eng::Engine&, eng::Object& p, eng::Object&) {
         bool woke = false;
         auto& w = p.add<Waiter>();
         w.woke = &woke;
         // Hidden before any frame runs, so start() never starts the routine by itself, and the
         // refused call below is the only source of a log line.
         p.setActive(false);
         w.startRoutine(w.wait());
       }},
      {"a scene loaded now from inside a frame", [](eng::Engine& e, eng::Object& p, eng::Object&) {
         struct LoadsNow : eng::Behaviour<LoadsNow> {
           void update() override { engine().loadSceneNow("S"); }
         };
         p.add<LoadsNow>();
         e.frame(1.0 / 60);
       }}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    eng::Engine engine(eng::Services::forTests());
    // The scene has to exist, so that the load from inside a frame is refused for its timing and
    // not for an unknown name.
    engine.registerScene("S", [](eng::Engine&) {});
    auto& parent = engine.create("Parent");
    auto& child = engine.create("Child", &parent);
    c.call(engine, parent, child);
    // Exactly one also means that the valid calls leading up to the refusal, such as remove() or
    // setActive(), log nothing.
    EXPECT_EQ(logOf(engine).lines().size(), 1u);
  }
}

}  // namespace
