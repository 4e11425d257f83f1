// The house banner's strip on every shape of screen: badge, picture and call to action, in the
// game's font, side by side inside the strip, none over another.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/ads/HouseAdService.h"
#include "engine/core/Engine.h"
#include "engine/render/Painter.h"
#include "engine/render/SurfaceTarget.h"
#include "engine/render/TextCache.h"
#include "engine/render/TextureCache.h"
#include "support/GameResources.h"

namespace {

TEST(HouseBanner, ItsPartsLieSideBySideInsideTheStripOnEveryScreen) {
  eng::Services s = eng::Services::forTests();
  s.resources = gameResources();
  eng::Engine engine(std::move(s));
  // The target only lends its renderer, which the caches and the text measuring need. The screens
  // below are plain numbers, so its 16 by 16 pixels limit nothing.
  auto target = eng::SurfaceTarget::create(16, 16);
  ASSERT_TRUE(target);
  eng::TextureCache pictures(engine, target->renderer());
  eng::TextCache texts(engine, target->renderer());
  eng::Painter painter(target->renderer(), pictures, texts);
  // Without a font the measured widths would say nothing about the game's own letters, so the test
  // stops here.
  ASSERT_TRUE(texts.hasFont());
  struct Screen {
    int w, h;
    float dpi;
  };
  for (const Screen screen : {Screen{1080, 2400, 400}, Screen{720, 1280, 320}, Screen{2400, 1080, 400},
                              Screen{1920, 1080, 96}, Screen{1536, 2048, 264}})
    for (const char* words : {"PLAY STAGE 12", "\u6311\u6218\u5173\u5361 12"}) {
      SCOPED_TRACE(std::to_string(screen.w) + "x" + std::to_string(screen.h) + " " + words);
      const float h = eng::HouseAdService::smartBannerHeight(screen.h, screen.dpi);
      // The strip sits on the bottom edge: a height of 150 on a screen 2400 high would start it at
      // y 2250.
      const eng::Rect strip{0, static_cast<float>(screen.h) - h, static_cast<float>(screen.w), h};
      eng::HouseAdvert art;
      art.badge = "ADVERT";
      art.caption = words;
      art.picture = "PlayerL1Right0";
      const eng::HouseAdService::BannerLayout l = eng::HouseAdService::bannerLayout(painter, strip, art);
      const SDL_Point letters = painter.textSize(l.captionText, l.captionPixels);
      // Uses the measured width of the letters, so text that runs out of the strip is caught
      // whatever width the layout gave its box.
      const eng::Rect caption{l.caption.x, l.caption.y, static_cast<float>(letters.x), l.caption.h};
      for (const eng::Rect& r : {l.badge, l.picture, caption})
        EXPECT_TRUE((eng::Rect{r.x - strip.x, r.y - strip.y, r.w, r.h}.inside(strip.w, strip.h, 0.5f)))
            << r.x << ", " << r.y << ", " << r.w << ", " << r.h;
      // Parts may touch but not overlap. Badge before picture and picture before caption also
      // keeps badge and caption apart.
      EXPECT_LE(l.badge.x + l.badge.w, l.picture.x);
      EXPECT_LE(l.picture.x + l.picture.w, caption.x);
      EXPECT_GE(l.captionPixels, 32);  // still read from an arm's length
    }
}

}  // namespace
