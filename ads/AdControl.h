#pragma once
// The advert placement: initialises the advertising service, creates and loads the banner,
// keeps one full-screen advert (interstitial) loaded and shows it on request. The first
// placement, made with the menu scene, lives for the whole run; every other component reaches
// it through control, and the placements that later visits to the menu bring remove
// themselves.
//
// The service delivers its events on a thread of its own; the handlers registered with it
// hand each event to the main loop, where the Handle* operations act on it.
#include <memory>

#include "ads/AdMoment.h"
#include "ads/AdSettings.h"
#include "engine/core/Component.h"
#include "engine/platform/AdService.h"

class AdControl : public eng::Behaviour<AdControl> {
 public:
  // The live placement; null until the first one is created, and again once it is gone.
  static AdControl* control;

  std::shared_ptr<eng::BannerView> bannerView;
  std::shared_ptr<eng::InterstitialAd> interstitial;

  void awake() override;
  void start() override;
  void onDestroy() override;
  ~AdControl() override;

  void initAdmob();
  void ShowBannerAD();
  void RemoveBannerAD();
  void loadGoogleAd();
  void showGoogleAd();
  // The same, at a moment of play that the advert's words then fit.
  void showGoogleAd(AdMoment at);
  // The moment of the last advert asked for.
  AdMoment moment = AdMoment::StageCleared;

  void HandleOnAdLoaded(const eng::AdSender& sender, const eng::AdEventArgs& args);
  void HandleOnAdFailedToLoad(const eng::AdSender& sender, const eng::AdEventArgs& args);
  void HandleOnAdOpened(const eng::AdSender& sender, const eng::AdEventArgs& args);
  void HandleOnAdClosed(const eng::AdSender& sender, const eng::AdEventArgs& args);
  void HandleOnAdLeavingApplication(const eng::AdSender& sender, const eng::AdEventArgs& args);

  // The banner for the menu and the battle: shown, hidden, and the screen pixels it takes
  // (0 without one).
  void showBanner();
  void hideBanner();
  float bannerHeight() const;

  const AdSettings& identifiers() const { return ids_; }

  // Adds "advert": the banner's height in pixels and whether a full-screen advert is loaded.
  void dump(nlohmann::json& out) const override;

 private:
  void letGo();
  static bool demoPlaying();
  eng::AdService* service() const;
  // The five handlers as registered with the service: each hands its event to the main loop.
  eng::AdHandlers handlers() const;

  AdSettings ids_;
};
