// Two players on one device: the second tank, each player's input, kills and points, the
// partner's shot, one player out and both, and the tally's two columns.
#include <gtest/gtest.h>

#include <SDL.h>

#include <string>
#include <vector>

#include "battle/BattleScreen.h"
#include "battle/CountTanks.h"
#include "battle/EnemySpawning.h"
#include "battle/GameControl.h"
#include "combat/Player.h"
#include "combat/PlayerMovement.h"
#include "combat/Shooting.h"
#include "engine/anim/Animator.h"
#include "engine/input/WindowInput.h"
#include "engine/runner/InputScript.h"
#include "engine/ui/RectLayout.h"
#include "engine/ui/Text.h"
#include "foundations/ArgsPointer.h"

using battletest::BattleScreen;

namespace {

// Steel across the fourth row: the enemies keep to the top of the field and their shots stop
// there, so nothing but the players' own doings touches the two tanks and the base.
std::vector<std::string> fencedRows() {
  std::vector<std::string> rows = battletest::emptyRows();
  // Row 0 starts at the top edge, y 13, so row 3 is the strip from y 9 to 10 and leaves the
  // enemies the three rows above it.
  rows[3] = std::string(26, 'Q');
  return rows;
}

// Each test begins one frame into a two-player battle on the fenced map. A test may call start
// again for one player; that destroys the engine with its objects, so the helpers look things up
// at each call, and a reference taken before the call must not be used after it.
class TwoPlayerTest : public ::testing::Test {
 protected:
  void SetUp() override { start(true); }
  void start(bool two) {
    battle.writeMap(1, fencedRows());
    // The number of players is set before the scene starts, because the battle builds its tanks
    // and controls from it.
    battle.start(1, [two](Settings& s) { s.Players = two ? 2 : 1; });
    battle.frames(1);
  }

  GameControl& gc() { return *GameControl::control; }
  eng::Object& tank(int player) { return battle.object(player == 1 ? "Battlefield/Player" : "Battlefield/Player2"); }
  Player& state(int player) { return *tank(player).get<Player>(); }
  PlayerMovement& movement(int player) { return *tank(player).get<PlayerMovement>(); }
  eng::Object& bullets() { return battle.object("Battlefield/Generated Bullets"); }
  eng::Object& enemies() { return battle.object("Battlefield/Generated Enemies"); }
  std::string text(const std::string& path) { return battle.component<eng::Text>(path).text; }
  // Seconds as frames, cut to a whole number and then one more, so that the time has run out when
  // the frames are done: seconds(7) is 421 frames.
  int seconds(float s) { return static_cast<int>(s * 60) + 1; }

  // A tank put at a place facing a way, as if it had driven there.
  void place(int player, eng::Vec3 at, float ix, float iy) {
    tank(player).setPosition(at);
    // The last direction doubles as the facing: (1, 0) is right, (0, 1) up. No control is held, so
    // the tank turns without driving off.
    movement(player).input_x = ix;
    movement(player).input_y = iy;
    battle.frames(1);
  }
  // A tank destroyed the way a bullet destroys it: one life less and its explosion.
  void destroy(int player) {
    tank(player).send("Hit");
    tank(player).get<eng::Animator>()->setBool("hit", true);
  }
  // No enemy enters: none gets in any shot's way, and the stage goes on.
  void stopEntries() { battle.object("Battlefield/EnemySpawn").setActive(false); }

  BattleScreen battle;
};

TEST_F(TwoPlayerTest, TheSecondTankStartsBesideTheFirstInItsOwnColours) {
  EXPECT_EQ(tank(2).position(), (eng::Vec3{4, -12, 0}));
  EXPECT_EQ(tank(1).position(), (eng::Vec3{-4, -12, 0}));
  EXPECT_EQ(tank(2).get<eng::Animator>()->machine, "Player2Tank");
  EXPECT_EQ(movement(2).player, 2);
  EXPECT_EQ(tank(2).get<Shooting>()->player, 2);
  EXPECT_EQ(state(2).lives, 3);
  EXPECT_TRUE(tank(2).get<eng::Animator>()->getBool("shield")) << "the stage start's shield";
  // Respawned, it faces up again.
  place(2, {8, -4, 0}, 1, 0);
  tank(2).send("ResetPosition");
  EXPECT_EQ(tank(2).position(), (eng::Vec3{4, -12, 0}));
  EXPECT_EQ(movement(2).input_y, 1);

  start(false);
  // A one-player battle has no second tank at all, so the path leads to nothing.
  EXPECT_EQ(battle.engine().findPath("Battlefield/Player2"), nullptr) << "one player: one tank";
  EXPECT_EQ(gc().playersInPlay(), 1);
}

TEST_F(TwoPlayerTest, AScriptForEachPlayerDrivesAndFiresEachTank) {
  std::string error;
  // A number after the control names the player, and without one the command is player 1's. Up and
  // right are held for the 30 frames from 2 to 31; at 12 frames a unit that is 2.5 units, so tank
  // 1 gets from y -12 to about -9.5 and tank 2 from x 4 to about 6.5.
  const auto script = eng::InputScript::parse(
      "2 press up\n2 press right 2\n32 release up\n32 release right 2\n40 press fire 2\n41 release fire 2\n",
      "two.txt", error);
  ASSERT_TRUE(script) << error;
  eng::Engine& e = battle.engine();
  for (int64_t f = 1; f <= 42; ++f) {
    // The script acts on both sides of the frame, in the order BattleScreen::play keeps. The loop
    // ends at 42 so that the release at 41 is played too.
    script->beforeFrame(f, e.input());
    battle.frames(1);
    script->afterFrame(f, e.input());
  }
  EXPECT_GT(tank(1).position().y, -10) << "player 1 drove up";
  EXPECT_EQ(tank(1).position().x, -4);
  EXPECT_GT(tank(2).position().x, 6) << "player 2 drove right";
  EXPECT_EQ(tank(2).position().y, -12);
  // The direction stays after the release at frame 32, which is why the shot at frame 40 still
  // goes right.
  EXPECT_EQ(movement(2).input_x, 1);
  ASSERT_EQ(bullets().children().size(), 1u) << "only player 2 fired";
  EXPECT_GT(bullets().children().front()->position().x, tank(2).position().x);
}

TEST_F(TwoPlayerTest, TheSplitKeyboardDrivesEachPlayerWithTheirKeys) {
  struct Case {
    const char* key;
    int player;
    // A pointer to the member, so that one loop can read the same flag for the player whose key it
    // is and for the partner.
    bool ControlFlags::*flag;
  };
  const Case cases[] = {{"W", 1, &ControlFlags::isUpButtonPress},     {"D", 1, &ControlFlags::isRightButtonPress},
                        {"Space", 1, &ControlFlags::isShootButtonPress}, {"Up", 2, &ControlFlags::isUpButtonPress},
                        {"Left", 2, &ControlFlags::isLeftButtonPress},   {"Keypad 2", 2, &ControlFlags::isDownButtonPress},
                        {"Return", 2, &ControlFlags::isShootButtonPress}};
  gc().isStopControl = true;  // held fire stays on the flag
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    battle.engine().input().keyEvent(c.key, true);
    battle.frames(1);
    EXPECT_TRUE(gc().flags(c.player).*c.flag);
    // 3 - player is the partner: 2 for player 1 and 1 for player 2. A key must not reach both
    // tanks.
    EXPECT_FALSE(gc().flags(3 - c.player).*c.flag);
    battle.engine().input().keyEvent(c.key, false);
    battle.frames(1);
    EXPECT_FALSE(gc().flags(c.player).*c.flag);
  }
  battle.engine().input().keyEvent("Return", true);
  // Players count from 0 here, so this asks about player 1, whose fire must not answer to the
  // partner's Return.
  EXPECT_FALSE(battle.engine().input().held(eng::Button::Fire, 0));

  start(false);
  EXPECT_FALSE(battle.engine().input().splitKeyboard()) << "one player has every key";
}

TEST_F(TwoPlayerTest, TheFirstControllerPluggedInIsThePlayerOnes) {
  // The window's input is fed SDL events made by hand, so the test needs no controller.
  eng::WindowInput pads{battle.engine()};
  auto button = [&](SDL_JoystickID id, SDL_GameControllerButton b, bool down) {
    SDL_Event e{};
    // The type says which member of the event union is read; for both button types it is cbutton.
    e.type = down ? SDL_CONTROLLERBUTTONDOWN : SDL_CONTROLLERBUTTONUP;
    e.cbutton.which = id;
    e.cbutton.button = static_cast<Uint8>(b);
    pads.handle(e);
  };
  // The ids come as 5 and then 2, so the higher number is heard first. Seats go by the order in
  // which controllers turn up, not by their ids.
  button(5, SDL_CONTROLLER_BUTTON_DPAD_RIGHT, true);
  button(2, SDL_CONTROLLER_BUTTON_DPAD_LEFT, true);
  battle.frames(30);
  EXPECT_GT(tank(1).position().x, -4) << "the first controller drives player 1 right";
  EXPECT_LT(tank(2).position().x, 4) << "the second drives player 2 left";
  button(5, SDL_CONTROLLER_BUTTON_DPAD_RIGHT, false);
  button(2, SDL_CONTROLLER_BUTTON_DPAD_LEFT, false);
  // The directions were let go first, but tank 2 still faces left, the way it last drove.
  button(2, SDL_CONTROLLER_BUTTON_A, true);
  battle.frames(1);
  ASSERT_EQ(bullets().children().size(), 1u);
  EXPECT_LT(bullets().children().front()->position().x, tank(2).position().x) << "player 2's shot, to the left";
  // Tank 1 is on the left of the base, so a shot to the right of x 0 points to tank 2.
  EXPECT_GT(bullets().children().front()->position().x, 0);
}

TEST_F(TwoPlayerTest, OnATabletEachPlayersFingersWorkTheirOwnControls) {
  auto finger = [&](int64_t id, const std::string& path, eng::PointerEvent::Phase phase) {
    // The finger lands on the middle of the control as laid out at that moment. The id ties a
    // finger's Up to its Down, so two fingers can hold two controls at once.
    const eng::Vec2 at = battle.component<eng::RectLayout>(path).pixelRect().centre();
    battle.engine().input().pointer({phase, id, at.x, at.y});
  };
  // The second player's pad in the upper-right corner, their fire button in the upper-left.
  const eng::Rect pad2 = battle.component<eng::RectLayout>("Canvas/ControlPad2").pixelRect();
  const eng::Rect fire2 = battle.component<eng::RectLayout>("Canvas/Fire2").pixelRect();
  const eng::Rect pad = battle.component<eng::RectLayout>("Canvas/ControlPad").pixelRect();
  // 960 and 540 are the middle of the 1920 by 1080 screen that start uses by default.
  EXPECT_GT(pad2.x, 960);
  EXPECT_LT(pad2.y, 540) << "pixels count down from the top";
  EXPECT_LT(fire2.x, 960);
  EXPECT_LT(fire2.y, 540);
  EXPECT_GT(pad.y, 540);

  finger(1, "Canvas/ControlPad2/Left", eng::PointerEvent::Phase::Down);
  finger(2, "Canvas/ControlPad/Up", eng::PointerEvent::Phase::Down);
  battle.frames(20);
  EXPECT_LT(tank(2).position().x, 4);
  EXPECT_GT(tank(1).position().y, -12);
  EXPECT_EQ(tank(1).position().x, -4);
  finger(1, "Canvas/ControlPad2/Left", eng::PointerEvent::Phase::Up);
  finger(2, "Canvas/ControlPad/Up", eng::PointerEvent::Phase::Up);
  finger(3, "Canvas/Fire2", eng::PointerEvent::Phase::Down);
  battle.frames(2);
  finger(3, "Canvas/Fire2", eng::PointerEvent::Phase::Up);
  battle.frames(1);
  // The button was held over two frames and still gave a single shot.
  ASSERT_EQ(bullets().children().size(), 1u);
  EXPECT_LT(bullets().children().front()->position().x, tank(2).position().x) << "player 2 fired, facing left";
  // GameControl's own flags are player 1's; the second player's are in flags(2), so a press on the
  // second button must leave this one alone.
  EXPECT_FALSE(gc().isShootButtonPress);
}

TEST_F(TwoPlayerTest, APartnersShotStunsForTwoSecondsAndHurtsNothing) {
  stopEntries();
  battle.frames(seconds(7));  // the stage start's shields are gone
  // Both tanks stand on y 0, eight units apart, with player 1 facing the partner, so the shot has
  // a clear way to it.
  place(1, {-4, 0, 0}, 1, 0);
  place(2, {4, 0, 0}, 0, 1);
  // The stun borrows the shield's look, so the real shield must be gone, or the checks on that
  // look below would prove nothing.
  ASSERT_FALSE(tank(2).get<eng::Animator>()->getBool("shield"));
  gc().ShootDown();
  // Down and up without a frame between them: a tap this short must still fire.
  gc().ShootUp();
  battle.frames(60);
  EXPECT_TRUE(bullets().children().empty()) << "the shot went off on the partner";
  EXPECT_EQ(state(2).lives, 3);
  EXPECT_FALSE(tank(2).get<eng::Animator>()->getBool("hit"));
  EXPECT_TRUE(state(2).isStunned());
  EXPECT_TRUE(tank(2).get<eng::Animator>()->getBool("shield")) << "the shield's look";
  EXPECT_TRUE(state(2).shieldAnim.get()->getBool("isOn"));
  // Stunned, it neither drives nor fires.
  gc().flags(2).UpButtonDown();
  // Up and fire stay held from here on. They do nothing during the stun, and the held up moves the
  // tank once it ends.
  gc().flags(2).ShootDown();
  battle.frames(seconds(1));
  EXPECT_EQ(tank(2).position(), (eng::Vec3{4, 0, 0}));
  EXPECT_TRUE(bullets().children().empty());
  // The shot went off within the first 60 frames, so a stun of two seconds is over by frame 180 at
  // the latest. 60 + 61 + 67 makes 188 frames, while the check before this came at 121, with the
  // stun still on.
  battle.frames(seconds(1.1f));
  EXPECT_FALSE(state(2).isStunned());
  EXPECT_FALSE(tank(2).get<eng::Animator>()->getBool("shield"));
  EXPECT_GT(tank(2).position().y, 0);
  // A tank's own shot never stuns itself, nor does a shot of nobody's.
  EXPECT_FALSE(state(1).isStunned());
}

TEST_F(TwoPlayerTest, KillsAndPointsGoToThePlayerWhoFired) {
  stopEntries();
  const EnemySpawning& spawner = battle.component<EnemySpawning>("Battlefield/EnemySpawn");
  struct Case {
    int player;
    eng::Vec3 at;
  };
  for (const Case& c : {Case{2, {8, -4, 0}}, Case{1, {-8, -4, 0}}}) {
    SCOPED_TRACE(c.player);
    // The enemy stands five units straight above the place its shooter takes, and the two rounds
    // use lanes 16 units apart, so a shot meets its own target.
    eng::Object& enemy = battle.engine().instantiate(*spawner.easyTank.get(), c.at + eng::Vec3{0, 5, 0}, 0, &enemies());
    enemy.send("SetIsTemplate", false);
    enemy.send("SetIsTemplate", true);  // it stands still and holds its fire
    place(c.player, c.at, 0, 1);
    gc().flags(c.player).ShootDown();
    gc().flags(c.player).ShootUp();
    battle.frames(40);
  }
  // Player 1's kills and score are GameControl's own fields, and the second player's are in
  // seats[1], where kills[0] is the first kind. The checks wait for both rounds, so a kill booked
  // to the wrong player would show as 2 and 0.
  EXPECT_EQ(gc().tank1, 1);
  EXPECT_EQ(gc().score, 100);
  EXPECT_EQ(gc().seats[1].kills[0], 1);
  EXPECT_EQ(gc().seats[1].score, 100);
  // Each player's pick-up is theirs too.
  eng::Object& powerUp = battle.object("Battlefield/PowerUp");
  powerUp.send("ShowPowerUp", int32_t{1});
  // Laid right on the second tank, so that it is picked up without driving.
  powerUp.setPosition(tank(2).position());
  battle.frames(2);
  // 100 for the kill and 500 for the pick-up; player 1's score stays at 100.
  EXPECT_EQ(gc().seats[1].score, 600);
  EXPECT_EQ(state(2).level, 2);
  EXPECT_EQ(gc().score, 100);
}

TEST_F(TwoPlayerTest, OnePlayerOutKeepsTheOtherPlayingUntilBothAreOut) {
  stopEntries();
  // With one life left, the next hit puts the player out instead of bringing a respawn.
  tank(2).send("SetLives", int32_t{1});
  destroy(2);
  battle.frames(seconds(5));
  EXPECT_FALSE(gc().isGameOver);
  EXPECT_TRUE(tank(2).get<Shooting>()->isOut);
  EXPECT_EQ(tank(2).position(), Shooting::kParking) << "out: parked, with no respawn";
  EXPECT_FALSE(battle.object("Canvas/GameOver/GameOverText").activeSelf()) << "no game-over caption yet";
  // The other drives on, and fires.
  gc().UpButtonDown();
  battle.frames(20);
  gc().UpButtonUp();
  EXPECT_GT(tank(1).position().y, -12);
  // A new stage leaves the player who is out where it is.
  battle.object("Battlefield/Eagle").send("LoadMap", true);
  EXPECT_EQ(tank(2).position(), Shooting::kParking);
  EXPECT_EQ(tank(1).position(), (eng::Vec3{-4, -12, 0}));
  // The entries are stopped again for the new stage. The fenced map was written for stage 1, so
  // here no steel keeps the enemies away from the tanks.
  stopEntries();

  tank(1).send("SetLives", int32_t{1});
  destroy(1);
  // The game over comes in steps: the caption is up after two seconds, and three more bring the
  // tally. Both tanks then have their three lives back and are no longer out.
  battle.frames(seconds(2));
  EXPECT_TRUE(battle.object("Canvas/GameOver/GameOverText").activeSelf());
  battle.frames(seconds(3));
  EXPECT_TRUE(gc().isGameOver);
  EXPECT_TRUE(battle.object("Canvas/CountTanks").activeSelf());
  for (int p : {1, 2}) {
    EXPECT_EQ(state(p).lives, 3) << p;
    EXPECT_FALSE(tank(p).get<Shooting>()->isOut) << p;
  }
}

TEST_F(TwoPlayerTest, TheTallyCountsEachPlayerInAColumnAndKeepsTheBetterScore) {
  gc().tank1 = 3;
  gc().tank3 = 1;
  // The scores are set by hand, not added up from the kills, and the tally shows them as they
  // stand. The old high score of 1000 lies below player 1's 1600, so it has to rise.
  gc().score = 1100 + 500;
  gc().seats[1].kills = {1, 2, 0, 0};
  gc().seats[1].score = 500;
  battle.settings().highScore = 1000;
  eng::Object& tally = battle.object("Canvas/CountTanks");
  tally.setActive(true);
  // No frame has run since the tally was switched on: the high score and the totals are there at
  // once, while the counts take time.
  EXPECT_EQ(battle.settings().highScore, 1600) << "the better of the two";
  EXPECT_EQ(text("Canvas/CountTanks/Score"), "1600");
  EXPECT_EQ(text("Canvas/CountTanks/SecondScore"), "500");
  EXPECT_EQ(text("Canvas/CountTanks/HighScore"), "1600");
  // Kind by kind, each column counts to its own number, together: 1 s, then 4, 3, 2 and 1
  // steps of 0.15 s with their pauses.
  battle.frames(seconds(1 + 0.15f * 4 + 0.5f + 0.15f * 3));
  // A kind takes one step more than the larger of its two counts, as the count begins at 0: max(3,
  // 1) + 1 = 4 steps for the first kind, max(0, 2) + 1 = 3 for the second. With the first second
  // and one pause that is 1 + 0.6 + 0.5 + 0.45 = 2.55 s.
  EXPECT_EQ(text("Canvas/CountTanks/Count1"), "3");
  EXPECT_EQ(text("Canvas/CountTanks/PTS1"), "300 PTS");
  EXPECT_EQ(text("Canvas/CountTanks/SecondCount1"), "1");
  EXPECT_EQ(text("Canvas/CountTanks/SecondPTS1"), "100 PTS");
  EXPECT_EQ(text("Canvas/CountTanks/SecondCount2"), "2");
  EXPECT_EQ(text("Canvas/CountTanks/SecondPTS2"), "400 PTS");
  EXPECT_EQ(text("Canvas/CountTanks/Count2"), "0");
  // The other two kinds, each after a pause of 0.5 s: two steps for the third, whose larger count
  // is 1, and one for the fourth, where both are 0.
  battle.frames(seconds(0.5f + 0.15f * 2 + 0.5f + 0.15f));
  EXPECT_EQ(text("Canvas/CountTanks/Count3"), "1");
  EXPECT_EQ(text("Canvas/CountTanks/SecondCount3"), "0");
  EXPECT_EQ(text("Canvas/CountTanks/SecondPTS4"), "0 PTS");
  EXPECT_TRUE(tally.activeSelf());
  battle.frames(seconds(2.2f));
  EXPECT_FALSE(tally.activeSelf()) << "done, the next stage follows";

  // A second player's better score is the high score.
  gc().seats[1].score = 2400;
  // The tally had switched itself off, so this starts it afresh. Player 1 still has 1600, so the
  // 2400 can come from the second seat alone.
  tally.setActive(true);
  EXPECT_EQ(battle.settings().highScore, 2400);
}

}  // namespace

TEST_F(TwoPlayerTest, TheGameOverScreenAndTheSpawnerHearOfEverySeatInPlay) {
  // The stage loader tells the spawner, seat by seat past the first, who plays.
  auto seatsPlaying = [&] {
    // The answer comes back through the box: the message carries it to the stage loader, and Args
    // gives the list put in there.
    ArgsPointer<bool> box;
    battle.object("Battlefield/Eagle").send("GetMultiplayer", eng::box(box));
    return box.Args();
  };
  // One entry, for the second seat; the first player always plays and is not listed.
  EXPECT_EQ(seatsPlaying(), std::vector<bool>{true});
  gc().score = 1200;
  gc().seats[1].score = 700;
  gc().gameOver();
  battle.frames(1);
  EXPECT_EQ(text("Canvas/GameOverScreen/Score/Points"), "1200");
  EXPECT_EQ(text("Canvas/GameOverScreen/Score/SecondPoints"), "700");

  start(false);
  // The lambda looks the Eagle up when called, so it now asks the new battle. The list keeps its
  // one entry, false this time, and does not become empty.
  EXPECT_EQ(seatsPlaying(), std::vector<bool>{false});
  EXPECT_EQ(battle.engine().findPath("Canvas/GameOverScreen/Score/SecondPoints"), nullptr) << "one player: one score";
}
