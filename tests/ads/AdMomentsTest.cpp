// The moments of play at which the game calls on its advert placement: the banner in the menu,
// a full-screen advert after a cleared stage, at the game-over screen and on every third exit.
#include <gtest/gtest.h>

#include "AdTestSupport.h"
#include "battle/MapLoad.h"
#include "engine/ui/RectLayout.h"
#include "frontend/StartControl.h"

namespace adtest {
namespace {

// Counts the wall objects under the folder that MapLoad holds, or zero when there is no folder.
// The tests use the number to tell which stage is on the field, which works only between stages
// whose counts differ.
size_t cellsOnTheField(AdGame& game) {
  const eng::Object* walls = game.engine().find("Eagle")->get<MapLoad>()->generatedWallFolder.get();
  return walls ? walls->children().size() : 0;
}

// Runs no frame: the tests read the level and the field as soon as the message has been sent.
void clearStage(AdGame& game) { game.engine().find("Eagle")->send("LoadMap", true); }

TEST(AdMoments, AClearedStageShowsTheLoadedAdvertBeforeTheNextStageIsBuilt) {
  auto ads = std::make_shared<FakeAdService>();
  AdGame game(ads);
  game.startBattle(1);
  const size_t stageOneCells = cellsOnTheField(game);

  // Not loaded yet: nothing shows, a new load starts, and the next stage starts regardless.
  const size_t loads = ads->interstitials.size();
  clearStage(game);
  EXPECT_EQ(ads->shows(), 0);
  EXPECT_EQ(ads->interstitials.size(), loads + 1);
  EXPECT_EQ(game.settings().Level, 2);
  const size_t stageTwoCells = cellsOnTheField(game);
  // If both stages had the same number of cells, the comparisons after the second clearing would
  // prove nothing.
  ASSERT_NE(stageTwoCells, stageOneCells);
  game.frames(1);

  // The service's list shares ownership of the advert, so this reference stays good even if later
  // loads add more to the list.
  FakeInterstitial& loaded = ads->latest();
  loaded.loaded = true;
  size_t cellsAtTheShow = 0;
  int levelAtTheShow = 0;
  // Runs inside show(), the one point where the test can see the game between recording the new
  // level and building its map.
  loaded.onShow = [&] {
    cellsAtTheShow = cellsOnTheField(game);
    levelAtTheShow = game.settings().Level;
  };
  clearStage(game);
  EXPECT_EQ(loaded.shows, 1);
  // Recorded and saved first, the field still the old stage's.
  EXPECT_EQ(levelAtTheShow, 3);
  EXPECT_EQ(cellsAtTheShow, stageTwoCells);
  EXPECT_NE(cellsOnTheField(game), stageTwoCells);
}

TEST(AdMoments, EveryThirdRestartOrReturnToTheMenuShowsOneAdvert) {
  enum class Exit { Reload, BackToMenu };
  struct Step {
    Exit exit;
    int shows;      // adverts shown so far
    int deadCount;  // afterwards
  };
  // Both kinds of exit move the same counter: it goes 1, 2, then back to 0 as the advert shows,
  // and the last row checks that counting starts afresh after that.
  const Step steps[] = {
      {Exit::Reload, 0, 1},     {Exit::Reload, 0, 2},     {Exit::Reload, 1, 0},
      {Exit::BackToMenu, 1, 1}, {Exit::BackToMenu, 1, 2}, {Exit::BackToMenu, 2, 0},
      {Exit::Reload, 2, 1},
  };
  auto ads = std::make_shared<FakeAdService>();
  // Set before the game exists, because each interstitial copies the flag when it is created.
  ads->loadAtOnce = true;
  AdGame game(ads);
  game.startBattle(1);
  int n = 0;
  for (const Step& s : steps) {
    SCOPED_TRACE("exit " + std::to_string(++n));
    if (s.exit == Exit::Reload) {
      game.battle().pauseGame();
      game.battle().reload();
    } else {
      game.battle().backToMenu();
    }
    game.frames(2);
    EXPECT_EQ(ads->shows(), s.shows);
    EXPECT_EQ(game.settings().deadCount, s.deadCount);
    if (s.exit == Exit::BackToMenu) {
      EXPECT_EQ(game.engine().activeScene(), "Start");
      // The next step calls battle(), which throws when there is no battle.
      game.load("Main");
    }
  }
}

TEST(AdMoments, TheGameOverScreenShowsAnAdvertAndItsButtonsCountNothing) {
  auto ads = std::make_shared<FakeAdService>();
  ads->loadAtOnce = true;
  AdGame game(ads);
  game.startBattle(1);
  // One short of the third exit: if either button below counted, the first would bring a second
  // advert.
  game.settings().deadCount = 2;
  game.battle().gameOver();
  EXPECT_EQ(ads->shows(), 1);
  game.frames(30);
  game.battle().reloadGameOver();
  game.frames(2);
  game.battle().backToMenuGameOver();
  game.frames(2);
  EXPECT_EQ(ads->shows(), 1);
  EXPECT_EQ(game.settings().deadCount, 2);
}

TEST(AdMoments, TheBannerShowsInTheMenuAndHidesWhileABattleRunsWhichLoadsAFreshAdvert) {
  auto ads = std::make_shared<FakeAdService>();
  AdGame game(ads);
  game.openMenu();
  // Held across the scene changes, so the same banner has to hide and come back; a replacement
  // would not pass.
  const FakeBanner& banner = *ads->banners.at(0);
  EXPECT_TRUE(banner.visible);
  for (int round = 0; round < 2; ++round) {
    const size_t loads = ads->interstitials.size();
    game.load("Main");
    EXPECT_FALSE(banner.visible);
    EXPECT_EQ(ads->interstitials.size(), loads + 1);
    game.load("Start");
    EXPECT_TRUE(banner.visible);
  }
}

TEST(AdMoments, TheStagePanelLeavesRoomForTheBanner) {
  struct Case {
    bool service;
    float bannerPixels;
    int screenHeight;
    float bottom;
  };
  // The bottom edge is 5 plus the banner's height scaled to a screen 1080 high: 150 px on 720
  // gives 150 * 1080 / 720 = 225, so 230.
  const Case cases[] = {{false, 0, 1080, 5}, {true, 150, 1080, 155}, {true, 150, 720, 230}, {true, 54, 1080, 59}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.bannerPixels) + " px on " + std::to_string(c.screenHeight));
    auto ads = std::make_shared<FakeAdService>();
    ads->bannerHeight = c.bannerPixels;
    AdGame game(c.service ? ads : nullptr, Screen{"en", c.screenHeight * 16 / 9, c.screenHeight});
    game.openMenu();
    game.object("Canvas").get<StartControl>()->GoSelectLevel();
    EXPECT_FLOAT_EQ(game.object("Canvas/CanvasLevel/PanelLevel").get<eng::RectLayout>()->offsetMin().y, c.bottom);
  }
}

}  // namespace
}  // namespace adtest
