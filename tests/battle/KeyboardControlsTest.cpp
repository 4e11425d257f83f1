/*
 * Feeds keys, controller buttons, scripts and a loss of focus into eng::Input and checks what they
 * become: GameControl's press flags, shots, pause and resume, or focus moves on the pause and
 * game-over screens. Input is entered first and takes effect in a frame run afterwards, so the
 * order of calls matters in each case. SetUp leaves a stage 1 battle one frame old; cases that
 * need a clean field or other settings start another. Pause is judged by the engine's clock and by
 * the Resume object, not by the controller alone.
 */
#include "battle/KeyboardControls.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "battle/BattleScreen.h"
#include "battle/GameControl.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/RecordingAudio.h"
#include "engine/runner/InputScript.h"
#include "engine/ui/WidgetSystem.h"

using battletest::BattleScreen;

namespace {

class KeyboardControlsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    battle.start(1);
    battle.frames(1);
  }
  GameControl& gc() { return *GameControl::control; }
  eng::Input& input() { return battle.engine().input(); }
  // Compares the clock exactly with 0, the time scale a pause sets, so it holds whichever input
  // caused the pause.
  bool paused() { return battle.engine().timeScale() == 0; }
  bool resumeShown() { return battle.object("Canvas/Resume").activeSelf(); }
  // One frame sees the key down; the release waits for the next frame run by the caller. A
  // following key call therefore delivers this release together with its own press.
  void key(const char* name) {
    input().keyEvent(name, true);
    battle.frames(1);
    input().keyEvent(name, false);
  }
  // The same for a controller. The source is given because eng::Input tells controller buttons
  // from keys and scripts.
  void pad(eng::Button b) {
    input().setButton(b, true, eng::InputSource::Controller);
    battle.frames(1);
    input().setButton(b, false, eng::InputSource::Controller);
  }

  BattleScreen battle;
};

TEST_F(KeyboardControlsTest, KeysHoldTheControllersFlagsWhileDown) {
  struct Case {
    const char* key;
    bool GameControl::*flag;
  };
  // Each direction has two keys, an arrow and a letter, and both must lead to the same flag.
  const Case cases[] = {{"Up", &GameControl::isUpButtonPress},       {"W", &GameControl::isUpButtonPress},
                        {"Down", &GameControl::isDownButtonPress},   {"S", &GameControl::isDownButtonPress},
                        {"Left", &GameControl::isLeftButtonPress},   {"A", &GameControl::isLeftButtonPress},
                        {"Right", &GameControl::isRightButtonPress}, {"D", &GameControl::isRightButtonPress}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    input().keyEvent(c.key, true);
    battle.frames(1);
    EXPECT_TRUE(gc().*c.flag);
    battle.frames(2);  // held: no edge, the flag stays
    EXPECT_TRUE(gc().*c.flag);
    input().keyEvent(c.key, false);
    battle.frames(1);
    EXPECT_FALSE(gc().*c.flag);
  }
}

TEST_F(KeyboardControlsTest, AFireKeyGoingDownFiresOneShotHoweverLongItIsHeld) {
  for (const char* key : {"Space", "G"}) {
    SCOPED_TRACE(key);
    battle.start(1);
    battle.frames(1);
    // Looked up after the start within the loop, since each start builds the battle anew and an
    // earlier reference would not belong to it.
    const eng::Object& bullets = battle.object("Battlefield/Generated Bullets");
    input().keyEvent(key, true);
    battle.frames(1);
    EXPECT_EQ(bullets.children().size(), 1u);
    EXPECT_FALSE(gc().isShootButtonPress) << "the shot takes the press";
    battle.frames(3);
    // At most one, not exactly one: the first bullet may already be gone, but a held key must not
    // add a second.
    EXPECT_LE(bullets.children().size(), 1u);
    input().keyEvent(key, false);
    battle.frames(1);
  }
}

TEST_F(KeyboardControlsTest, APressAndReleaseInOneFrameEndReleasedAndTheOtherWayRoundHeld) {
  // Both changes come before any frame, so the frame sees them together. The last one decides, and
  // a flag left set here would have the tank drive on with no key down.
  input().setButton(eng::Button::Left, true, eng::InputSource::Script);
  input().setButton(eng::Button::Left, false, eng::InputSource::Script);
  battle.frames(1);
  EXPECT_FALSE(gc().isLeftButtonPress);

  input().setButton(eng::Button::Left, true, eng::InputSource::Script);
  battle.frames(1);
  input().setButton(eng::Button::Left, false, eng::InputSource::Script);
  input().setButton(eng::Button::Left, true, eng::InputSource::Script);
  battle.frames(1);
  EXPECT_TRUE(gc().isLeftButtonPress);
}

TEST_F(KeyboardControlsTest, ThePauseKeyDoesWhatThePauseAndResumeButtonsDo) {
  input().keyEvent("Escape", true);
  battle.frames(1);
  input().keyEvent("Escape", false);
  // Escape pauses here and P resumes below, so either key must work as a switch and not be tied to
  // one direction.
  EXPECT_TRUE(paused());
  EXPECT_TRUE(gc().isStopControl);
  EXPECT_TRUE(resumeShown());
  // The release is handled in these frames and must not count as a second press that resumes.
  battle.frames(3);
  EXPECT_TRUE(paused());

  input().keyEvent("P", true);
  battle.frames(1);
  input().keyEvent("P", false);
  EXPECT_FALSE(paused());
  EXPECT_FALSE(gc().isStopControl);
  EXPECT_FALSE(resumeShown());
}

// Each script line gives a frame, an action and a key or button. A press used up by the pause
// screen must not be left over as a shot when the clock runs again.
TEST_F(KeyboardControlsTest, AKeyPressThePauseScreenTookFiresNothingOnceItResumes) {
  struct Case {
    const char* name;
    const char* script;
    size_t shots;
  };
  const Case cases[] = {
      {"Space resumes", "30 key Escape\n40 key Space\n", 0},
      {"fire tapped paused", "30 key Escape\n35 key G\n40 key Escape\n", 0},
      {"fire pressed paused, held while Escape resumes", "30 key Escape\n35 press fire\n40 key Escape\n", 0},
      {"Space once play is on", "30 key Escape\n40 key Space\n50 key Space\n", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    battle.start(1);
    std::string error;
    const auto script = eng::InputScript::parse(c.script, "script", error);
    ASSERT_TRUE(script) << error;
    // Shots are counted from the recorded sounds, because a bullet may be gone again by frame 100.
    eng::RecordingAudio& audio = *battle.engine().system<eng::AudioSystem>()->recording();
    for (int f = 1; f <= 100; ++f) {
      script->beforeFrame(f, input());
      battle.engine().frame(1.0 / 60.0);
      script->afterFrame(f, input());
      // Each script resumes at frame 40. Without this check a battle still paused would also give
      // 0 shots and pass for the wrong reason.
      if (f == 40) {
        ASSERT_FALSE(paused());
      }
    }
    const auto& played = audio.played();
    EXPECT_EQ(static_cast<size_t>(std::count_if(played.begin(), played.end(),
                                                [](const eng::PlayedSound& p) { return p.clip == "PlayerShot"; })),
              c.shots);
  }
}

TEST_F(KeyboardControlsTest, LosingFocusPausesAndNeverResumes) {
  // The second round loses focus while already paused. If that worked as a switch like the pause
  // key, the battle would run on unattended.
  for (int i = 0; i < 2; ++i) {
    input().loseFocus();
    battle.frames(1);
    EXPECT_TRUE(paused());
    EXPECT_TRUE(resumeShown());
  }
}

TEST_F(KeyboardControlsTest, KeysAndControllersWorkThePauseScreen) {
  // From resume, left to the restart button, and Enter restarts.
  key("P");
  key("Left");  // shows the focus where it starts
  EXPECT_EQ(battle.engine().system<eng::WidgetSystem>()->focused(), &battle.object("Canvas/Resume/Button"));
  key("Left");
  EXPECT_EQ(battle.engine().system<eng::WidgetSystem>()->focused(), &battle.object("Canvas/Resume/Restart"));
  // Pressed on the focused restart button. The count of 1 below shows that restarting from the
  // pause costs a death, and the new battle must begin unpaused.
  key("Return");
  battle.frames(1);
  EXPECT_EQ(battle.settings().deadCount, 1);
  EXPECT_FALSE(paused());
  EXPECT_FALSE(resumeShown());

  // Escape pauses and goes back at once: each press is one change.
  key("Escape");
  EXPECT_TRUE(paused());
  key("Escape");
  EXPECT_FALSE(paused());
  EXPECT_FALSE(resumeShown());
  // The controller's start pauses, its east button resumes.
  pad(eng::Button::Pause);
  EXPECT_TRUE(resumeShown());
  pad(eng::Button::Back);
  EXPECT_FALSE(paused());
  EXPECT_FALSE(resumeShown());
}

TEST_F(KeyboardControlsTest, AControllerLeavesTheGameOverScreen) {
  gc().gameOver();
  battle.frames(1);
  // The first direction press only makes the focus visible and the second moves it, so two are
  // needed to get from retry to menu.
  pad(eng::Button::Right);  // shows the focus on retry
  pad(eng::Button::Right);
  EXPECT_EQ(battle.engine().system<eng::WidgetSystem>()->focused(), &battle.object("Canvas/GameOverScreen/Menu"));
  pad(eng::Button::Confirm);
  battle.frames(1);
  EXPECT_EQ(battle.engine().activeScene(), "Start");
  EXPECT_TRUE(battle.object("Canvas/CanvasLevel").activeInHierarchy()) << "on the stage selection";
}

TEST_F(KeyboardControlsTest, TheKeysReachThePauseScreensOptions) {
  battle.start(1, [](Settings& s) { s.JoystickSize = 10; });
  battle.frames(1);
  key("P");
  key("Down");  // shows the focus on resume
  key("Down");  // below it, the options in line before the slider further off
  EXPECT_EQ(battle.engine().system<eng::WidgetSystem>()->focused(),
            &battle.object("Canvas/Resume/Options/ControlType/Joystick"));
  // Return on the focused toggle chooses the joystick; Down then reaches the slider, where Right
  // adds one step, from 10 to 11.
  key("Return");
  EXPECT_TRUE(battle.settings().IsJoystick);
  key("Down");
  key("Right");
  EXPECT_FLOAT_EQ(battle.settings().JoystickSize, 11);
}

}  // namespace
