#include "engine/render/Renderer.h"

#include <SDL_image.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/render/Overlay.h"
#include "engine/render/Painter.h"
#include "engine/render/TextCache.h"
#include "engine/render/TextureCache.h"

namespace eng {

Renderer::Renderer(Engine& engine, std::unique_ptr<RenderTarget> target, DisplaySettings settings,
                   std::shared_ptr<FrameClock> clock)
    : engine_(engine), target_(std::move(target)), pacer_(clock ? std::move(clock) : FrameClock::steady()) {
  textures_ = std::make_unique<TextureCache>(engine_, target_->renderer());
  texts_ = std::make_unique<TextCache>(engine_, target_->renderer());
  setDisplaySettings(settings);
}

// The caches hold textures of the target's renderer: they go first.
Renderer::~Renderer() {
  texts_.reset();
  textures_.reset();
}

// The whole set is kept, whatever the target makes of it; pace() reads the frame rate and sync
// count from this copy at the next frame.
void Renderer::setDisplaySettings(const DisplaySettings& settings) {
  settings_ = settings;
  target_->apply(settings_);
}

void Renderer::draw() {
  // Set before the early return, so a skipped frame also clears the flag and a later screenshot
  // knows it must render.
  frameDrawn_ = drawEveryFrame_;
  if (!drawEveryFrame_) return;
  render();
  target_->present();
  pace();
}

bool Renderer::screenshot(const std::string& path) {
  // A window's frame is gone once presented, and a frame not drawn at its end was never
  // there: draw the same scene now, unpresented.
  if (!frameDrawn_ || !target_->keepsFrameAfterPresent()) {
    render();
    // On a target that keeps its frame, further screenshots before the next draw() reuse this
    // rendering; on a window each one renders again.
    frameDrawn_ = target_->keepsFrameAfterPresent();
  }
  SDL_Surface* s = target_->readPixels();
  if (!s) {
    engine_.log().error("screenshot failed: " + path + " (" + SDL_GetError() + ")");
    return false;
  }
  const bool ok = IMG_SavePNG(s, path.c_str()) == 0;
  SDL_FreeSurface(s);
  if (!ok) engine_.log().error("screenshot not written: " + path + " (" + IMG_GetError() + ")");
  return ok;
}

void Renderer::setFieldArea(std::optional<SDL_Rect> area) {
  fieldArea_ = area;
  fitCamera();
}

void Renderer::fitCamera() {
  const SDL_Point size = target_->outputSize();
  if (fieldArea_) camera_.fit(*fieldArea_);
  else camera_.fit(size.x, size.y);
}

void Renderer::render() {
  if (!target_->prepare()) {
    if (!prepareFailed_) engine_.log().error(std::string("cannot draw: ") + SDL_GetError());
    prepareFailed_ = true;
    return;
  }
  SDL_Renderer* r = target_->renderer();
  fitCamera();
  Painter painter(r, *textures_, *texts_);
  SDL_RenderSetClipRect(r, nullptr);
  SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(r, static_cast<Uint8>(around_.r * 255), static_cast<Uint8>(around_.g * 255),
                         static_cast<Uint8>(around_.b * 255), 255);
  SDL_RenderClear(r);
  const SDL_Rect field = camera_.fieldRect();
  painter.fill(Rect{static_cast<float>(field.x), static_cast<float>(field.y), static_cast<float>(field.w),
                    static_cast<float>(field.h)},
               field_);

  collectSprites();
  for (const Sprite& s : sprites_) drawSprite(s);
  spritesDrawn_ = static_cast<int>(sprites_.size());

  std::vector<Overlay*> overlays;
  for (const auto& system : engine_.systems())
    if (auto* overlay = dynamic_cast<Overlay*>(system.get())) overlays.push_back(overlay);
  std::stable_sort(overlays.begin(), overlays.end(),
                   [](const Overlay* a, const Overlay* b) { return a->overlayLayer() < b->overlayLayer(); });
  for (Overlay* overlay : overlays) overlay->drawOverlay(painter);
  texts_->endFrame();
  textures_->endFrame();
}

void Renderer::collectSprites() {
  sprites_.clear();
  for (Object* o : engine_.allObjects(true)) {
    bool placed = false;
    Vec2 position;
    float rotation = 0;
    for (const auto& c : o->components()) {
      const auto* source = dynamic_cast<const SpriteSource*>(c.get());
      if (!source) continue;
      // Refilled for each component; clearing also drops the entries moved out by the previous
      // one.
      scratch_.clear();
      source->collectSprites(scratch_);
      if (scratch_.empty()) continue;
      // Looked up at the first sprite and shared by the rest of the object's sprites; an object
      // that shows none costs no lookup.
      if (!placed) {
        position = engine_.drawnPosition(*o);
        rotation = o->rotation();
        placed = true;
      }
      for (SpriteDraw& d : scratch_) sprites_.push_back(Sprite{std::move(d), position, rotation});
    }
  }
  // Stable: within a layer, hierarchy order decides.
  std::stable_sort(sprites_.begin(), sprites_.end(),
                   [](const Sprite& a, const Sprite& b) { return a.draw.layer < b.draw.layer; });
}

void Renderer::drawSprite(const Sprite& s) {
  const TextureCache::Picture& p = textures_->get(s.draw.picture);
  if (!p.texture) return;
  const float ppu = s.draw.pixelsPerUnit > 0 ? s.draw.pixelsPerUnit : static_cast<float>(WorldCamera::kPixelsPerCell);
  // With 48 screen pixels per unit and a picture made for 16, k is 3, so a 16x24 picture is drawn
  // 48x72.
  const float k = static_cast<float>(camera_.pixelsPerUnit()) / ppu;  // screen pixels per picture pixel
  const float w = static_cast<float>(p.width) * k;
  const float h = static_cast<float>(p.height) * k;
  // This is where the pivot lands. For that 48x72 sprite a pivot of (0.5, 0) puts the left edge 24
  // pixels left of it and the top edge 72 above, so the picture stands on its position.
  const Vec2 at = camera_.toScreen(s.position);
  // The pivot is counted from the picture's bottom-left; the screen's y runs down.
  const SDL_Rect dest{static_cast<int>(std::lround(at.x - s.draw.pivot.x * w)),
                      static_cast<int>(std::lround(at.y - (1 - s.draw.pivot.y) * h)),
                      static_cast<int>(std::lround(w)), static_cast<int>(std::lround(h))};
  // Quarter turns only: anything else would smear the pixel art.
  const int quarter = static_cast<int>(std::lround(s.rotation / 90.0f)) % 4;
  SDL_Texture* texture = textures_->fitted(s.draw.picture, p, dest.w, dest.h);
  // A rotation of 30 rounds to 0, 100 to 1, and 360 to 4, which the remainder brings back to 0. A
  // negative one keeps its sign: -90 gives -1.
  if (quarter == 0) {
    SDL_RenderCopy(target_->renderer(), texture, nullptr, &dest);
    return;
  }
  // Relative to dest's top-left corner, and the same offsets dest was shifted by, so the sprite
  // turns about its position and not about its middle.
  const SDL_Point centre{static_cast<int>(std::lround(s.draw.pivot.x * w)),
                         static_cast<int>(std::lround((1 - s.draw.pivot.y) * h))};
  // SDL turns clockwise on screen; the world's rotation is counter-clockwise.
  SDL_RenderCopyEx(target_->renderer(), texture, nullptr, &dest, -90.0 * quarter, &centre, SDL_FLIP_NONE);
}

void Renderer::pace() {
  if (target_->headless()) return;  // headless frames run as fast as the machine allows
#ifdef __EMSCRIPTEN__
  return;  // the browser calls each frame at the display's pace
#endif
  int fps = settings_.targetFrameRate;
  bool waited = false;
  if (settings_.vSyncCount > 0) {
    const int refresh = target_->refreshRate() > 0 ? target_->refreshRate() : 60;
    fps = refresh / settings_.vSyncCount;
    // Each present waits for a refresh already; only every n-th refresh needs the clock.
    waited = target_->vsyncActive() && settings_.vSyncCount == 1;
  }
  pacer_.afterPresent(waited, fps);
}

}  // namespace eng
