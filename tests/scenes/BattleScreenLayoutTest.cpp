// The battle screen as the scene dump shows it, on phones and tablets held either way.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "battle/BattleScreen.h"
#include "battle/GameControl.h"
#include "engine/render/Rect.h"
#include "engine/runner/SceneDump.h"

namespace {

using nlohmann::json;

// The size is in pixels. The layout is always 1080 units high, so the width in units follows from
// the shape: 2048 by 1536 gives 1440 units, and the portrait phone's 1080 by 2400 only 486.
struct Screen {
  const char* name;
  int width, height;
  float dpi;
};

// The dump writes a rectangle as an array of four numbers, in the order in which eng::Rect takes
// them.
eng::Rect rectOf(const json& v) { return {v[0].get<float>(), v[1].get<float>(), v[2].get<float>(), v[3].get<float>()}; }

// Layout units are floats: a twentieth of a unit is rounding, not overlap.
constexpr float kSlack = 0.05f;
// Neighbours that share an edge and cross it by 0.03 through rounding don't count as overlapping.
bool overlap(const eng::Rect& a, const eng::Rect& b) { return a.overlaps(b, kSlack); }
bool within(const eng::Rect& r, float width, float height) { return r.inside(width, height, kSlack); }

// Whether the object carries a component of exactly this type name.
bool has(const json& o, const char* component) {
  for (const auto& c : o["components"])
    if (c == component) return true;
  return false;
}

// What a finger has to hit, and so what the smallest width applies to. The joystick counts as one.
bool isButton(const json& o) { return has(o, "ButtonWidget") || has(o, "Toggle") || has(o, "VirtualJoystick"); }

// Leaves out bare containers: they have a rectangle, but nothing to see or touch, and would
// overlap everything they hold.
bool drawsOrTakes(const json& o) {
  for (const char* kind : {"ImageWidget", "Text", "Panel", "VirtualJoystick", "ButtonWidget", "Toggle"})
    if (has(o, kind)) return true;
  return false;
}

struct Widget {
  std::string path;
  eng::Rect rect;
};

// The shown widgets below root (not root itself) that are not part of another below it: a
// panel's texts and a button's caption belong to the panel and the button.
std::vector<Widget> piecesOf(const json& dump, const std::string& root) {
  std::vector<Widget> out;
  // Holds only the widgets met so far, so a widget is known as part of another only if the dump
  // lists parents before their children.
  std::set<std::string> drawn;
  for (const json& o : dump["objects"]) {
    const std::string path = o["path"];
    // The slash after root keeps out root itself and any neighbour whose name merely begins with
    // the same letters.
    if (!o["shown"] || !o.contains("rect") || path.rfind(root + "/", 0) != 0 || !drawsOrTakes(o)) continue;
    drawn.insert(path);
    bool part = false;
    // Cuts one name off the path at a time: "A/B/C" looks up "A/B", then "A". Going all the way up
    // finds the owning widget even when a bare container lies between.
    for (std::string up = path; up.rfind('/') != std::string::npos;) {
      up = up.substr(0, up.rfind('/'));
      part = part || drawn.count(up) > 0;
    }
    if (!part) out.push_back({path, rectOf(o["rect"])});
  }
  return out;
}


// From nearly square to very wide, one held upright, and one with so low a density that 9 mm come
// to few pixels.
const Screen screens[] = {{"4:3", 2048, 1536, 264},     {"16:9", 1920, 1080, 401}, {"19.5:9", 2340, 1080, 409},
                          {"21:9", 2520, 1080, 400},     {"portrait", 1080, 2400, 405},
                          {"16:9 at a desktop's density", 1920, 1080, 96}};

TEST(BattleScreenLayout, NoWidgetCoversTheFieldOrAnotherAndEveryButtonIsAFingertipWide) {
  struct Controls {
    float size;
    bool joystick;
  };
  for (const Screen& s : screens)
    for (const Controls c : {Controls{7, false}, Controls{14, false}, Controls{10, true}}) {
      SCOPED_TRACE(std::string(s.name) + " at size " + std::to_string(c.size) + (c.joystick ? " joystick" : " pad"));
      battletest::BattleScreen battle;
      battle.dpi = s.dpi;
      battle.start(
          1,
          [&](Settings& settings) {
            settings.JoystickSize = c.size;
            settings.IsJoystick = c.joystick;
          },
          s.width, s.height);
      battle.frames(2);
      const json dump = eng::dumpScene(battle.engine());
      const float width = static_cast<float>(s.width) * 1080 / static_cast<float>(s.height);

      eng::Rect field;
      std::vector<Widget> widgets;
      float narrowestButton = 1e9f;
      // What is drawn or touched on the battle screen: each shown widget that is not part of
      // another (the pad's buttons count, the switch's icon belongs to the switch).
      std::set<std::string> drawn;
      bool score = false;
      for (const json& o : dump["objects"]) {
        const std::string path = o["path"];
        if (path == "Canvas") field = rectOf(o["field"]);
        // The icons also as the spawner hides them, one by one.
        const bool icon = path.rfind("Canvas/EnemyIcons/", 0) == 0;
        if (!(o["shown"] || icon) || !o.contains("rect") || path.rfind("Canvas/", 0) != 0) continue;
        // Drawn over the field on purpose, for a moment as the battle begins.
        if (path.rfind("Canvas/StageCard", 0) == 0 || path.rfind("Canvas/HowToPlay", 0) == 0) continue;
        if (path == "Canvas/ScoreText") score = true;
        const eng::Rect r = rectOf(o["rect"]);
        if (isButton(o)) narrowestButton = std::min(narrowestButton, r.w);
        if (!drawsOrTakes(o)) continue;
        drawn.insert(path);
        bool part = false;
        for (std::string up = path; up.rfind('/') != std::string::npos;) {
          up = up.substr(0, up.rfind('/'));
          part = part || drawn.count(up) > 0;
        }
        if (!part) widgets.push_back({path, r});
      }
      ASSERT_GT(field.w, 0);
      EXPECT_TRUE(within(field, width, 1080)) << "the whole field is on the screen";
      // Pause, the switch, the enemies, the stage, the lives, the score where there is room,
      // fire, and the joystick or the pad's four buttons.
      EXPECT_EQ(widgets.size(), 2u + 20u + 4u + (score ? 1u : 0u) + 1u + (c.joystick ? 1u : 4u));
      for (size_t i = 0; i < widgets.size(); ++i) {
        EXPECT_TRUE(within(widgets[i].rect, width, 1080)) << widgets[i].path;
        EXPECT_FALSE(overlap(widgets[i].rect, field)) << widgets[i].path;
        for (size_t j = i + 1; j < widgets.size(); ++j)
          EXPECT_FALSE(overlap(widgets[i].rect, widgets[j].rect)) << widgets[i].path << " and " << widgets[j].path;
      }
      const float pixelsPerUnit = static_cast<float>(s.height) / 1080;
      EXPECT_GE(narrowestButton * pixelsPerUnit, 0.99f * 9 / 25.4f * s.dpi) << "9 mm";
    }
}

// The pause screen, the tally and the game-over screen, each with pause and the sound switch
// that stay over them.
TEST(BattleScreenLayout, TheOverlaysFitTheScreenAndNothingOnThemOverlaps) {
  // How to bring a screen up and take it away again. hide may be empty, which is for a screen that
  // can't be left.
  struct Overlay {
    const char* root;
    std::function<void(battletest::BattleScreen&)> show, hide;
  };
  // Sends the click as an input command by path, so it takes effect in the frames that are run
  // afterwards, not at the call.
  auto click = [](battletest::BattleScreen& b, const char* path) {
    b.engine().input().widgetCommand({eng::Input::WidgetCommand::Kind::Click, path});
  };
  // Makes a function that switches the tally's object on or off directly, without a finished
  // stage.
  auto tally = [](bool on) {
    return [on](battletest::BattleScreen& b) { b.object("Canvas/CountTanks").setActive(on); };
  };
  // All three are shown in one battle, one after the other. The game-over screen has no way back,
  // so it must stay last.
  const Overlay overlays[] = {
      {"Canvas/Resume", [&](battletest::BattleScreen& b) { click(b, "Canvas/Pause"); },
       [&](battletest::BattleScreen& b) { click(b, "Canvas/Resume/Button"); }},
      {"Canvas/CountTanks", tally(true), tally(false)},
      {"Canvas/GameOverScreen", [](battletest::BattleScreen&) { GameControl::control->gameOver(); }, {}},
  };
  for (const Screen& s : screens) {
    battletest::BattleScreen battle;
    battle.dpi = s.dpi;
    battle.start(1, {}, s.width, s.height);
    battle.frames(2);
    const float width = static_cast<float>(s.width) * 1080 / static_cast<float>(s.height);
    const float pixelsPerUnit = static_cast<float>(s.height) / 1080;
    for (const Overlay& overlay : overlays) {
      SCOPED_TRACE(std::string(s.name) + ", " + overlay.root);
      overlay.show(battle);
      battle.frames(2);
      const json dump = eng::dumpScene(battle.engine());
      // Without this, an overlay that failed to open would be reported as a lack of widgets.
      ASSERT_TRUE(battle.object(overlay.root).activeInHierarchy());
      std::vector<Widget> widgets = piecesOf(dump, overlay.root);
      // An empty list would pass every check of places and pairs below.
      ASSERT_GE(widgets.size(), 4u);
      float narrowestButton = 1e9f;
      for (const json& o : dump["objects"]) {
        const std::string path = o["path"];
        // These two lie outside the overlay's root, so piecesOf doesn't find them. They are added
        // to be compared with the overlay's own widgets.
        if (path == "Canvas/SoundSwitch" || path == "Canvas/Pause") widgets.push_back({path, rectOf(o["rect"])});
        // Only buttons that can be used now are measured: those of the overlay and the two that
        // stay over it, not the battle's controls behind.
        if (o["shown"] && isButton(o) && (path.rfind(std::string(overlay.root) + "/", 0) == 0 ||
                                          path == "Canvas/SoundSwitch" || path == "Canvas/Pause"))
          narrowestButton = std::min(narrowestButton, rectOf(o["rect"]).w);
      }
      for (size_t i = 0; i < widgets.size(); ++i) {
        EXPECT_TRUE(within(widgets[i].rect, width, 1080)) << widgets[i].path;
        for (size_t j = i + 1; j < widgets.size(); ++j)
          EXPECT_FALSE(overlap(widgets[i].rect, widgets[j].rect)) << widgets[i].path << " and " << widgets[j].path;
      }
      EXPECT_GE(narrowestButton * pixelsPerUnit, 0.99f * 9 / 25.4f * s.dpi) << "9 mm";
      // Calling an empty std::function throws, so it is tested first.
      if (overlay.hide) overlay.hide(battle);
      // Lets the closing take effect before the next overlay is opened.
      battle.frames(1);
    }
  }
}

}  // namespace
