#pragma once
// The advertising service: a banner along an edge of the screen and full-screen adverts
// (interstitials), loaded ahead and shown on request. Every operation is called from the
// main loop. The service delivers its events on a thread of its own, so handlers must hand
// them to the main loop (Engine::mainQueue) before they touch the game.
//
// An interstitial on screen covers the game: the service holds the engine's time
// (Engine::holdTime) from its show until it closes.
#include <functional>
#include <memory>
#include <string>

namespace eng {

// Which advert an event is about.
struct AdSender {
  enum class Kind { Banner, Interstitial } kind = Kind::Banner;
  std::string unitId;
};

// What an event carries: the service's message on a failed load, empty otherwise.
struct AdEventArgs {
  std::string message;
};

using AdHandler = std::function<void(const AdSender&, const AdEventArgs&)>;

// The five events of a banner or an interstitial.
struct AdHandlers {
  AdHandler loaded;
  AdHandler failedToLoad;
  AdHandler opening;
  AdHandler closed;
  AdHandler leavingApplication;
};

// A request for an advert; the game adds nothing to it.
struct AdRequest {};

enum class AdSize { SmartBanner };  // as wide as the screen, as high as the service's rule says
enum class AdPosition { Bottom };

class BannerView {
 public:
  virtual ~BannerView() = default;
  virtual void setHandlers(AdHandlers handlers) = 0;
  virtual void load(const AdRequest& request) = 0;
  virtual void show() = 0;
  virtual void hide() = 0;
  // Gone for good: it draws no more and takes no room.
  virtual void destroy() = 0;
  virtual float heightInPixels() const = 0;
};

class InterstitialAd {
 public:
  virtual ~InterstitialAd() = default;
  virtual void setHandlers(AdHandlers handlers) = 0;
  virtual void load(const AdRequest& request) = 0;
  virtual bool isLoaded() const = 0;
  // Shows a loaded advert once; afterwards it is no longer loaded.
  virtual void show() = 0;
};

class AdService {
 public:
  virtual ~AdService() = default;
  virtual void initialize(const std::string& applicationId) = 0;
  virtual std::shared_ptr<BannerView> createBanner(const std::string& unitId, AdSize size, AdPosition position) = 0;
  virtual AdRequest buildRequest() { return AdRequest{}; }
  virtual std::shared_ptr<InterstitialAd> createInterstitial(const std::string& unitId) = 0;
};

}  // namespace eng
