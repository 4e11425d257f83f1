// The advert placement against a fake advertising service: creation, the adverts it keeps
// loaded, its five handlers, and events that arrive on the service's own thread.
#include <gtest/gtest.h>

#include <thread>

#include "AdTestSupport.h"
#include "engine/ui/RectLayout.h"

namespace adtest {
namespace {

TEST(AdPlacement, CreationInitialisesTheServiceLoadsTheBannerAndTheFirstFrameAnInterstitial) {
  auto ads = std::make_shared<FakeAdService>();
  AdGame game(ads);
  game.openMenu();

  // Stops the test on a null placement, since the next line goes through the pointer.
  ASSERT_NE(AdControl::control, nullptr);
  EXPECT_TRUE(AdControl::control->object().persistent());
  // The identifiers come from the settings file among the resources.
  EXPECT_EQ(ads->initialised, std::vector<std::string>{"brastovel-house-app"});
  EXPECT_EQ(game.log().count("admob inited -------------"), 1);
  ASSERT_EQ(ads->banners.size(), 1u);
  const FakeBanner& banner = *ads->banners[0];
  EXPECT_EQ(banner.sender.unitId, "brastovel-house-banner");
  EXPECT_EQ(banner.size, eng::AdSize::SmartBanner);
  EXPECT_EQ(banner.position, eng::AdPosition::Bottom);
  EXPECT_EQ(banner.loads, 1);
  // Walks the handler fields through member pointers. An empty one would mean that the service's
  // event has nowhere to go.
  for (auto event : {&eng::AdHandlers::loaded, &eng::AdHandlers::failedToLoad, &eng::AdHandlers::opening,
                     &eng::AdHandlers::closed, &eng::AdHandlers::leavingApplication})
    EXPECT_TRUE(banner.handlers.*event);
  ASSERT_EQ(ads->interstitials.size(), 1u);
  EXPECT_EQ(ads->latest().sender.unitId, "brastovel-house-interstitial");
  EXPECT_EQ(ads->latest().loads, 1);
  EXPECT_TRUE(ads->latest().handlers.closed);
}

TEST(AdPlacement, ReturningToTheMenuBringsNoSecondPlacementAndNoSecondBanner) {
  auto ads = std::make_shared<FakeAdService>();
  AdGame game(ads);
  game.openMenu();
  AdControl* first = AdControl::control;
  for (int visit = 0; visit < 2; ++visit) {
    game.load("Main");
    game.load("Start");
  }
  EXPECT_EQ(AdControl::control, first);
  // Counts the placements among the engine's objects, which would catch a duplicate living beside
  // the one that control points to.
  EXPECT_EQ(game.placements(), 1);
  EXPECT_EQ(ads->banners.size(), 1u);
  EXPECT_EQ(ads->initialised.size(), 1u);
  EXPECT_EQ(game.log().count("admob inited"), 1);
}

TEST(AdPlacement, EachEventFromTheServiceThreadIsLoggedOnTheMainLoop) {
  struct Case {
    // Points at a field of AdHandlers rather than at a handler, so one table serves the banner and
    // the interstitial alike.
    const eng::AdHandler eng::AdHandlers::*event;
    const char* message;
    const char* line;
  };
  const Case cases[] = {
      {&eng::AdHandlers::loaded, "", "HandleAdLoaded event received"},
      {&eng::AdHandlers::failedToLoad, "no fill", "HandleFailedToReceiveAd event received with message: no fill"},
      {&eng::AdHandlers::opening, "", "HandleAdOpened event received"},
      {&eng::AdHandlers::closed, "", "HandleAdClosed event received"},
      {&eng::AdHandlers::leavingApplication, "", "HandleAdLeavingApplication event received"},
  };
  auto ads = std::make_shared<FakeAdService>();
  AdGame game(ads);
  game.openMenu();
  for (const bool banner : {true, false})
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.line) + (banner ? " (banner)" : " (interstitial)"));
      // Each round starts with an empty log, so the comparison below can demand exactly one line.
      game.log().clear();
      // latest() is read anew each round because a closed event makes the placement create another
      // interstitial. The cast gives both branches a common type: the two fakes are siblings that
      // share FakeAdvert.
      const FakeAdvert& from = banner ? static_cast<const FakeAdvert&>(*ads->banners[0]) : ads->latest();
      from.fromServiceThread(c.event, c.message);
      // Handed over, not acted on: the service's thread touched nothing of the game.
      EXPECT_FALSE(game.log().contains("event received"));
      // fromServiceThread joins its thread before it returns, so the count is settled: one event,
      // one task waiting for the main loop.
      EXPECT_EQ(game.engine().mainQueue().pending(), 1u);
      game.frames(1);
      EXPECT_EQ(game.log().lines(), std::vector<std::string>{c.line});
    }
}

TEST(AdPlacement, ClosingLoadsTheNextInterstitialOnTheMainLoop) {
  auto ads = std::make_shared<FakeAdService>();
  AdGame game(ads);
  game.openMenu();
  // Shared handlers: the banner's closing loads a new interstitial as well.
  for (const bool banner : {false, true}) {
    const size_t before = ads->interstitials.size();
    const FakeAdvert& from = banner ? static_cast<const FakeAdvert&>(*ads->banners[0]) : ads->latest();
    from.fromServiceThread(&eng::AdHandlers::closed);
    // Still unchanged although the handler has already run: it only queued the work, and the next
    // frame does the loading.
    EXPECT_EQ(ads->interstitials.size(), before);
    game.frames(1);
    ASSERT_EQ(ads->interstitials.size(), before + 1);
    EXPECT_EQ(ads->latest().loads, 1);
    // The fake notes the thread that called createInterstitial. It has to be this one, which runs
    // the frames, and not the service's.
    EXPECT_EQ(ads->interstitialThreads.back(), std::this_thread::get_id());
    // The placement has to hold the newest interstitial; with the old one it would go on asking an
    // advert that has already closed.
    EXPECT_EQ(AdControl::control->interstitial.get(), &ads->latest());
  }
}

TEST(AdPlacement, ShowingWithoutALoadedInterstitialShowsNothingAndLoadsAnother) {
  auto ads = std::make_shared<FakeAdService>();
  AdGame game(ads);
  game.openMenu();
  AdControl& placement = *AdControl::control;
  // The fake's load leaves the advert unloaded unless loadAtOnce is set, so this call finds
  // nothing ready and creates the second interstitial.
  placement.showGoogleAd();
  EXPECT_EQ(ads->shows(), 0);
  ASSERT_EQ(ads->interstitials.size(), 2u);

  ads->latest().loaded = true;
  placement.showGoogleAd();
  EXPECT_EQ(ads->shows(), 1);
  // A successful show creates no replacement. That waits for the closed event, which the fake does
  // not raise by itself.
  EXPECT_EQ(ads->interstitials.size(), 2u);
}

TEST(AdPlacement, RemovingTheBannerDestroysItAndItTakesNoRoom) {
  auto ads = std::make_shared<FakeAdService>();
  ads->bannerHeight = 150;
  AdGame game(ads);
  game.openMenu();
  AdControl& placement = *AdControl::control;
  EXPECT_EQ(placement.bannerHeight(), 150);
  placement.RemoveBannerAD();
  EXPECT_TRUE(ads->banners[0]->destroyed);
  EXPECT_EQ(placement.bannerHeight(), 0);
  placement.RemoveBannerAD();  // none left: nothing happens
}

TEST(AdPlacement, EventsForAPlacementThatIsGoneAreDropped) {
  // Held by pointer so that the game can end in mid-test while the service, owned by the test,
  // lives on.
  auto ads = std::make_shared<FakeAdService>();
  auto game = std::make_unique<AdGame>(ads);
  game->openMenu();
  // A copy of the handlers, taken while the placement still exists, stands for an event that the
  // service has yet to deliver.
  const eng::AdHandlers handlers = ads->latest().handlers;
  game.reset();
  // The static pointer has to be cleared with the placement; otherwise the next game in the same
  // process would find a dangling one.
  EXPECT_EQ(AdControl::control, nullptr);
  // The service may still deliver after the game has gone; nothing is left to touch.
  handlers.closed(eng::AdSender{}, eng::AdEventArgs{});
  // Still the one from the first frame: the late closed event, which would normally load another,
  // created nothing.
  EXPECT_EQ(ads->interstitials.size(), 1u);
}

}  // namespace
}  // namespace adtest
