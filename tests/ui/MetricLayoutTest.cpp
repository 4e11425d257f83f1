// The screens' layout rule: millimetres from pixels and density, clear of the safe area,
// shrunk to fit down to a fingertip floor, portrait values on a portrait screen; clear of
// named objects, in another object's room, and a block of children placed as one.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/ui/ButtonWidget.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/MetricLayout.h"
#include "engine/ui/PortraitRect.h"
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
  // A button the room has space for keeps the full floor on the tiny screen too.
  eng::Object& small = metricWidget(d, {50, 50}, {0, 1}, {0, 0}, 0.1f, 9);
  small.get<eng::MetricLayout>()->pivot = {0, 1};
  d.frame();
  EXPECT_NEAR(millimetres(d, a, 200).h, 7, 0.05f);
  EXPECT_NEAR(millimetres(d, small, 200).h, 9, 0.05f);
  EXPECT_EQ(d.log().count("buttons come down to 7 mm"), 1);
}

// On a 1920 x 1080 window at 96 dpi one design unit is one canvas unit (a pixel) and a
// widget with no floor keeps its designed size where its room allows.
eng::Object& obstacle(uitest::Display& d, const char* name, eng::Rect r) {
  eng::Object& o = d.engine.create(name);
  uitest::place(o, r.x, r.y, r.w, r.h);
  return o;
}

eng::Rect canvasRect(uitest::Display& d, const eng::Object& o) {
  return eng::RectLayout::canvasRectOf(o, eng::Canvas::of(d.engine));
}

TEST(MetricLayoutTest, ClearOfTakesTheSideThatLeavesTheWidgetLargestThenTheOneMovedLeast) {
  struct Case {
    const char* name;
    eng::Rect obstacle;
    eng::Vec2 size, at;
    float scale;     // as placed
    eng::Vec2 centre;  // as placed, in canvas units
  };
  const Case cases[] = {
      // Room on every side: where designed, at its size.
      {"corner button, room left", {1794, 954, 96, 96}, {800, 800}, {0, 0}, 1, {960, 540}},
      // Above and below a bar from the left edge it would be small: right of it, larger.
      {"bar at the left edge, larger to its right", {0, 500, 900, 80}, {1200, 1200}, {0, 0}, 1012.0f / 1200, {1414, 540}},
      // Too tall under a button at the top middle: beside it, on the side it was designed on.
      {"top button, designed right", {910, 954, 100, 96}, {400, 1000}, {300, 0}, 1, {1260, 540}},
      {"top button, designed left", {910, 954, 100, 96}, {400, 1000}, {-300, 0}, 1, {660, 540}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    uitest::Display d;
    eng::Object& block = obstacle(d, "Block", c.obstacle);
    eng::Object& w = metricWidget(d, c.size, {0.5f, 0.5f}, c.at, 0);
    auto* m = w.get<eng::MetricLayout>();
    m->narrows = false;
    m->roomGap = 8;
    m->clearOf = {"Block"};
    d.frame();
    const eng::Rect r = canvasRect(d, w);
    EXPECT_NEAR(r.w, c.size.x * c.scale, 0.5f);
    EXPECT_NEAR(r.centre().x, c.centre.x, 0.5f);
    EXPECT_NEAR(r.centre().y, c.centre.y, 0.5f);
    EXPECT_TRUE(r.inside(1920, 1080, 0.05f));
    EXPECT_FALSE(r.overlaps(canvasRect(d, block), 0.05f));
  }
}

TEST(MetricLayoutTest, RoomOfPlacesTheWidgetInsideAnotherObjectsRectangleClearOfWhatLiesOverIt) {
  uitest::Display d;
  eng::Object& field = obstacle(d, "Field", {400, 100, 600, 600});
  eng::Object& pause = obstacle(d, "Pause", {950, 650, 96, 96});  // over the field's upper right corner
  eng::Object& w = metricWidget(d, {832, 768}, {0.5f, 0.5f}, {0, 0}, 0);
  auto* m = w.get<eng::MetricLayout>();
  m->narrows = false;
  m->roomOf = "Field";
  m->clearOf = {"Pause", "NoSuchThing"};
  d.frame();
  const eng::Rect r = canvasRect(d, w);
  const eng::Rect f = canvasRect(d, field);
  EXPECT_TRUE((eng::Rect{r.x - f.x, r.y - f.y, r.w, r.h}.inside(f.w, f.h, 0.05f)));
  EXPECT_FALSE(r.overlaps(canvasRect(d, pause), 0.05f));
  // Under the button the panel keeps 550 of the field's 600 units of height; beside it, 534 of its width.
  EXPECT_NEAR(r.h, 550, 0.5f);
  // A field that moves takes the panel with it.
  uitest::place(field, 200, 100, 600, 600);
  uitest::place(pause, 1700, 950, 96, 96);
  d.frame();
  EXPECT_NEAR(canvasRect(d, w).centre().x, 500, 0.5f);
  EXPECT_NEAR(canvasRect(d, w).w, 600, 0.5f);
}

// A backdrop over the screen whose children are one block: a heading and a button under it.
struct Block {
  eng::Object* backdrop;
  eng::Object* heading;
  eng::Object* button;
  eng::Object* label;  // on the button, laid out upright by its own values
};
Block block(uitest::Display& d, float pressMm) {
  eng::Object& backdrop = d.engine.create("Backdrop");
  backdrop.add<eng::RectLayout>().stretch();
  eng::Object& heading = d.engine.create("Heading", &backdrop);
  eng::RectLayout::addTo(heading, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 100}, {400, 100});
  eng::Object& button = d.engine.create("Button", &backdrop);
  eng::RectLayout::addTo(button, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, -100}, {200, 50});
  button.add<eng::ButtonWidget>();
  button.add<eng::PortraitRect>().anchoredPosition = {0, -200};
  eng::Object& label = d.engine.create("Label", &button);
  eng::RectLayout::addTo(label, {0, 0.5f}, {0, 0.5f}, {10, 0}, {50, 20});
  label.add<eng::PortraitRect>().anchoredPosition = {20, 0};
  auto& m = backdrop.add<eng::MetricLayout>();
  m.children = true;
  m.narrows = false;
  m.unitMm = 0;
  m.pressMm = pressMm;
  // As a scene file makes it: set up before it is first placed.
  backdrop.get<eng::RectLayout>()->stretch();
  backdrop.get<eng::RectLayout>()->scale = {1, 1, 1};
  return {&backdrop, &heading, &button, &label};
}

TEST(MetricLayoutTest, ABlocksChildrenKeepTheirPlacesInItScaleWithItAndWhatIsPressedKeepsItsFloor) {
  struct Case {
    const char* name;
    Screen screen;
    float pressMm;
    float scale;  // the block's, as placed
  };
  const float dense = 9 / (50 * 25.4f / 400);  // 50 units at 1 pixel each, 9 mm at 400 dpi
  const Case cases[] = {
      {"desktop", {1920, 1080, 96, {}}, 0, 1},
      {"phone, the button a fingertip", {2400, 1080, 400, {}}, 9, dense},
      {"upright phone, the button a fingertip", {1080, 2400, 400, {}}, 9, 9 / (50 * 25.4f / 400 * 2400 / 1080)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    uitest::Display d(c.screen.w, c.screen.h);
    d.engine.services().system.dpi = c.screen.dpi;
    const Block b = block(d, c.pressMm);
    d.frame();
    const bool tall = c.screen.h > c.screen.w;
    const eng::Canvas canvas = eng::Canvas::of(d.engine);
    const eng::Rect back = canvasRect(d, *b.backdrop), head = canvasRect(d, *b.heading), press = canvasRect(d, *b.button);
    EXPECT_EQ(back, canvas.rect()) << "the backdrop keeps its own rectangle";
    EXPECT_NEAR(head.w, 400 * c.scale, 0.05f);
    EXPECT_NEAR(press.h, 50 * c.scale, 0.05f);
    if (c.pressMm > 0) {
      EXPECT_NEAR(millimetres(d, *b.button, c.screen.dpi).h, 9, 0.05f);
    }
    // The button under the heading as designed (further down upright), both centred.
    EXPECT_NEAR(head.centre().y - press.centre().y, (tall ? 300 : 200) * c.scale, 0.05f);
    EXPECT_NEAR(head.centre().x, canvas.width() / 2, 0.05f);
    EXPECT_NEAR(press.centre().x, canvas.width() / 2, 0.05f);
    EXPECT_NEAR(canvasRect(d, *b.label).x - press.x, (tall ? 20 : 10) * c.scale, 0.05f) << "upright values below the block";
  }
}

// A widget turned upright and back: the portrait values where given, the file's own
// elsewhere, and the file's own again when it turns back.
TEST(MetricLayoutTest, PortraitRectTurnsAWidgetAndBack) {
  uitest::Display d;
  eng::Object& o = d.engine.create("W");
  eng::RectLayout& l = eng::RectLayout::addTo(o, {1, 0}, {1, 0}, {-20, 20}, {256, 112});
  auto& upright = o.add<eng::PortraitRect>();
  upright.anchorMin = upright.anchorMax = upright.pivot = {0.5f, 1};
  upright.anchoredPosition = {0, -460};
  for (const bool portrait : {true, false, true, true, false}) {
    upright.apply(portrait);
    EXPECT_EQ(l.anchorMin, portrait ? eng::Vec2(0.5f, 1) : eng::Vec2(1, 0));
    EXPECT_EQ(l.pivot, portrait ? eng::Vec2(0.5f, 1) : eng::Vec2(1, 0));
    EXPECT_EQ(l.anchoredPosition, portrait ? eng::Vec2(0, -460) : eng::Vec2(-20, 20));
    EXPECT_EQ(l.sizeDelta, eng::Vec2(256, 112)) << "unset: the file's own";
  }
}

}  // namespace
