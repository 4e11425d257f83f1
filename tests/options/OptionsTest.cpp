/*
 * Drives the pause screen of a started battle with widget commands and pointer events, then
 * compares the settings record, the stored preferences, the widgets and the recorded sounds. A
 * test calls start(), which also runs the first frame, and click() or command() then run a frame
 * before they return, so checks see the handled result. Sounds pile up in one record, so
 * forgetPlayed() comes before an action whose sounds are counted.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "battle/BattleScreen.h"
#include "battle/GameControl.h"
#include "engine/audio/AudioSystem.h"
#include "engine/ui/ImageWidget.h"
#include "engine/ui/RectLayout.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "foundations/Sound.h"
#include "frontend/ControlPadOnOFf.h"
#include "frontend/JoystickOnOff.h"

using battletest::BattleScreen;

namespace {

constexpr const char* kOptions = "Canvas/Resume/Options";
// The case tables below hold references to these strings, so they have to be objects that outlive
// the tables, not temporaries.
const std::string kJoystickOption = std::string(kOptions) + "/ControlType/Joystick";
const std::string kPadOption = std::string(kOptions) + "/ControlType/ControlPad";
const std::string kSizeSlider = std::string(kOptions) + "/JoystickSize";

class OptionsTest : public ::testing::Test {
 protected:
  void start(const std::function<void(Settings&)>& before = {}) {
    battle.start(1, before);
    battle.frames(1);
  }
  // The frame is part of the command: its effects are in place when the caller checks. A test that
  // must look before the frame sets the widget itself, as the hiding test does.
  void command(eng::Input::WidgetCommand::Kind kind, const std::string& path, float value = 0) {
    battle.engine().input().widgetCommand({kind, path, value});
    battle.frames(1);
  }
  void click(const std::string& path) { command(eng::Input::WidgetCommand::Kind::Click, path); }
  // The options are on the pause screen.
  void openOptions() { click("Canvas/Pause"); }

  int stored(const char* key) { return battle.engine().preferences().getInt(key); }
  bool shown(const char* path) { return battle.object(path).activeSelf(); }
  // The buttons' sounds played, leaving out the battle's own.
  std::vector<std::string> played() {
    std::vector<std::string> out;
    // Compares by clip name, so a new button sound has to be named here before a test can see it.
    for (const auto& p : battle.engine().system<eng::AudioSystem>()->recording()->played())
      if (p.clip == "MenuClick" || p.clip == "PauseJingle") out.push_back(p.clip);
    return out;
  }
  void forgetPlayed() { battle.engine().system<eng::AudioSystem>()->recording()->clearRecord(); }

  BattleScreen battle;
};

TEST_F(OptionsTest, TheControlChoiceIsStoredShownAndClickedOnce) {
  start();
  openOptions();
  EXPECT_TRUE(battle.component<eng::Toggle>(kPadOption).isOn);
  struct Case {
    const std::string& option;
    bool joystick;
  };
  // The order matters: the pad is on at the start, so joystick first and pad second makes each
  // click a real change. Swapped, the first click would pick what is already chosen and play no
  // MenuClick.
  for (const Case& c : {Case{kJoystickOption, true}, Case{kPadOption, false}}) {
    SCOPED_TRACE(c.option);
    forgetPlayed();
    click(c.option);
    EXPECT_EQ(battle.settings().IsJoystick, c.joystick);
    EXPECT_EQ(stored("IsJoystick"), c.joystick ? 1 : 0);
    EXPECT_EQ(shown("Canvas/Joystick"), c.joystick);
    EXPECT_EQ(shown("Canvas/ControlPad"), !c.joystick);
    EXPECT_EQ(battle.component<eng::Toggle>(kJoystickOption).isOn, c.joystick);
    EXPECT_EQ(battle.component<eng::Toggle>(kPadOption).isOn, !c.joystick);
    EXPECT_EQ(played(), std::vector<std::string>{"MenuClick"});
  }
  // The chosen one again changes nothing and says nothing.
  forgetPlayed();
  click(kPadOption);
  EXPECT_FALSE(battle.settings().IsJoystick);
  EXPECT_TRUE(played().empty());
}

TEST_F(OptionsTest, TheBattleStartsSilentlyWithTheStoredChoiceTicked) {
  start([](Settings& s) { s.IsJoystick = true; });
  EXPECT_TRUE(battle.component<eng::Toggle>(kJoystickOption).isOn);
  EXPECT_FALSE(battle.component<eng::Toggle>(kPadOption).isOn);
  EXPECT_TRUE(shown("Canvas/Joystick"));
  // Ticking the stored choice must not count as a click. No forgetPlayed() comes first, so the
  // record covers the whole start.
  EXPECT_TRUE(played().empty());
}

TEST_F(OptionsTest, TheSliderStartsAtTheSizeAndKeepsTheFractionInTheRecordOnly) {
  start([](Settings& s) { s.JoystickSize = 12; });
  openOptions();
  EXPECT_FLOAT_EQ(battle.component<eng::Slider>(kSizeSlider).value, 12);

  // 10.7 shows up three ways: whole in the record, cut to 10 in the preferences, and divided by 10
  // as the scale 1.07 of both controls. A scale taken from the stored number would be 1.0.
  command(eng::Input::WidgetCommand::Kind::Slider, kSizeSlider, 10.7f);
  EXPECT_FLOAT_EQ(battle.settings().JoystickSize, 10.7f);
  EXPECT_EQ(stored("JoystickSize"), 10);
  for (const char* path : {"Canvas/Joystick", "Canvas/ControlPad"}) {
    SCOPED_TRACE(path);
    const eng::Vec3 scale = battle.component<eng::RectLayout>(path).scale;
    EXPECT_FLOAT_EQ(scale.x, 1.07f);
    EXPECT_FLOAT_EQ(scale.y, 1.07f);
  }
}

TEST_F(OptionsTest, WithSoundOffNothingPlaysAndTheIconSaysSo) {
  start();
  const auto& icon = battle.component<eng::ImageWidget>("Canvas/SoundSwitch/Icon");
  EXPECT_EQ(icon.picture, "SoundOnWhite");

  forgetPlayed();
  click("Canvas/SoundSwitch");
  ASSERT_FALSE(battle.settings().IsSoundOn);
  EXPECT_EQ(icon.picture, "SoundOffWhite");  // in the frame of the click
  // Called directly, past the buttons, so Sound itself has to keep quiet while IsSoundOn is false;
  // the clicks below cover the way through the screen.
  Sound::control->playSound();
  Sound::control->pause();
  openOptions();
  click("Canvas/Resume/Button");
  EXPECT_TRUE(played().empty());

  // Switching on is heard, and so is the pause.
  click("Canvas/SoundSwitch");
  EXPECT_EQ(icon.picture, "SoundOnWhite");
  openOptions();
  EXPECT_EQ(played(), (std::vector<std::string>{"MenuClick", "PauseJingle"}));
}

// A row of the hiding test. The component from add ties the object to the control the battle
// starts with; otherOption is the choice that hides it, ownOption the one that goes back.
struct HidingCase {
  const char* name;
  bool startWithJoystick;
  std::function<void(eng::Object&)> add;
  const std::string& otherOption;
  const std::string& ownOption;
};

TEST_F(OptionsTest, AnObjectOfTheOtherControlHidesInTheNextFrameAndStaysHidden) {
  const HidingCase cases[] = {
      {"joystick only", true, [](eng::Object& o) { o.add<JoystickOnOff>(); }, kPadOption, kJoystickOption},
      {"control pad only", false, [](eng::Object& o) { o.add<ControlPadOnOFf>(); }, kJoystickOption, kPadOption},
  };
  for (const HidingCase& c : cases) {
    SCOPED_TRACE(c.name);
    start([&](Settings& s) { s.IsJoystick = c.startWithJoystick; });
    eng::Object& o = battle.engine().create("Hint", &battle.object("Canvas"));
    c.add(o);
    openOptions();
    EXPECT_TRUE(o.activeSelf());
    // Chosen by a component this frame: the object still has its frame to come.
    battle.component<eng::Toggle>(c.otherOption).setIsOn(true);
    EXPECT_TRUE(o.activeSelf());
    battle.frames(1);
    EXPECT_FALSE(o.activeSelf());
    // Going back to the object's own control does not show it again. click() runs one frame and
    // another follows, so a late return would be caught too.
    click(c.ownOption);
    battle.frames(1);
    EXPECT_FALSE(o.activeSelf());
  }
}

TEST_F(OptionsTest, OneSoundPerSceneAndNoneOnceItsObjectIsGone) {
  start();
  Sound* live = Sound::control;
  ASSERT_NE(live, nullptr);
  eng::Object& other = battle.engine().create("Sound 2");
  // A second Sound gives way to the living one: its own object is marked for removal and the
  // shared pointer stays as it was.
  other.add<Sound>();
  EXPECT_TRUE(other.removing());
  EXPECT_EQ(Sound::control, live);

  battle.engine().remove(battle.object("Sound"));
  // After this frame the pointer must be null, not left at a destroyed Sound; with the place free,
  // the next Sound takes it instead of being removed like the second.
  battle.frames(1);
  EXPECT_EQ(Sound::control, nullptr);
  eng::Object& next = battle.engine().create("Sound 3");
  Sound& third = next.add<Sound>();
  EXPECT_EQ(Sound::control, &third);
  EXPECT_FALSE(next.removing());
}

TEST_F(OptionsTest, ThePauseScreenSaysWhatItIsInTheDevicesLanguage) {
  struct Case {
    const char* language;
    const char* heading;
    const char* controls;
    const char* joystick;
    const char* pad;
    const char* size;
  };
  for (const Case& c : {Case{"en", "PAUSED", "CONTROLS", "JOYSTICK", "BUTTONS", "SIZE"},
                        Case{"zh-CN", "暂停", "操控方式", "摇杆", "方向键", "大小"},
                        Case{"zh-TW", "暫停", "操控方式", "搖桿", "方向鍵", "大小"}}) {
    SCOPED_TRACE(c.language);
    // Set ahead of start(), so that each row's battle comes up in its own language.
    battle.language = c.language;
    start();
    openOptions();
    const auto text = [&](const std::string& path) { return battle.component<eng::Text>(path).text; };
    EXPECT_EQ(text("Canvas/Resume/Heading"), c.heading);
    EXPECT_EQ(text(std::string(kOptions) + "/ControlTypeLabel"), c.controls);
    EXPECT_EQ(text(kJoystickOption + "/Label"), c.joystick);
    EXPECT_EQ(text(kPadOption + "/Label"), c.pad);
    EXPECT_EQ(text(std::string(kOptions) + "/SizeLabel"), c.size);
  }
  // The exits are pictures of their own, solid like the resume button (see the art tests).
  EXPECT_EQ(battle.component<eng::ImageWidget>("Canvas/Resume/Restart").picture, "RestartButton");
  EXPECT_EQ(battle.component<eng::ImageWidget>("Canvas/Resume/Menu").picture, "MenuButton");
  EXPECT_EQ(battle.component<eng::ImageWidget>("Canvas/Resume/Button").picture, "ResumeButton");
}

TEST_F(OptionsTest, TheSliderDraggedToAnEndComesBackAtThatEnd) {
  struct Case {
    float fraction;  // of the slider's width, from its left edge
    int stored;
  };
  for (const Case& c : {Case{1, 14}, Case{0.999f, 14}, Case{0, 7}, Case{0.001f, 7}}) {
    SCOPED_TRACE(c.fraction);
    start();
    openOptions();
    const eng::Rect box =
        eng::RectLayout::pixelRectOf(battle.object(kSizeSlider), eng::Canvas::of(battle.engine()));
    // In a box 200 pixels wide, fractions 1 and 0.999 both land 199 pixels from the left edge. A
    // plain proportion there gives 7 + 7 × 0.995 = 13.965, which would be stored as 13; the
    // expected 14 needs the value to reach the very end.
    const float x = std::min(box.x + box.w * c.fraction, box.x + box.w - 1);  // the last pixel at most
    for (const auto phase : {eng::PointerEvent::Phase::Down, eng::PointerEvent::Phase::Up})
      battle.engine().input().pointer({phase, 3, x, box.centre().y});
    battle.frames(1);
    EXPECT_EQ(stored("JoystickSize"), c.stored);
    // The next start takes the stored size: the slider stands at its end again.
    const int kept = stored("JoystickSize");
    start([&](Settings& s) { s.JoystickSize = static_cast<float>(kept); });
    openOptions();
    const auto& slider = battle.component<eng::Slider>(kSizeSlider);
    // Compared with the slider's own limits, so a stored size that stopped short of either would
    // fail.
    EXPECT_FLOAT_EQ(slider.value, c.stored == 14 ? slider.maxValue : slider.minValue);
  }
}

TEST_F(OptionsTest, SwitchingToThePadLetsGoOfTheDirectionTheJoystickHeld) {
  start([](Settings& s) { s.IsJoystick = true; });
  battle.engine().input().setScriptedJoystick(eng::Vec2{1, 0});  // held to the right throughout
  battle.frames(2);
  // Makes sure the press is there before the switch; otherwise finding it gone at the end would
  // prove nothing.
  ASSERT_TRUE(GameControl::control->isRightButtonPress);
  openOptions();
  click(kPadOption);
  click("Canvas/Resume/Button");
  // Taken after the resume, so the 30 frames run with the battle going and the joystick still
  // held. A press left over would move the tank and fail the exact comparison.
  const eng::Vec3 at = battle.object("Battlefield/Player").position();
  battle.frames(30);
  EXPECT_FALSE(GameControl::control->isRightButtonPress);
  EXPECT_EQ(battle.object("Battlefield/Player").position(), at);
}

}  // namespace
