#pragma once
// The camera over the battlefield: one world unit per cell, the field centred in its area (the
// whole output unless a scene gives it a part) and drawn at the largest whole-number multiple
// of its picture size that fits, so every picture pixel becomes an exact square of screen pixels.
#include <SDL.h>

#include "engine/core/Math.h"

namespace eng {

class WorldCamera {
 public:
  static constexpr int kFieldCells = 26;     // the field spans -13 to 13 on both axes
  static constexpr int kPixelsPerCell = 8;   // picture pixels of one cell
  static constexpr int kFieldPixels = kFieldCells * kPixelsPerCell;

  // Picks the scale and the field's place for an output of this many pixels.
  void fit(int outputWidth, int outputHeight) { fit(SDL_Rect{0, 0, outputWidth, outputHeight}); }
  // The same within a part of the output (in output pixels, y down).
  void fit(const SDL_Rect& area);

  int scale() const { return scale_; }  // screen pixels per picture pixel
  int pixelsPerUnit() const { return scale_ * kPixelsPerCell; }
  // The field's square on screen.
  SDL_Rect fieldRect() const { return {originX_ - half(), originY_ - half(), size(), size()}; }
  // A world point in screen pixels (y down).
  Vec2 toScreen(Vec2 world) const {
    return {static_cast<float>(originX_) + world.x * static_cast<float>(pixelsPerUnit()),
            static_cast<float>(originY_) - world.y * static_cast<float>(pixelsPerUnit())};
  }

 private:
  int size() const { return kFieldPixels * scale_; }
  int half() const { return kFieldPixels * scale_ / 2; }
  int scale_ = 1;
  int originX_ = 0;  // screen pixel of world (0, 0)
  int originY_ = 0;
};

}  // namespace eng
