// What a battle asks of the device: the screen kept awake while it plays (not while paused or
// over), the back gesture kept inside the game, and a short buzz when the player's tank or
// the base is hit, unless the pause screen's switch is off.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "battle/BattleScreen.h"
#include "battle/Eagle.h"
#include "battle/GameControl.h"
#include "combat/BulletTankDestroy.h"
#include "engine/anim/Animator.h"
#include "engine/ui/Toggle.h"

using battletest::BattleScreen;

namespace {

eng::Device& device(BattleScreen& b) { return b.engine().device(); }

void key(BattleScreen& b, const char* name) {
  b.engine().input().keyEvent(name, true);
  b.frames(1);
  b.engine().input().keyEvent(name, false);
  b.frames(1);
}

void click(BattleScreen& b, const std::string& path) {
  b.engine().input().widgetCommand({eng::Input::WidgetCommand::Kind::Click, path, 0});
  b.frames(1);
}

Eagle& base(BattleScreen& b) {
  for (eng::Object* o : b.engine().allObjects(true))
    if (auto* e = o->get<Eagle>()) return *e;
  throw std::runtime_error("no base");
}

// An enemy's shot reaching the player's tank, once its first shield has gone.
void shootPlayer(BattleScreen& b) {
  b.frames(7 * 60);
  eng::Object& tank = b.object("Battlefield/Player");
  for (eng::Object* o : b.engine().allObjects(true))
    if (auto* hit = o->get<BulletTankDestroy>(); hit && !hit->isFriendly) {
      if (auto* a = o->get<eng::Animator>()) a->setBool("hit", false);
      hit->onTriggerEnter(tank);
      return;
    }
  FAIL() << "no enemy bullet";
}

TEST(DeviceRequests, ABattleKeepsTheScreenAwakeUntilPausedOrOverAndKeepsTheBackGestureInside) {
  BattleScreen b;
  b.start(1);
  b.frames(2);
  EXPECT_TRUE(device(b).screenKeptAwake());
  EXPECT_FALSE(device(b).backLeavesGame());
  key(b, "Escape");
  ASSERT_TRUE(b.object("Canvas/Resume").activeSelf());
  EXPECT_FALSE(device(b).screenKeptAwake()) << "paused";
  key(b, "Escape");
  ASSERT_FALSE(b.object("Canvas/Resume").activeSelf());
  EXPECT_TRUE(device(b).screenKeptAwake()) << "resumed";
  GameControl::control->gameOver();
  b.frames(2);
  EXPECT_FALSE(device(b).screenKeptAwake()) << "game over";
}

TEST(DeviceRequests, HitsOnThePlayersTankAndTheBaseBuzzUnlessTheSwitchIsOff) {
  BattleScreen b;
  b.start(1);
  b.frames(2);
  const eng::Toggle& toggle = b.component<eng::Toggle>("Canvas/Resume/Options/Vibration");
  EXPECT_TRUE(toggle.isOn) << "on at the first start";
  shootPlayer(b);
  EXPECT_EQ(device(b).vibrations(), 1) << "the player's tank hit";
  base(b).fall();
  EXPECT_EQ(device(b).vibrations(), 2) << "the base hit";
  base(b).fall();
  EXPECT_EQ(device(b).vibrations(), 2) << "a base already down";

  // Off on the pause screen: no buzz, and the choice kept with the preferences.
  b.start(1);
  b.frames(2);
  key(b, "Escape");
  click(b, "Canvas/Resume/Options/Vibration");
  EXPECT_FALSE(b.settings().IsVibrationOn);
  EXPECT_EQ(b.engine().preferences().getInt(Settings::kVibrationKey), 0);
  key(b, "Escape");
  shootPlayer(b);
  EXPECT_EQ(device(b).vibrations(), 0);
}

}  // namespace
