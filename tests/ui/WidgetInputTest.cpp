#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/ui/ButtonWidget.h"
#include "engine/ui/ImageWidget.h"
#include "engine/ui/Panel.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/WidgetSystem.h"
#include "tests/ui/UiTestSupport.h"

namespace {

using eng::ButtonWidget;
using uitest::place;
using uitest::Recorder;
using uitest::to;
using Calls = std::vector<std::string>;

// A button at (x, y) from the bottom-left whose press, release and click reach its own
// recorder as "name:Press" and so on.
ButtonWidget& button(uitest::Display& d, Calls& calls, const char* name, float x, float y, eng::Object* parent = nullptr) {
  auto& o = d.engine.create(name, parent);
  place(o, x, y, 100, 100);
  o.add<eng::ImageWidget>();
  // The recorder keeps a bare pointer, so the Calls list has to stay alive for as long as frames
  // run.
  o.add<Recorder>().calls = &calls;
  auto& b = o.add<ButtonWidget>();
  b.onPress = {to(o, "Press")};
  b.onRelease = {to(o, "Release")};
  b.onClick = {to(o, "Click")};
  return b;
}

// Output pixels (y down) of a point inside a 100 x 100 widget placed at (x, y) on 1920 x 1080.
float px(float x) { return x + 50; }
// For y = 100 this gives 1080 - 100 - 50 = 930, the middle of a button that spans 880 to 980
// counted from the top. It fits only a display 1080 pixels high.
float py(float y) { return 1080 - y - 50; }

TEST(Widgets, OneFingerHoldsAButtonWhileAnotherClicksAnother) {
  uitest::Display d;
  Calls calls;
  button(d, calls, "Up", 100, 100);
  button(d, calls, "Fire", 1700, 100);
  d.down(1, px(100), py(100));
  d.frame();
  d.down(2, px(1700), py(100));
  d.move(1, px(100) + 10, py(100));  // the holding finger wanders a little
  d.frame();
  d.up(2, px(1700), py(100));
  d.frame();
  // The wandering finger is still 40 pixels inside Up's edge, so Up stays held and only Fire has
  // been released.
  EXPECT_EQ(calls, (Calls{"Up:Press", "Fire:Press", "Fire:Release", "Fire:Click"}));
  d.up(1, 5, 5);  // lifted off the button: a release without a click
  d.frame();
  EXPECT_EQ(calls.back(), "Up:Release");
  EXPECT_EQ(calls.size(), 5u);
  EXPECT_EQ(d.engine.system<eng::WidgetSystem>()->heldPointers(), 0u);
}

TEST(Widgets, HiddenWidgetsTakeNoPointersAndNoScriptedClicks) {
  uitest::Display d;
  Calls calls;
  auto& below = button(d, calls, "Below", 100, 100);
  auto& menu = d.engine.create("Menu");
  // Above is made later on the same square, so it would take the pointer if its parent were shown.
  button(d, calls, "Above", 100, 100, &menu);
  menu.setActive(false);
  // Down and up fall in the same frame and still give press, release and click.
  d.down(-1, px(100), py(100));
  d.up(-1, px(100), py(100));
  d.click("Menu/Above");
  d.frame();
  // The pointer went to the shown button under the hidden one; the scripted click nowhere.
  EXPECT_EQ(calls, (Calls{"Below:Press", "Below:Release", "Below:Click"}));
  EXPECT_EQ(d.log().count("Menu/Above is hidden"), 1);
  below.object().setActive(false);
  d.down(-1, px(100), py(100));
  d.up(-1, px(100), py(100));
  d.frame();
  EXPECT_EQ(calls.size(), 3u);
}

TEST(Widgets, AButtonHiddenWhileHeldIsReleasedWithoutAClick) {
  uitest::Display d;
  Calls calls;
  auto& pad = d.engine.create("Pad");
  button(d, calls, "Left", 100, 100, &pad);
  d.down(3, px(100), py(100));
  d.frame();
  pad.setActive(false);  // the player switched to the joystick with a finger on the pad
  d.frame();
  d.up(3, px(100), py(100));
  d.frame();
  // One release in all: hiding the parent ends the hold, and lifting the finger afterwards must
  // not release or click again.
  EXPECT_EQ(calls, (Calls{"Left:Press", "Left:Release"}));
}

TEST(Widgets, PanelsStopPointersTextsLetThemThrough) {
  uitest::Display d;
  Calls calls;
  button(d, calls, "Covered", 100, 100);
  auto& cover = d.engine.create("Cover");
  place(cover, 0, 0, 400, 400);
  cover.add<eng::Panel>();
  button(d, calls, "Captioned", 700, 100);
  auto& caption = d.engine.create("Caption");
  place(caption, 650, 50, 300, 300);
  caption.add<eng::Text>().text = "START";
  // The first tap lands at x = 150, under the 400 x 400 panel; the second at x = 750, under the
  // text that spans 650 to 950. Both covers were made after their buttons.
  for (float x : {100.0f, 700.0f}) {
    d.down(-1, px(x), py(100));
    d.up(-1, px(x), py(100));
    d.frame();
  }
  EXPECT_EQ(calls, (Calls{"Captioned:Press", "Captioned:Release", "Captioned:Click"}));
}

TEST(Widgets, ScriptedClicksFindTheirWidgetByPath) {
  uitest::Display d;
  Calls calls;
  auto& canvas = d.engine.create("Canvas");
  auto& pause = d.engine.create("Pause", &canvas);
  button(d, calls, "Resume", 100, 100, &pause);
  auto& label = d.engine.create("Label", pause.findChild("Resume"));
  place(label, 0, 0, 100, 100);
  label.add<eng::Text>().text = "RESUME";
  d.click("Canvas/Pause/Resume");
  d.click("Canvas/Pause/Resume/Label");  // the caption's press reaches its button, as a finger's would
  d.click("Canvas/Pause/Nothing");
  d.frame();
  EXPECT_EQ(calls, (Calls{"Resume:Press", "Resume:Release", "Resume:Click", "Resume:Press", "Resume:Release",
                          "Resume:Click"}));
  EXPECT_EQ(d.log().count("Canvas/Pause/Nothing"), 1);
}

TEST(Widgets, TogglesFlipAndAGroupKeepsOneOn) {
  uitest::Display d;
  Calls calls;
  auto& choice = d.engine.create("Choice");
  auto make = [&](const char* name, float x, bool on) -> eng::Toggle& {
    auto& o = d.engine.create(name, &choice);
    place(o, x, 100, 100, 100);
    o.add<Recorder>().calls = &calls;
    auto& t = o.add<eng::Toggle>();
    // Setting the field directly sends no message; the check for an empty list after the first
    // frame relies on that.
    t.isOn = on;
    t.group = choice.ref();
    t.onValueChanged = {to(o, "Changed")};
    return t;
  };
  auto& joystick = make("Joystick", 100, false);
  auto& pad = make("Pad", 300, true);
  d.click("Choice/Pad");  // already on: stays on
  d.frame();
  EXPECT_TRUE(pad.isOn);
  EXPECT_TRUE(calls.empty());
  d.click("Choice/Joystick");
  d.frame();
  EXPECT_TRUE(joystick.isOn);
  EXPECT_FALSE(pad.isOn);
  // The toggle that loses its place reports first, then the one that was clicked.
  EXPECT_EQ(calls, (Calls{"Pad:Changed", "Joystick:Changed"}));
  nlohmann::json j;
  joystick.dump(j);
  EXPECT_EQ(j["isOn"], true);
  // Alone, a toggle flips both ways.
  joystick.group.reset();
  d.click("Choice/Joystick");
  d.frame();
  EXPECT_FALSE(joystick.isOn);
}

TEST(Widgets, SlidersFollowDragsAndScriptsWithinTheirRange) {
  uitest::Display d;
  Calls calls;
  auto& o = d.engine.create("Size");
  place(o, 100, 100, 1000, 50);
  o.add<Recorder>().calls = &calls;
  auto& handle = d.engine.create("Handle", &o);
  place(handle, 0, 0, 20, 50);
  auto& s = o.add<eng::Slider>();
  s.minValue = 5;
  s.maxValue = 15;
  s.value = 10;
  s.handle = handle.ref();
  s.onValueChanged = {to(o, "Changed")};
  const float y = 1080 - 125;
  // (350 - 100) / 1000 is 0.25, and 5 + 0.25 * 10 gives the 7.5 expected below; the handle's
  // anchor holds the same fraction.
  d.down(-1, 100 + 250, y);  // a quarter along
  d.frame();
  EXPECT_FLOAT_EQ(s.value, 7.5f);
  EXPECT_FLOAT_EQ(handle.get<eng::RectLayout>()->anchorMin.x, 0.25f);
  d.move(-1, 5000, y);  // far past the end
  d.up(-1, 5000, y);
  d.frame();
  EXPECT_FLOAT_EQ(s.value, 15);
  // A script gives the value in the slider's own units, not as a fraction of its range.
  d.engine.input().widgetCommand({eng::Input::WidgetCommand::Kind::Slider, "Size", 10.7f});
  d.frame();
  EXPECT_FLOAT_EQ(s.value, 10.7f);
  // One change each for 7.5, 15 and 10.7; the up at the place of the last move counts for none.
  EXPECT_EQ(calls.size(), 3u);
  nlohmann::json j;
  s.dump(j);
  EXPECT_FLOAT_EQ(j["value"].get<float>(), 10.7f);
}

// With an inset of half its width, the handle stays inside the track at both ends, and the
// fill ends under the handle's middle.
TEST(Widgets, ASliderKeepsItsHandleInsideItsTrackAtBothEnds) {
  uitest::Display d;
  auto& o = d.engine.create("Size");
  place(o, 100, 100, 1000, 50);
  auto& handle = d.engine.create("Handle", &o);
  place(handle, 0, 0, 40, 50);
  handle.get<eng::RectLayout>()->pivot = {0.5f, 0};
  auto& fill = d.engine.create("Fill", &o);
  fill.add<eng::RectLayout>().stretch();
  auto& s = o.add<eng::Slider>();
  s.maxValue = 10;
  s.handle = handle.ref();
  s.fill = fill.ref();
  s.handleInset = 20;
  const eng::Canvas canvas = eng::Canvas::of(d.engine);
  for (const float v : {10.0f, 0.0f, 5.0f}) {
    s.setValue(v);
    d.frame();
    const eng::Rect h = eng::RectLayout::canvasRectOf(handle, canvas);
    const eng::Rect f = eng::RectLayout::canvasRectOf(fill, canvas);
    EXPECT_GE(h.x, 100 - 0.01f) << v;
    EXPECT_LE(h.x + h.w, 1100 + 0.01f) << v;
    EXPECT_NEAR(f.x + f.w, h.x + h.w / 2, 0.01f) << v;
  }
}

// A button inside a template still talks to its own copy's objects after copying.
TEST(Widgets, BindingsInsideATemplatePointAtTheCopy) {
  uitest::Display d;
  Calls calls;
  auto& popup = d.engine.create("Popup");
  auto& b = button(d, calls, "Ok", 100, 100, &popup);
  popup.setActive(false);
  auto& copy = d.engine.instantiate(popup);
  copy.setName("Copy");
  copy.setActive(true);
  d.click("Copy/Ok");
  d.frame();
  EXPECT_EQ(calls, (Calls{"Ok:Press", "Ok:Release", "Ok:Click"}));
  auto* copied = copy.findChild("Ok")->get<ButtonWidget>();
  // Both buttons are called Ok and would log the same words, so the targets themselves are
  // compared, for the copy and for the template.
  EXPECT_EQ(copied->onClick[0].target.get(), copy.findChild("Ok"));
  EXPECT_EQ(b.onClick[0].target.get(), popup.findChild("Ok"));
}

}  // namespace
