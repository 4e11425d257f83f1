/*
 * Checks the helper functions for finding objects by name or place, testing for null or membership
 * and running a callback later, as well as the ArgsPointer box that brings a message's answer back
 * to its sender. The fixture owns an engine with test services and reads its log, since a failed
 * name search reports there. Time passes only through frame and runFrames, so the delays are exact
 * sums of the steps given.
 */
#include "foundations/ExtensionMethods.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/core/Engine.h"
#include "foundations/ArgsPointer.h"

namespace {

struct Marker : eng::Behaviour<Marker> {};

// Answers the lives question the way the player's tank does.
struct LivesAnswer : eng::Behaviour<LivesAnswer> {
  int32_t lives = 2;
  static void declareMessages(eng::Messages<LivesAnswer>& m) { m.on("GetLives", &LivesAnswer::GetLives); }
  // The handler gets the sender's box by reference and replaces its list, which is how a message
  // without a return value can answer.
  void GetLives(ArgsPointer<int32_t>& box) { box.Args({lives}); }
};

class ExtensionMethodsTest : public ::testing::Test {
 protected:
  eng::Engine engine{eng::Services::forTests()};
  // Bound from engine, so it has to be declared after it. The unchecked cast relies on forTests
  // supplying a MemoryLog.
  eng::MemoryLog& log = static_cast<eng::MemoryLog&>(engine.log());

  eng::Object& at(const char* name, float x, float y, float z = 0) {
    eng::Object& o = engine.create(name);
    o.setPosition({x, y, z});
    return o;
  }
};

TEST_F(ExtensionMethodsTest, GetByNameWantsTheWholeNameAndLogsAMiss) {
  eng::Object& wall = at("Wall", 0, 0);
  eng::Object& wallCopy = at("Wall(Clone)", 0, 0);
  eng::Object& second = at("Wall", 1, 1);
  // The clone comes first, so a search that accepted part of a name would return it instead of
  // wall; second shows that the earlier of two equal names wins.
  const std::vector<eng::Object*> cells = {&wallCopy, &wall, &second};

  EXPECT_EQ(ExtensionMethods::GetByName(cells, "Wall"), &wall);
  EXPECT_TRUE(log.lines().empty());

  EXPECT_EQ(ExtensionMethods::GetByName(cells, "wall"), nullptr);  // case matters
  EXPECT_EQ(ExtensionMethods::GetByName(std::vector<eng::Object*>{}, "Wall"), nullptr);
  ASSERT_EQ(log.lines().size(), 2u);
  // One line for the wrong case and one for the empty list.
  EXPECT_EQ(log.count("Get By Name Returned Null on:Object[]"), 2);

  // Components are found by their object's name.
  Marker& m = wallCopy.add<Marker>();
  EXPECT_EQ(ExtensionMethods::GetByName(std::vector<Marker*>{&m}, "Wall(Clone)"), &m);
}

TEST_F(ExtensionMethodsTest, GetByNameAndCoordsWantsAWordAndAnExactPlace) {
  eng::Object& brick = at("Wall(Clone)", 3, -2, 5);
  eng::Object& laterBrick = at("Wall", 3, -2);
  eng::Object& steel = at("Iron(Clone)", 4, -2);
  const std::vector<eng::Object*> cells = {&steel, &brick, &laterBrick};

  struct Case {
    const char* word;
    float x, y;
    eng::Object* found;
  };
  // The word may stand anywhere in the name, as "all(C" does in "Wall(Clone)", but x and y must be
  // equal without tolerance: 3.0001 misses 3.
  const Case cases[] = {
      {"Wall", 3, -2, &brick},  // the earlier of two matches; z plays no part
      {"all(C", 3, -2, &brick},
      {"Iron", 4, -2, &steel},
      {"Wall", 3.0001f, -2, nullptr},
      {"Wall", 4, -2, nullptr},
      {"Bush", 3, -2, nullptr},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ExtensionMethods::GetByNameAndCoords(cells, c.word, c.x, c.y), c.found) << c.word << " " << c.x;
  // Unlike GetByName, a miss here is silent.
  EXPECT_TRUE(log.lines().empty());
}

TEST_F(ExtensionMethodsTest, NotNullAndIsIn) {
  int runs = 0;
  eng::Object* none = nullptr;
  ExtensionMethods::NotNull(none, [&](eng::Object*) { ++runs; });
  EXPECT_EQ(runs, 0);
  eng::Object& o = at("x", 0, 0);
  // Adds one only when the callback receives the very pointer that was passed in.
  ExtensionMethods::NotNull(&o, [&](eng::Object* p) { runs += p == &o; });
  EXPECT_EQ(runs, 1);

  const float nan = std::numeric_limits<float>::quiet_NaN();
  EXPECT_FALSE(ExtensionMethods::IsIn(5.0f, {1, 3, 7, 9}));
  EXPECT_TRUE(ExtensionMethods::IsIn(7.0f, {1, 3, 7, 9}));
  // NaN counts as equal to NaN here, which plain == would deny; negative and positive zero still
  // match.
  EXPECT_TRUE(ExtensionMethods::IsIn(nan, {1.0f, nan}));
  EXPECT_FALSE(ExtensionMethods::IsIn(nan, {1.0f, 2.0f}));
  EXPECT_TRUE(ExtensionMethods::IsIn(-0.0f, {0.0f}));
  EXPECT_FALSE(ExtensionMethods::IsIn(3, std::vector<int>{}));
  EXPECT_TRUE(ExtensionMethods::IsIn(std::string("b"), std::vector<std::string>{"a", "b"}));
}

TEST_F(ExtensionMethodsTest, DoAfterRunsLaterInGameTime) {
  eng::Object& o = at("timer", 0, 0);
  Marker& m = o.add<Marker>();
  int runs = 0;
  ExtensionMethods::DoAfter(m, 0, [&] { ++runs; });
  EXPECT_EQ(runs, 0) << "never within the call, even for no delay";
  engine.frame(0.1);
  EXPECT_EQ(runs, 1);

  ExtensionMethods::DoAfter(m, 1.5f, [&] { ++runs; });
  // Ten steps make 1.0 s of the 1.5 s wait. The pause adds nothing, four more steps make 1.4 s,
  // and the next two reach 1.6 s. Checking at 1.4 and 1.6 keeps rounding of the 0.1 steps from
  // deciding the result.
  engine.runFrames(10, 0.1);
  engine.setTimeScale(0);
  engine.runFrames(100, 0.1);  // paused: the wait stands still
  EXPECT_EQ(runs, 1);
  engine.setTimeScale(1);
  engine.runFrames(4, 0.1);
  EXPECT_EQ(runs, 1);
  engine.runFrames(2, 0.1);
  EXPECT_EQ(runs, 2);
  engine.runFrames(30, 0.1);
  EXPECT_EQ(runs, 2) << "runs once";
}

TEST_F(ExtensionMethodsTest, DoAfterIsDroppedWithItsObject) {
  int runs = 0;
  eng::Object& removed = at("removed", 0, 0);
  eng::Object& hidden = at("hidden", 0, 0);
  ExtensionMethods::DoAfter(removed.add<Marker>(), 1.5f, [&] { ++runs; });
  ExtensionMethods::DoAfter(hidden.add<Marker>(), 1.5f, [&] { ++runs; });
  engine.runFrames(5, 0.1);
  engine.remove(removed);
  // Hiding the object ends the wait for good. Had it merely been paused, the 3 s after showing it
  // again would have been enough to run the callback.
  hidden.setActive(false);
  engine.runFrames(5, 0.1);
  hidden.setActive(true);
  engine.runFrames(30, 0.1);
  EXPECT_EQ(runs, 0);
}

TEST_F(ExtensionMethodsTest, ArgsPointerCarriesTheAnswerBack) {
  eng::Object& tank = at("PlayerTank", 0, 0);
  tank.add<LivesAnswer>().lives = 4;
  ArgsPointer<int32_t> box;
  EXPECT_TRUE(box.Args().empty());
  // eng::box wraps the local box for the message, and the handler fills that same box, so the
  // answer can be read as soon as send returns.
  engine.send(tank, "GetLives", eng::box(box));
  ASSERT_EQ(box.Args().size(), 1u);
  EXPECT_EQ(box[0], 4);
  EXPECT_THROW(box[1], std::out_of_range);
  // A negative index throws like one past the end.
  EXPECT_THROW(box[-1], std::out_of_range);

  ArgsPointer<bool> flags({false, false});
  // Writes through the index operator into the stored list, which also has to work for the packed
  // elements of vector<bool>.
  flags[1] = true;
  EXPECT_EQ(flags.Args(), (std::vector<bool>{false, true}));
  flags.Args({true});
  EXPECT_EQ(flags.Args(), std::vector<bool>{true});
}

}  // namespace
