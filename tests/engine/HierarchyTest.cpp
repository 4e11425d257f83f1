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
  auto& second = o.add<Image>();
  second.id = 7;
  eng::ComponentRef<Image> ref(&second);
  EXPECT_EQ(ref->id, 7);
  engine.remove(o);
  EXPECT_FALSE(ref);
}

}  // namespace
