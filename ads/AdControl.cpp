#include "ads/AdControl.h"

#include <nlohmann/json.hpp>

#include "ads/HouseAdverts.h"
#include "engine/ads/HouseAdService.h"
#include "engine/core/Engine.h"
#include "foundations/Settings.h"

AdControl* AdControl::control = nullptr;

void AdControl::awake() {
  eng::Engine& e = engine();
  if (control && control != this) {
    // The menu's later visits bring a second placement; the live one stays alone.
    e.remove(object());
    // Leaving before any set-up keeps the duplicate without identifiers or a banner; start and
    // onDestroy compare control with this, so it neither loads an interstitial nor empties the
    // live placement's house adverts.
    return;
  }
  control = this;
  e.keepAcrossScenes(object());
  if (!service()) return;  // a build without adverts
  // Must come before initAdmob and ShowBannerAD, which pass these identifiers to the service.
  ids_ = AdSettings::load(e.resources(), e.log());
  // The offline service shows the game's own adverts.
  if (auto* house = dynamic_cast<eng::HouseAdService*>(service())) house->setContent(houseAdverts(e));
  initAdmob();
  ShowBannerAD();
}

void AdControl::start() {
  if (control == this) loadGoogleAd();
}

void AdControl::onDestroy() {
  // The house adverts' artwork reads this run's settings, which go with the placement.
  if (control == this)
    if (auto* house = dynamic_cast<eng::HouseAdService*>(service())) house->setContent({});
  letGo();
}
AdControl::~AdControl() { letGo(); }
// Reached from both onDestroy and the destructor: the comparison makes the second call harmless
// and stops a duplicate from clearing the live placement's pointer.
void AdControl::letGo() {
  if (control == this) control = nullptr;
}

eng::AdService* AdControl::service() const { return engine().services().ads.get(); }

eng::AdHandlers AdControl::handlers() const {
  using Handler = void (AdControl::*)(const eng::AdSender&, const eng::AdEventArgs&);
  // Nothing here touches the placement: the work waits for the main loop, which then finds
  // the live placement (an event for one that is gone is dropped).
  const std::shared_ptr<eng::TaskQueue> queue = engine().mainQueueShared();
  const auto relay = [queue](Handler handler) -> eng::AdHandler {
    return [queue, handler](const eng::AdSender& sender, const eng::AdEventArgs& args) {
      // Sender and args are captured by copy, because the task runs after the service's call, and
      // the references it passed, may have ended.
      queue->post([handler, sender, args] {
        if (AdControl* c = AdControl::control) (c->*handler)(sender, args);
      });
    };
  };
  return eng::AdHandlers{relay(&AdControl::HandleOnAdLoaded), relay(&AdControl::HandleOnAdFailedToLoad),
                         relay(&AdControl::HandleOnAdOpened), relay(&AdControl::HandleOnAdClosed),
                         relay(&AdControl::HandleOnAdLeavingApplication)};
}

void AdControl::initAdmob() {
  eng::AdService* ads = service();
  if (!ads) return;
  ads->initialize(ids_.applicationId);
  engine().log().info("admob inited -------------");
}

void AdControl::ShowBannerAD() {
  eng::AdService* ads = service();
  if (!ads) return;
  bannerView = ads->createBanner(ids_.bannerUnitId, eng::AdSize::SmartBanner, eng::AdPosition::Bottom);
  if (!bannerView) return;
  // Handlers go in before load, so that an event raised during the load already finds them.
  bannerView->setHandlers(handlers());
  bannerView->load(ads->buildRequest());
}

void AdControl::RemoveBannerAD() {
  if (!bannerView) return;
  bannerView->destroy();
  // With the pointer empty, showBanner and hideBanner do nothing and bannerHeight gives 0.
  bannerView.reset();
}

// Nobody watches the attract battle: an advert there is an impression nobody saw, and a card
// over it would keep the key that ends it from reaching it.
bool AdControl::demoPlaying() { return Settings::control && Settings::control->isDemo; }

void AdControl::loadGoogleAd() {
  eng::AdService* ads = service();
  if (!ads || demoPlaying()) return;
  interstitial = ads->createInterstitial(ids_.interstitialUnitId);
  if (!interstitial) return;
  interstitial->setHandlers(handlers());
  interstitial->load(ads->buildRequest());
}

void AdControl::showGoogleAd() {
  if (demoPlaying()) return;
  if (interstitial && interstitial->isLoaded()) interstitial->show();
  else loadGoogleAd();
}

void AdControl::showGoogleAd(AdMoment at) {
  moment = at;
  showGoogleAd();
}

void AdControl::HandleOnAdLoaded(const eng::AdSender&, const eng::AdEventArgs&) {
  engine().log().info("HandleAdLoaded event received");
}

// A failure is only logged; the next request comes from showGoogleAd or a close event.
void AdControl::HandleOnAdFailedToLoad(const eng::AdSender&, const eng::AdEventArgs& args) {
  engine().log().info("HandleFailedToReceiveAd event received with message: " + args.message);
}

void AdControl::HandleOnAdOpened(const eng::AdSender&, const eng::AdEventArgs&) {
  engine().log().info("HandleAdOpened event received");
}

void AdControl::HandleOnAdClosed(const eng::AdSender&, const eng::AdEventArgs&) {
  engine().log().info("HandleAdClosed event received");
  // Banner and interstitial register the same handlers and the sender is not examined, so a close
  // event from either one requests a new interstitial.
  loadGoogleAd();
}

void AdControl::HandleOnAdLeavingApplication(const eng::AdSender&, const eng::AdEventArgs&) {
  engine().log().info("HandleAdLeavingApplication event received");
}

void AdControl::showBanner() {
  if (bannerView) bannerView->show();
}

void AdControl::hideBanner() {
  if (bannerView) bannerView->hide();
}

float AdControl::bannerHeight() const { return bannerView ? bannerView->heightInPixels() : 0; }

void AdControl::dump(nlohmann::json& out) const {
  out["advert"] = {{"bannerHeight", bannerHeight()}, {"interstitialLoaded", interstitial && interstitial->isLoaded()}};
}
