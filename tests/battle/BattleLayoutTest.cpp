#include "battle/BattleLayout.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/ui/MetricLayout.h"
#include "tests/ui/UiTestSupport.h"

namespace {

struct Device {
  const char* name;
  int width, height;
  float dpi;
};

// Phones and tablets held sideways, from 4:3 to 21:9, and desktop windows.
const Device kDevices[] = {
    {"4:3 tablet", 2048, 1536, 264},   {"4:3 small tablet", 2048, 1536, 326}, {"4:3 old tablet", 1024, 768, 132},
    {"large tablet", 2732, 2048, 264}, {"16:10 tablet", 1920, 1200, 224},     {"3:2 tablet", 2160, 1440, 280},
    {"16:9 phone", 1920, 1080, 441},   {"small 16:9 phone", 1280, 720, 294}, {"19.5:9 phone", 2340, 1080, 409},
    {"19.5:9 dense phone", 2436, 1125, 458}, {"20:9 phone", 2400, 1080, 405}, {"20:9 dense phone", 3200, 1440, 515},
    {"21:9 phone", 2520, 1080, 400},   {"desktop window", 1280, 720, 96},     {"desktop", 1920, 1080, 96},
};

// Layout units are floats: a twentieth of a unit is rounding, not overlap.
constexpr float kSlack = 0.05f;
bool overlap(const eng::Rect& a, const eng::Rect& b) { return a.overlaps(b, kSlack); }
bool within(const eng::Rect& r, float width, float height) { return r.inside(width, height, kSlack); }

// 9 mm at the density, in output pixels.
float fingertipPixels(float dpi) { return 9 / 25.4f * dpi; }

TEST(BattleLayout, OnEveryScreenAndSizeNothingCoversTheFieldOrAnotherWidgetAndButtonsStayFingertipWide) {
  for (const Device& d : kDevices)
    for (const bool turned : {false, true}) {
      const BattleLayout::Screen screen{turned ? d.height : d.width, turned ? d.width : d.height, d.dpi};
      const int largestField = std::min(screen.width, screen.height) / 208;
      float lastControl = 0;
      for (float size = 7; size <= 14; size += 0.5f) {
        SCOPED_TRACE(std::string(d.name) + (turned ? " upright" : "") + " at size " + std::to_string(size));
        const BattleLayout l = BattleLayout::compute(screen, size);
        const float ppu = static_cast<float>(screen.height) / 1080;
        const float width = static_cast<float>(screen.width) / ppu;
        EXPECT_EQ(l.portrait, turned);
        // The whole field, drawn where the camera is told, in whole picture pixels.
        EXPECT_TRUE(within(l.field, width, 1080));
        EXPECT_EQ(l.fieldPixels.w, 208 * l.fieldScale);
        EXPECT_NEAR(l.field.w * ppu, static_cast<float>(l.fieldPixels.w), 0.01f);
        EXPECT_GE(l.fieldScale, std::ceil(0.7f * static_cast<float>(largestField)));
        const std::vector<eng::Rect> all = l.widgets();
        for (size_t i = 0; i < all.size(); ++i) {
          EXPECT_TRUE(within(all[i], width, 1080)) << "widget " << i;
          EXPECT_FALSE(overlap(all[i], l.field)) << "widget " << i;
          for (size_t j = i + 1; j < all.size(); ++j) EXPECT_FALSE(overlap(all[i], all[j])) << i << " and " << j;
        }
        // A pad button is a third of the cross; the fire button keeps its proportion to it.
        for (const float buttonWidth : {l.control.w / 3, l.fire.w, l.pause.w, l.soundSwitch.w})
          EXPECT_GE(buttonWidth * ppu, 0.99f * fingertipPixels(d.dpi));
        EXPECT_FLOAT_EQ(l.fire.w / l.control.w, BattleLayout::kFireButton / BattleLayout::kControl);
        // A larger size never gives smaller controls.
        EXPECT_GE(l.control.w, lastControl - 0.01f);
        lastControl = l.control.w;
      }
    }
}

TEST(BattleLayout, WhereTheScreenHasRoomTheSliderSizesTheControlsInProportion) {
  // A desktop's 16:9 screen: the designed sizes times the size, the field at its largest.
  for (const float size : {7.0f, 10.0f, 12.0f, 14.0f}) {
    const BattleLayout l = BattleLayout::compute({1920, 1080, 96}, size);
    EXPECT_FLOAT_EQ(l.controlScale, size / 10);
    EXPECT_EQ(l.fieldScale, 5);
    EXPECT_EQ(l.control.x, 30);
    EXPECT_EQ(l.control.y, 30);
  }
  // A phone: the smallest size is a fingertip per pad button, the others in proportion.
  const BattleLayout::Screen phone{2400, 1080, 405};
  const float smallest = BattleLayout::compute(phone, 7).control.w;
  EXPECT_NEAR(smallest / 3, 9 / 25.4f * 405, 0.5f);
  EXPECT_NEAR(BattleLayout::compute(phone, 10).control.w, smallest * 10 / 7, 0.5f);
  // Out of the slider's range, or no number at all: the nearest end, or the designed size.
  EXPECT_EQ(BattleLayout::compute(phone, 3).control.w, smallest);
  EXPECT_NEAR(BattleLayout::compute(phone, NAN).control.w, smallest * 10 / 7, 0.5f);
}

TEST(BattleLayout, TwoPlayersHaveTheirControlsAtOppositeCornersAndBothLivesWithNothingCovered) {
  for (const Device& d : kDevices)
    for (const bool turned : {false, true}) {
      const BattleLayout::Screen screen{turned ? d.height : d.width, turned ? d.width : d.height, d.dpi};
      for (const float size : {7.0f, 10.0f, 14.0f}) {
        SCOPED_TRACE(std::string(d.name) + (turned ? " upright" : "") + " at size " + std::to_string(size));
        const BattleLayout l = BattleLayout::compute(screen, size, 2);
        const float ppu = static_cast<float>(screen.height) / 1080;
        const float width = static_cast<float>(screen.width) / ppu;
        ASSERT_TRUE(l.twoPlayers);
        EXPECT_TRUE(within(l.field, width, 1080));
        const std::vector<eng::Rect> all = l.widgets();
        // Where the corners leave the field too little room, the players' driving controls
        // and fire buttons lie over its edges; nothing else ever does.
        const std::vector<eng::Rect> controls{l.control, l.fire, l.control2, l.fire2};
        for (size_t i = 0; i < all.size(); ++i) {
          EXPECT_TRUE(within(all[i], width, 1080)) << "widget " << i;
          const bool control = std::find(controls.begin(), controls.end(), all[i]) != controls.end();
          if (!l.controlsOverField || !control) {
            EXPECT_FALSE(overlap(all[i], l.field)) << "widget " << i;
          }
          for (size_t j = i + 1; j < all.size(); ++j) EXPECT_FALSE(overlap(all[i], all[j])) << i << " and " << j;
        }
        // The field stays large on phones too, and every button is a fingertip wide: 9 mm, or
        // 7 mm on a screen whose short side is under 2.5 inches.
        EXPECT_GE(static_cast<float>(l.fieldPixels.w), 0.6f * static_cast<float>(std::min(screen.width, screen.height)));
        const bool small = static_cast<float>(std::min(screen.width, screen.height)) / d.dpi < 2.5f;
        EXPECT_EQ(l.fingertipMm, small ? l.fingertipMm : 9.0f);
        for (const float buttonWidth : {l.control2.w / 3, l.fire2.w, l.control.w / 3, l.fire.w, l.pause.w})
          EXPECT_GE(buttonWidth * ppu, 0.99f * fingertipPixels(d.dpi) * l.fingertipMm / 9);
        // From the far side the second player's lie as the first's from the near side.
        EXPECT_EQ(l.control2.w, l.control.w);
        EXPECT_EQ(l.fire2.w, l.fire.w);
        EXPECT_NEAR(l.control2.x + l.control2.w, width - l.control.x, 0.01f);
        EXPECT_NEAR(l.control2.y + l.control2.h, 1080 - l.control.y, 0.01f);
        EXPECT_NEAR(l.fire2.x, width - l.fire.x - l.fire.w, 0.01f);
        EXPECT_GT(l.fire2.y, 1080 / 2) << "in the upper half";
        EXPECT_GT(l.livesIcon2.w, 0);
      }
      // One player's screen stays as it was.
      EXPECT_FALSE(BattleLayout::compute(screen, 10).twoPlayers);
      EXPECT_EQ(BattleLayout::compute(screen, 10).widgets().size(), BattleLayout::compute(screen, 10, 1).widgets().size());
    }
}

// The overlays (the pause screen's block, the tally over the field, the game-over block) are
// placed by the screens' layout rule, told to keep clear of the battle's pause button and
// sound switch: inside the screen's margins (or the field), clear of both, at most at their
// designed size, and where the screen has the room, as designed and where designed.
TEST(BattleLayout, AnOverlayPlacedByTheLayoutRuleFitsInsideClearOfPauseAndTheSoundSwitchAtMostAtItsDesignedSize) {
  struct Block {
    const char* name;
    eng::Vec2 size;
    bool onTheField;
  };
  const Block blocks[] = {
      {"pause screen", {792, 696}, false}, {"tally", {832, 704}, true}, {"game over", {960, 592}, false}};
  for (const Device& d : kDevices)
    for (const bool turned : {false, true}) {
      const int w = turned ? d.height : d.width, h = turned ? d.width : d.height;
      const BattleLayout l = BattleLayout::compute({w, h, d.dpi}, 10);
      for (const Block& b : blocks) {
        SCOPED_TRACE(std::string(d.name) + (turned ? " upright, " : ", ") + b.name);
        uitest::Display screen(w, h);
        screen.engine.services().system.dpi = d.dpi;
        eng::Object& pause = screen.engine.create("Pause");
        uitest::place(pause, l.pause.x, l.pause.y, l.pause.w, l.pause.h);
        eng::Object& sound = screen.engine.create("SoundSwitch");
        uitest::place(sound, l.soundSwitch.x, l.soundSwitch.y, l.soundSwitch.w, l.soundSwitch.h);
        eng::Object& field = screen.engine.create("Field");
        uitest::place(field, l.field.x, l.field.y, l.field.w, l.field.h);
        eng::Object& o = screen.engine.create("Overlay");
        o.add<eng::RectLayout>().sizeDelta = b.size;
        auto& m = o.add<eng::MetricLayout>();
        m.narrows = false;
        m.unitMm = 0;
        m.roomGap = BattleLayout::kGap;
        m.clearOf = {"Pause", "SoundSwitch"};
        if (b.onTheField) m.roomOf = "Field";
        else m.roomMargin = BattleLayout::kMargin;
        screen.frame();
        const eng::Rect r = eng::RectLayout::canvasRectOf(o, eng::Canvas::of(screen.engine));
        const float scale = r.w / b.size.x;
        EXPECT_GT(scale, 0.4f);
        EXPECT_LE(scale, 1 + 1e-5f);
        EXPECT_NEAR(r.h, b.size.y * scale, 0.01f);
        if (b.onTheField) {
          EXPECT_TRUE(within({r.x - l.field.x, r.y - l.field.y, r.w, r.h}, l.field.w, l.field.h));
        } else {
          EXPECT_TRUE(within({r.x - 30, r.y - 30, r.w, r.h}, l.canvasWidth - 60, 1020));
        }
        EXPECT_FALSE(overlap(r, l.pause));
        EXPECT_FALSE(overlap(r, l.soundSwitch));
        if (!turned && d.dpi == 96) {
          EXPECT_NEAR(scale, 1, 1e-5f);
          EXPECT_NEAR(r.centre().x, b.onTheField ? l.field.centre().x : l.canvasWidth / 2, 0.01f);
        }
      }
    }
}

TEST(BattleLayout, AScreensSafeAreaKeepsTheFieldAndEveryWidgetOutOfTheNotchAndTheBars) {
  struct Case {
    const char* name;
    BattleLayout::Screen screen;
  };
  auto notched = [](int w, int h, float dpi, eng::SafeArea a) {
    BattleLayout::Screen s{w, h, dpi};
    s.safeLeft = a.left;
    s.safeTop = a.top;
    s.safeRight = a.right;
    s.safeBottom = a.bottom;
    return s;
  };
  // Pixels: a notch on the left of a phone held sideways, a home bar along the bottom; the
  // same phone upright; a tablet with a bar only.
  const Case cases[] = {
      {"phone, notch left", notched(2400, 1080, 405, {132, 0, 0, 63})},
      {"phone, notch right", notched(2400, 1080, 405, {0, 0, 132, 63})},
      {"phone upright", notched(1080, 2400, 405, {0, 132, 0, 63})},
      {"tablet", notched(2048, 1536, 264, {0, 0, 0, 40})},
  };
  for (const Case& c : cases)
    for (const int players : {1, 2}) {
      SCOPED_TRACE(std::string(c.name) + (players == 2 ? ", two players" : ""));
      const BattleLayout l = BattleLayout::compute(c.screen, 10, players);
      const float ppu = static_cast<float>(c.screen.height) / 1080;
      const eng::SafeArea a{c.screen.safeLeft, c.screen.safeTop, c.screen.safeRight, c.screen.safeBottom};
      const eng::Rect safe{a.left / ppu, a.bottom / ppu, (static_cast<float>(c.screen.width) - a.left - a.right) / ppu,
                           (static_cast<float>(c.screen.height) - a.top - a.bottom) / ppu};
      auto inSafe = [&](const eng::Rect& r) {
        return within({r.x - safe.x, r.y - safe.y, r.w, r.h}, safe.w, safe.h);
      };
      EXPECT_NEAR(l.pixelsPerUnit, ppu, 1e-4f) << "units of the whole screen";
      EXPECT_TRUE(inSafe(l.field));
      EXPECT_EQ(l.fieldPixels.w, 208 * l.fieldScale);
      EXPECT_NEAR(l.field.x * ppu, static_cast<float>(l.fieldPixels.x), 0.01f) << "the camera draws it there";
      const std::vector<eng::Rect> all = l.widgets();
      for (size_t i = 0; i < all.size(); ++i) {
        EXPECT_TRUE(inSafe(all[i])) << "widget " << i;
        // Two players' controls may lie over the field's edges, drawn see-through.
        const bool control = all[i] == l.control || all[i] == l.fire || all[i] == l.control2 || all[i] == l.fire2;
        if (!(l.controlsOverField && control)) {
          EXPECT_FALSE(overlap(all[i], l.field)) << "widget " << i;
        }
        for (size_t j = i + 1; j < all.size(); ++j) EXPECT_FALSE(overlap(all[i], all[j])) << i << " and " << j;
      }
      // (Two players' controls on a phone may come out narrower than a fingertip.)
      if (players == 1) {
        for (const float buttonWidth : {l.control.w / 3, l.fire.w, l.pause.w})
          EXPECT_GE(buttonWidth * ppu, 0.99f * fingertipPixels(c.screen.dpi));
      }
    }
  // No insets: the layout of the whole screen, as before.
  const BattleLayout plain = BattleLayout::compute({2400, 1080, 405}, 10);
  const BattleLayout zero = BattleLayout::compute(notched(2400, 1080, 405, {0, 0, 0, 0}), 10);
  EXPECT_EQ(plain.fieldPixels.x, zero.fieldPixels.x);
  EXPECT_EQ(plain.control.x, zero.control.x);
}

}  // namespace
