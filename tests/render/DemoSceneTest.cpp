#include <gtest/gtest.h>

#include "engine/media/Media.h"
#include "engine/physics/Body.h"
#include "engine/ui/RectLayout.h"
#include "engine/ui/VirtualJoystick.h"
#include "scenes/DemoScene.h"
#include "tests/render/RenderTestSupport.h"

namespace {

// The demo with the game's resources, drawn headless at the given size.
struct Demo {
  eng::Engine engine{eng::Services::forTests()};
  explicit Demo(int width = 480, int height = 270) {
    engine.resources().append(BRASTOVEL_GENERATED_DIR);
    engine.resources().append(BRASTOVEL_ASSETS_DIR);
    eng::MediaOptions o;
    o.windowWidth = width;
    o.windowHeight = height;
    eng::installSimulation(engine, o);
    eng::installDisplay(engine, o, nullptr);
    engine.registerScene("Demo", buildDemoScene);
    engine.loadSceneNow("Demo");
  }
  eng::Object& tank() { return *engine.find("PlayerTank"); }
  void hold(eng::Button b, int frames) {
    engine.input().setButton(b, true, eng::InputSource::Script);
    engine.runFrames(frames);
    engine.input().setButton(b, false, eng::InputSource::Script);
  }
};

// The tank (1.95 units square) starts at (0, -10) under a brick block whose bottom is at
// y = -8, and the field's right edge is at x = 13: it stops flush against both.
TEST(DemoScene, TheTankDrivesUntilAWallStopsItFlush) {
  Demo d;
  constexpr float kHalf = 1.95f / 2;
  d.hold(eng::Button::Up, 40);
  EXPECT_NEAR(d.tank().position().y + kHalf, -8, 0.01);
  EXPECT_NEAR(d.tank().position().x, 0, 1e-4);
  d.hold(eng::Button::Right, 260);
  EXPECT_NEAR(d.tank().position().x + kHalf, 13, 0.01);
  EXPECT_EQ(d.tank().position().y, -9) << "back on its lane once it turned";
}

TEST(DemoScene, TheJoystickDrivesTheTankAndTheSizeSliderRescalesIt) {
  Demo d;
  eng::Engine& engine = d.engine;
  engine.input().setScriptedJoystick(eng::Vec2{-0.9f, 0.2f});
  engine.runFrames(30);
  EXPECT_LT(d.tank().position().x, -1);
  engine.input().setScriptedJoystick(std::nullopt);
  engine.input().widgetCommand({eng::Input::WidgetCommand::Kind::Slider, "Canvas/SizeSlider", 10});
  engine.runFrames(1);
  const eng::Object& stick = *engine.findPath("Canvas/Joystick");
  EXPECT_EQ(stick.get<eng::VirtualJoystick>()->measured(), stick.get<eng::RectLayout>()->pixelRect());
  EXPECT_NEAR(stick.get<eng::VirtualJoystick>()->measured().w, 300 * 0.25f, 1e-3);  // 270 / 1080
}

TEST(DemoScene, ItsScreenshotShowsFieldTankWidgetsAndCaptions) {
  Demo d(1920, 1080);
  eng::Engine& engine = d.engine;
  engine.runFrames(3);
  const auto file = rendertest::freshDir("demo") / "demo.png";
  ASSERT_TRUE(engine.system<eng::Renderer>()->screenshot(file.string()));
  const eng::Image img = eng::Image::loadPng(file).value();
  // Nothing is missing: no stand-in, no log line about pictures, fonts or the scene file.
  auto& log = static_cast<eng::MemoryLog&>(engine.log());
  for (const char* word : {"picture", "font", "demo"}) EXPECT_EQ(log.count(word), 0) << word;
  // The tank's body at (0, -10): pixels around (960, 940) are neither the field's black nor grey.
  int tankPixels = 0;
  for (int y = 910; y < 970; ++y)
    for (int x = 930; x < 990; ++x) {
      const auto p = rendertest::at(img, x, y);
      if (p.r > 100 && p.g > 80) ++tankPixels;
    }
  EXPECT_GT(tankPixels, 400);
  // The golden title in the panel at the upper left.
  int gold = 0;
  for (int y = 40; y < 130; ++y)
    for (int x = 40; x < 400; ++x) {
      const auto p = rendertest::at(img, x, y);
      if (p.r > 230 && p.g > 180 && p.b < 120) ++gold;
    }
  EXPECT_GT(gold, 300);
}

}  // namespace
