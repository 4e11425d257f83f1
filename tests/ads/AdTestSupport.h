#pragma once
// The game with an advertising service of the test's choosing: a fake that records what the
// placement asks of it and lets the test decide when adverts load and which events come, or
// the offline house service. Scratch data folder, the game's own resources, headless media.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "ads/AdControl.h"
#include "battle/GameControl.h"
#include "engine/ads/HouseAdService.h"
#include "engine/core/Engine.h"
#include "engine/media/Media.h"
#include "engine/platform/AdService.h"
#include "foundations/Settings.h"
#include "scenes/Scenes.h"
#include "support/GameResources.h"
#include "support/Lookup.h"
#include "support/TempDir.h"

namespace adtest {

// ---- a fake service --------------------------------------------------------------------------

struct FakeAdvert {
  eng::AdSender sender;
  eng::AdHandlers handlers;
  int loads = 0;
  bool loaded = false;
  // Calls one of the five handlers as the service would, from a thread of its own.
  void fromServiceThread(const eng::AdHandler eng::AdHandlers::*event, std::string message = {}) const {
    const eng::AdHandler h = handlers.*event;
    ASSERT_TRUE(h) << "no handler registered";
    std::thread t([&] { h(sender, eng::AdEventArgs{message}); });
    t.join();
  }
};

struct FakeBanner : eng::BannerView, FakeAdvert {
  bool visible = true;
  bool destroyed = false;
  float height = 0;
  eng::AdSize size{};
  eng::AdPosition position{};
  void setHandlers(eng::AdHandlers h) override { handlers = std::move(h); }
  void load(const eng::AdRequest&) override { ++loads; }
  void show() override { visible = true; }
  void hide() override { visible = false; }
  void destroy() override { destroyed = true; }
  float heightInPixels() const override { return destroyed ? 0 : height; }
};

struct FakeInterstitial : eng::InterstitialAd, FakeAdvert {
  int shows = 0;
  bool loadsAtOnce = false;
  std::function<void()> onShow;  // the test looks at the game as the advert shows
  void setHandlers(eng::AdHandlers h) override { handlers = std::move(h); }
  void load(const eng::AdRequest&) override {
    ++loads;
    loaded = loadsAtOnce;
  }
  bool isLoaded() const override { return loaded; }
  void show() override {
    ++shows;
    loaded = false;
    if (onShow) onShow();
  }
};

class FakeAdService : public eng::AdService {
 public:
  std::vector<std::string> initialised;
  std::vector<std::shared_ptr<FakeBanner>> banners;
  std::vector<std::shared_ptr<FakeInterstitial>> interstitials;
  std::vector<std::thread::id> interstitialThreads;  // where each was created
  bool loadAtOnce = false;  // interstitials count as loaded as soon as they are asked to load
  float bannerHeight = 0;

  void initialize(const std::string& id) override { initialised.push_back(id); }
  std::shared_ptr<eng::BannerView> createBanner(const std::string& unit, eng::AdSize size,
                                                eng::AdPosition position) override {
    auto b = std::make_shared<FakeBanner>();
    b->sender = {eng::AdSender::Kind::Banner, unit};
    b->size = size;
    b->position = position;
    b->height = bannerHeight;
    banners.push_back(b);
    return b;
  }
  std::shared_ptr<eng::InterstitialAd> createInterstitial(const std::string& unit) override {
    auto i = std::make_shared<FakeInterstitial>();
    i->sender = {eng::AdSender::Kind::Interstitial, unit};
    i->loadsAtOnce = loadAtOnce;
    interstitials.push_back(i);
    interstitialThreads.push_back(std::this_thread::get_id());
    return i;
  }

  int shows() const {
    int n = 0;
    for (const auto& i : interstitials) n += i->shows;
    return n;
  }
  FakeInterstitial& latest() const { return *interstitials.back(); }
};

// ---- the game --------------------------------------------------------------------------------

struct Screen {
  std::string language = "en";
  int width = 1920;
  int height = 1080;
};

class AdGame {
 public:
  explicit AdGame(std::shared_ptr<eng::AdService> ads, Screen screen = {}) : ads_(std::move(ads)) {
    eng::Services s = eng::Services::forTests();
    s.system.dataDir = dir_.path();
    s.system.language = screen.language;
    s.system.screenWidth = screen.width;
    s.system.screenHeight = screen.height;
    s.resources = gameResources();
    s.ads = ads_;
    log_ = static_cast<eng::MemoryLog*>(s.log.get());
    engine_ = std::make_unique<eng::Engine>(std::move(s));
    eng::MediaOptions media;
    media.windowWidth = screen.width;
    media.windowHeight = screen.height;
    eng::installSimulation(*engine_, media);
    eng::installDisplay(*engine_, media, nullptr);
    scenes::registerAll(*engine_);
  }

  // The menu, as the game opens on it, and its first frame.
  void openMenu() {
    engine_->loadSceneNow("Start");
    frames(1);
  }
  // A battle at a stage, as --stage starts it, and its first frame.
  void startBattle(int stage) {
    scenes::startDirectly(*engine_, "Main", stage);
    frames(1);
  }
  // A scene load asked for by the game, and the frames for it to take effect.
  void load(const std::string& scene) {
    engine_->loadScene(scene);
    frames(2);
  }

  void frames(int n) { engine_->runFrames(n); }
  eng::Engine& engine() { return *engine_; }
  eng::MemoryLog& log() { return *log_; }
  Settings& settings() { return *Settings::control; }
  GameControl& battle() {
    if (!GameControl::control) throw std::runtime_error("no battle");
    return *GameControl::control;
  }
  eng::Object& object(const std::string& path) { return testing_support::objectAt(*engine_, path); }
  int placements() const {
    int n = 0;
    for (eng::Object* o : engine_->allObjects())
      if (o->get<AdControl>() && !o->removing()) ++n;
    return n;
  }

 private:
  TempDir dir_;
  std::shared_ptr<eng::AdService> ads_;
  eng::MemoryLog* log_ = nullptr;
  // Last: the engine goes first, while the scratch folder still exists.
  std::unique_ptr<eng::Engine> engine_;
};

}  // namespace adtest
