// The screens' layout rule: millimetres from pixels and density, clear of the safe area,
// shrunk to fit down to a fingertip floor, portrait values on a portrait screen.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/ui/Canvas.h"
#include "engine/ui/MetricLayout.h"
#include "tests/ui/UiTestSupport.h"

namespace {

struct Screen {
  int w, h;
  float dpi;
  eng::SafeArea safe;
};

// The widget's rectangle in millimetres from the screen's lower-left corner.
eng::Rect millimetres(uitest::Display& d, const eng::Object& o, float dpi) {
  const eng::Canvas canvas = eng::Canvas::of(d.engine);
  const eng::Rect px = eng::RectLayout::pixelRectOf(o, canvas);  // y down
  const float k = 25.4f / dpi;
  return {px.x * k, (static_cast<float>(canvas.pixelHeight()) - px.y - px.h) * k, px.w * k, px.h * k};
}

eng::Object& metricWidget(uitest::Display& d, eng::Vec2 size, eng::Vec2 anchor, eng::Vec2 at, float unitMm,
                          float minMm = 0) {
  eng::Object& o = d.engine.create("W");
  o.add<eng::RectLayout>().sizeDelta = size;
  auto& m = o.add<eng::MetricLayout>();
  m.anchor = m.pivot = anchor;
  m.at = at;
  m.unitMm = unitMm;
  m.minMm = minMm;
  return o;
}

// Millimetres per design unit: unitMm, or more where the design at one canvas unit per unit
// comes out larger (a desktop window keeps the look it was drawn for).
float unitOn(const Screen& s, float unitMm) {
  const eng::Canvas canvas(s.w, s.h);
  const float perMm = eng::MetricLayout::unitsPerMm(canvas, s.dpi);
  return std::max(unitMm, std::min(1.0f, canvas.width() / 1920) / perMm);
}

TEST(MetricLayoutTest, SizesAndMarginsAreMillimetresOnEveryDensityAndKeepOutOfTheSafeArea) {
  for (const Screen s : {Screen{1920, 1080, 96, {}}, Screen{2400, 1080, 400, {}}, Screen{2400, 1080, 400, {120, 0, 60, 40}},
                         Screen{1080, 2400, 400, {0, 130, 0, 80}}, Screen{2048, 1536, 264, {}}, Screen{1280, 800, 160, {}}}) {
    uitest::Display d(s.w, s.h);
    d.engine.services().system.dpi = s.dpi;
    d.engine.services().system.safeArea = s.safe;
    eng::Object& corner = metricWidget(d, {120, 100}, {0, 1}, {40, -40}, 0.1f);
    eng::Object& bottom = metricWidget(d, {300, 90}, {1, 0}, {-30, 30}, 0.1f);
    d.frame();
    const float k = 25.4f / s.dpi;  // millimetres per pixel
    const float u = unitOn(s, 0.1f);
    const eng::Rect c = millimetres(d, corner, s.dpi);
    EXPECT_NEAR(c.w, 120 * u, 0.05f) << s.w << "x" << s.h;
    EXPECT_NEAR(c.h, 100 * u, 0.05f);
    EXPECT_NEAR(c.x, s.safe.left * k + 40 * u, 0.05f);
    EXPECT_NEAR(c.y + c.h, (static_cast<float>(s.h) - s.safe.top) * k - 40 * u, 0.05f);
    const eng::Rect b = millimetres(d, bottom, s.dpi);
    EXPECT_NEAR(b.w, 300 * u, 0.05f);
    EXPECT_NEAR(b.x + b.w, (static_cast<float>(s.w) - s.safe.right) * k - 30 * u, 0.05f);
    EXPECT_NEAR(b.y, s.safe.bottom * k + 30 * u, 0.05f);
    if (s.dpi == 96) { EXPECT_NEAR(eng::RectLayout::canvasRectOf(corner, eng::Canvas::of(d.engine)).w, 120, 0.01f); }
    if (s.dpi == 400) { EXPECT_NEAR(u, 0.1f, 1e-4f); }
  }
}

TEST(MetricLayoutTest, TooLargeShrinksIntoTheScreenButNotUnderItsFloor) {
  uitest::Display d(1080, 2400);  // 68.6 mm wide at 400 dpi
  d.engine.services().system.dpi = 400;
  eng::Object& wide = metricWidget(d, {1000, 100}, {0.5f, 0.5f}, {300, 0}, 0.1f);  // 100 mm asked, pushed right
  eng::Object& floored = metricWidget(d, {2000, 100}, {0.5f, 0}, {0, 0}, 0.1f, 9);
  d.frame();
  const float widthMm = 1080 * 25.4f / 400;
  const eng::Rect w = millimetres(d, wide, 400);
  EXPECT_NEAR(w.w, widthMm, 0.05f);
  EXPECT_NEAR(w.x, 0, 0.05f);  // moved back inside
  const eng::Rect f = millimetres(d, floored, 400);
  EXPECT_NEAR(f.h, 9, 0.05f);  // the floor holds; it is the scene's to fit then
}

TEST(MetricLayoutTest, PortraitValuesStandInOnAPortraitScreenOnly) {
  for (const bool tall : {false, true}) {
    uitest::Display d(tall ? 1080 : 2400, tall ? 2400 : 1080);
    d.engine.services().system.dpi = 400;
    eng::Object& o = metricWidget(d, {100, 100}, {0, 0}, {50, 50}, 0.1f);
    auto* m = o.get<eng::MetricLayout>();
    m->portraitAnchor = m->portraitPivot = {0.5f, 1};
    m->portraitAt = {0, -50};
    m->portraitUnitMm = 0.2f;
    d.frame();
    const eng::Rect r = millimetres(d, o, 400);
    const float heightMm = (tall ? 2400 : 1080) * 25.4f / 400, widthMm = (tall ? 1080 : 2400) * 25.4f / 400;
    if (!tall) {
      EXPECT_NEAR(r.x, 5, 0.05f);
      EXPECT_NEAR(r.w, 10, 0.05f);
    } else {
      EXPECT_NEAR(r.x + r.w / 2, widthMm / 2, 0.05f);
      EXPECT_NEAR(r.y + r.h, heightMm - 10, 0.05f);  // 50 units of 0.2 mm
      EXPECT_NEAR(r.w, 20, 0.05f);
    }
  }
}

TEST(MetricLayoutTest, ATinyScreenTakesSevenMillimetreButtonsAndSaysSoOnce) {
  uitest::Display d(320, 240);  // 1.2 inches on its short side at 200 dpi
  d.engine.services().system.dpi = 200;
  eng::Object& a = metricWidget(d, {1000, 100}, {0.5f, 0.5f}, {0, 0}, 0.1f, 9);  // 100 mm wide asked
  metricWidget(d, {1000, 100}, {0.5f, 0.5f}, {0, 20}, 0.1f, 9);
  d.frame();
  EXPECT_NEAR(millimetres(d, a, 200).h, 7, 0.05f);
  EXPECT_EQ(d.log().count("buttons come down to 7 mm"), 1);
}

}  // namespace
