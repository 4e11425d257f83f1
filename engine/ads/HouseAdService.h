#pragma once
// The offline advertising service of the desktop and headless builds: house adverts made of
// the game's own artwork. A load finishes after a set delay (or fails with a set message);
// the banner is a strip along the bottom of the screen; the interstitial is a full-screen
// card that closes by its close button, a tap, Escape, or by itself after a few seconds.
// Events go out on a thread of the service's own (EventCourier).
//
// The engine knows nothing of the game: what the adverts show comes from the content hook
// the game fills in. Time runs on the main loop's frames (advance), so headless runs repeat.
#include <SDL.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/ads/EventCourier.h"
#include "engine/platform/AdService.h"
#include "engine/platform/Image.h"
#include "engine/render/Rect.h"

namespace eng {

class Input;
class Log;
class Painter;

struct HouseAdOptions {
  double loadSeconds = 1;  // how long a load takes
  std::string failure;     // set: every load fails with this message
};

// One advert's artwork, in the game's own words and pictures.
struct HouseAdvert {
  std::string picture;  // a picture resource, drawn at a whole-number scale where it fits
  std::string heading;  // the card's title
  std::string caption;  // the call to action
  std::string badge;    // marks it as an advert
  std::string close;    // the card's close button
  // A tap on the advert itself (not on its close button): the player follows it. Without
  // one, a tap on a card only closes it and a tap on the banner does nothing.
  std::function<void()> follow;
};

struct HouseAdContent {
  std::function<HouseAdvert()> banner;  // asked whenever the banner is drawn
  std::function<HouseAdvert()> card;    // asked as a card opens
  // The scene file (resource name) whose pieces lay out and colour the card; empty: the
  // engine's own card (HouseAdCard).
  std::string cardScene;
};

class HouseAdService : public AdService {
 public:
  static constexpr double kCardSeconds = 5;  // a card closes by itself after this long

  HouseAdService(HouseAdOptions options, std::shared_ptr<Log> log);
  ~HouseAdService() override;
  HouseAdService(const HouseAdService&) = delete;
  HouseAdService& operator=(const HouseAdService&) = delete;

  void initialize(const std::string& applicationId) override;
  std::shared_ptr<BannerView> createBanner(const std::string& unitId, AdSize size, AdPosition position) override;
  std::shared_ptr<InterstitialAd> createInterstitial(const std::string& unitId) override;

  void setContent(HouseAdContent content) { content_ = std::move(content); }
  const HouseAdContent& content() const { return content_; }
  const HouseAdOptions& options() const { return options_; }

  // The main loop's side.
  // Called with true as a card opens and false as it closes.
  void setCoverHook(std::function<void(bool)> hook) { cover_ = std::move(hook); }
  // The screen the banner's height follows.
  void setScreen(int pixelHeight, float dpi);
  // Real seconds go by: loads finish, an open card runs out.
  void advance(double seconds);
  // A frame's input on an output of this many pixels: an open card takes every press, the
  // banner the presses on it.
  void handleInput(Input& input, SDL_Point output);
  void draw(Painter& painter);

  bool cardShown() const { return showing_ != nullptr; }
  // What the open card shows (empty without one).
  HouseAdvert shownCard() const { return cardShown() ? card_ : HouseAdvert{}; }
  double cardSecondsLeft() const { return cardShown() ? cardLeft_ : 0; }
  // Closes the open card, as its close button does.
  void closeCard();
  // Loaded, shown and not destroyed.
  bool bannerShown() const;
  // The screen pixels the banner takes (0 without one).
  float bannerHeight() const;
  // The smart banner's height in pixels on a screen this high: 32, 50 or 90 density-independent
  // pixels by the screen's height in them.
  static float smartBannerHeight(int screenPixelHeight, float dpi);

  // How one piece of the card is drawn: its colours, and its type and frame in output pixels.
  struct CardLook {
    Color colour{0, 0, 0, 0};
    Color ink{1, 1, 1, 1};
    int fontPixels = 16;
    float edge = 0;
  };
  // Where the pieces of the card are drawn, in output pixels, and how they look.
  struct CardLayout {
    Rect backdrop, card, badge, close, heading, picture, caption, timer;
    CardLook backdropLook, cardLook, badgeLook, closeLook, headingLook, captionLook, timerLook;
  };
  // Who places the card's pieces on an output of this size: the main loop's side, from the
  // card's scene file. Without one the card has no places (nothing is drawn, a tap closes it).
  void setCardPlaces(std::function<CardLayout(SDL_Point)> places) { places_ = std::move(places); }
  // The open card's pieces, placed for this output now.
  CardLayout cardLayoutFor(SDL_Point output) const;
  Rect bannerRect(SDL_Point output) const;
  // The pixel font stays crisp at whole multiples of its 16 pixels (16 at the least).
  static int crispFontPixels(float pixels);

  // Where the banner's badge, picture and call to action go in its strip, in output pixels:
  // the picture and the words centred as one row, their letters smaller where the row would
  // run into the badge or past the edge (an upright phone's narrow strip).
  struct BannerLayout {
    Rect badge, picture, caption;
    int badgePixels = 16, captionPixels = 16;  // the letters' heights
    std::string captionText;
  };
  static BannerLayout bannerLayout(Painter& painter, const Rect& strip, const HouseAdvert& art);

 private:
  class Banner;
  class Interstitial;
  friend class Banner;
  friend class Interstitial;
  enum class Load { None, Loading, Loaded, Failed };
  struct Advert {
    AdSender sender;
    AdHandlers handlers;
    Load load = Load::None;
    double left = 0;  // seconds until the load finishes
  };

  void startLoad(Advert& advert);
  void finishLoad(Advert& advert);
  void show(const std::shared_ptr<Interstitial>& advert);
  void deliver(const AdHandler AdHandlers::*event, const Advert& advert, AdEventArgs args = {});
  void followBanner();
  void drawCard(Painter& painter, SDL_Point output);
  void drawBanner(Painter& painter, SDL_Point output);
  std::shared_ptr<Banner> liveBanner() const;

  HouseAdOptions options_;
  std::shared_ptr<Log> log_;
  HouseAdContent content_;
  std::function<void(bool)> cover_;
  std::function<CardLayout(SDL_Point)> places_;
  int screenHeight_ = 1080;
  float dpi_ = 96;
  std::vector<std::weak_ptr<Banner>> banners_;
  std::vector<std::weak_ptr<Interstitial>> interstitials_;
  std::shared_ptr<Interstitial> showing_;  // kept while on screen, even once its owner lets go
  HouseAdvert card_;
  double cardLeft_ = 0;
  EventCourier courier_;
};

}  // namespace eng
