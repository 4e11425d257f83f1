#include "battle/GameControl.h"

#include <gtest/gtest.h>

#include <iterator>
#include <optional>
#include <string>

#include "battle/BattleScreen.h"
#include "engine/ui/RectLayout.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/VirtualJoystick.h"

using battletest::BattleScreen;

namespace {

class GameControlTest : public ::testing::Test {
 protected:
  GameControl& gc() { return *GameControl::control; }
  eng::Rect rectOf(const char* path) {
    return eng::RectLayout::canvasRectOf(battle.object(path), eng::Canvas::of(battle.engine()));
  }
  void click(const std::string& path) {
    battle.engine().input().widgetCommand({eng::Input::WidgetCommand::Kind::Click, path, 0});
    battle.frames(1);
  }

  BattleScreen battle;
};

struct ReadingCase {
  std::optional<eng::Vec2> reading;  // none: the joystick let go
  bool up, down, left, right;
};

TEST_F(GameControlTest, TheJoystickGivesTheStrongerAxisOrNothing) {
  battle.start(1);
  // In order: the last lets go after a reading off the centre.
  const ReadingCase cases[] = {
      {eng::Vec2{0.5f, 0.5f}, false, false, false, false},  {eng::Vec2{0.3f, -0.29f}, false, false, false, true},
      {eng::Vec2{0.29f, -0.3f}, false, true, false, false}, {eng::Vec2{-0.01f, 0}, false, false, true, false},
      {eng::Vec2{0, 0.01f}, true, false, false, false},     {eng::Vec2{-0.6f, 0.6f}, false, false, false, false},
      {std::nullopt, false, false, false, false},
  };
  for (const ReadingCase& c : cases) {
    SCOPED_TRACE(c.reading ? std::to_string(c.reading->x) + ", " + std::to_string(c.reading->y) : "let go");
    gc().isUpButtonPress = gc().isDownButtonPress = gc().isLeftButtonPress = gc().isRightButtonPress = true;
    gc().isShootButtonPress = true;
    battle.engine().input().setScriptedJoystick(c.reading);
    gc().getJoystickInput();
    EXPECT_EQ(gc().isUpButtonPress, c.up);
    EXPECT_EQ(gc().isDownButtonPress, c.down);
    EXPECT_EQ(gc().isLeftButtonPress, c.left);
    EXPECT_EQ(gc().isRightButtonPress, c.right);
    EXPECT_TRUE(gc().isShootButtonPress);
  }

  // Once let go, the joystick at rest leaves the flags to the keyboard.
  gc().isUpButtonPress = true;
  gc().getJoystickInput();
  EXPECT_TRUE(gc().isUpButtonPress);
}

TEST_F(GameControlTest, ButtonHandlersSetTheirOwnFlagOnly) {
  battle.start(1);
  struct Case {
    const char* down;
    const char* up;
    bool GameControl::*flag;
  };
  const Case cases[] = {{"UpButtonDown", "UpButtonUp", &GameControl::isUpButtonPress},
                        {"DownButtonDown", "DownButtonUp", &GameControl::isDownButtonPress},
                        {"LeftButtonDown", "LeftButtonUp", &GameControl::isLeftButtonPress},
                        {"RightButtonDown", "RightButtonUp", &GameControl::isRightButtonPress},
                        {"ShootDown", "ShootUp", &GameControl::isShootButtonPress}};
  eng::Object& controller = battle.object("GameControl");
  for (const Case& c : cases) controller.send(c.down);
  for (const Case& c : cases) EXPECT_TRUE(gc().*c.flag) << c.down;  // opposite directions at once
  // Let go one by one: each handler clears its own flag and leaves the others held.
  for (size_t i = 0; i < std::size(cases); ++i) {
    controller.send(cases[i].up);
    for (size_t j = 0; j < std::size(cases); ++j) EXPECT_EQ(gc().*cases[j].flag, j > i) << cases[i].up;
  }
}

TEST_F(GameControlTest, TheChosenControlIsShownAndBothTogglesMatch) {
  for (const bool joystick : {false, true}) {
    SCOPED_TRACE(joystick ? "joystick" : "control pad");
    battle.start(1, [&](Settings& s) { s.IsJoystick = joystick; });
    battle.frames(1);
    EXPECT_EQ(battle.object("Canvas/Joystick").activeSelf(), joystick);
    EXPECT_EQ(battle.object("Canvas/ControlPad").activeSelf(), !joystick);
    EXPECT_TRUE(battle.object("Canvas/Fire").activeInHierarchy());

    eng::Engine& e = battle.engine();
    gc().JoystickToggle = &e.create("JoystickToggle").add<eng::Toggle>();
    gc().ControlPadToggle = &e.create("ControlPadToggle").add<eng::Toggle>();
    gc().ControlPadToggle->isOn = joystick;  // the wrong way round, to be put right
    gc().setControlActive();
    EXPECT_EQ(gc().JoystickToggle->isOn, joystick);
    EXPECT_EQ(gc().ControlPadToggle->isOn, !joystick);

    // The choice changes during the battle: the other control shows.
    battle.settings().IsJoystick = !joystick;
    gc().setControlActive();
    EXPECT_EQ(battle.object("Canvas/Joystick").activeSelf(), !joystick);
    EXPECT_EQ(battle.object("Canvas/ControlPad").activeSelf(), joystick);
    EXPECT_EQ(gc().JoystickToggle->isOn, !joystick);
    EXPECT_EQ(gc().ControlPadToggle->isOn, joystick);
  }
}

TEST_F(GameControlTest, ControlsAreScaledFromTheirCornersTogetherAndTheJoystickMeasuresAgain) {
  battle.start(1, [](Settings& s) {
    s.JoystickSize = 12;
    s.IsJoystick = true;
  });
  battle.frames(1);
  auto& joystick = battle.component<eng::VirtualJoystick>("Canvas/Joystick");
  // The driving controls and the fire button alike, each from its own corner of the screen.
  for (const float size : {12.0f, 9.0f}) {
    SCOPED_TRACE(size);
    battle.settings().JoystickSize = size;
    gc().setControlSize();
    const float scale = size / 10;
    for (const char* path : {"Canvas/Joystick", "Canvas/ControlPad", "Canvas/Fire"}) {
      SCOPED_TRACE(path);
      const eng::RectLayout& l = battle.component<eng::RectLayout>(path);
      EXPECT_EQ(l.scale, (eng::Vec3{scale, scale, 1}));
      EXPECT_FLOAT_EQ(rectOf(path).w, scale * l.sizeDelta.x);
      EXPECT_FLOAT_EQ(rectOf(path).y, 30);
    }
    EXPECT_FLOAT_EQ(rectOf("Canvas/ControlPad").x, 30);
    EXPECT_FLOAT_EQ(rectOf("Canvas/Joystick").x, 30);
    const eng::Rect fire = rectOf("Canvas/Fire");
    EXPECT_FLOAT_EQ(fire.x + fire.w, 1920 - 30);
    // The readings follow the new place and size.
    EXPECT_EQ(joystick.measured(), battle.component<eng::RectLayout>("Canvas/Joystick").pixelRect());
  }
}

TEST_F(GameControlTest, TheSoundSwitchFlipsTheSettingAndShowsIt) {
  battle.start(1);
  gc().soundOnOff();
  EXPECT_FALSE(battle.settings().IsSoundOn);
  gc().soundOnOff();
  EXPECT_TRUE(battle.settings().IsSoundOn);

  battle.frames(1);
  eng::Object& on = battle.object("Canvas/SoundSwitch/On");
  EXPECT_TRUE(on.activeSelf());
  click("Canvas/SoundSwitch");
  EXPECT_FALSE(battle.settings().IsSoundOn);
  EXPECT_FALSE(on.activeSelf());
  click("Canvas/SoundSwitch/Icon");  // anywhere on it
  EXPECT_TRUE(battle.settings().IsSoundOn);
  EXPECT_TRUE(on.activeSelf());
}

TEST_F(GameControlTest, ASwitchedOffSoundStaysOffInTheNextBattle) {
  battle.start(1, [](Settings& s) { s.IsSoundOn = false; });
  battle.frames(1);
  EXPECT_FALSE(battle.object("Canvas/SoundSwitch/On").activeSelf());
}

TEST_F(GameControlTest, PauseStopsTheClockAndShowsResumeWhichHidesItself) {
  battle.start(1);
  battle.frames(1);
  eng::Object& resume = battle.object("Canvas/Resume");
  EXPECT_FALSE(resume.activeSelf());

  click("Canvas/Pause");
  EXPECT_EQ(battle.engine().timeScale(), 0);
  EXPECT_TRUE(gc().isStopControl);
  EXPECT_TRUE(resume.activeSelf());
  const auto steps = battle.engine().time().steps;
  const eng::Vec3 at = battle.object("Battlefield/Player").position();
  gc().UpButtonDown();
  battle.frames(30);
  EXPECT_EQ(battle.engine().time().steps, steps);
  EXPECT_EQ(battle.object("Battlefield/Player").position(), at);
  click("Canvas/SoundSwitch");  // above the dimmed battle: it still switches
  EXPECT_FALSE(battle.settings().IsSoundOn);

  click("Canvas/Resume/Button");
  EXPECT_EQ(battle.engine().timeScale(), 1);
  EXPECT_FALSE(gc().isStopControl);
  EXPECT_FALSE(resume.activeSelf());
  battle.frames(30);
  EXPECT_GT(battle.object("Battlefield/Player").position().y, at.y);
}

TEST_F(GameControlTest, TheStageShownFollowsTheSettingFromTheNextFrame) {
  battle.start(3);
  battle.frames(1);
  auto& text = battle.component<eng::Text>("Canvas/LevelText");
  EXPECT_EQ(text.text, "3");
  battle.settings().Level = 14;
  battle.frames(1);
  EXPECT_EQ(text.text, "14");
}

TEST_F(GameControlTest, ASecondControllerRemovesItself) {
  battle.start(1);
  GameControl* live = GameControl::control;
  eng::Object& other = battle.engine().create("GameControl 2");
  other.add<GameControl>();
  EXPECT_EQ(GameControl::control, live);
  EXPECT_TRUE(other.removing());
  battle.frames(1);
  EXPECT_EQ(GameControl::control, live);
}

}  // namespace
