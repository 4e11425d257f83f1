// Every menu screen on every device of the table: phones from 16:9 to 21:9 both ways up at
// 320 to 480 dpi (with and without a notch's safe area), small phones, 4:3 and 16:10 tablets
// and desktop windows. On each: everything drawn inside the screen and clear of its edge and
// of the banner, what is pressed or read inside the safe area, no two pieces over each other,
// and whatever is pressed at least 9 mm both ways.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "ads/HouseAdverts.h"
#include "battle/BattleLayout.h"
#include "engine/ads/HouseAdService.h"
#include "engine/ads/HouseAdSystem.h"
#include "engine/ui/ButtonWidget.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GridLayout.h"
#include "engine/ui/ImageWidget.h"
#include "engine/ui/MetricLayout.h"
#include "engine/ui/Panel.h"
#include "engine/ui/RectLayout.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/VirtualJoystick.h"
#include "engine/ads/HouseAdService.h"
#include "engine/render/SurfaceTarget.h"
#include "engine/render/TextCache.h"
#include "battle/GameControl.h"
#include "editor/EditorControl.h"
#include "battle/PlayerSeat.h"
#include "foundations/Settings.h"
#include "frontend/StartControl.h"
#include "replay/ReplayFile.h"
#include "replay/Replays.h"
#include "replay/ReplaysPage.h"
#include "support/GameRun.h"

namespace {

struct Device {
  const char* name;
  GameRun::Screen screen;
};

const Device kDevices[] = {
    {"16:9 phone", {1920, 1080, 400, {}}},
    {"16:9 phone upright", {1080, 1920, 400, {}}},
    {"19.5:9 phone with a notch", {2340, 1080, 400, {110, 0, 110, 0}}},
    {"19.5:9 phone upright with a notch", {1080, 2340, 400, {0, 110, 0, 70}}},
    {"20:9 phone", {2400, 1080, 400, {}}},
    {"20:9 phone upright", {1080, 2400, 400, {}}},
    {"21:9 phone", {2520, 1080, 420, {}}},
    {"21:9 phone upright", {1080, 2520, 420, {0, 120, 0, 0}}},
    {"20:9 phone at 480 dpi", {3200, 1440, 480, {}}},
    {"20:9 phone upright at 480 dpi", {1440, 3200, 480, {}}},
    {"small 16:9 phone", {1280, 720, 320, {}}},
    {"small 16:9 phone upright", {720, 1280, 320, {}}},
    {"4:3 tablet", {2048, 1536, 264, {}}},
    {"4:3 tablet upright", {1536, 2048, 264, {}}},
    {"16:10 tablet", {2560, 1600, 320, {}}},
    {"16:10 tablet upright", {1600, 2560, 320, {}}},
    {"desktop", {1920, 1080, 96, {}}},
    {"small desktop window", {1280, 720, 96, {}}},
};

bool pressable(const eng::Object& o) {
  return o.get<eng::ButtonWidget>() || o.get<eng::Toggle>() || o.get<eng::Slider>();
}
bool drawn(const eng::Object& o) {
  return o.get<eng::ImageWidget>() || o.get<eng::Text>() || o.get<eng::Panel>() || pressable(o);
}

// A picture or panel that holds other widgets (a board of tiles), not a button with its caption.
bool frames(eng::Object& o) {
  if (pressable(o)) return false;
  for (eng::Object* c : o.hierarchy(true))
    if (c != &o && drawn(*c)) return true;
  return false;
}

std::string describe(const eng::Rect& r) {
  std::ostringstream s;
  s << "[" << r.x << ", " << r.y << ", " << r.w << ", " << r.h << "]";
  return s.str();
}

// Where a text's letters land on the canvas: measured with the game's own font at the size
// it is drawn, and placed in the text's box by its alignment as the painter places them. A
// text longer than its box runs out of it, over its neighbours.
class Letters {
 public:
  explicit Letters(eng::Engine& e) : target_(eng::SurfaceTarget::create(16, 16)), texts_(e, target_->renderer()) {}

  eng::Rect of(const eng::Object& o, const eng::Text& t, const eng::Canvas& canvas) {
    const eng::WidgetFrame f = eng::RectLayout::frameOf(o, canvas);
    const eng::Rect box = f.canvasRect();
    const float k = canvas.scale();
    const int align = t.horizontal == eng::HAlign::Center  ? TTF_WRAPPED_ALIGN_CENTER
                      : t.horizontal == eng::HAlign::Right ? TTF_WRAPPED_ALIGN_RIGHT
                                                           : TTF_WRAPPED_ALIGN_LEFT;
    const eng::TextCache::Rendered* r = texts_.get(t.text, static_cast<int>(std::lround(t.fontSize * f.scale.y * k)), align);
    if (!r) return box;
    const float w = static_cast<float>(r->width) / k, h = static_cast<float>(r->height) / k;
    const float x = t.horizontal == eng::HAlign::Center  ? box.x + (box.w - w) / 2
                    : t.horizontal == eng::HAlign::Right ? box.x + box.w - w
                                                         : box.x;
    // The canvas counts y upwards: the top of the box is its far edge.
    const float y = t.vertical == eng::VAlign::Middle ? box.y + (box.h - h) / 2
                    : t.vertical == eng::VAlign::Top  ? box.y + box.h - h
                                                      : box.y;
    return {x, y, w, h};
  }

 private:
  std::unique_ptr<eng::SurfaceTarget> target_;
  eng::TextCache texts_;
};

// The piece of a screen a widget belongs to: the nearest of it and its parents that the
// layout places (by the millimetre rule or in a grid's cell), or that the screen holds
// directly. The parts of one piece lie over each other on purpose (a caption on its button,
// a stage's number on its picture) and may stand out of it (the cursor beside its button).
const eng::Object& pieceOf(const eng::Object& o, const eng::Object& screen) {
  const eng::Object* p = &o;
  while (p->parent() && p->parent() != &screen && !p->get<eng::MetricLayout>() && !p->parent()->get<eng::GridLayout>())
    p = p->parent();
  return *p;
}

// The screen pixels the house banner covers along the bottom while it shows (it is loaded
// for the menu and hidden on the construction screen).
float bannerPixels(GameRun& g) {
  const auto house = std::dynamic_pointer_cast<eng::HouseAdService>(g.engine().services().ads);
  return house && house->bannerShown() ? house->bannerHeight() : 0;
}

// Checks one shown screen: everything it draws, in canvas units, against the screen and each
// other: every picture, panel and text (by its letters) inside the screen, what is pressed or
// read inside the safe area, a caption on its own button, and no two pieces over each other
// but a frame and what it holds (the stage board and its tiles). The decoration that runs on
// past the edges on purpose (the ground's bricks) and the screen's own background are left out.
void checkScreen(GameRun& g, const Device& d, const std::string& root) {
  SCOPED_TRACE(std::string(d.name) + ", " + root);
  eng::Engine& e = g.engine();
  const eng::Canvas canvas = eng::Canvas::of(e);
  const eng::Rect safe = eng::MetricLayout::safeRect(canvas, d.screen.safe);
  const float perMm = eng::MetricLayout::unitsPerMm(canvas, d.screen.dpi);
  const float slack = 0.5f;
  // 9 mm, or 7 mm where the short side is under 2.5 inches and the log says so.
  const bool small = static_cast<float>(std::min(d.screen.width, d.screen.height)) / d.screen.dpi < 2.5f;
  const float tipMm = small ? 7 : 9;
  float smallest = 1e9f;
  struct Widget {
    eng::Object* o;
    const eng::Object* piece;
    eng::Rect r;
  };
  std::vector<Widget> widgets;
  Letters letters(e);
  // A phone's rounded corners and its frame: nothing is drawn against the very edge.
  const float edge = 1 * perMm;
  const eng::Rect within{edge, edge, canvas.width() - 2 * edge, canvas.height() - 2 * edge};
  // The banner's strip along the bottom, over whatever lies there.
  const eng::Rect banner{0, 0, canvas.width(), bannerPixels(g) / canvas.scale()};
  eng::Object& top = g.object(root);
  ASSERT_TRUE(top.activeInHierarchy());
  for (eng::Object* o : top.hierarchy(true)) {
    if (o == &top || !drawn(*o) || !o->get<eng::RectLayout>()) continue;
    if (o->path().find("/Ground") != std::string::npos) continue;
    eng::Rect r = eng::RectLayout::canvasRectOf(*o, canvas);
    const auto* text = o->get<eng::Text>();
    if (text) {
      if (text->text.empty()) continue;  // draws nothing
      r = letters.of(*o, *text, canvas);
    }
    // A frame around its content may run to the edge (the stage board upright).
    if (!frames(*o)) {
      EXPECT_TRUE((eng::Rect{r.x - within.x, r.y - within.y, r.w, r.h}.inside(within.w, within.h, slack)))
          << o->path() << " at the screen's edge " << describe(r);
    }
    EXPECT_FALSE(banner.h > 0 && r.overlaps(banner, slack)) << o->path() << " under the banner " << describe(r);
    if (pressable(*o) || text) {
      const eng::Rect in{r.x - safe.x, r.y - safe.y, r.w, r.h};
      EXPECT_TRUE(in.inside(safe.w, safe.h, slack)) << o->path() << " outside the safe area " << describe(r);
    }
    if (text && o->parent() && pressable(*o->parent())) {
      const eng::Rect b = eng::RectLayout::canvasRectOf(*o->parent(), canvas);
      EXPECT_TRUE((eng::Rect{r.x - b.x, r.y - b.y, r.w, r.h}.inside(b.w, b.h, slack)))
          << o->path() << " runs off its button " << describe(r) << " on " << describe(b) << ": \"" << text->text << "\"";
    }
    if (pressable(*o)) {
      const float mm = std::min(r.w, r.h) / perMm;
      EXPECT_GE(mm, tipMm - 0.05f) << o->path() << " " << describe(r);
      smallest = std::min(smallest, mm);
    }
    widgets.push_back({o, &pieceOf(*o, top), r});
  }
  if (smallest < 9 - 0.05f) {
    EXPECT_EQ(static_cast<eng::MemoryLog&>(g.engine().log()).count("buttons come down to 7 mm"), 1);
  }
  for (size_t i = 0; i < widgets.size(); ++i)
    for (size_t j = i + 1; j < widgets.size(); ++j) {
      const Widget& a = widgets[i];
      const Widget& b = widgets[j];
      if (a.piece == b.piece || a.piece->isDescendantOf(*b.piece) || b.piece->isDescendantOf(*a.piece)) continue;
      EXPECT_FALSE(a.r.overlaps(b.r, slack)) << a.o->path() << " " << describe(a.r) << " over " << b.o->path() << " "
                                             << describe(b.r);
    }
}

// Kept replays in the run's data folder, as the game keeps them, before the menu opens: none,
// the last battle, or the last battle and a best run of each of the first stages.
void keepReplays(GameRun& g, int count) {
  replay::Replays::of(g.engine()).keepIn(g.data() / "replays");
  std::filesystem::create_directories(g.data() / "replays");
  const std::filesystem::path fixture = BRASTOVEL_SOURCE_DIR "/tests/replay/fixtures/stage1-players1.replay";
  for (int i = 0; i < count; ++i)
    std::filesystem::copy_file(fixture, g.data() / "replays" / (i == 0 ? "last.replay" : "best" + std::to_string(i) + ".replay"));
}

// The menu as the game opens it in a language, with kept replays in its data folder.
void openMenu(GameRun& g, const char* lang, int kept) {
  g.engine().services().system.language = lang;
  keepReplays(g, kept);
  g.openMenu();
}

void waitForTheBanner(GameRun& g) {
  ASSERT_GT(g.until([&] { return bannerPixels(g) > 0; }, 60 * 3), 0);
  g.frames(2);
}

// The start screen before the banner comes in and under it; the stage selection with REPLAYS
// (there are kept replays), the replays page, the custom stages' page; the construction screen.
void walkTheMenus(const Device& d, const char* lang) {
  SCOPED_TRACE(lang);
  GameRun g(1, d.screen, true);
  openMenu(g, lang, 37);
  g.frames(3);
  checkScreen(g, d, "Canvas/CanvasStart");
  waitForTheBanner(g);
  checkScreen(g, d, "Canvas/CanvasStart");
  g.component<StartControl>("Canvas").StartOnePlayer();
  g.frames(2);
  checkScreen(g, d, "Canvas/CanvasLevel");
  g.click("Canvas/CanvasLevel/ToReplays");
  checkScreen(g, d, "Canvas/ReplaysPage");
  g.click("Canvas/ReplaysPage/Back");
  g.click("Canvas/CanvasLevel/ToCustom");
  checkScreen(g, d, "Canvas/CanvasLevel");
  g.engine().loadSceneNow("Editor");
  g.frames(3);
  checkScreen(g, d, "Canvas/CanvasEditor");
  g.component<editor::EditorControl>("Canvas").Share();
  g.frames(2);
  checkScreen(g, d, "Canvas/CanvasEditor");
}

TEST(ScreenFitTest, TheMenuScreensFitEveryDeviceOfTheTable) {
  for (const Device& d : kDevices)
    for (const char* lang : {"en", "zh-CN"}) walkTheMenus(d, lang);
}

// A wide dense phone, with and without a notch's or a gesture bar's insets.
TEST(ScreenFitTest, TheMenusFitAWideDensePhone) {
  const Device phones[] = {
      {"20:9 phone at 420 dpi", {2402, 1082, 420, {}}},
      {"20:9 phone at 420 dpi with a notch", {2402, 1082, 420, {120, 0, 120, 0}}},
      {"20:9 phone at 420 dpi with a gesture bar", {2402, 1082, 420, {0, 0, 0, 63}}},
      {"20:9 phone at 420 dpi with a status bar and a gesture bar", {2402, 1082, 420, {0, 72, 0, 48}}},
      {"20:9 phone upright at 420 dpi with a notch", {1082, 2402, 420, {0, 120, 0, 48}}},
  };
  for (const Device& d : phones)
    for (const char* lang : {"en", "zh-CN"}) walkTheMenus(d, lang);
}

// The page of kept replays with none, one and as many as the game keeps (the last battle and
// each stage's best run), before the banner comes in and under it.
TEST(ScreenFitTest, TheReplaysPageFitsEveryDeviceOfTheTable) {
  for (const Device& d : kDevices)
    for (const char* lang : {"en", "zh-CN"})
      for (const int kept : {0, 1, 37}) {
        SCOPED_TRACE(std::string(lang) + ", " + std::to_string(kept) + " kept");
        GameRun g(1, d.screen, true);
        openMenu(g, lang, kept);
        g.frames(2);
        g.component<StartControl>("Canvas").StartOnePlayer();
        g.frames(1);
        g.click("Canvas/CanvasLevel/ToReplays");
        checkScreen(g, d, "Canvas/ReplaysPage");
        EXPECT_EQ(g.object("Canvas/ReplaysPage/List").children().size(), static_cast<size_t>(kept));
        waitForTheBanner(g);
        checkScreen(g, d, "Canvas/ReplaysPage");
        // As a browser shows it: the file buttons, and the note of a file refused.
        for (const char* part : {"Download", "OpenFile", "Note"})
          g.object(std::string("Canvas/ReplaysPage/") + part).setActive(true);
        g.component<replay::ReplaysPage>("Canvas/ReplaysPage")
            .tell("recorded by version 0.24.1 of the game, which plays otherwise than this one (0.25.0 (web))");
        g.frames(2);
        checkScreen(g, d, "Canvas/ReplaysPage");
      }
}

// A battle played back under the replay's own controls, where the battle's pad and fire
// button were: clear of the field and of what the battle screen still shows.
TEST(ScreenFitTest, TheReplaysControlsFitEveryDevice) {
  for (const Device& d : kDevices) {
    GameRun g(1, d.screen);
    replay::ReplayRead read = replay::ReplayFile::load(BRASTOVEL_SOURCE_DIR "/tests/replay/fixtures/stage1-players1.replay");
    ASSERT_TRUE(read.file) << read.why;
    replay::Replays::of(g.engine()).play(std::move(*read.file), false);
    g.openBattle(0, 0);
    g.frames(3);
    checkScreen(g, d, "ReplayControls");
    const eng::Canvas canvas = eng::Canvas::of(g.engine());
    const eng::Rect field = GameControl::control->screenLayout->layout().field;
    for (const char* control : {"Pause", "Speed1", "Speed2", "Speed4", "Back", "Mark"}) {
      const eng::Rect r = eng::RectLayout::canvasRectOf(g.object(std::string("ReplayControls/") + control), canvas);
      EXPECT_FALSE(r.overlaps(field, 0.5f)) << d.name << ": " << control << " over the field " << describe(r);
      for (const char* hud : {"Canvas/Pause", "Canvas/SoundSwitch"})
        EXPECT_FALSE(r.overlaps(eng::RectLayout::canvasRectOf(g.object(hud), canvas), 0.5f))
            << d.name << ": " << control << " over " << hud;
    }
  }
}

// Of the battle's overlays, below.
void checkOverlay(GameRun& g, const Device& d, const std::string& root);

// A battle the game keeps a replay of has WATCH under retry and menu.
TEST(ScreenFitTest, TheGameOverScreenWithWatchFitsEveryDevice) {
  for (const Device& d : kDevices)
    for (const int players : {1, 2}) {
      GameRun g(1, d.screen);
      keepReplays(g, 0);
      g.openBattle(1, players);
      g.frames(3);
      GameControl::control->gameOver();
      ASSERT_GT(g.until([&] { return g.shown("Canvas/GameOverScreen/Watch"); }, 60 * 10), 0) << d.name;
      g.frames(2);
      checkOverlay(g, d, "Canvas/GameOverScreen");
    }
}

}  // namespace

namespace {

// 9 mm at the density, in output pixels.
float fingertipPixels(float dpi) { return 9 / 25.4f * dpi; }

TEST(ScreenFitTest, TheBattleKeepsItsFieldLargeAndEveryButtonAFingertipOnEveryDevice) {
  for (const Device& d : kDevices)
    for (const int players : {1, 2})
      for (const float size : {7.0f, 14.0f}) {
        SCOPED_TRACE(std::string(d.name) + ", " + std::to_string(players) + " players, size " + std::to_string(size));
        BattleLayout::Screen screen{d.screen.width, d.screen.height, d.screen.dpi};
        screen.safeLeft = d.screen.safe.left;
        screen.safeTop = d.screen.safe.top;
        screen.safeRight = d.screen.safe.right;
        screen.safeBottom = d.screen.safe.bottom;
        const BattleLayout l = BattleLayout::compute(screen, size, players);
        const float ppu = static_cast<float>(screen.height) / 1080;
        EXPECT_TRUE(l.fits());
        // Everything in the safe part of the screen.
        const eng::Rect safe = eng::MetricLayout::safeRect(eng::Canvas(screen.width, screen.height), d.screen.safe);
        std::vector<eng::Rect> all = l.widgets();
        all.push_back(l.field);
        for (const eng::Rect& r : all)
          EXPECT_TRUE((eng::Rect{r.x - safe.x, r.y - safe.y, r.w, r.h}.inside(safe.w, safe.h, 0.05f))) << describe(r);
        EXPECT_GE(static_cast<float>(l.fieldPixels.w), 0.6f * static_cast<float>(std::min(screen.width, screen.height)))
            << "field scale " << l.fieldScale;
        std::vector<float> buttons{l.control.w / 3, l.fire.w, l.pause.w, l.soundSwitch.w};
        if (players == 2) buttons.insert(buttons.end(), {l.control2.w / 3, l.fire2.w});
        // 9 mm, or 7 mm where the short side is under 2.5 inches and 9 mm leaves no room.
        const bool small = static_cast<float>(std::min(screen.width, screen.height)) / screen.dpi < 2.5f;
        if (!small) {
          EXPECT_EQ(l.fingertipMm, 9);
        }
        for (const float w : buttons) EXPECT_GE(w * ppu, 0.99f * fingertipPixels(screen.dpi) * l.fingertipMm / 9);
      }
}

}  // namespace

namespace {

// An overlay of the battle: its pieces inside the safe part of the screen, clear of each other and of pause
// and the sound switch, and what is pressed on it a fingertip wide.
void checkOverlay(GameRun& g, const Device& d, const std::string& root) {
  SCOPED_TRACE(std::string(d.name) + ", " + root);
  const eng::Canvas canvas = eng::Canvas::of(g.engine());
  const float perMm = eng::MetricLayout::unitsPerMm(canvas, d.screen.dpi);
  const bool small = static_cast<float>(std::min(d.screen.width, d.screen.height)) / d.screen.dpi < 2.5f;
  const float tipMm = small ? 7 : 9;
  eng::Object& top = g.object(root);
  ASSERT_TRUE(top.activeInHierarchy());
  std::vector<std::pair<std::string, eng::Rect>> pieces;
  for (eng::Object* o : top.children())
    if (o->activeInHierarchy() && o->get<eng::RectLayout>())
      pieces.emplace_back(o->path(), eng::RectLayout::canvasRectOf(*o, canvas));
  for (const char* onTop : {"Canvas/Pause", "Canvas/SoundSwitch"})
    pieces.emplace_back(onTop, eng::RectLayout::canvasRectOf(g.object(onTop), canvas));
  const eng::Rect safe = eng::MetricLayout::safeRect(canvas, d.screen.safe);
  for (size_t i = 0; i < pieces.size(); ++i) {
    const eng::Rect& r = pieces[i].second;
    EXPECT_TRUE((eng::Rect{r.x - safe.x, r.y - safe.y, r.w, r.h}.inside(safe.w, safe.h, 0.5f))) << pieces[i].first;
    for (size_t j = i + 1; j < pieces.size(); ++j)
      EXPECT_FALSE(pieces[i].second.overlaps(pieces[j].second, 0.5f)) << pieces[i].first << " over " << pieces[j].first;
  }
  for (eng::Object* o : top.hierarchy(true))
    if (pressable(*o)) {
      const eng::Rect r = eng::RectLayout::canvasRectOf(*o, canvas);
      EXPECT_GE(std::min(r.w, r.h) / perMm, tipMm - 0.05f) << o->path() << " " << describe(r);
    }
}

TEST(ScreenFitTest, TheGameOverScreenFitsEveryDevice) {
  for (const Device& d : kDevices)
    for (const int players : {1, 2}) {
      GameRun g(1, d.screen);
      g.openBattle(1, players);
      g.frames(3);
      GameControl::control->gameOver();
      ASSERT_GT(g.until([&] { return g.shown("Canvas/GameOverScreen/Restart"); }, 60 * 10), 0) << d.name;
      g.frames(2);
      checkOverlay(g, d, "Canvas/GameOverScreen");
    }
}

TEST(ScreenFitTest, ThePauseScreenFitsEveryDevice) {
  for (const Device& d : kDevices) {
    for (const int players : {1, 2}) {
      GameRun g(1, d.screen);
      g.openBattle(1, players);
      g.frames(3);
      g.click("Canvas/Pause");
      checkOverlay(g, d, "Canvas/Resume");
    }
  }
}

}  // namespace

namespace {

// The battle screen as its HUD file makes it, at the smallest and largest control size: each
// piece around the field inside the safe part of the screen and clear of the others and of
// the field (the controls may reach over the field's edge, see-through, where the corners
// crowd it: they stay clear of each other), what is pressed a fingertip wide, and the field
// at least 60 % of the short side.
TEST(ScreenFitTest, TheBattleScreensHudFitsEveryDevice) {
  const std::vector<std::string> overField{"Canvas/Field",         "Canvas/StageCard", "Canvas/HowToPlay",
                                           "Canvas/CountTanks",    "Canvas/GameOverScreen", "Canvas/GameOver",
                                           "Canvas/Resume"};
  for (const Device& d : kDevices)
    for (const int players : {1, 2})
      for (const float size : {7.0f, 14.0f}) {
        SCOPED_TRACE(std::string(d.name) + ", " + std::to_string(players) + " players, size " + std::to_string(size));
        GameRun g(1, d.screen);
        g.openBattle(1, players);
        g.frames(2);
        Settings::control->JoystickSize = size;
        GameControl::control->screenLayout->layOut();
        g.frames(1);
        const eng::Canvas canvas = eng::Canvas::of(g.engine());
        const eng::Rect safe = eng::MetricLayout::safeRect(canvas, d.screen.safe);
        const float perMm = eng::MetricLayout::unitsPerMm(canvas, d.screen.dpi);
        const bool small = static_cast<float>(std::min(d.screen.width, d.screen.height)) / d.screen.dpi < 2.5f;
        const float tipMm = small ? 7 : 9;
        const BattleLayout& l = GameControl::control->screenLayout->layout();
        EXPECT_GE(static_cast<float>(l.fieldPixels.w), 0.6f * static_cast<float>(std::min(d.screen.width, d.screen.height)));
        std::vector<std::pair<std::string, eng::Rect>> pieces;
        for (eng::Object* o : g.object("Canvas").children()) {
          if (!o->activeInHierarchy() || !o->get<eng::RectLayout>()) continue;
          if (std::find(overField.begin(), overField.end(), o->path()) != overField.end()) continue;
          const eng::Rect r = eng::RectLayout::canvasRectOf(*o, canvas);
          pieces.emplace_back(o->path(), r);
          EXPECT_TRUE((eng::Rect{r.x - safe.x, r.y - safe.y, r.w, r.h}.inside(safe.w, safe.h, 0.5f))) << o->path() << " "
                                                                                                      << describe(r);
          const bool control = o->get<eng::VirtualJoystick>() || o->findChild("Up") || o->get<eng::ButtonWidget>();
          if (!control) {
            EXPECT_FALSE(r.overlaps(l.field, 0.5f)) << o->path() << " over the field " << describe(r);
          }
          for (eng::Object* w : o->hierarchy(true))
            if (pressable(*w) || w->get<eng::VirtualJoystick>()) {
              const eng::Rect p = eng::RectLayout::canvasRectOf(*w, canvas);
              EXPECT_GE(std::min(p.w, p.h) / perMm, tipMm - 0.05f) << w->path() << " " << describe(p);
            }
        }
        // Every piece of the file is there, each seat's with its own names.
        for (const char* name : {"Canvas/StageLabel", "Canvas/LevelText", "Canvas/LivesText", "Canvas/Fire",
                                 "Canvas/Pause", "Canvas/SoundSwitch"})
          EXPECT_TRUE(g.has(name)) << name;
        for (const char* name : {"Canvas/ControlPad2", "Canvas/Joystick2", "Canvas/Fire2", "Canvas/LivesText2"})
          EXPECT_EQ(g.has(name), players == 2) << name;
        for (size_t i = 0; i < pieces.size(); ++i)
          for (size_t j = i + 1; j < pieces.size(); ++j)
            EXPECT_FALSE(pieces[i].second.overlaps(pieces[j].second, 0.5f)) << pieces[i].first << " "
                                                                           << describe(pieces[i].second) << " over "
                                                                           << pieces[j].first << " "
                                                                           << describe(pieces[j].second);
      }
}

// The tally over the field, its rows counted out: inside the field and the safe part of the
// screen, every line inside the panel, no two texts over each other. The layout rule places it
// in Canvas/Field, which the battle keeps on the field's square: as large as the field lets it
// and clear of pause and the sound switch (which no device of the table puts over the field).
TEST(ScreenFitTest, TheTallyFitsEveryDevice) {
  for (const Device& d : kDevices)
    for (const int players : {1, 2}) {
      SCOPED_TRACE(std::string(d.name) + ", " + std::to_string(players) + " players");
      GameRun g(1, d.screen);
      g.openBattle(1, players);
      g.frames(2);
      for (PlayerSeat& seat : GameControl::control->seats) seat.kills = {12, 4, 3, 1};
      eng::Object& tally = g.object("Canvas/CountTanks");
      tally.setActive(true);
      g.frames(60 * 4);
      ASSERT_TRUE(tally.activeInHierarchy());
      const eng::Canvas canvas = eng::Canvas::of(g.engine());
      const eng::Rect safe = eng::MetricLayout::safeRect(canvas, d.screen.safe);
      const eng::Rect panel = eng::RectLayout::canvasRectOf(tally, canvas);
      const eng::Rect field = GameControl::control->screenLayout->layout().field;
      EXPECT_TRUE((eng::Rect{panel.x - field.x, panel.y - field.y, panel.w, panel.h}.inside(field.w, field.h, 0.5f)))
          << describe(panel) << " outside the field " << describe(field);
      EXPECT_TRUE(eng::RectLayout::canvasRectOf(g.object("Canvas/Field"), canvas) == field);
      EXPECT_GT(panel.w, 0.5f * field.w);
      for (const char* onTop : {"Canvas/Pause", "Canvas/SoundSwitch"})
        EXPECT_FALSE(panel.overlaps(eng::RectLayout::canvasRectOf(g.object(onTop), canvas), 0.5f)) << onTop;
      EXPECT_TRUE((eng::Rect{panel.x - safe.x, panel.y - safe.y, panel.w, panel.h}.inside(safe.w, safe.h, 0.5f)));
      std::vector<std::pair<std::string, eng::Rect>> texts;
      for (eng::Object* o : tally.hierarchy(true)) {
        const auto* t = o->get<eng::Text>();
        if (o == &tally || !t || !o->activeInHierarchy() || t->text.empty()) continue;
        const eng::Rect r = eng::RectLayout::canvasRectOf(*o, canvas);
        EXPECT_TRUE((eng::Rect{r.x - panel.x, r.y - panel.y, r.w, r.h}.inside(panel.w, panel.h, 0.5f)))
            << o->path() << " " << describe(r);
        texts.emplace_back(o->path(), r);
      }
      EXPECT_FALSE(texts.empty());
      for (size_t i = 0; i < texts.size(); ++i)
        for (size_t j = i + 1; j < texts.size(); ++j)
          EXPECT_FALSE(texts[i].second.overlaps(texts[j].second, 0.5f))
              << texts[i].first << " " << describe(texts[i].second) << " over " << texts[j].first << " "
              << describe(texts[j].second);
    }
}

}  // namespace

namespace {

// The house advert's card as the game's file lays it out, over the battle: every piece inside
// the safe part of the screen and inside the card, none over another, the close button a
// fingertip, and a column on an upright screen.
TEST(ScreenFitTest, TheAdvertCardFitsEveryDevice) {
  for (const Device& d : kDevices) {
    SCOPED_TRACE(d.name);
    GameRun g(1, d.screen);
    g.openBattle(1, 1);
    g.frames(2);
    auto house = std::make_shared<eng::HouseAdService>(eng::HouseAdOptions{0, ""}, nullptr);
    g.engine().addSystem<eng::HouseAdSystem>(g.engine(), house);
    house->setContent(houseAdverts(g.engine()));
    auto card = house->createInterstitial("unit");
    card->load({});
    g.frames(2);
    card->show();
    g.frames(1);
    ASSERT_TRUE(house->cardShown());
    const auto l = house->cardLayoutFor({d.screen.width, d.screen.height});
    const eng::SafeArea& s = d.screen.safe;
    const eng::Rect safe{s.left, s.top, d.screen.width - s.left - s.right, d.screen.height - s.top - s.bottom};
    const eng::Rect& k = l.card;
    EXPECT_TRUE((eng::Rect{k.x - safe.x, k.y - safe.y, k.w, k.h}.inside(safe.w, safe.h, 0.5f))) << describe(k);
    EXPECT_EQ(k.h > k.w, d.screen.height > d.screen.width) << describe(k);
    const std::pair<const char*, const eng::Rect*> pieces[] = {{"badge", &l.badge},     {"close", &l.close},
                                                               {"heading", &l.heading}, {"picture", &l.picture},
                                                               {"caption", &l.caption}, {"timer", &l.timer}};
    for (size_t i = 0; i < std::size(pieces); ++i) {
      const eng::Rect& r = *pieces[i].second;
      EXPECT_GT(r.w * r.h, 0) << pieces[i].first;
      EXPECT_TRUE((eng::Rect{r.x - k.x, r.y - k.y, r.w, r.h}.inside(k.w, k.h, 0.5f))) << pieces[i].first << describe(r);
      for (size_t j = i + 1; j < std::size(pieces); ++j)
        EXPECT_FALSE(r.overlaps(*pieces[j].second, 0.5f)) << pieces[i].first << " over " << pieces[j].first;
    }
    const float mm = std::min(l.close.w, l.close.h) * 25.4f / d.screen.dpi;
    const bool small = static_cast<float>(std::min(d.screen.width, d.screen.height)) / d.screen.dpi < 2.5f;
    EXPECT_GE(mm, (small ? 7 : 9) - 0.05f);
  }
}

// Upright, the pause screen is a column: PAUSED over the controls panel, its options one a
// row, and the round buttons on the other side of pause and the sound switch; sideways it
// keeps its block, the options two a row. Either way the pieces reach over most of the
// screen's safe height upright.
TEST(ScreenFitTest, ThePauseScreenIsAColumnUpright) {
  for (const Device& d : kDevices)
    for (const int players : {1, 2}) {
      SCOPED_TRACE(std::string(d.name) + ", " + std::to_string(players) + " players");
      GameRun g(1, d.screen);
      g.openBattle(1, players);
      g.frames(3);
      g.click("Canvas/Pause");
      g.frames(1);
      const eng::Canvas canvas = eng::Canvas::of(g.engine());
      auto at = [&](const char* path) { return eng::RectLayout::canvasRectOf(g.object(path), canvas); };
      const eng::Rect heading = at("Canvas/Resume/Heading"), options = at("Canvas/Resume/Options");
      const eng::Rect joystick = at("Canvas/Resume/Options/ControlType/Joystick");
      const eng::Rect pad = at("Canvas/Resume/Options/ControlType/ControlPad");
      const eng::Rect vibration = at("Canvas/Resume/Options/Vibration"), slider = at("Canvas/Resume/Options/JoystickSize");
      const eng::Rect resume = at("Canvas/Resume/Button");
      EXPECT_GE(heading.y, options.y + options.h - 0.5f) << "PAUSED over the panel";
      if (d.screen.height > d.screen.width) {
        EXPECT_GE(joystick.y, pad.y + pad.h - 0.5f) << "one option a row";
        EXPECT_GE(slider.y, vibration.y + vibration.h - 0.5f);
        const eng::Rect pause = at("Canvas/Pause");
        const bool buttonsBelow = resume.y + resume.h <= pause.y + 0.5f;
        const bool buttonsBeside = resume.x >= pause.x + pause.w - 0.5f || resume.x + resume.w <= pause.x + 0.5f;
        EXPECT_TRUE(buttonsBelow || buttonsBeside) << "the round buttons past pause";
        const eng::Rect safe = eng::MetricLayout::safeRect(canvas, d.screen.safe);
        EXPECT_GE(heading.y + heading.h - std::min(resume.y, options.y), 0.6f * safe.h) << "a column over the screen";
      } else {
        EXPECT_NEAR(joystick.y, pad.y, 0.5f) << "two options a row";
        EXPECT_GE(resume.y, options.y + options.h - 0.5f) << "the round buttons over the panel";
      }
    }
}

}  // namespace
