// The offline house advertising service on an engine of its own: loads after its delay or fail,
// events from the service's own thread, the full-screen card that covers the game and the
// ways it closes, and the banner along the bottom.
#include <gtest/gtest.h>

#include <filesystem>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/ads/HouseAdService.h"
#include "engine/core/Engine.h"
#include "engine/media/Media.h"
#include "engine/render/Renderer.h"
#include "engine/platform/Log.h"
#include "engine/platform/Resources.h"
#include "engine/ui/ButtonWidget.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/MetricLayout.h"
#include "engine/ui/RectLayout.h"

namespace {

// What the service delivered, and on which thread.
class Events {
 public:
  // The handlers all write to this one recorder, so a test sees the events of several adverts in a
  // single order. The returned list is positional and has to follow the field order of AdHandlers.
  eng::AdHandlers handlers() {
    // Keeps the bare pointer to the name, which is sound because the callers pass string literals.
    const auto note = [this](const char* what) -> eng::AdHandler {
      return [this, what](const eng::AdSender&, const eng::AdEventArgs& a) {
        // Events arrive on the service's thread while the test reads on its own, so both lists are
        // touched under the lock.
        const std::lock_guard<std::mutex> lock(mutex_);
        // A message is appended to the name, so a failure with "no fill" is noted as "failed: no
        // fill"; events without one keep the bare name.
        names_.push_back(a.message.empty() ? std::string(what) : std::string(what) + ": " + a.message);
        threads_.push_back(std::this_thread::get_id());
      };
    };
    return {note("loaded"), note("failed"), note("opened"), note("closed"), note("leaving")};
  }
  // Returns a copy, so the caller can compare it after the lock is released.
  std::vector<std::string> names() const {
    const std::lock_guard<std::mutex> lock(mutex_);
    return names_;
  }
  // Compares with the calling thread, so it has to be called from the one that runs the frames.
  // With no events it answers false, so a test cannot pass because nothing was delivered.
  bool allFromAnotherThread() const {
    const std::lock_guard<std::mutex> lock(mutex_);
    for (const auto& t : threads_)
      if (t == std::this_thread::get_id()) return false;
    return !threads_.empty();
  }
  void clear() {
    const std::lock_guard<std::mutex> lock(mutex_);
    names_.clear();
    threads_.clear();
  }

 private:
  // Mutable because the const readers have to lock it too.
  mutable std::mutex mutex_;
  std::vector<std::string> names_;
  std::vector<std::thread::id> threads_;
};

using Names = std::vector<std::string>;

// Takes what reaches the game: the fire button and widget clicks.
struct Game : eng::Behaviour<Game> {
  // Presses and clicks that got past the service's adverts; a count that stays 0 means that the
  // advert took the input.
  int fires = 0, clicks = 0;
  // Registers the handler under the name that the button's onClick sends; without it the click
  // would not reach the counter.
  static void declareMessages(eng::Messages<Game>& m) { m.on("Clicked", &Game::Clicked); }
  void Clicked() { ++clicks; }
  void update() override {
    if (engine().input().pressed(eng::Button::Fire)) ++fires;
  }
};

// The screen the service runs on, and the card's scene file (empty: the engine's own card;
// a name: from the game's assets).
struct Screen {
  SDL_Point output{1280, 720};
  float dpi = 96;
  eng::SafeArea safe{};
  std::string cardScene;
};

class House {
 public:
  explicit House(eng::HouseAdOptions options = {}, const Screen& screen = {}) {
    eng::Services s = eng::Services::forTests();
    service_ = std::make_shared<eng::HouseAdService>(options, s.log);
    s.ads = service_;
    s.system.screenWidth = screen.output.x;
    s.system.screenHeight = screen.output.y;
    s.system.dpi = screen.dpi;
    s.system.safeArea = screen.safe;
    if (!screen.cardScene.empty())
      s.resources = std::make_shared<eng::Resources>(std::vector<std::filesystem::path>{BRASTOVEL_ASSETS_DIR});
    engine_ = std::make_unique<eng::Engine>(std::move(s));
    eng::MediaOptions media;
    media.windowWidth = screen.output.x;
    media.windowHeight = screen.output.y;
    eng::installSimulation(*engine_, media);
    eng::installDisplay(*engine_, media, nullptr);
    eng::HouseAdContent content;
    content.cardScene = screen.cardScene;
    service_->setContent(content);
    engine_->registerScene("Test", [this](eng::Engine& e) {
      // A button over the whole screen, under whatever the service draws.
      eng::Object& canvas = e.create("Canvas");
      canvas.add<eng::RectLayout>().stretch();
      game_ = &canvas.add<Game>();
      canvas.add<eng::ButtonWidget>().onClick = {{canvas.ref(), "Clicked", {}}};
    });
    engine_->loadSceneNow("Test");
  }

  eng::Engine& engine() { return *engine_; }
  eng::HouseAdService& service() { return *service_; }
  Game& game() { return *game_; }
  // The real size of the render target, from which the card and the banner are laid out; taps have
  // to use the same size to hit them.
  SDL_Point output() const { return engine_->system<eng::Renderer>()->outputSize(); }
  void frames(int n) { engine_->runFrames(n); }
  // Assumes 60 frames a second. Adding 0.5 rounds to the nearest frame, so 0.4 seconds give 24
  // even if the product falls just short.
  void seconds(double s) { frames(static_cast<int>(s * 60 + 0.5)); }

  // A loaded interstitial, shown.
  std::shared_ptr<eng::InterstitialAd> showCard(Events& events) {
    auto ad = service_->createInterstitial("unit");
    ad->setHandlers(events.handlers());
    ad->load({});
    // Enough for a load without delay, so a House used with showCard needs a load time of 0.
    frames(2);
    EXPECT_TRUE(ad->isLoaded());
    ad->show();
    return ad;
  }
  // A full press and release with a frame for each, so that the next tap starts as a new press.
  void tap(eng::Vec2 at) {
    engine_->input().pointer({eng::PointerEvent::Phase::Down, 1, at.x, at.y});
    frames(1);
    engine_->input().pointer({eng::PointerEvent::Phase::Up, 1, at.x, at.y});
    frames(1);
  }

 private:
  std::shared_ptr<eng::HouseAdService> service_;
  std::unique_ptr<eng::Engine> engine_;
  Game* game_ = nullptr;
};

TEST(HouseAdService, AnAdvertLoadsAfterTheDelayAndTheEventComesFromTheServiceThread) {
  House house({0.5, ""});
  Events events;
  auto ad = house.service().createInterstitial("unit");
  ad->setHandlers(events.handlers());
  ad->load({});
  // 24 frames, short of the 30 that the delay of 0.5 seconds takes. The 12 frames below bring the
  // total to 36.
  house.seconds(0.4);
  EXPECT_FALSE(ad->isLoaded());
  EXPECT_TRUE(events.names().empty());
  house.seconds(0.2);
  EXPECT_TRUE(ad->isLoaded());
  // Read without waiting, so the test relies on the service having delivered the event by the time
  // the frame ends.
  EXPECT_EQ(events.names(), Names{"loaded"});
  EXPECT_TRUE(events.allFromAnotherThread());
  // Loads wait in real time: a stopped game clock does not stop them.
  house.engine().setTimeScale(0);
  // Has no handlers at all, which shows that a load completes without anyone listening.
  auto second = house.service().createInterstitial("unit");
  second->load({});
  house.seconds(0.6);
  EXPECT_TRUE(second->isLoaded());
}

TEST(HouseAdService, AFailingServiceReportsItsMessageAndItsBannerTakesNoRoom) {
  House house({0, "no fill"});
  Events events;
  auto ad = house.service().createInterstitial("unit");
  ad->setHandlers(events.handlers());
  ad->load({});
  auto banner = house.service().createBanner("banner", eng::AdSize::SmartBanner, eng::AdPosition::Bottom);
  banner->setHandlers(events.handlers());
  // Before the outcome of its load is known, the banner already claims its room; the failure below
  // gives it back.
  EXPECT_GT(banner->heightInPixels(), 0);
  banner->load({});
  house.frames(1);
  EXPECT_FALSE(ad->isLoaded());
  ad->show();  // nothing to show
  house.frames(1);
  EXPECT_FALSE(house.service().cardShown());
  // Two failures, one for each advert, and no "opened": showing the unloaded interstitial raised
  // no event.
  EXPECT_EQ(events.names(), (Names{"failed: no fill", "failed: no fill"}));
  EXPECT_EQ(banner->heightInPixels(), 0);
  EXPECT_FALSE(house.service().bannerShown());
}

TEST(HouseAdService, TheCardHoldsTheGamesTimeUntilItClosesByEachWay) {
  enum class Way { Escape, CloseButton, Body, ScriptClick, Timeout };
  for (const Way way : {Way::Escape, Way::CloseButton, Way::Body, Way::ScriptClick, Way::Timeout}) {
    SCOPED_TRACE(static_cast<int>(way));
    House house({0, ""});
    Events events;
    auto ad = house.showCard(events);
    EXPECT_TRUE(house.service().cardShown());
    EXPECT_FALSE(ad->isLoaded());  // shown once
    house.frames(1);
    const double held = house.engine().time().time;
    house.frames(30);
    EXPECT_EQ(house.engine().time().time, held);
    EXPECT_EQ(house.engine().timeScale(), 1);  // the game's own scale is left alone
    EXPECT_EQ(events.names(), (Names{"loaded", "opened"}));

    const auto card = house.service().cardLayoutFor(house.output());
    switch (way) {
      case Way::Escape:
        house.engine().input().keyEvent("Escape", true);
        house.frames(1);
        house.engine().input().keyEvent("Escape", false);
        break;
      case Way::CloseButton: house.tap(card.close.centre()); break;
      case Way::Body: house.tap(card.picture.centre()); break;
      case Way::ScriptClick:
        house.engine().input().widgetCommand({eng::Input::WidgetCommand::Kind::Click, "Canvas", 0});
        house.frames(1);
        break;
      case Way::Timeout:
        house.seconds(eng::HouseAdService::kCardSeconds - 0.5 - 0.25);
        EXPECT_TRUE(house.service().cardShown());
        house.seconds(0.5);
        break;
    }
    EXPECT_FALSE(house.service().cardShown());
    // No "leaving": the card has nowhere to send the player.
    EXPECT_EQ(events.names(), (Names{"loaded", "opened", "closed"}));
    EXPECT_TRUE(events.allFromAnotherThread());
    house.frames(2);
    EXPECT_GT(house.engine().time().time, held);
    // The card took the presses that closed it: none reached the game below.
    EXPECT_EQ(house.game().clicks, 0);
  }
}

TEST(HouseAdService, TheCardTakesThePlayersPressesWhileItIsUp) {
  House house({0, ""});
  Events events;
  house.showCard(events);
  house.engine().input().keyEvent("G", true);
  house.frames(1);
  EXPECT_EQ(house.game().fires, 0);
  EXPECT_TRUE(house.service().cardShown());  // a fire key does not close it
  house.engine().input().keyEvent("G", false);
  house.service().closeCard();
  house.frames(1);
  house.engine().input().keyEvent("G", true);
  house.frames(1);
  EXPECT_EQ(house.game().fires, 1);
}

TEST(HouseAdService, FollowingAnAdvertDeliversLeavingTheApplicationBeforeClosed) {
  House house({0, ""});
  int followed = 0;
  eng::HouseAdContent content;
  content.banner = [&] {
    eng::HouseAdvert a;
    a.caption = "PLAY";
    a.follow = [&] { ++followed; };
    return a;
  };
  content.card = content.banner;
  house.service().setContent(content);
  Events events;
  auto banner = house.service().createBanner("banner", eng::AdSize::SmartBanner, eng::AdPosition::Bottom);
  banner->setHandlers(events.handlers());
  banner->load({});
  house.frames(1);
  ASSERT_TRUE(house.service().bannerShown());

  // Above the banner the game takes the tap; on it the banner does.
  const eng::Rect strip = house.service().bannerRect(house.output());
  house.tap({strip.centre().x, strip.y - 10});
  EXPECT_EQ(house.game().clicks, 1);
  house.tap(strip.centre());
  EXPECT_EQ(house.game().clicks, 1);
  EXPECT_EQ(followed, 1);
  EXPECT_EQ(events.names(), (Names{"loaded", "opened", "leaving", "closed"}));

  // A hidden banner takes nothing.
  banner->hide();
  house.tap(strip.centre());
  EXPECT_EQ(house.game().clicks, 2);

  events.clear();
  house.showCard(events);
  house.tap(house.service().cardLayoutFor(house.output()).picture.centre());
  EXPECT_EQ(followed, 2);
  EXPECT_EQ(events.names(), (Names{"loaded", "opened", "leaving", "closed"}));
}

// The height in dp is pixels * 160 / dpi, and the chosen banner height is turned back the same
// way. For 1080 at 420 dpi that is about 411 dp, so 50 dp, which is 131.25 pixels and rounds to
// 131. For 1080 at 96 dpi it is 1800 dp, so 90 dp or 54 pixels. The row with 400 at 160 dpi sits
// on the limit and still gets 32.
TEST(HouseAdService, TheSmartBannerIsAsHighAsTheScreensHeightInDensityIndependentPixelsSays) {
  struct Case {
    int screen;
    float dpi;
    float pixels;
  };
  // Up to 400 dp high: 32 dp; up to 720: 50 dp; above: 90 dp.
  const Case rules[] = {
      {1080, 96, 54}, {720, 96, 54}, {1080, 420, 131}, {1080, 480, 96}, {600, 160, 50}, {400, 160, 32},
  };
  for (const Case& c : rules)
    EXPECT_EQ(eng::HouseAdService::smartBannerHeight(c.screen, c.dpi), c.pixels) << c.screen << " at " << c.dpi;
}

TEST(HouseAdService, ABannerThatIsDestroyedTakesNoRoomAndDrawsNoMore) {
  House house({0, ""});
  auto banner = house.service().createBanner("banner", eng::AdSize::SmartBanner, eng::AdPosition::Bottom);
  banner->load({});
  house.frames(1);
  EXPECT_TRUE(house.service().bannerShown());
  // With a single banner shown, the service's own figure has to agree with the banner's.
  EXPECT_EQ(house.service().bannerHeight(), banner->heightInPixels());
  // Takes effect at once, as no frame runs before the checks. The test still holds the banner,
  // which has to answer with a height of 0 after it is destroyed.
  banner->destroy();
  EXPECT_FALSE(house.service().bannerShown());
  EXPECT_EQ(banner->heightInPixels(), 0);
  EXPECT_EQ(house.service().bannerHeight(), 0);
}

// On a dense screen the card's close button grows to a fingertip and the heading and the
// picture move down under it; on an upright screen the card is a column; a desktop's card
// keeps its look. The engine's own card and the game's file alike; a file that is not there
// is told of and leaves the engine's own card, which still closes.
TEST(HouseAdService, TheCardsCloseButtonIsAFingertipOnEveryScreen) {
  const Screen screens[] = {{{1920, 1080}, 96},  {{2340, 1080}, 400}, {{1080, 2400}, 400},
                            {{1280, 720}, 480},  {{2048, 1536}, 264}, {{3200, 1440}, 480},
                            {{1536, 2048}, 264}, {{720, 1280}, 320},  {{2340, 1080}, 400, {110, 0, 110, 0}},
                            {{1080, 2340}, 400, {0, 110, 0, 70}}};
  for (const std::string scene : {"", "AdvertCard", "NoSuchCard"}) {
    for (Screen c : screens) {
      c.cardScene = scene;
      SCOPED_TRACE(scene + " " + std::to_string(c.output.x) + "x" + std::to_string(c.output.y) + " at " +
                   std::to_string(c.dpi));
      House house({0, ""}, c);
      Events events;
      house.showCard(events);
      house.frames(1);
      const auto l = house.service().cardLayoutFor(house.output());
      EXPECT_EQ(static_cast<eng::MemoryLog&>(house.engine().log()).count("no such scene file"), scene == "NoSuchCard" ? 1 : 0);
      const float perMm = c.dpi / 25.4f;
      // 9 mm, or the layout rule's 7 mm on a screen under 2.5 inches across.
      const float floorMm = eng::MetricLayout::floorFor(9, eng::Canvas(c.output.x, c.output.y), c.dpi);
      EXPECT_GE(std::min(l.close.w, l.close.h), floorMm * perMm - 0.01f);
      const eng::Rect& k = l.card;
      EXPECT_TRUE((eng::Rect{l.close.x - k.x, l.close.y - k.y, l.close.w, l.close.h}.inside(k.w, k.h)));
      for (const eng::Rect* r : {&l.badge, &l.heading, &l.picture, &l.caption}) EXPECT_FALSE(l.close.overlaps(*r));
      EXPECT_GT(l.picture.h, 0);
      EXPECT_LE(l.picture.y + l.picture.h, l.caption.y);
      EXPECT_LE(l.heading.y + l.heading.h, l.picture.y);
      // The card inside the safe part of the screen, a column on an upright one.
      const eng::Rect safe{c.safe.left, c.safe.top, c.output.x - c.safe.left - c.safe.right,
                           c.output.y - c.safe.top - c.safe.bottom};
      EXPECT_TRUE((eng::Rect{k.x - safe.x, k.y - safe.y, k.w, k.h}.inside(safe.w, safe.h)));
      EXPECT_EQ(k.h > k.w, c.output.y > c.output.x);
    }
  }
  // The desktop's card where it has always been drawn.
  House desktop({0, ""}, {{1920, 1080}, 96, {}, "AdvertCard"});
  Events quiet;
  desktop.showCard(quiet);
  const auto designed = desktop.service().cardLayoutFor(desktop.output());
  EXPECT_EQ(designed.card, (eng::Rect{320, 80, 1280, 920}));
  EXPECT_EQ(designed.close, (eng::Rect{1328, 112, 240, 72}));
  EXPECT_EQ(designed.heading, (eng::Rect{320, 200, 1280, 80}));
  EXPECT_EQ(designed.picture, (eng::Rect{360, 304, 1200, 512}));
  EXPECT_EQ(designed.caption, (eng::Rect{320, 840, 1280, 72}));
  EXPECT_EQ(designed.closeLook.fontPixels, 32);
  EXPECT_EQ(designed.headingLook.fontPixels, 64);

  // A tap on the grown part of the button closes the card without following it.
  House house({0, ""}, {{1920, 1080}, 400});
  int followed = 0;
  eng::HouseAdContent content;
  content.card = [&] {
    eng::HouseAdvert a;
    a.follow = [&] { ++followed; };
    return a;
  };
  house.service().setContent(content);
  Events events;
  house.showCard(events);
  house.frames(1);
  const auto l = house.service().cardLayoutFor(house.output());
  ASSERT_GT(l.close.h, designed.close.h + 8);
  house.tap({l.close.x + l.close.w / 2, l.close.y + l.close.h - 4});
  EXPECT_FALSE(house.service().cardShown());
  EXPECT_EQ(followed, 0);
}

}  // namespace
