#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "tests/ui/UiTestSupport.h"

namespace {

using eng::Rect;
using eng::RectLayout;
using eng::Vec2;

void expectRect(const Rect& r, const Rect& want, const char* what) {
  EXPECT_NEAR(r.x, want.x, 1e-3) << what;
  EXPECT_NEAR(r.y, want.y, 1e-3) << what;
  EXPECT_NEAR(r.w, want.w, 1e-3) << what;
  EXPECT_NEAR(r.h, want.h, 1e-3) << what;
}

// The battle's control layout: pivot (0, 0), 30 units from a bottom-left anchor, scaled by
// the player's size setting. The lower-left corner stays put; the size follows the scale.
TEST(RectLayout, ControlSizeKeepsTheLowerLeftCornerAndScalesTheSize) {
  uitest::Display d;
  auto& ui = d.engine.create("Canvas");
  ui.add<RectLayout>().stretch();
  auto& joystick = d.engine.create("Joystick", &ui);
  auto& l = joystick.add<RectLayout>();
  l.anchorMin = l.anchorMax = {0, 0};
  l.sizeDelta = {300, 200};
  auto& knob = d.engine.create("Knob", &joystick);
  auto& kl = knob.add<RectLayout>();
  kl.sizeDelta = {100, 100};  // centred in the joystick

  const eng::Canvas canvas;
  for (float size : {9.0f, 10.0f, 12.0f}) {
    l.pivot = {0, 0};
    l.anchoredPosition = {30, 30};
    l.scale = {size / 10, size / 10, 1};
    const float s = size / 10;
    expectRect(RectLayout::canvasRectOf(joystick, canvas), Rect{30, 30, 300 * s, 200 * s}, "joystick");
    // Children scale with it, about its pivot.
    expectRect(RectLayout::canvasRectOf(knob, canvas), Rect{30 + 100 * s, 30 + 50 * s, 100 * s, 100 * s}, "knob");
  }
  // In output pixels, y down: the corner is 30 pixels above the bottom edge.
  expectRect(l.pixelRect(), Rect{30, 1080 - 30 - 240, 360, 240}, "pixels");
  // The scene dump tells where it is on the canvas.
  nlohmann::json j;
  l.dump(j);
  const auto r = j["rect"].get<std::vector<float>>();
  ASSERT_EQ(r.size(), 4u);
  expectRect(Rect{r[0], r[1], r[2], r[3]}, Rect{30, 30, 360, 240}, "dump");
}

TEST(RectLayout, EdgeOffsetsMoveOneCornerAndKeepTheOther) {
  struct Case {
    const char* what;
    Vec2 offsetMin, offsetMax;  // set in this order on a panel stretched with 20-unit side margins
    Rect want;
  };
  const Case cases[] = {
      {"bottom edge 155 keeps the sides", {20, 155}, {-20, 0}, {20, 155, 1880, 925}},
      {"bottom edge 230", {20, 230}, {-20, 0}, {20, 230, 1880, 850}},
      {"top edge down 100", {20, 0}, {-20, -100}, {20, 0, 1880, 980}},
  };
  for (const Case& c : cases) {
    uitest::Display d;
    auto& panel = d.engine.create("Panel");
    auto& l = panel.add<RectLayout>();
    l.pivot = {0.3f, 0.7f};  // the offsets' arithmetic must not depend on the pivot
    l.stretch({20, 0}, {20, 0});
    // As a scene script would: only the vertical part of the lower-left offset changes.
    l.setOffsetMin(Vec2{l.offsetMin().x, c.offsetMin.y});
    l.setOffsetMax(Vec2{l.offsetMax().x, c.offsetMax.y});
    EXPECT_NEAR(l.offsetMin().x, c.offsetMin.x, 1e-3) << c.what;
    EXPECT_NEAR(l.offsetMin().y, c.offsetMin.y, 1e-3) << c.what;
    EXPECT_NEAR(l.offsetMax().x, c.offsetMax.x, 1e-3) << c.what;
    expectRect(RectLayout::canvasRectOf(panel, eng::Canvas()), c.want, c.what);
  }
}

// The rising caption: placed at (0, h) within its parent, h from -600 upwards.
TEST(RectLayout, LocalPositionPlacesThePivotRelativeToTheParentsPivot) {
  uitest::Display d;
  auto& screen = d.engine.create("Screen");
  auto& sl = screen.add<RectLayout>();
  sl.anchorMin = sl.anchorMax = {1, 1};
  sl.pivot = {1, 1};
  sl.sizeDelta = {800, 600};  // upper-right quarter-ish: pivot at (1920, 1080)
  auto& caption = d.engine.create("Caption", &screen);
  auto& cl = caption.add<RectLayout>();
  cl.anchorMin = {0, 0};
  cl.anchorMax = {1, 0};  // stretched along the parent's bottom
  cl.sizeDelta = {0, 64};
  for (float h : {-600.0f, -300.0f, -10.0f}) {
    cl.setLocalPosition({0, h});
    EXPECT_NEAR(cl.localPosition().x, 0, 1e-3);
    EXPECT_NEAR(cl.localPosition().y, h, 1e-3);
    const Rect r = RectLayout::canvasRectOf(caption, eng::Canvas());
    EXPECT_NEAR(r.centre().x, 1920, 1e-3) << h;  // the parent's pivot is its upper-right corner
    EXPECT_NEAR(r.centre().y, 1080 + h, 1e-3) << h;
  }
}

TEST(Canvas, IsAlways1080UnitsHighAndAsWideAsTheOutputsShape) {
  struct Case {
    int w, h;
    float width, scale;
  };
  for (const Case c : {Case{1920, 1080, 1920, 1}, Case{1280, 720, 1920, 2.0f / 3}, Case{2400, 1080, 2400, 1},
                       Case{3840, 2160, 1920, 2}}) {
    const eng::Canvas canvas(c.w, c.h);
    EXPECT_NEAR(canvas.width(), c.width, 1e-3) << c.w << "x" << c.h;
    EXPECT_NEAR(canvas.scale(), c.scale, 1e-5) << c.w << "x" << c.h;
  }
  // A widget anchored to the right edge hugs it on any shape, at the same size in units.
  uitest::Display wide(2400, 1080);
  auto& pause = wide.engine.create("Pause");
  auto& l = pause.add<RectLayout>();
  l.anchorMin = l.anchorMax = l.pivot = {1, 1};
  l.anchoredPosition = {-30, -30};
  l.sizeDelta = {100, 100};
  expectRect(l.pixelRect(), Rect{2400 - 130, 30, 100, 100}, "wide");
  uitest::Display small(1280, 720);
  auto& p2 = small.engine.create("Pause");
  p2.attach(l.clone());
  expectRect(p2.get<RectLayout>()->pixelRect(), Rect{1280 - 130 * 2.0f / 3, 20, 100 * 2.0f / 3, 100 * 2.0f / 3},
             "small");
}

}  // namespace
