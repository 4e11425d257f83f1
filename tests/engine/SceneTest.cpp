/*
 * Exercises scene changes in the engine: a load waits for the end of the frame, objects marked as
 * kept pass into the next scene, and a scene's objects all exist before the first of them wakes.
 * The fixture registers two builder functions, and Record's static pointer carries the surviving
 * record from one scene to the next. Tests load a scene, run a frame, then look objects up by name
 * or through an ObjectRef, which turns false when its object is gone.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"

namespace {

// A record that outlives scenes: the first instance is the live one, later copies remove
// their own object.
struct Record : eng::Behaviour<Record> {
  // Shared by all records and tests, so it has to be back to null before the next test's engine
  // builds its first record.
  static Record* control;
  int level = 1;
  int awakeCount = 0;
  bool ranRestOfAwake = false;
  void awake() override {
    ++awakeCount;
    if (!control) {
      engine().keepAcrossScenes(object());
      control = this;
    } else if (control != this) {
      // The object goes away, but awake itself carries on to its last line; remove does not leave
      // the function.
      engine().remove(object());
    }
    ranRestOfAwake = true;
  }
  void onDestroy() override {
    // A duplicate is destroyed too. Without this comparison it would clear the pointer to the
    // record that is still alive.
    if (control == this) control = nullptr;
  }
};
Record* Record::control = nullptr;

struct Marker : eng::Behaviour<Marker> {};

struct SceneTest : ::testing::Test {
  eng::Engine engine{eng::Services::forTests()};
  // Counts runs of the Start builder; building Main leaves it alone.
  int builds = 0;
  void SetUp() override {
    engine.registerScene("Start", [this](eng::Engine& e) {
      ++builds;
      e.create("Settings").add<Record>();
      e.create("Menu").add<Marker>();
    });
    engine.registerScene("Main", [](eng::Engine& e) { e.create("Eagle").add<Marker>(); });
  }
};

TEST_F(SceneTest, LoadTakesEffectAtTheEndOfTheFrameAndSurvivorsCarryOver) {
  ASSERT_TRUE(engine.loadSceneNow("Start"));
  ASSERT_NE(Record::control, nullptr);
  // A value that differs from the default of 1, so a freshly built record could not pass for the
  // surviving one.
  Record::control->level = 7;
  eng::ObjectRef menu = engine.find("Menu");

  ASSERT_TRUE(engine.loadScene("Main"));
  EXPECT_EQ(engine.activeScene(), "Start");
  EXPECT_TRUE(menu) << "nothing changes before the frame ends";
  engine.frame(1.0 / 60);
  EXPECT_EQ(engine.activeScene(), "Main");
  EXPECT_FALSE(menu);
  EXPECT_NE(engine.find("Eagle"), nullptr);
  ASSERT_NE(Record::control, nullptr);
  EXPECT_EQ(Record::control->level, 7);

  // Back to the menu: the new copy removes itself, having run the rest of its creation.
  engine.loadScene("Start");
  engine.frame(1.0 / 60);
  EXPECT_EQ(builds, 2);
  EXPECT_EQ(Record::control->level, 7);
  // The survivor is not woken again when the scene that first made it is built a second time.
  EXPECT_EQ(Record::control->awakeCount, 1);
  int settingsObjects = 0;
  for (auto* o : engine.allObjects())
    if (o->name() == "Settings") ++settingsObjects;
  EXPECT_EQ(settingsObjects, 1);
}

TEST_F(SceneTest, ReloadingTheActiveSceneBuildsItAfresh) {
  engine.loadSceneNow("Main");
  eng::ObjectRef first = engine.find("Eagle");
  EXPECT_TRUE(engine.reloadScene());
  engine.frame(1.0 / 60);
  EXPECT_FALSE(first);
  EXPECT_NE(engine.find("Eagle"), nullptr);
  // An unknown name is refused at once and the active scene stays.
  EXPECT_FALSE(engine.loadScene("NoSuchScene"));
  EXPECT_EQ(engine.activeScene(), "Main");
}

TEST_F(SceneTest, EveryObjectOfASceneExistsBeforeAnyWakes) {
  struct Seeker : eng::Behaviour<Seeker> {
    bool found = false;
    void awake() override { found = engine().find("LaterObject") != nullptr; }
  };
  engine.registerScene("Order", [](eng::Engine& e) {
    // Seeker is added before LaterObject is created, so found can be true only if awake waits
    // until the builder has returned.
    e.create("First").add<Seeker>();
    e.create("LaterObject");
  });
  engine.loadSceneNow("Order");
  EXPECT_TRUE(engine.find("First")->get<Seeker>()->found);
}

}  // namespace
