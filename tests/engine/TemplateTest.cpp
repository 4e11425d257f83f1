/*
 * Checks what instantiate makes of a template: field values are copied, references to objects
 * inside the template are re-pointed to the copy's own, and references to outside objects stay. A
 * copy placed under a shown parent wakes within the call, while its start waits for the next
 * frame. Tank gathers field kinds and lifecycle flags to check, and the shared Recorder helper
 * logs its calls under a tag that is copied along with it.
 */
#include <gtest/gtest.h>

#include "EngineTestSupport.h"

namespace {

struct Tank : eng::Behaviour<Tank> {
  float MaxSpeed = 0.1f;
  int lives = 1;
  eng::ObjectRef turret;   // inside the template: re-pointed at the copy's turret
  eng::ObjectRef base;     // outside: kept
  std::vector<eng::ObjectRef> parts;
  bool awoke = false;
  bool sawStartBeforeFirstFrame = false;
  int frames = 0;
  bool started = false;
  static void declareMessages(eng::Messages<Tank>& m) { m.on("SetLives", &Tank::SetLives); }
  void SetLives(int v) { lives = v; }
  void awake() override { awoke = true; }
  void start() override { started = true; }
  void update() override {
    // The increment picks out the first update; started is already true there if start ran earlier
    // in that same frame.
    if (frames++ == 0) sawStartBeforeFirstFrame = started;
  }
};

TEST(Templates, CopyCarriesFieldsAndRepointsInnerReferences) {
  eng::Engine engine(eng::Services::forTests());
  auto& holder = engine.create("Templates");
  // Hidden before the tank is added, so the template's tank does not wake, while a copy under the
  // visible folder does.
  holder.setActive(false);
  auto& base = engine.create("Eagle");
  auto& tmpl = engine.create("StrongTank", &holder);
  auto& turret = engine.create("Turret", &tmpl);
  auto& t = tmpl.add<Tank>();
  t.MaxSpeed = 0.15f;
  t.lives = 4;
  t.turret = turret.ref();
  t.base = base.ref();
  // One reference of each sort in a list: entry 0 has to follow the copy, entry 1 has to stay on
  // the Eagle.
  t.parts = {turret.ref(), base.ref()};

  auto& folder = engine.create("Enemies");
  auto& copy = engine.instantiate(tmpl, {12, 12, 0}, 90, &folder);
  auto* c = copy.get<Tank>();
  ASSERT_NE(c, nullptr);
  EXPECT_NE(c, &t);
  EXPECT_TRUE(copy.nameContains("StrongTank"));
  EXPECT_EQ(copy.parent(), &folder);
  EXPECT_EQ(copy.position(), (eng::Vec3{12, 12, 0}));
  EXPECT_FLOAT_EQ(copy.rotation(), 90);
  EXPECT_EQ(c->MaxSpeed, 0.15f);
  EXPECT_EQ(c->lives, 4);
  ASSERT_NE(c->turret.get(), nullptr);
  EXPECT_EQ(c->turret.get(), copy.findChild("Turret"));
  EXPECT_EQ(c->turret->parent(), &copy);
  EXPECT_EQ(c->base.get(), &base);
  EXPECT_EQ(c->parts[0].get(), copy.findChild("Turret"));
  EXPECT_EQ(c->parts[1].get(), &base);

  // The copy is awake at once and takes messages right away; the template stays as it was.
  EXPECT_TRUE(c->awoke);
  EXPECT_FALSE(t.awoke) << "the template sits under a hidden holder";
  copy.send("SetLives", 2);
  EXPECT_EQ(c->lives, 2);
  EXPECT_EQ(t.lives, 4);
  EXPECT_EQ(t.turret.get(), &turret);

  engine.frame(1.0 / 60);
  EXPECT_TRUE(c->sawStartBeforeFirstFrame);
}

TEST(Templates, CopyOfAShownTemplateGetsItsOwnCallsAndRoutines) {
  // Declared before the engine and so destroyed after it, because the recorders keep a pointer to
  // this list.
  std::vector<std::string> calls;
  eng::Engine engine(eng::Services::forTests());
  auto& tmpl = engine.create("Cell");
  auto& r = tmpl.add<enginetest::Recorder>();
  r.calls = &calls;
  r.tag = "t";
  // Uses up the template's own start, so a later "t:start" would mean it had been started twice.
  engine.frame(1.0 / 60);
  calls.clear();
  auto& copy = engine.instantiate(tmpl, {1, 2, 0}, 0);
  EXPECT_EQ(calls, (std::vector<std::string>{"t:awake", "t:enable"}));
  // The copy woke under the tag it inherited, "t". From here its calls can be told from the
  // template's.
  copy.get<enginetest::Recorder>()->tag = "c";
  calls.clear();
  engine.frame(1.0 / 60);
  EXPECT_EQ(enginetest::countOf(calls, "c:start"), 1);
  EXPECT_EQ(enginetest::countOf(calls, "t:start"), 0);
}

}  // namespace

namespace {
TEST(Templates, ACopyPlacedInsideItsOwnTemplateIsCopiedOnce) {
  eng::Engine engine(eng::Services::forTests());
  auto& tmpl = engine.create("Group");
  engine.create("Part", &tmpl);
  auto& copy = engine.instantiate(tmpl, {1, 0, 0}, 0, &tmpl);
  EXPECT_EQ(copy.parent(), &tmpl);
  EXPECT_EQ(copy.children().size(), 1u);
  // Part and the copy. The copy holds just its own Part, so it was not picked up as a child of the
  // template while being made.
  EXPECT_EQ(tmpl.children().size(), 2u);
}
}  // namespace
