#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "engine/ui/WidgetSystem.h"
#include "tests/render/RenderTestSupport.h"

namespace {

// Sets an environment variable for one scope.
struct Env {
  std::string name, old;
  bool had;
  // Null: unset.
  Env(const char* n, const char* value) : name(n) {
    const char* o = std::getenv(n);
    had = o != nullptr;
    if (had) old = o;
    if (value) setenv(n, value, 1);
    else unsetenv(n);
  }
  ~Env() {
    if (had) setenv(name.c_str(), old.c_str(), 1);
    else unsetenv(name.c_str());
  }
};

TEST(InstallDisplay, WithoutADisplayItSaysSoInOneLine) {
  // A driver that cannot start, and no window system at all (SDL would pick an invisible one).
  for (const char* driver : {"nosuchdisplay", static_cast<const char*>(nullptr)}) {
    Env d("SDL_VIDEODRIVER", driver), x("DISPLAY", nullptr), w("WAYLAND_DISPLAY", nullptr);
    eng::Engine engine(eng::Services::forTests());
    eng::MediaOptions o;
    o.headless = false;
    std::string error;
    EXPECT_FALSE(eng::installDisplay(engine, o, &error));
    EXPECT_EQ(error.rfind("no display: ", 0), 0u) << error;
    EXPECT_EQ(error.find('\n'), std::string::npos);
    EXPECT_EQ(engine.system<eng::Renderer>(), nullptr);
  }
}

// The same scene gives the same picture in memory and in a window (SDL's dummy display).
TEST(InstallDisplay, WindowAndHeadlessScreenshotsAgree) {
  Env driver("SDL_VIDEODRIVER", "dummy");
  const auto art = rendertest::freshDir("install");
  rendertest::writePicture(art / "Brick.png", 8, 8, {255, 0, 0});
  std::vector<eng::Image> shots;
  for (bool headless : {true, false}) {
    eng::Engine engine(eng::Services::forTests());
    engine.resources().prepend(art);
    eng::MediaOptions o;
    o.headless = headless;
    o.windowWidth = 640;
    o.windowHeight = 480;
    std::string error;
    ASSERT_TRUE(eng::installDisplay(engine, o, &error)) << error;
    ASSERT_NE(engine.system<eng::WidgetSystem>(), nullptr);
    auto& cell = engine.create("Cell");
    cell.add<rendertest::Sprite>().draw = eng::SpriteDraw{"Brick", {0, 0}, 8, 0};
    engine.runFrames(2);
    const auto file = art / (headless ? "headless.png" : "window.png");
    ASSERT_TRUE(engine.system<eng::Renderer>()->screenshot(file.string()));
    shots.push_back(eng::Image::loadPng(file).value_or(eng::Image{}));
  }
  ASSERT_EQ(shots[0].width, 640);
  ASSERT_EQ(shots[1].width, 640);
  // Scale 2 at 480 high: the cell at world (0, 0) covers pixels 320..335 across, 224..239 down.
  EXPECT_EQ(rendertest::at(shots[0], 325, 230), (rendertest::Rgba{255, 0, 0}));
  EXPECT_EQ(shots[0].rgba, shots[1].rgba);
}

}  // namespace
