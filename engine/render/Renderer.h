#pragma once
// Draws each frame: the battlefield through the world camera, then every overlay (the widget
// canvas). Sprites come from every shown component that implements SpriteSource, at its
// object's drawn position (Engine::drawnPosition), ordered by layer and then by hierarchy order.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/System.h"
#include "engine/platform/Image.h"
#include "engine/render/DisplaySettings.h"
#include "engine/render/FramePacer.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/SpriteSource.h"
#include "engine/render/WorldCamera.h"

namespace eng {

class Engine;
class TextureCache;
class TextCache;

class Renderer : public System {
 public:
  // The clock paces a window's frames (the machine's steady clock unless one is given).
  Renderer(Engine& engine, std::unique_ptr<RenderTarget> target, DisplaySettings settings = {},
           std::shared_ptr<FrameClock> clock = nullptr);
  ~Renderer() override;

  void draw() override;
  // Writes the last frame as PNG; drawn now when it was not drawn at its frame's end.
  bool screenshot(const std::string& path) override;
  // Off: the frame's end draws nothing, and only screenshots draw.
  void setDrawEveryFrame(bool on) { drawEveryFrame_ = on; }
  bool drawsEveryFrame() const { return drawEveryFrame_; }

  const DisplaySettings& displaySettings() const { return settings_; }
  void setDisplaySettings(const DisplaySettings& settings);

  // Around the field / the field itself.
  void setBackground(Color around, Color field) { around_ = around; field_ = field; }

  // The part of the output the field is fitted into, in output pixels; the whole output
  // while unset. A scene that lays its widgets around the field sets it, and clears it again
  // when it ends. The camera follows at once.
  void setFieldArea(std::optional<SDL_Rect> area);
  const WorldCamera& camera() const { return camera_; }
  SDL_Point outputSize() const { return target_->outputSize(); }
  bool headless() const { return target_->headless(); }
  void toggleFullscreen() { target_->toggleFullscreen(); }
  RenderTarget& target() { return *target_; }
  TextureCache& textures() { return *textures_; }
  int spritesDrawn() const { return spritesDrawn_; }

 private:
  struct Sprite {
    SpriteDraw draw;
    Vec2 position;
    float rotation;
  };
  void render();
  void collectSprites();
  void drawSprite(const Sprite& s);
  void pace();
  void fitCamera();

  Engine& engine_;
  std::unique_ptr<RenderTarget> target_;
  std::unique_ptr<TextureCache> textures_;
  std::unique_ptr<TextCache> texts_;
  DisplaySettings settings_;
  WorldCamera camera_;
  std::optional<SDL_Rect> fieldArea_;
  Color around_{0.19f, 0.19f, 0.19f, 1};
  Color field_{0, 0, 0, 1};
  std::vector<Sprite> sprites_;
  std::vector<SpriteDraw> scratch_;
  int spritesDrawn_ = 0;
  bool drawEveryFrame_ = true;
  bool frameDrawn_ = false;  // the target holds the last frame's picture
  bool prepareFailed_ = false;  // told once
  FramePacer pacer_;
};

}  // namespace eng
