// How to play, in the first battle of each run only: the keys on a desktop, the touch
// controls on a phone; gone after a few seconds or with the first input.
#include <gtest/gtest.h>

#include <string>

#include "battle/BattleScreen.h"
#include "battle/HowToPlay.h"
#include "engine/ui/Text.h"
#include "foundations/Settings.h"

using battletest::BattleScreen;
using battletest::emptyRows;

namespace {

// BattleScreen::frames steps 1/60 s at a time, so 60 frames make a second of play.
constexpr int kSecond = 60;

bool shown(BattleScreen& b) { return b.object("Canvas/HowToPlay").activeInHierarchy(); }
std::string lines(BattleScreen& b) { return b.component<eng::Text>("Canvas/HowToPlay/Lines").text; }

TEST(HowToPlay, TheFirstBattleOfARunShowsTheKeysForAFewSecondsAndTheNextNone) {
  BattleScreen battle;
  battle.writeMap(5, emptyRows());
  battle.start(5);
  battle.frames(1);
  ASSERT_TRUE(shown(battle));
  EXPECT_NE(lines(battle).find("ARROWS OR WASD: DRIVE"), std::string::npos) << lines(battle);
  EXPECT_NE(lines(battle).find("SPACE OR G: FIRE"), std::string::npos);
  // The two checks stand on either side of the limit. With the one frame already run, this ends 9
  // frames short of kSeconds, and the 20 frames after it end 11 frames past it.
  battle.frames(static_cast<int>(HowToPlay::kSeconds * kSecond) - 10);
  EXPECT_TRUE(shown(battle));
  battle.frames(20);
  EXPECT_FALSE(shown(battle));
  // The same run's next battle knows how to play already.
  battle.engine().reloadScene();
  // The scene was reloaded on the same engine; battle.start would have built a new one, so this is
  // the run's second battle and not a first.
  battle.frames(2);
  EXPECT_FALSE(shown(battle));
}

TEST(HowToPlay, TheFirstInputTakesItAway) {
  BattleScreen battle;
  battle.writeMap(5, emptyRows());
  battle.start(5);
  // Half a second in, the lines are still up by themselves, so that it is the key and not the time
  // limit that takes them away.
  battle.frames(30);
  ASSERT_TRUE(shown(battle));
  battle.engine().input().keyEvent("Up", true);
  battle.frames(1);
  EXPECT_FALSE(shown(battle));
}

TEST(HowToPlay, EachDeviceAndBattleGetsItsOwnControls) {
  struct Case {
    const char* what;
    eng::Platform platform;
    bool joystick, twoPlayers;
    const char* line;
    const char* language;
  };
  const Case cases[] = {
      {"a phone with the pad", eng::Platform::Android, false, false, "\u25c0 DRIVE WITH THE PAD", "en"},
      {"a tablet with the joystick", eng::Platform::IOS, true, false, "\u25c0 DRIVE WITH THE JOYSTICK", "en"},
      {"a phone's fire button", eng::Platform::Android, false, false, "FIRE WITH THE ROUND BUTTON \u25b6", "en"},
      {"two on one keyboard", eng::Platform::Desktop, false, true, "PLAYER 2: ARROWS TO DRIVE, ENTER TO FIRE", "en"},
      {"a phone in Chinese", eng::Platform::Android, false, false, "用圆形按钮开火 \u25b6", "zh-CN"},
      {"keys in Traditional Chinese", eng::Platform::Desktop, false, false, "空白鍵或 G：開火", "zh-TW"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    BattleScreen battle;
    // Platform and language go into the engine's services inside start, so they must be set before
    // it.
    battle.platform = c.platform;
    battle.language = c.language;
    battle.writeMap(5, emptyRows());
    battle.start(5, [&](Settings& s) {
      s.IsJoystick = c.joystick;
      s.Players = c.twoPlayers ? 2 : 1;
    });
    battle.frames(2);
    ASSERT_TRUE(shown(battle));
    // The row's text need only be a part of what is shown. The check after it works both ways: the
    // desktop rows must name WASD, in Traditional Chinese and for two players too, and the phone
    // and tablet rows must not.
    EXPECT_NE(lines(battle).find(c.line), std::string::npos) << lines(battle);
    // Keys only where there are keys.
    EXPECT_EQ(lines(battle).find("WASD") != std::string::npos, c.platform == eng::Platform::Desktop) << lines(battle);
  }
}

}  // namespace
