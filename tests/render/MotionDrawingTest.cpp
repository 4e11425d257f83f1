#include <gtest/gtest.h>

#include <functional>

#include "engine/physics/Body.h"
#include "engine/runner/SceneDump.h"
#include "tests/render/RenderTestSupport.h"

namespace {

using rendertest::at;
using rendertest::Rgba;

const Rgba kRed{255, 0, 0};

// Drives its object right at a constant speed, the way tanks drive: in the physics step.
struct Drive : eng::Behaviour<Drive> {
  void fixedUpdate() override {
    eng::Vec3 p = object().position();
    p.x += 0.1f;
    object().setPosition(p);
  }
};

eng::Object& driving(eng::Engine& engine, eng::Vec2 at) {
  eng::Object& o = engine.create("Tank");
  o.setPosition({at.x, at.y, 0});
  auto& b = o.add<eng::Body>();
  b.type = eng::BodyType::Dynamic;
  b.addBox({0.9f, 0.9f}, {0.5f, 0.5f});
  o.add<Drive>();
  return o;
}

// The first red pixel from the left along row y.
int leftEdge(const eng::Image& img, int y) {
  for (int x = 0; x < img.width; ++x)
    if (at(img, x, y) == kRed) return x;
  return -1;
}

// 416 x 416: scale 2, 16 pixels a unit, world (0, 0) at pixel (208, 208).
TEST(MotionDrawing, AMovingBodyIsDrawnFurtherOnEveryFrameWhileItsSimulationIsUnchanged) {
  rendertest::Display d("motion", 416, 416);
  eng::installSimulation(d.engine, eng::MediaOptions{});
  rendertest::writePicture(d.art / "Tank.png", 8, 8, kRed);
  eng::Object& tank = driving(d.engine, {0, 0});
  auto& s = tank.add<rendertest::Sprite>();
  s.draw.picture = "Tank";
  s.draw.pivot = {0, 0};

  // The same drive without anything drawn.
  eng::Engine plain(eng::Services::forTests());
  eng::installSimulation(plain, eng::MediaOptions{});
  eng::Object& twin = driving(plain, {0, 0});

  int last = leftEdge(d.shot(), 200);
  plain.frame(1.0 / 60);
  bool lagged = false;
  for (int frame = 1; frame <= 12; ++frame) {  // two rounds of five steps in six frames
    const eng::Image img = d.shot();
    plain.frame(1.0 / 60);
    const int edge = leftEdge(img, 200);
    EXPECT_GT(edge, last) << "frame " << frame << ": drawn further than the frame before";
    last = edge;
    EXPECT_EQ(tank.position(), twin.position()) << "frame " << frame << ": simulated exactly as without drawing";
    const eng::Vec2 drawn = d.engine.drawnPosition(tank);
    EXPECT_LE(drawn.x, tank.position().x) << "drawn between the last two steps";
    EXPECT_GE(drawn.x, tank.position().x - 0.1f - 1e-5f);
    if (drawn.x != tank.position().x) {
      lagged = true;
      const nlohmann::json dump = eng::dumpScene(d.engine);
      for (const auto& o : dump["objects"]) {
        if (o["name"] != "Tank") continue;
        EXPECT_EQ(o["position"][0].get<float>(), tank.position().x) << "the dump shows the simulation";
      }
    }
  }
  EXPECT_TRUE(lagged);
}

TEST(MotionDrawing, AJumpIsDrawnAtTheNewPlaceAtOnce) {
  struct Case {
    const char* what;
    // Makes the jump between frames; returns the object to look at and where it now is.
    std::function<eng::Object&(eng::Engine&, eng::Object& tank)> jump;
  };
  const Case cases[] = {
      {"placed anew (a respawn)",
       [](eng::Engine&, eng::Object& tank) -> eng::Object& {
         tank.setPosition({-4, -12, 0});
         return tank;
       }},
      {"moved under a parent elsewhere",
       [](eng::Engine& e, eng::Object& tank) -> eng::Object& {
         eng::Object& folder = e.create("Folder");
         folder.setPosition({5, 5, 0});
         tank.setParent(&folder, false);
         return tank;
       }},
      {"copied elsewhere",
       [](eng::Engine& e, eng::Object& tank) -> eng::Object& { return e.instantiate(tank, {-6, 3, 0}, 0); }},
  };
  // After 6 frames the next one runs no physics step; after 7, it runs one.
  for (int before : {6, 7})
    for (const Case& c : cases) {
      eng::Engine engine(eng::Services::forTests());
      eng::installSimulation(engine, eng::MediaOptions{});
      eng::Object& tank = driving(engine, {8, 0});
      engine.runFrames(before);
      eng::Object& o = c.jump(engine, tank);
      const eng::Vec2 now = o.position().xy();
      engine.frame(1.0 / 60);
      const eng::Vec2 drawn = engine.drawnPosition(o);
      EXPECT_GE(drawn.x, now.x - 1e-5f) << c.what << " after " << before << " frames";
      EXPECT_LE(drawn.x, now.x + 0.1f + 1e-5f) << c.what << " after " << before << " frames";
      EXPECT_FLOAT_EQ(drawn.y, now.y) << c.what << " after " << before << " frames";
    }
}

}  // namespace
