/*
 * Checks the tree of objects that the engine keeps: where an object stands under its parents, how
 * it is found by name, path or component, and what happens to lists and handles when it is hidden,
 * moved or removed. Each test builds a small tree in an engine of its own. Removal has two stages
 * that the tests tell apart: the object drops out of lists and handles at once, and the next frame
 * finishes the job.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"

namespace {

struct Text : eng::Behaviour<Text> {
  std::string value;
};
struct Image : eng::Behaviour<Image> {
  int id = 0;
};

TEST(Hierarchy, WorldPlacementFollowsParentsAndReparentingKeepsIt) {
  eng::Engine engine(eng::Services::forTests());
  auto& base = engine.create("base");
  base.setPosition({10, 5, 0});
  base.setRotation(90);
  base.setLocalScale({2, 2, 1});
  auto& child = engine.create("child", &base);
  child.setLocalPosition({1, 0, 0});
  const eng::Vec3 p = child.position();
  EXPECT_NEAR(p.x, 10, 1e-5);
  EXPECT_NEAR(p.y, 7, 1e-5);  // one unit, scaled by 2, turned a quarter to the left
  EXPECT_FLOAT_EQ(child.rotation(), 90);

  // The folder stands at the origin, unturned and unscaled. To stay in place the child's local
  // position must change from (1, 0) to (10, 7) and its local turn from 0 to 90.
  auto& folder = engine.create("folder");
  child.setParent(&folder);
  EXPECT_NEAR(child.position().x, 10, 1e-5);
  EXPECT_NEAR(child.position().y, 7, 1e-5);
  EXPECT_FLOAT_EQ(child.rotation(), 90);
  EXPECT_EQ(child.path(), "folder/child");
  EXPECT_TRUE(base.children().empty());
}

TEST(Hierarchy, WholeNumberPlacesStayExactUnderAFolderAtTheOrigin) {
  eng::Engine engine(eng::Services::forTests());
  auto& folder = engine.create("Generated Walls");
  auto& cell = engine.create("Wall");
  cell.setPosition({-13, 12, 0});
  cell.setParent(&folder);
  // Compared exactly, not nearly: moving under a parent at the origin must not add a rounding
  // error.
  EXPECT_EQ(cell.position().x, -13.0f);
  EXPECT_EQ(cell.position().y, 12.0f);
}

TEST(Hierarchy, FindByNameAndPathAndActiveInHierarchy) {
  eng::Engine engine(eng::Services::forTests());
  auto& canvas = engine.create("Canvas");
  auto& pause = engine.create("Pause", &canvas);
  auto& button = engine.create("Button", &pause);
  EXPECT_EQ(engine.findPath("Canvas/Pause/Button"), &button);
  EXPECT_EQ(canvas.find("Pause/Button"), &button);
  EXPECT_EQ(engine.findPath("Canvas/Nope"), nullptr);
  EXPECT_EQ(engine.find("Button"), &button);

  pause.setActive(false);
  EXPECT_FALSE(button.activeInHierarchy());
  EXPECT_EQ(engine.find("Button"), nullptr) << "find by name sees only shown objects";
  EXPECT_EQ(engine.findPath("Canvas/Pause/Button"), &button) << "paths reach hidden objects too";
  // With true, hidden objects and all below them are left out, so the canvas alone remains; with
  // false all three count.
  EXPECT_EQ(canvas.hierarchy(true).size(), 1u);
  EXPECT_EQ(canvas.hierarchy(false).size(), 3u);
}

TEST(Hierarchy, ComponentsFoundOnAndBelowAnObjectInHierarchyOrder) {
  eng::Engine engine(eng::Services::forTests());
  auto& button = engine.create("Button");
  button.add<Image>().id = 1;
  auto& label = engine.create("Label", &button);
  label.add<Text>().value = "first";
  auto& icon = engine.create("Icon", &button);
  icon.add<Image>().id = 2;
  icon.add<Text>().value = "second";

  EXPECT_EQ(button.get<Text>(), nullptr);
  ASSERT_NE(button.getInChildren<Text>(), nullptr);
  EXPECT_EQ(button.getInChildren<Text>()->value, "first");
  auto images = button.getAllInChildren<Image>();
  ASSERT_EQ(images.size(), 2u);
  EXPECT_EQ(images[1]->id, 2) << "the second image counts the object's own first";
}

TEST(Hierarchy, ComponentHandleFollowsItsObject) {
  eng::Engine engine(eng::Services::forTests());
  auto& o = engine.create("o");
  o.add<Image>();
  // Two components of one type on the same object: the handle must keep to the one it was given,
  // with id 7, and not fall back to the first.
  auto& second = o.add<Image>();
  second.id = 7;
  eng::ComponentRef<Image> ref(&second);
  EXPECT_EQ(ref->id, 7);
  engine.remove(o);
  // The handle is empty right after the removal, before a frame has run.
  EXPECT_FALSE(ref);
}

}  // namespace

namespace {

struct Counter : eng::Behaviour<Counter> {
  int enables = 0, disables = 0;
  void onEnable() override { ++enables; }
  void onDisable() override { ++disables; }
};

TEST(Hierarchy, AChainDeeperThanTheStackIsShownHiddenPlacedAndRemoved) {
  // Deep enough that a function calling itself once per level would be likely to overflow the
  // stack, so the engine has to walk the tree in loops.
  constexpr int kDepth = 200000;
  eng::Engine engine(eng::Services::forTests());
  auto& root = engine.create("root");
  root.setPosition({3, 4, 0});
  eng::Object* leaf = &root;
  for (int i = 0; i < kDepth; ++i) {
    leaf = &engine.create("link", leaf);
    leaf->setLocalPosition({0, 0, 0});
  }
  // Added while the chain is shown, so it is enabled once here; hiding and showing the root then
  // makes two enables and one disable.
  auto& counter = leaf->add<Counter>();
  root.setActive(false);
  EXPECT_FALSE(leaf->activeInHierarchy());
  EXPECT_EQ(counter.disables, 1);
  root.setActive(true);
  EXPECT_TRUE(leaf->activeInHierarchy());
  EXPECT_EQ(counter.enables, 2);
  EXPECT_EQ(leaf->position(), (eng::Vec3{3, 4, 0}));
  EXPECT_EQ(root.getInChildren<Counter>(), &counter);
  // This handle can still reach an object that is waiting to be removed. A null after the frame
  // therefore means that the leaf is really gone, not just marked.
  eng::ObjectRef ref = leaf->ref();
  engine.remove(root);
  engine.frame(1.0 / 60);
  EXPECT_EQ(ref.getEvenIfRemoving(), nullptr);
}

TEST(Hierarchy, RemovingSiblingsOneByOneLeavesTheRestInOrder) {
  eng::Engine engine(eng::Services::forTests());
  auto& folder = engine.create("folder");
  std::vector<eng::Object*> c;
  for (int i = 0; i < 8; ++i) c.push_back(&engine.create("c" + std::to_string(i), &folder));
  auto names = [](const std::vector<eng::Object*>& list) {
    std::string out;
    for (const eng::Object* o : list) out += o->name() + " ";
    return out;
  };
  engine.remove(*c[1]);
  engine.remove(*c[7]);  // the last one
  engine.remove(*c[3]);
  EXPECT_EQ(names(folder.children()), "c0 c2 c4 c5 c6 ");
  EXPECT_EQ(engine.find("c3"), nullptr);
  // The folder itself and the five children left.
  EXPECT_EQ(folder.hierarchy().size(), 6u);
  // Removed ones still waiting to leave the list, then a move and a removal at the end of the frame.
  engine.remove(*c[0]);
  // c4 leaves while c0 is still waiting in the list, so the places of the others must not be mixed
  // up by either change.
  c[4]->setParent(nullptr);
  engine.remove(*c[5]);
  engine.frame(1.0 / 60);
  EXPECT_EQ(names(folder.children()), "c2 c6 ");
  // The same for roots.
  auto& a = engine.create("a");
  auto& b = engine.create("b");
  engine.remove(folder);
  engine.remove(a);
  // c4 became a root before a and b were made, so it comes first, and having left the folder it is
  // not removed along with it. The order must be the same before and after the frame.
  EXPECT_EQ(names(engine.roots()), "c4 b ");
  engine.frame(1.0 / 60);
  EXPECT_EQ(names(engine.roots()), "c4 b ");
  EXPECT_EQ(engine.find("b"), &b);
}

}  // namespace
