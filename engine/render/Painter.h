#pragma once
// Drawing calls in screen pixels (y down) for whatever is drawn over the world: widgets.
#include <SDL.h>

#include <string_view>

#include "engine/platform/Image.h"
#include "engine/render/Rect.h"

namespace eng {

class TextureCache;
class TextCache;

enum class HAlign { Left, Center, Right };
enum class VAlign { Top, Middle, Bottom };

class Painter {
 public:
  Painter(SDL_Renderer* renderer, TextureCache& textures, TextCache& texts)
      : renderer_(renderer), textures_(textures), texts_(texts) {}

  SDL_Point outputSize() const;
  void fill(const Rect& r, Color colour);
  // A picture by resource name stretched over r (or fitted into it keeping its shape).
  void picture(std::string_view name, const Rect& r, Color tint = Color{1, 1, 1, 1}, bool keepAspect = false);
  // Nine slices: the picture's corners (border picture pixels square) drawn unstretched at
  // borderPixels output pixels, its edges stretched one way, its middle both ways.
  void slicedPicture(std::string_view name, const Rect& r, int border, float borderPixels, Color tint = Color{1, 1, 1, 1});
  // A picture's own size in pixels (a stand-in's for one that is missing).
  SDL_Point pictureSize(std::string_view name);
  // A text's size in pixels as text() would draw it on one line.
  SDL_Point textSize(std::string_view text, int pixelSize);
  // A text in a box; pixelSize is the height of one line.
  void text(std::string_view text, int pixelSize, Color colour, const Rect& box, HAlign h, VAlign v);

  // Whole screen pixels covering r: edges rounded, so neighbours meet without gaps.
  static SDL_Rect pixels(const Rect& r);

 private:
  SDL_Renderer* renderer_;
  TextureCache& textures_;
  TextCache& texts_;
};

}  // namespace eng
