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
#include "engine/ui/Toggle.h"
#include "frontend/ControlPadOnOFf.h"
#include "frontend/JoystickOnOff.h"
#include "frontend/Sound.h"

using battletest::BattleScreen;

namespace {

constexpr const char* kOptions = "Canvas/Resume/Options";
const std::string kJoystickOption = std::string(kOptions) + "/ControlType/Joystick";
const std::string kPadOption = std::string(kOptions) + "/ControlType/ControlPad";
const std::string kSizeSlider = std::string(kOptions) + "/JoystickSize";

class OptionsTest : public ::testing::Test {
 protected:
  void start(const std::function<void(Settings&)>& before = {}) {
    battle.start(1, before);
    battle.frames(1);
  }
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
  EXPECT_TRUE(played().empty());
}

TEST_F(OptionsTest, TheSliderStartsAtTheSizeAndKeepsTheFractionInTheRecordOnly) {
  start([](Settings& s) { s.JoystickSize = 12; });
  openOptions();
  EXPECT_FLOAT_EQ(battle.component<eng::Slider>(kSizeSlider).value, 12);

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
  other.add<Sound>();
  EXPECT_TRUE(other.removing());
  EXPECT_EQ(Sound::control, live);

  battle.engine().remove(battle.object("Sound"));
  battle.frames(1);
  EXPECT_EQ(Sound::control, nullptr);
  eng::Object& next = battle.engine().create("Sound 3");
  Sound& third = next.add<Sound>();
  EXPECT_EQ(Sound::control, &third);
  EXPECT_FALSE(next.removing());
}

}  // namespace
