/*
 * Takes adverts from loading to loaded or failed as the main loop's seconds are counted down, and
 * shows at most one card, drawn over the newest banner. The game holds the adverts; the service
 * keeps weak pointers to them, and a strong one to the advert whose card is open. advance ends
 * loads and cards, handleInput turns taps into follows and closes, and draw uses the same
 * rectangles the taps are tested against. Events pass through deliver, which waits until the
 * handler has run.
 */
#include "engine/ads/HouseAdService.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Input.h"
#include "engine/platform/Log.h"
#include "engine/render/Painter.h"

namespace eng {

// ---- the adverts ---------------------------------------------------------------------------

class HouseAdService::Banner : public BannerView {
 public:
  Banner(HouseAdService* service, Advert advert) : service_(service), advert_(std::move(advert)) {}
  void setHandlers(AdHandlers handlers) override { advert_.handlers = std::move(handlers); }
  void load(const AdRequest&) override {
    if (service_ && !destroyed_) service_->startLoad(advert_);
  }
  void show() override { visible_ = true; }
  void hide() override { visible_ = false; }
  void destroy() override { destroyed_ = true; }
  // Counts while the banner is still loading or hidden as well, so a height above zero does not
  // mean that a strip is drawn.
  float heightInPixels() const override {
    // A banner that is gone, or that could not load, takes no room.
    if (!service_ || destroyed_ || advert_.load == Load::Failed) return 0;
    return smartBannerHeight(service_->screenHeight_, service_->dpi_);
  }

  HouseAdService* service_;
  Advert advert_;
  bool visible_ = true;  // a new banner shows once it has loaded
  bool destroyed_ = false;
};

class HouseAdService::Interstitial : public InterstitialAd, public std::enable_shared_from_this<Interstitial> {
 public:
  Interstitial(HouseAdService* service, Advert advert) : service_(service), advert_(std::move(advert)) {}
  void setHandlers(AdHandlers handlers) override { advert_.handlers = std::move(handlers); }
  void load(const AdRequest&) override {
    if (service_) service_->startLoad(advert_);
  }
  bool isLoaded() const override { return advert_.load == Load::Loaded; }
  void show() override {
    if (service_ && isLoaded()) service_->show(shared_from_this());
  }

  HouseAdService* service_;
  Advert advert_;
};

// ---- the service ---------------------------------------------------------------------------

HouseAdService::HouseAdService(HouseAdOptions options, std::shared_ptr<Log> log)
    : options_(std::move(options)), log_(std::move(log)) {}

// The back pointers are cleared in the body, before any member goes, so a later load or show on a
// surviving advert finds null and does nothing.
HouseAdService::~HouseAdService() {
  // Adverts the game still holds outlive the service: they go quiet.
  for (auto& w : banners_)
    if (auto b = w.lock()) b->service_ = nullptr;
  for (auto& w : interstitials_)
    if (auto i = w.lock()) i->service_ = nullptr;
}

void HouseAdService::initialize(const std::string& applicationId) {
  if (log_) log_->info("house adverts: application \"" + applicationId + "\"");
}

// The size and position asked for are not used: the strip spans the output's width at its bottom.
// New banners join at the end of the list, which liveBanner reads backwards.
std::shared_ptr<BannerView> HouseAdService::createBanner(const std::string& unitId, AdSize, AdPosition) {
  if (log_) log_->info("house adverts: banner unit \"" + unitId + "\"");
  auto b = std::make_shared<Banner>(this, Advert{AdSender{AdSender::Kind::Banner, unitId}, {}, Load::None, 0});
  std::erase_if(banners_, [](const std::weak_ptr<Banner>& w) { return w.expired(); });
  banners_.push_back(b);
  return b;
}

std::shared_ptr<InterstitialAd> HouseAdService::createInterstitial(const std::string& unitId) {
  if (log_) log_->info("house adverts: interstitial unit \"" + unitId + "\"");
  auto i = std::make_shared<Interstitial>(this, Advert{AdSender{AdSender::Kind::Interstitial, unitId}, {}, Load::None, 0});
  std::erase_if(interstitials_, [](const std::weak_ptr<Interstitial>& w) { return w.expired(); });
  interstitials_.push_back(i);
  return i;
}

// Zero or negative values leave the last good ones, which keeps bannerRect from dividing by a zero
// height.
void HouseAdService::setScreen(int pixelHeight, float dpi) {
  if (pixelHeight > 0) screenHeight_ = pixelHeight;
  if (dpi > 0) dpi_ = dpi;
}

// A 1080-pixel screen at 96 dpi is 1800 units high, so the banner is 90 of them, or 54 pixels; 720
// pixels at 320 dpi are 360 units, giving 32, or 64 pixels.
float HouseAdService::smartBannerHeight(int screenPixelHeight, float dpi) {
  if (screenPixelHeight <= 0 || dpi <= 0) return 0;
  const float dp = static_cast<float>(screenPixelHeight) * 160.0f / dpi;
  const float bannerDp = dp <= 400 ? 32.0f : dp <= 720 ? 50.0f : 90.0f;
  return std::round(bannerDp * dpi / 160.0f);
}

// Starts the count afresh from any state and sends no event. Even a load time of zero ends in a
// later advance, not inside the game's call to load.
void HouseAdService::startLoad(Advert& advert) {
  advert.load = Load::Loading;
  advert.left = options_.loadSeconds;
}

// A set failure message outranks the check for an empty unit identifier. The state is written
// before the event goes out, so a new load asked for by the handler is not overwritten afterwards.
void HouseAdService::finishLoad(Advert& advert) {
  std::string why = options_.failure;
  if (why.empty() && advert.sender.unitId.empty()) why = "no ad unit identifier";
  if (!why.empty()) {
    advert.load = Load::Failed;
    deliver(&AdHandlers::failedToLoad, advert, AdEventArgs{why});
    return;
  }
  advert.load = Load::Loaded;
  deliver(&AdHandlers::loaded, advert);
}

// The handler is copied because it may set new handlers on its own advert while it runs. The
// lambda can refer to these locals since the courier returns only after running it.
void HouseAdService::deliver(const AdHandler AdHandlers::*event, const Advert& advert, AdEventArgs args) {
  const AdHandler handler = advert.handlers.*event;
  if (!handler) return;
  const AdSender sender = advert.sender;
  courier_.deliver([&] { handler(sender, args); });
}

void HouseAdService::advance(double seconds) {
  // Copies: a delivery may let an advert go.
  std::vector<std::shared_ptr<Banner>> banners;
  for (auto& w : banners_)
    if (auto b = w.lock()) banners.push_back(b);
  std::vector<std::shared_ptr<Interstitial>> interstitials;
  for (auto& w : interstitials_)
    if (auto i = w.lock()) interstitials.push_back(i);
  const auto tick = [&](Advert& a) {
    if (a.load != Load::Loading) return;
    a.left -= seconds;
    // The margin absorbs rounding: ten steps of 0.1 taken from 1 leave about 1e-16, and the load
    // still ends on the tenth.
    if (a.left <= 1e-9) finishLoad(a);
  };
  for (auto& b : banners)
    if (!b->destroyed_) tick(b->advert_);
  for (auto& i : interstitials) tick(i->advert_);
  if (showing_) {
    cardLeft_ -= seconds;
    if (cardLeft_ <= 1e-9) closeCard();
  }
}

// An advert refused because a card is open stays loaded. Otherwise its load is used up, the
// artwork is fetched once for the card's whole life, and the cover hook runs before the opening
// event, so the pieces are made before the game hears of it.
void HouseAdService::show(const std::shared_ptr<Interstitial>& advert) {
  if (showing_) return;  // one card at a time
  advert->advert_.load = Load::None;  // shown once
  showing_ = advert;
  cardLeft_ = kCardSeconds;
  card_ = content_.card ? content_.card() : HouseAdvert{};
  if (cover_) cover_(true);
  deliver(&AdHandlers::opening, advert->advert_);
}

// The local pointer keeps the advert alive through its last event. showing_ is empty before the
// hook and the handler run, so they see no card open.
void HouseAdService::closeCard() {
  if (!showing_) return;
  const std::shared_ptr<Interstitial> closing = std::move(showing_);
  showing_.reset();
  if (cover_) cover_(false);
  deliver(&AdHandlers::closed, closing->advert_);
}

// Load state and visibility are not looked at, so a newer banner that is loading or hidden keeps
// an older, loaded one from showing.
std::shared_ptr<HouseAdService::Banner> HouseAdService::liveBanner() const {
  // The newest banner that is still there.
  for (auto it = banners_.rbegin(); it != banners_.rend(); ++it)
    if (auto b = it->lock(); b && !b->destroyed_) return b;
  return nullptr;
}

bool HouseAdService::bannerShown() const {
  const auto b = liveBanner();
  return b && b->visible_ && b->advert_.load == Load::Loaded;
}

float HouseAdService::bannerHeight() const {
  const auto b = liveBanner();
  return b ? b->heightInPixels() : 0;
}

// Without a follow action no event is sent at all. The shared pointer and the copied artwork stay
// valid even if a handler drops the banner or sets new content.
void HouseAdService::followBanner() {
  const auto b = liveBanner();
  if (!b) return;
  const HouseAdvert art = content_.banner ? content_.banner() : HouseAdvert{};
  if (!art.follow) return;
  deliver(&AdHandlers::opening, b->advert_);
  deliver(&AdHandlers::leavingApplication, b->advert_);
  art.follow();
  deliver(&AdHandlers::closed, b->advert_);
}

void HouseAdService::handleInput(Input& input, SDL_Point output) {
  if (showing_) {
    const CardLayout l = cardLayoutFor(output);
    // What a person presses to be rid of it: Escape, Enter, Space, a controller's south, east
    // or start button (they arrive as the menus' buttons), a tap. A fire key held in play
    // does not: the card takes it without closing.
    bool close = input.keyDown("Escape");
    for (const Button b : {Button::Confirm, Button::Back, Button::Pause}) close = close || input.pressed(b);
    bool follow = false;
    for (const PointerEvent& e : input.pointerEvents()) {
      if (e.phase != PointerEvent::Phase::Down) continue;
      close = true;
      // Any press closes, even on the backdrop; it follows too when it lies on the card and off
      // the close button.
      follow = follow || (!l.close.contains(Vec2{e.x, e.y}) && l.card.contains(Vec2{e.x, e.y}));
    }
    // A script's click lands on the card, wherever its widget stands below it.
    if (!input.widgetCommands().empty()) close = true;
    input.dropPresses();
    if (!close) return;
    if (follow && card_.follow) {
      deliver(&AdHandlers::leavingApplication, showing_->advert_);
      card_.follow();
    }
    closeCard();
    return;
  }
  if (!bannerShown()) return;
  const Rect strip = bannerRect(output);
  bool tapped = false;
  // Returning true takes the event from the widgets. Releases pass through, so a press that began
  // on a widget can still end when let go over the strip.
  input.dropPointerEvents([&](const PointerEvent& e) {
    if (!strip.contains(Vec2{e.x, e.y}) || e.phase == PointerEvent::Phase::Up) return false;
    tapped = tapped || e.phase == PointerEvent::Phase::Down;
    return true;
  });
  if (tapped) followBanner();
}

// ---- drawing -------------------------------------------------------------------------------

namespace {

// The banner's colours (the card's come from its scene file).
constexpr Color kPanel{0.1f, 0.11f, 0.15f, 1};
constexpr Color kGold{1, 0.82f, 0.3f, 1};
constexpr Color kInk{0.12f, 0.07f, 0.02f, 1};

int fontPixels(float pixels) { return HouseAdService::crispFontPixels(pixels); }

// A picture at the largest whole-number scale that fits the box (a fraction if none does),
// centred in it.
void fitPicture(Painter& p, const std::string& name, const Rect& box) {
  if (name.empty()) return;
  const SDL_Point size = p.pictureSize(name);
  if (size.x <= 0 || size.y <= 0) return;
  float k = std::min(box.w / static_cast<float>(size.x), box.h / static_cast<float>(size.y));
  // A 100 x 60 picture in a 350 x 150 box could grow 2.5 times and is drawn at 2, as 200 x 120; in
  // an 80 x 80 box it keeps the fraction 0.8.
  if (k >= 1) k = std::floor(k);
  const float w = static_cast<float>(size.x) * k, h = static_cast<float>(size.y) * k;
  p.picture(name, Rect{std::round(box.x + (box.w - w) / 2), std::round(box.y + (box.h - h) / 2), w, h});
}

void frame(Painter& p, const Rect& r, float thickness, Color c) {
  p.fill(Rect{r.x, r.y, r.w, thickness}, c);
  p.fill(Rect{r.x, r.y + r.h - thickness, r.w, thickness}, c);
  p.fill(Rect{r.x, r.y, thickness, r.h}, c);
  p.fill(Rect{r.x + r.w - thickness, r.y, thickness, r.h}, c);
}

// A label on a filled box sized to its text.
Rect badge(Painter& p, const std::string& text, float x, float y, float height, int pixels, Color back, Color ink) {
  const SDL_Point t = p.textSize(text, pixels);
  // The padding is 0.3 of the height on each side. bannerLayout works out the same width to place
  // its row, so the two must change together.
  const Rect r{x, y, static_cast<float>(t.x) + height * 0.6f, height};
  p.fill(r, back);
  p.text(text, pixels, ink, r, HAlign::Center, VAlign::Middle);
  return r;
}

}  // namespace

int HouseAdService::crispFontPixels(float pixels) {
  // 39 pixels give 32, 40 give 48 since halves round up, and 5 give the floor of 16.
  return std::max(16, static_cast<int>(std::lround(pixels / 16.0f)) * 16);
}

HouseAdService::CardLayout HouseAdService::cardLayoutFor(SDL_Point output) const {
  return showing_ && places_ ? places_(output) : CardLayout{};
}

Rect HouseAdService::bannerRect(SDL_Point output) const {
  // The height is in pixels of the screen given to setScreen and is scaled to the output: 54 on a
  // 1080-high screen becomes 27 on an output 540 high.
  const float h = bannerHeight() * static_cast<float>(output.y) / static_cast<float>(screenHeight_);
  return Rect{0, static_cast<float>(output.y) - h, static_cast<float>(output.x), h};
}

void HouseAdService::draw(Painter& painter) {
  const SDL_Point output = painter.outputSize();
  if (output.x <= 0 || output.y <= 0) return;
  if (bannerShown()) drawBanner(painter, output);
  if (showing_) drawCard(painter, output);
}

void HouseAdService::drawCard(Painter& p, SDL_Point output) {
  const CardLayout l = cardLayoutFor(output);
  p.fill(l.backdrop, l.backdropLook.colour);
  p.fill(l.card, l.cardLook.colour);
  if (l.cardLook.edge > 0) frame(p, l.card, l.cardLook.edge, l.cardLook.ink);

  const CardLook& b = l.badgeLook;
  // The layout gives the badge's corner and height; its width follows the text. The height test
  // skips a badge that has no place.
  if (!card_.badge.empty() && l.badge.h > 0) badge(p, card_.badge, l.badge.x, l.badge.y, l.badge.h, b.fontPixels, b.colour, b.ink);
  p.fill(l.close, l.closeLook.colour);
  p.text(card_.close.empty() ? "\u2715" : card_.close + "  \u2715", l.closeLook.fontPixels, l.closeLook.ink, l.close,
         HAlign::Center, VAlign::Middle);
  p.text(card_.heading, l.headingLook.fontPixels, l.headingLook.ink, l.heading, HAlign::Center, VAlign::Middle);
  fitPicture(p, card_.picture, l.picture);
  p.text(card_.caption, l.captionLook.fontPixels, l.captionLook.ink, l.caption, HAlign::Center, VAlign::Middle);

  p.fill(l.timer, l.timerLook.colour);
  // With 2 of 5 seconds left, a 736-pixel bar is filled for 294.
  const float left = static_cast<float>(std::clamp(cardLeft_ / kCardSeconds, 0.0, 1.0));
  p.fill(Rect{l.timer.x, l.timer.y, std::round(l.timer.w * left), l.timer.h}, l.timerLook.ink);
}

// The painter is used just to measure text. In a strip 54 high the padding is 8, the badge letters
// are 16 and its box 24, and the caption starts at 32 beside a 38-pixel picture.
HouseAdService::BannerLayout HouseAdService::bannerLayout(Painter& p, const Rect& strip, const HouseAdvert& art) {
  BannerLayout l;
  const float pad = std::round(strip.h * 0.15f);
  l.badgePixels = fontPixels(strip.h * 0.3f);
  float left = pad;  // where the row may begin
  if (!art.badge.empty()) {
    const float h = std::round(l.badgePixels * 1.5f);
    l.badge = Rect{pad, std::round(strip.y + (strip.h - h) / 2), static_cast<float>(p.textSize(art.badge, l.badgePixels).x) + h * 0.6f, h};
    left = l.badge.x + l.badge.w + pad;
  }
  l.captionText = art.caption.empty() ? std::string() : art.caption + "  \u25b6";
  const float icon = art.picture.empty() ? 0 : strip.h - 2 * pad;
  const float gap = art.picture.empty() ? 0 : pad * 2;
  const float room = strip.x + strip.w - pad - left;
  l.captionPixels = fontPixels(strip.h * 0.6f);
  SDL_Point text = p.textSize(l.captionText, l.captionPixels);
  // Steps by 16 to stay on the crisp sizes and stops at 16, where a caption may still be wider
  // than the room.
  while (l.captionPixels > 16 && icon + gap + static_cast<float>(text.x) > room) {
    l.captionPixels -= 16;
    text = p.textSize(l.captionText, l.captionPixels);
  }
  // In a strip 360 wide with padding 8, left at 50 and a row of 300, centring would start the row
  // at 30, under the badge, so it starts at 50.
  const float width = icon + gap + static_cast<float>(text.x);
  // In the strip's middle where it fits there, else as near it as the badge lets it.
  const float x = std::max(left, std::min(std::round(strip.x + (strip.w - width) / 2), strip.x + strip.w - pad - width));
  l.picture = Rect{x, strip.y + pad, icon, icon};
  l.caption = Rect{x + icon + gap, strip.y, static_cast<float>(text.x) + 1, strip.h};
  return l;
}

void HouseAdService::drawBanner(Painter& p, SDL_Point output) {
  const Rect strip = bannerRect(output);
  if (strip.h < 1) return;
  const HouseAdvert art = content_.banner ? content_.banner() : HouseAdvert{};
  p.fill(strip, kPanel);
  p.fill(Rect{strip.x, strip.y, strip.w, std::max(1.0f, std::round(strip.h / 27))}, kGold);
  const BannerLayout l = bannerLayout(p, strip, art);
  if (!art.badge.empty()) badge(p, art.badge, l.badge.x, l.badge.y, l.badge.h, l.badgePixels, kGold, kInk);
  if (!art.picture.empty()) fitPicture(p, art.picture, l.picture);
  p.text(l.captionText, l.captionPixels, kGold, l.caption, HAlign::Left, VAlign::Middle);
}

}  // namespace eng
