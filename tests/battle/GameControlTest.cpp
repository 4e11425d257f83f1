/*
 * Runs whole battles through BattleScreen and checks how GameControl turns joystick readings,
 * button messages, clicks and fingers into its press flags, and how pause, sound, control layout,
 * game over and a won stage stay in step with the clock, the settings and the widgets. A case
 * starts a battle, gives input, runs frames so that the scene reacts, and then asserts on what it
 * finds. The state it reads lies in the static GameControl::control, in battle.settings() and in
 * scene objects looked up by path. Some cases start several battles on one fixture, so controller
 * and objects are looked up again after each start.
 */
#include "battle/GameControl.h"

#include <gtest/gtest.h>

#include <functional>
#include <iterator>
#include <optional>
#include <string>

#include "battle/BattleScreen.h"
#include "battle/EnemySpawning.h"
#include "battle/Eagle.h"
#include "engine/anim/Animator.h"
#include "engine/ui/RectLayout.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/VirtualJoystick.h"
#include "engine/ui/WidgetSystem.h"

using battletest::BattleScreen;

namespace {

// There is no SetUp here, because the cases need different stages, settings and languages, and
// some start a battle several times. gc() dereferences the static pointer without a check, so
// battle.start has to come before it.
class GameControlTest : public ::testing::Test {
 public:  // the cases' own steps use it too
  GameControl& gc() { return *GameControl::control; }
  // Works in canvas units, not pixels. With an anchor in the middle of the canvas, the size case
  // below expects the corner at 960 + 30 and 540 + 30.
  eng::Rect rectOf(const char* path) {
    return eng::RectLayout::canvasRectOf(battle.object(path), eng::Canvas::of(battle.engine()));
  }
  // The path names the widget, so no screen position is involved. The frame afterwards lets the
  // click take effect before the caller asserts.
  void click(const std::string& path) {
    battle.engine().input().widgetCommand({eng::Input::WidgetCommand::Kind::Click, path, 0});
    battle.frames(1);
  }
  // The pause key, as the player presses it.
  void pauseKey() {
    // The press gets a frame of its own, while the release is left for the next frame to handle.
    // Two calls in a row therefore still make two separate presses, as the won-stage case needs.
    battle.engine().input().keyEvent("P", true);
    battle.frames(1);
    battle.engine().input().keyEvent("P", false);
  }
  bool pauseShown() { return battle.object("Canvas/Resume").activeSelf(); }

  BattleScreen battle;
};

// One step of the joystick case: the reading fed in and the four direction flags it must leave
// behind.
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
    // With every direction set beforehand, an expected false proves that the call cleared the flag
    // and did not merely leave it alone. The fire flag is set too, because the joystick must not
    // touch it.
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
  // The reading was already none at the last call, so this one finds no change. Letting go clears
  // the directions once; if a resting joystick cleared them on each call, keys could not steer
  // while it is shown.
  gc().getJoystickInput();
  EXPECT_TRUE(gc().isUpButtonPress);
}

// The handlers are reached by name through send, and the flags through member pointers, so one
// table covers all five buttons.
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
  // All five go down before anything is checked, so a handler that cleared the opposite direction
  // would show up.
  for (const Case& c : cases) controller.send(c.down);
  for (const Case& c : cases) EXPECT_TRUE(gc().*c.flag) << c.down;  // opposite directions at once
  // Let go one by one: each handler clears its own flag and leaves the others held.
  for (size_t i = 0; i < std::size(cases); ++i) {
    controller.send(cases[i].up);
    // After the release at index i, the flags up to i are clear and the later ones still held. For
    // i = 1, up and down are false while left, right and fire stay true.
    for (size_t j = 0; j < std::size(cases); ++j) EXPECT_EQ(gc().*cases[j].flag, j > i) << cases[i].up;
  }
}

TEST_F(GameControlTest, TheChosenControlIsShownAndBothTogglesMatch) {
  // Both values are run on one fixture, so the second round also shows that a new start follows
  // its own setting and not the one left by the first.
  for (const bool joystick : {false, true}) {
    SCOPED_TRACE(joystick ? "joystick" : "control pad");
    battle.start(1, [&](Settings& s) { s.IsJoystick = joystick; });
    battle.frames(1);
    EXPECT_EQ(battle.object("Canvas/Joystick").activeSelf(), joystick);
    EXPECT_EQ(battle.object("Canvas/ControlPad").activeSelf(), !joystick);
    // The fire button belongs to neither control and has to be visible with both, hence
    // activeInHierarchy, which also takes the parents into account.
    EXPECT_TRUE(battle.object("Canvas/Fire").activeInHierarchy());

    eng::Engine& e = battle.engine();
    // The controller gets toggles made by the case, after its start has run, so nothing but the
    // setControlActive call below can bring them in line with the setting.
    gc().JoystickToggle = &e.create("JoystickToggle").add<eng::Toggle>();
    gc().ControlPadToggle = &e.create("ControlPadToggle").add<eng::Toggle>();
    gc().ControlPadToggle->isOn = joystick;  // the wrong way round, to be put right
    gc().setControlActive();
    EXPECT_EQ(gc().JoystickToggle->isOn, joystick);
    EXPECT_EQ(gc().ControlPadToggle->isOn, !joystick);

    // The choice changes during the battle: the other control shows.
    battle.settings().IsJoystick = !joystick;
    gc().setControlActive();
    // Changing the setting alone is not what is tested: the explicit call has to swap the two
    // objects and both toggles together, so that exactly one control is on.
    EXPECT_EQ(battle.object("Canvas/Joystick").activeSelf(), !joystick);
    EXPECT_EQ(battle.object("Canvas/ControlPad").activeSelf(), joystick);
    EXPECT_EQ(gc().JoystickToggle->isOn, !joystick);
    EXPECT_EQ(gc().ControlPadToggle->isOn, joystick);
  }
}

TEST_F(GameControlTest, ControlsAreScaledFromTheirLowerLeftCornerAndTheJoystickMeasuresAgain) {
  battle.start(1, [](Settings& s) {
    s.JoystickSize = 12;
    s.IsJoystick = true;
  });
  battle.frames(1);
  for (const char* path : {"Canvas/Joystick", "Canvas/ControlPad"}) {
    SCOPED_TRACE(path);
    const eng::RectLayout& l = battle.component<eng::RectLayout>(path);
    // The size setting counts in tenths: 12 becomes a scale of 1.2 on x and y, while z stays 1.
    EXPECT_EQ(l.scale, (eng::Vec3{1.2f, 1.2f, 1}));
    const eng::Rect r = rectOf(path);
    // The corner is expected at 30, 30 although the rect has grown by a fifth. Scaling about any
    // other point would move it and could push the control off the edge.
    EXPECT_FLOAT_EQ(r.x, 30);
    EXPECT_FLOAT_EQ(r.y, 30);
    EXPECT_FLOAT_EQ(r.w, 1.2f * l.sizeDelta.x);
  }
  auto& joystick = battle.component<eng::VirtualJoystick>("Canvas/Joystick");
  // The joystick works from a rect it has measured, so that rect must equal the one on screen
  // after scaling. A stale one would give readings for the old size.
  EXPECT_EQ(joystick.measured(), battle.component<eng::RectLayout>("Canvas/Joystick").pixelRect());

  // Resized from the slider's new value: the corner stays 30 units from the anchor, wherever
  // the anchor is, and the readings follow the new size.
  battle.settings().JoystickSize = 9;
  // Moves the pad's anchor to the middle of the canvas, 960 by 540, so that a corner computed from
  // a fixed screen position instead of from the anchor would fail.
  battle.component<eng::RectLayout>("Canvas/ControlPad").setAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
  gc().setControlSize();
  const eng::Rect pad = rectOf("Canvas/ControlPad");
  EXPECT_FLOAT_EQ(pad.x, 960 + 30);
  EXPECT_FLOAT_EQ(pad.y, 540 + 30);
  EXPECT_FLOAT_EQ(pad.w, 0.9f * battle.component<eng::RectLayout>("Canvas/ControlPad").sizeDelta.x);
  EXPECT_EQ(joystick.measured(), battle.component<eng::RectLayout>("Canvas/Joystick").pixelRect());
  EXPECT_FLOAT_EQ(rectOf("Canvas/Joystick").w, 0.9f * battle.component<eng::RectLayout>("Canvas/Joystick").sizeDelta.x);
}

TEST_F(GameControlTest, TheSoundSwitchFlipsTheSettingAndShowsIt) {
  battle.start(1);
  // First the method alone, which flips the setting and leaves it on again after two calls; then
  // the same through clicks, where the On picture has to follow.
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
  // The click lands on a child of the switch and must still reach the switch itself.
  click("Canvas/SoundSwitch/Icon");  // anywhere on it
  EXPECT_TRUE(battle.settings().IsSoundOn);
  EXPECT_TRUE(on.activeSelf());
}

TEST_F(GameControlTest, ASwitchedOffSoundStaysOffInTheNextBattle) {
  // The setting is off before the scene comes up, so the On picture has to be hidden from the
  // setting, with no click to do it.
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
  // Both the step counter and the tank's position are kept, because a time scale of 0 alone would
  // not prove that the simulation stands still.
  const auto steps = battle.engine().time().steps;
  const eng::Vec3 at = battle.object("Battlefield/Player").position();
  // Pressed during the pause and not let go. The tank must stay put for these 30 frames, yet the
  // flag lasts, and that is what drives it upwards after the resume below.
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
  // Written straight into the settings with no call to the controller, so the caption has to be
  // refreshed by the running frames.
  battle.settings().Level = 14;
  battle.frames(1);
  EXPECT_EQ(text.text, "14");
}

TEST_F(GameControlTest, ASecondControllerRemovesItself) {
  battle.start(1);
  GameControl* live = GameControl::control;
  eng::Object& other = battle.engine().create("GameControl 2");
  other.add<GameControl>();
  // The static pointer must hold the first controller both right after the add and once the frame
  // below has passed, since losing it on removal would leave gc() without the live one.
  EXPECT_EQ(GameControl::control, live);
  EXPECT_TRUE(other.removing());
  battle.frames(1);
  EXPECT_EQ(GameControl::control, live);
}

TEST_F(GameControlTest, EveryWayOutOfABattleLeavesTheClockRunningAndThePauseClosed) {
  // One way out: the stage to start in, the steps that leave the battle, and the scene expected
  // afterwards. The steps take the fixture as an argument, so the table can be built from plain
  // lambdas.
  struct Case {
    const char* name;
    int stage;
    std::function<void(GameControlTest&)> leave;
    const char* scene;
  };
  // Shared by the two game-over rows. An ASSERT in here returns from this lambda only; the loop
  // below then still makes its own checks on the scene.
  const auto overGameOver = [](GameControlTest& t, const char* button) {
    t.gc().gameOver();
    // Lets the game-over screen come up before the pause key is pressed, so the pause really opens
    // on top of it.
    t.battle.frames(2);
    t.pauseKey();
    // The pause screen comes up over the game-over screen, and is the one the keys work.
    ASSERT_TRUE(t.pauseShown());
    const eng::Object* focus = t.battle.engine().system<eng::WidgetSystem>()->focused();
    ASSERT_NE(focus, nullptr);
    EXPECT_TRUE(focus->isDescendantOf(t.battle.object("Canvas/Resume")));
    // Clicks by path, so the button of the lower screen is pressed while the pause is still open.
    // That is the route that could carry a stopped clock into the next scene.
    t.click(std::string("Canvas/GameOverScreen/") + button);
  };
  const Case cases[] = {
      {"pause screen's restart", 1, [](GameControlTest& t) { t.pauseKey(), t.click("Canvas/Resume/Restart"); }, "Main"},
      {"pause screen's menu", 1, [](GameControlTest& t) { t.pauseKey(), t.click("Canvas/Resume/Menu"); }, "Start"},
      {"game-over restart while paused", 1, [&](GameControlTest& t) { overGameOver(t, "Restart"); }, "Main"},
      {"game-over menu while paused", 1, [&](GameControlTest& t) { overGameOver(t, "Menu"); }, "Start"},
      {"the last stage cleared while paused", 36,
       [](GameControlTest& t) {
         t.pauseKey();
         // Sends the base the message to load the next map. After stage 36 none follows, so the
         // game goes to the Start scene, here with the clock stopped by the pause.
         t.battle.object("Battlefield/Eagle").send("LoadMap", true);
       },
       "Start"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    battle.start(c.stage);
    battle.frames(1);
    c.leave(*this);
    battle.frames(2);
    ASSERT_EQ(battle.engine().activeScene(), c.scene);
    EXPECT_EQ(battle.engine().timeScale(), 1);
    // The time scale may read 1 while nothing advances, so the step counter is compared over ten
    // frames as well.
    const auto steps = battle.engine().time().steps;
    battle.frames(10);
    EXPECT_GT(battle.engine().time().steps, steps);
    // Only the rows that end in Main lead back into a battle, where the pause screen and the
    // controller's stop flag can be asked for.
    if (std::string(c.scene) == "Main") {
      EXPECT_FALSE(pauseShown());
      EXPECT_FALSE(gc().isStopControl);
    }
  }
}

TEST_F(GameControlTest, AWonStageIsSavedAtOnceAndNoPauseOrExitTakesItAway) {
  battle.start(1);
  battle.frames(1);
  gc().score = 1500;
  // Puts the spawner's counter at its end: with no tank left to enter and none on the field, the
  // next frame counts the stage as won.
  battle.component<EnemySpawning>("Battlefield/EnemySpawn").next = rosters::kTanksPerStage;  // the last is gone
  battle.frames(1);
  EXPECT_TRUE(gc().isStageWon);
  EXPECT_TRUE(gc().isStopControl);
  // Index 0 stands for stage 1. The stage and the high score must be recorded in this very frame,
  // before the tally, and the entry after it must stay untouched.
  EXPECT_EQ(battle.settings().levelCompleted[0], 1);
  EXPECT_EQ(battle.settings().levelCompleted[1], 0);
  EXPECT_EQ(battle.settings().highScore, 1500);

  // The tally comes up; a pause and a resume give no control back.
  battle.frames(130);
  ASSERT_TRUE(battle.object("Canvas/CountTanks").activeSelf());
  // Pause and resume. A resume normally clears isStopControl, but after a won stage it has to stay
  // set.
  pauseKey();
  pauseKey();
  EXPECT_FALSE(pauseShown());
  EXPECT_TRUE(gc().isStopControl);
  // A bullet still in flight finds the base out of play.
  eng::Object& stray = battle.engine().create("Stray Bullet");
  // Calls the trigger handler directly with a fresh object. Neither the base's destruction nor the
  // game-over caption may follow, because a won stage must not turn into a lost one.
  battle.component<Eagle>("Battlefield/Eagle").onTriggerEnter(stray);
  EXPECT_FALSE(battle.component<eng::Animator>("Battlefield/Eagle").getBool("isDestroyed"));
  EXPECT_FALSE(gc().GameOverText.get()->activeSelf());

  // Leaving by the pause screen during the tally keeps the cleared stage; the next start of
  // the game reads it from the save file.
  pauseKey();
  click("Canvas/Resume/Restart");
  battle.frames(1);
  EXPECT_EQ(battle.settings().Level, 1);
  // Overwrites each entry with -1 first, so the 1 and 0 read after Load can only have come from
  // the save file.
  battle.start(1, [](Settings& s) { s.levelCompleted.assign(s.levelCompleted.size(), -1); });
  battle.settings().Load();
  EXPECT_EQ(battle.settings().levelCompleted[0], 1);
  EXPECT_EQ(battle.settings().levelCompleted[1], 0);
  EXPECT_EQ(battle.settings().highScore, 1500);
}

TEST_F(GameControlTest, TheGameOverScreenShowsTheScoreInTheDevicesLanguage) {
  struct Case {
    const char* language;
    const char* score;
    const char* retry;
    const char* menu;
  };
  for (const Case& c : {Case{"en", "SCORE", "RETRY", "MENU"}, Case{"zh-CN", "分数", "重试", "菜单"},
                        Case{"zh-TW", "分數", "重試", "選單"}}) {
    SCOPED_TRACE(c.language);
    // Has to be set before the start, so that the battle comes up in that language. Three starts
    // on one fixture also show that no text of the previous language is left behind.
    battle.language = c.language;
    battle.start(1);
    battle.frames(1);
    gc().score = 2300;
    gc().gameOver();
    battle.frames(1);
    const auto text = [&](const char* path) {
      return battle.component<eng::Text>(std::string("Canvas/GameOverScreen/") + path).text;
    };
    EXPECT_EQ(text("Score/ScoreText"), c.score);
    // The points are a bare number and the same in each language; only the captions around them
    // change.
    EXPECT_EQ(text("Score/Points"), "2300");
    EXPECT_EQ(text("Restart/Caption"), c.retry);
    EXPECT_EQ(text("Menu/Caption"), c.menu);
  }
}

TEST_F(GameControlTest, AFingerSlidingFromArrowToArrowTurnsTheTank) {
  battle.start(1);
  battle.frames(1);
  const auto middle = [&](const std::string& path) {
    // Pixels here, not the canvas units of rectOf, because pointer events carry screen positions.
    return eng::RectLayout::pixelRectOf(battle.object(path), eng::Canvas::of(battle.engine())).centre();
  };
  const auto finger = [&](eng::PointerEvent::Phase phase, eng::Vec2 at) {
    // The same id, 7, in each phase makes this one finger that slides, not several that touch.
    battle.engine().input().pointer({phase, 7, at.x, at.y});
    battle.frames(1);
  };
  const eng::Vec2 up = middle("Canvas/ControlPad/Up"), right = middle("Canvas/ControlPad/Right");
  struct Step {
    const char* onto;
    eng::Vec2 at;
    bool up, right;
  };
  // Between the arrows, or onto the fire button, the arrow held last stays held.
  const Step steps[] = {{"right", right, false, true},
                        {"the pad's middle", (up + middle("Canvas/ControlPad/Down")) * 0.5f, false, true},
                        {"up", up, true, false},
                        {"fire", middle("Canvas/Fire"), true, false}};
  finger(eng::PointerEvent::Phase::Down, up);
  EXPECT_TRUE(gc().isUpButtonPress);
  for (const Step& s : steps) {
    SCOPED_TRACE(s.onto);
    finger(eng::PointerEvent::Phase::Move, s.at);
    EXPECT_EQ(gc().isUpButtonPress, s.up);
    EXPECT_EQ(gc().isRightButtonPress, s.right);
    // Checked at each step: a finger that went down on an arrow must not fire, even when it slides
    // onto the fire button.
    EXPECT_FALSE(gc().isShootButtonPress);
  }
  // Lifted over the up arrow although the last move was onto fire. Wherever the finger leaves the
  // screen, no arrow may stay held.
  finger(eng::PointerEvent::Phase::Up, up);
  EXPECT_FALSE(gc().isUpButtonPress);
  EXPECT_FALSE(gc().isRightButtonPress);
}

}  // namespace
