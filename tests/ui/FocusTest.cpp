/*
 * Checks how the focus moves between widgets, what the confirm and back buttons do with it, and
 * which scope is in charge when several are shown. The fixture builds one screen on a test display
 * and runs a frame so that its scope takes charge. Tests then feed buttons to the engine's input
 * and compare the focused widget's name and the messages that the Recorder components wrote down,
 * such as "B:Click". While the focus isn't shown yet, the first direction pressed shows it and
 * moves nothing, so tests that begin with a direction spend one press on that.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <tuple>
#include <vector>

#include "engine/ui/ButtonWidget.h"
#include "engine/ui/FocusLook.h"
#include "engine/ui/FocusScope.h"
#include "engine/ui/ImageWidget.h"
#include "engine/ui/Slider.h"
#include "engine/ui/WidgetSystem.h"
#include "tests/ui/UiTestSupport.h"

namespace {

using uitest::place;
using uitest::Recorder;
using uitest::to;
using Calls = std::vector<std::string>;

// A screen of four buttons in two rows (A B over C D), a slider under D, and a picture that
// takes no focus; its scope starts on B and goes back by a message to the screen itself.
class FocusTest : public ::testing::Test {
 protected:
  void SetUp() override {
    screen = &d.engine.create("Screen");
    place(*screen, 0, 0, 1920, 1080);
    screen->add<Recorder>().calls = &calls;
    // Here y grows upwards: A at 700 is above C at 400.
    for (const auto& [name, x, y] : {std::tuple{"A", 600.0f, 700.0f}, std::tuple{"B", 1200.0f, 700.0f},
                                     std::tuple{"C", 600.0f, 400.0f}, std::tuple{"D", 1200.0f, 400.0f}})
      button(name, x, y);
    eng::Object& picture = d.engine.create("Picture", screen);
    place(picture, 900, 550, 100, 100);
    picture.add<eng::ImageWidget>();
    eng::Object& s = d.engine.create("S", screen);
    place(s, 1100, 200, 300, 60);
    slider = &s.add<eng::Slider>();
    slider->maxValue = 10;
    slider->value = 5;
    auto& scope = screen->add<eng::FocusScope>();
    scope.first = screen->findChild("B")->ref();
    scope.onBack = {to(*screen, "Changed")};
    d.frame();
  }

  void button(const char* name, float x, float y, eng::Object* parent = nullptr) {
    auto& o = d.engine.create(name, parent ? parent : screen);
    place(o, x, y, 200, 100);
    o.add<eng::ImageWidget>();
    o.add<Recorder>().calls = &calls;
    o.add<eng::ButtonWidget>().onClick = {to(o, "Click")};
  }
  // The release gets a frame of its own, so that the next press of the same button counts as a new
  // one.
  void press(eng::Button b) {
    d.engine.input().setButton(b, true, eng::InputSource::Controller);
    d.frame();
    d.engine.input().setButton(b, false, eng::InputSource::Controller);
    d.frame();
  }
  std::string focused() {
    const eng::Object* f = system().focused();
    return f ? f->name() : "";
  }
  eng::WidgetSystem& system() { return *d.engine.system<eng::WidgetSystem>(); }

  uitest::Display d;
  Calls calls;
  eng::Object* screen = nullptr;
  eng::Slider* slider = nullptr;
};

TEST_F(FocusTest, DirectionsMoveToTheNearestWidgetThatWaySlidersStepSideways) {
  EXPECT_EQ(focused(), "B");
  EXPECT_FALSE(system().focusShown());
  press(eng::Button::Left);  // the first press only shows where the focus is
  EXPECT_EQ(focused(), "B");
  EXPECT_TRUE(system().focusShown());
  struct Move {
    eng::Button way;
    const char* to;
  };
  // The second Left stays on A, as nothing lies further left and the focus doesn't wrap round.
  // Right on S moves the slider and not the focus: 5 + 10 / 10 = 6.
  for (const Move& m : {Move{eng::Button::Left, "A"}, Move{eng::Button::Left, "A"}, Move{eng::Button::Down, "C"},
                        Move{eng::Button::Right, "D"}, Move{eng::Button::Down, "S"}, Move{eng::Button::Right, "S"},
                        Move{eng::Button::Up, "D"}, Move{eng::Button::Up, "B"}}) {
    press(m.way);
    EXPECT_EQ(focused(), m.to);
  }
  EXPECT_FLOAT_EQ(slider->value, 6);  // a tenth of its range to the right
  EXPECT_TRUE(calls.empty());

  // A widget outside the screen is out of reach, unless the scope names it.
  eng::Object& outside = d.engine.create("Outside");
  // It lies above and to the right of B, so Up could reach it by position; being no child of the
  // screen keeps it out until the scope's also list names it.
  place(outside, 1700, 900, 100, 100);
  outside.add<eng::ButtonWidget>();
  press(eng::Button::Up);
  EXPECT_EQ(focused(), "B");
  screen->get<eng::FocusScope>()->also = {outside.ref()};
  press(eng::Button::Up);
  EXPECT_EQ(focused(), "Outside");
}

TEST_F(FocusTest, ConfirmPressesTheFocusedWidgetBackDoesTheScopesBack) {
  press(eng::Button::Confirm);  // also while the focus is not shown yet
  // Moves from B to D at once, because the Confirm before it has already made the focus show.
  press(eng::Button::Down);
  press(eng::Button::Confirm);
  press(eng::Button::Back);
  EXPECT_EQ(calls, (Calls{"B:Click", "D:Click", "Screen:Changed"}));

  // A pointer going down hides the focus frame; the focus stays where it was.
  d.down(1, 5, 5);
  d.up(1, 5, 5);
  d.frame();
  EXPECT_FALSE(system().focusShown());
  EXPECT_EQ(focused(), "D");
}

// What the game's components see of the fire button in the frame of a menu's confirm.
struct FireWatch : eng::Behaviour<FireWatch> {
  bool seen = false;
  void update() override { seen = seen || engine().input().pressed(eng::Button::Fire); }
};

TEST_F(FocusTest, TheKeyThatConfirmedGivesNoOtherPressInItsFrame) {
  auto& watch = d.engine.create("Game").add<FireWatch>();
  using Feed = std::function<void(eng::Input&, bool)>;
  // Both helpers capture by value, since the Feeds are called after the helpers have returned.
  auto key = [](const char* k) { return Feed([k](eng::Input& in, bool down) { in.keyEvent(k, down); }); };
  auto button = [](eng::Button b, eng::InputSource from) {
    return Feed([b, from](eng::Input& in, bool down) { in.setButton(b, down, from); });
  };
  struct Case {
    const char* name;
    std::vector<Feed> feeds;
    bool screenShown, fireSeen;
  };
  // Space feeds both Confirm and Fire, and the controller's south button is sent as two buttons
  // from one source. The confirm uses up the whole key, so the game sees no fire from it. A fire
  // from another key or source, G or a script, still gets through, and with no menu shown so does
  // Space.
  const Case cases[] = {
      {"Space confirms", {key("Space")}, true, false},
      {"the controller's south button confirms", {button(eng::Button::Confirm, eng::InputSource::Controller),
                                                  button(eng::Button::Fire, eng::InputSource::Controller)},
       true, false},
      {"Space confirms, G fires", {key("Space"), key("G")}, true, true},
      {"Return confirms, a script fires", {key("Return"), button(eng::Button::Fire, eng::InputSource::Script)}, true,
       true},
      {"no menu shown: Space fires", {key("Space")}, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    calls.clear();
    screen->setActive(c.screenShown);
    // Lets the scope take or lose charge before the watch is reset and the keys go down.
    d.frame();
    watch.seen = false;
    // All feeds go down ahead of a single frame, so confirm and fire fall in the same one.
    for (const Feed& f : c.feeds) f(d.engine.input(), true);
    d.frame();
    for (const Feed& f : c.feeds) f(d.engine.input(), false);
    d.frame();
    EXPECT_EQ(calls.size(), c.screenShown ? 1u : 0u) << "a press of the focused button";
    EXPECT_EQ(watch.seen, c.fireSeen);
  }
}

TEST_F(FocusTest, TheLastShownScopeIsInChargeAndEachShowingStartsAtItsFirst) {
  press(eng::Button::Down);
  press(eng::Button::Down);
  ASSERT_EQ(focused(), "D");
  eng::Object& dialog = d.engine.create("Dialog");
  place(dialog, 0, 0, 1920, 1080);
  button("Yes", 800, 500, &dialog);
  button("No", 1100, 500, &dialog);
  dialog.add<eng::FocusScope>();
  d.frame();
  EXPECT_EQ(focused(), "Yes") << "without a first, its first widget";
  // Moves straight away, as the focus was already shown when the dialog took over.
  press(eng::Button::Right);
  press(eng::Button::Confirm);
  EXPECT_EQ(calls, Calls{"No:Click"}) << "the screen under it takes no keys";

  // Hiding the dialog hands charge back to the screen under it, which doesn't return to D, where
  // its focus was before.
  dialog.setActive(false);
  d.frame();
  EXPECT_EQ(focused(), "B") << "back in charge: from its first again";
  screen->setActive(false);
  d.frame();
  EXPECT_EQ(focused(), "");
  press(eng::Button::Confirm);
  press(eng::Button::Back);
  // The one call is still the dialog's "No:Click".
  EXPECT_EQ(calls.size(), 1u) << "no scope: the buttons reach the game alone";
}

}  // namespace

namespace {

// A switch wears its focused picture only while the focus's frame shows on it.
TEST_F(FocusTest, AFocusLookWearsItsFocusedPictureOnlyWithTheFocus) {
  eng::Object& b = *screen->findChild("B");
  auto& look = b.add<eng::FocusLook>();
  look.picture = "Plain";
  look.focusedPicture = "Rimmed";
  eng::Object& a = *screen->findChild("A");
  auto& other = a.add<eng::FocusLook>();
  other.picture = "Plain";
  other.focusedPicture = "Rimmed";
  d.frame();
  EXPECT_EQ(b.get<eng::ImageWidget>()->picture, "Plain") << "the focus is there but its frame does not show";
  // Shows the frame on B without moving the focus; the next Left moves it to A, and the two
  // pictures change over.
  press(eng::Button::Left);
  EXPECT_EQ(b.get<eng::ImageWidget>()->picture, "Rimmed");
  EXPECT_EQ(a.get<eng::ImageWidget>()->picture, "Plain");
  press(eng::Button::Left);
  EXPECT_EQ(b.get<eng::ImageWidget>()->picture, "Plain");
  EXPECT_EQ(a.get<eng::ImageWidget>()->picture, "Rimmed");
}

}  // namespace
