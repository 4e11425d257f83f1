// The game with its offline house adverts: each advert at its moment, the game paused under a
// card and the player's own pause kept apart from it, and a failing service that leaves the
// game fully playable.
#include <gtest/gtest.h>

#include "AdTestSupport.h"
#include "autoplay/AttractBattle.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/RecordingAudio.h"
#include "engine/ui/RectLayout.h"

namespace adtest {
namespace {

// A delay of 0 makes adverts ready within the next frames, and a non-empty failure makes loads
// fail with that message. The test keeps its own pointer to the service, to ask what is on screen.
std::shared_ptr<eng::HouseAdService> house(double loadSeconds, std::string failure = {}) {
  return std::make_shared<eng::HouseAdService>(eng::HouseAdOptions{loadSeconds, std::move(failure)}, nullptr);
}

// Goes through the input system, as a scripted click does, so a card on screen can take it. Two
// frames leave room for a scene load that the click asks for.
void click(AdGame& game, const std::string& path) {
  game.engine().input().widgetCommand({eng::Input::WidgetCommand::Kind::Click, path, 0});
  game.frames(2);
}

// Press and release get a frame each, so the key is up again before the next call.
void escape(AdGame& game) {
  game.engine().input().keyEvent("Escape", true);
  game.frames(1);
  game.engine().input().keyEvent("Escape", false);
  game.frames(1);
}

void clearStage(AdGame& game) {
  game.engine().find("Eagle")->send("LoadMap", true);
  game.frames(1);
}

// Reads the player's own pause from its panel. Time held by an advert card does not show here,
// which lets the tests tell the two apart.
bool paused(AdGame& game) { return game.object("Canvas/Resume").activeSelf(); }

TEST(HouseAdGame, EachAdvertShowsAtItsMomentAndTheLogTellsOfIt) {
  auto ads = house(0.5);
  AdGame game(ads);
  game.openMenu();
  EXPECT_FALSE(ads->bannerShown());  // still loading
  // The banner takes 0.5 seconds to load, which is 30 frames at 60 a second; the menu's first
  // frame has already passed.
  game.frames(30);
  EXPECT_TRUE(ads->bannerShown());

  click(game, "Canvas/CanvasStart/Start");
  click(game, "Canvas/CanvasLevel/PanelLevel/Board/Stage (1)");
  ASSERT_EQ(game.engine().activeScene(), "Main");
  EXPECT_FALSE(ads->bannerShown());
  // 40 frames are about 0.67 seconds, longer than the load of 0.5, so the interstitial requested
  // at the start of the battle is ready for the cleared stage.
  game.frames(40);

  clearStage(game);
  EXPECT_TRUE(ads->cardShown());
  EXPECT_EQ(game.settings().Level, 2);
  // The opened event is handed to the main loop, so its log line needs a frame to appear.
  game.frames(1);
  EXPECT_EQ(game.log().count("HandleAdOpened event received"), 1);
  // Escape closes the card and nothing else: the battle is not paused by it.
  escape(game);
  EXPECT_FALSE(ads->cardShown());
  EXPECT_FALSE(paused(game));
  EXPECT_EQ(game.engine().timeScale(), 1);
  EXPECT_EQ(game.log().count("HandleAdClosed event received"), 1);
  // Closing loaded the next one.
  const int loadedBefore = game.log().count("HandleAdLoaded event received");
  // 35 frames, about 0.58 seconds, cover the delay of the load that closing the card began.
  game.frames(35);
  EXPECT_EQ(game.log().count("HandleAdLoaded event received"), loadedBefore + 1);
  EXPECT_TRUE(AdControl::control->interstitial->isLoaded());

  game.battle().gameOver();
  EXPECT_TRUE(ads->cardShown());
  EXPECT_TRUE(game.object("Canvas/GameOverScreen").activeSelf());
}

TEST(HouseAdGame, AnAdvertOverThePlayersPauseLeavesTheGamePausedWhenItCloses) {
  auto ads = house(0);
  AdGame game(ads);
  game.startBattle(1);
  game.frames(2);
  click(game, "Canvas/Pause");
  ASSERT_TRUE(paused(game));
  // Calls the placement directly, as none of the usual advert moments falls within a pause.
  AdControl::control->showGoogleAd();
  ASSERT_TRUE(ads->cardShown());
  game.frames(10);
  escape(game);
  EXPECT_FALSE(ads->cardShown());
  game.frames(5);
  EXPECT_TRUE(paused(game));
  EXPECT_TRUE(game.battle().isStopControl);
  // The card holds time without touching the scale, so closing it has no scale to restore and the
  // player's 0 survives.
  EXPECT_EQ(game.engine().timeScale(), 0);
  const double t = game.engine().time().time;
  click(game, "Canvas/Resume/Button");
  game.frames(5);
  EXPECT_GT(game.engine().time().time, t);
}

TEST(HouseAdGame, ABattleRestartedUnderAnAdvertStartsItsClockOnlyOnceTheCardCloses) {
  auto ads = house(0);
  AdGame game(ads);
  game.startBattle(1);
  game.frames(2);
  game.settings().deadCount = 2;
  click(game, "Canvas/Pause");
  click(game, "Canvas/Resume/Restart");
  ASSERT_TRUE(ads->cardShown());
  EXPECT_EQ(game.settings().deadCount, 0);
  // The restarted battle is there, its clock standing.
  const GameControl* restarted = GameControl::control;
  ASSERT_NE(restarted, nullptr);
  const double t = game.engine().time().time;
  game.frames(120);
  EXPECT_EQ(game.engine().time().time, t);
  EXPECT_EQ(game.engine().timeScale(), 1);
  EXPECT_FALSE(paused(game));

  const auto card = ads->cardLayoutFor({1920, 1080});
  game.engine().input().pointer({eng::PointerEvent::Phase::Down, 1, card.close.centre().x, card.close.centre().y});
  game.frames(2);
  EXPECT_FALSE(ads->cardShown());
  game.frames(5);
  EXPECT_GT(game.engine().time().time, t);
  EXPECT_EQ(GameControl::control, restarted);
}

int started(AdGame& game, const std::string& clip) {
  int n = 0;
  for (const eng::PlayedSound& p : game.engine().system<eng::AudioSystem>()->recording()->played()) n += p.clip == clip;
  return n;
}

// The card after a cleared stage silences the next stage's start: its tune plays as the card
// closes, once.
TEST(HouseAdGame, TheNextStagesTunePlaysWhenTheCardCloses) {
  auto ads = house(0);
  AdGame game(ads);
  game.startBattle(1);
  game.frames(40);
  ASSERT_EQ(started(game, "StageStart"), 1);
  clearStage(game);
  ASSERT_TRUE(ads->cardShown());
  game.frames(30);
  EXPECT_EQ(started(game, "StageStart"), 1) << "nothing plays under the card";
  escape(game);
  ASSERT_FALSE(ads->cardShown());
  game.frames(5);
  EXPECT_EQ(started(game, "StageStart"), 2);
  game.frames(60);
  EXPECT_EQ(started(game, "StageStart"), 2);
}

// The card's words fit what just happened: a lost stage or a restart invites to that stage
// again, a cleared one to the stage that follows, the way to the menu to the next open one.
TEST(HouseAdGame, TheCardsWordsFitTheMomentItShowsAt) {
  struct Moment {
    const char* what;
    void (*bring)(AdGame&);
    const char* heading;
    const char* caption;
  };
  const Moment moments[] = {
      {"a lost stage 1", [](AdGame& g) { g.battle().gameOver(); }, "TRY AGAIN", "PLAY STAGE 1"},
      {"stage 1 cleared", [](AdGame& g) { clearStage(g); }, "NEXT STAGE", "PLAY STAGE 2"},
      {"a third restart",
       [](AdGame& g) {
         g.settings().deadCount = 2;
         g.battle().reload();
       },
       "TRY AGAIN", "PLAY STAGE 2"},
      {"a third return to the menu",
       [](AdGame& g) {
         g.settings().deadCount = 2;
         g.battle().backToMenu();
       },
       "KEEP PLAYING", "PLAY STAGE 2"},
  };
  auto ads = house(0);
  AdGame game(ads);
  game.startBattle(1);
  for (const Moment& m : moments) {
    game.frames(3);
    m.bring(game);
    ASSERT_TRUE(ads->cardShown()) << m.what;
    EXPECT_EQ(ads->shownCard().heading, m.heading) << m.what;
    EXPECT_EQ(ads->shownCard().caption, m.caption) << m.what;
    EXPECT_EQ(ads->shownCard().picture, std::string("Stage") + m.caption[11]) << m.what;
    escape(game);
    game.frames(2);
  }
}

// Whatever a person presses to be rid of a card closes it, a controller's buttons too.
TEST(HouseAdGame, TheCardClosesByEveryKeyAndButtonThatMeansGoOn) {
  struct Press {
    const char* what;
    void (*give)(eng::Input&, bool down);
  };
  const Press presses[] = {
      {"Escape", [](eng::Input& in, bool down) { in.keyEvent("Escape", down); }},
      {"Return", [](eng::Input& in, bool down) { in.keyEvent("Return", down); }},
      {"Space", [](eng::Input& in, bool down) { in.keyEvent("Space", down); }},
      {"Keypad Enter", [](eng::Input& in, bool down) { in.keyEvent("Keypad Enter", down); }},
      {"south button",
       [](eng::Input& in, bool down) { in.setButton(eng::Button::Confirm, down, eng::InputSource::Controller); }},
      {"east button",
       [](eng::Input& in, bool down) { in.setButton(eng::Button::Back, down, eng::InputSource::Controller); }},
      {"start button",
       [](eng::Input& in, bool down) { in.setButton(eng::Button::Pause, down, eng::InputSource::Controller); }},
  };
  auto ads = house(0);
  AdGame game(ads);
  game.startBattle(1);
  game.frames(3);
  for (const Press& press : presses) {
    AdControl::control->showGoogleAd();
    ASSERT_TRUE(ads->cardShown()) << press.what;
    game.frames(2);
    press.give(game.engine().input(), true);
    game.frames(1);
    press.give(game.engine().input(), false);
    game.frames(1);
    EXPECT_FALSE(ads->cardShown()) << press.what;
    // Nor did the press reach the battle under the card.
    EXPECT_FALSE(paused(game)) << press.what;
    game.frames(3);
  }
}

// The attract battle neither loads nor shows an advert, at its stage clear or its game over,
// so that the first key a person presses reaches it and ends it.
TEST(HouseAdGame, TheAttractBattleShowsNoAdvertAndAKeyEndsItAtOnce) {
  auto ads = house(0);
  AdGame game(ads);
  game.openMenu();
  game.frames(3);
  const int loaded = game.log().count("HandleAdLoaded event received");
  AttractBattle::begin(game.engine(), 1);
  game.frames(3);
  ASSERT_EQ(game.engine().activeScene(), "Main");
  clearStage(game);
  game.frames(3);
  EXPECT_FALSE(ads->cardShown());
  game.battle().gameOver();
  game.frames(3);
  EXPECT_FALSE(ads->cardShown());
  EXPECT_EQ(game.log().count("HandleAdOpened"), 0);
  EXPECT_EQ(game.log().count("HandleAdLoaded event received"), loaded);

  game.engine().input().keyEvent("Return", true);
  game.frames(2);
  EXPECT_EQ(game.engine().activeScene(), "Start");
}

TEST(HouseAdGame, AFailingServiceLeavesTheGameFullyPlayable) {
  auto ads = house(0, "no fill");
  AdGame game(ads);
  game.openMenu();
  click(game, "Canvas/CanvasStart/Start");
  // A banner that never came takes no room.
  EXPECT_FLOAT_EQ(game.object("Canvas/CanvasLevel/PanelLevel").get<eng::RectLayout>()->offsetMin().y, 5);
  click(game, "Canvas/CanvasLevel/PanelLevel/Board/Stage (1)");
  ASSERT_EQ(game.engine().activeScene(), "Main");
  game.frames(2);
  EXPECT_GE(game.log().count("HandleFailedToReceiveAd event received with message: no fill"), 2);

  const double t = game.engine().time().time;
  clearStage(game);
  EXPECT_EQ(game.settings().Level, 2);
  // The third reload brings the counter back to 0 although no card can show: the reset depends on
  // the count, not on a successful advert.
  for (int i = 0; i < 3; ++i) {
    game.battle().reload();
    game.frames(2);
  }
  EXPECT_EQ(game.settings().deadCount, 0);
  game.battle().gameOver();
  game.frames(30);
  EXPECT_TRUE(game.object("Canvas/GameOverScreen").activeSelf());
  EXPECT_FALSE(ads->cardShown());
  EXPECT_FALSE(ads->bannerShown());
  // One frame for the stage, six for the reloads and 30 after the game over make 37, about 0.62
  // seconds. More than 0.5 means that no failed advert held the clock.
  EXPECT_GT(game.engine().time().time, t + 0.5);
  EXPECT_EQ(game.log().count("HandleAdOpened"), 0);

  click(game, "Canvas/GameOverScreen/Menu");
  EXPECT_EQ(game.engine().activeScene(), "Start");
}

}  // namespace
}  // namespace adtest
