#pragma once
// What the renderer asks of a component that shows sprites (animators, static sprites).
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace eng {

// The picture that stands in for what could not be loaded: the renderer draws its checker
// for this name without a further log line (the loader already named what is missing).
inline constexpr const char* kMissingPicture = "Missing";

struct SpriteDraw {
  std::string picture;       // picture resource name
  Vec2 pivot{0.5f, 0.5f};    // the picture's point that sits on the object, fractions from bottom-left
  float pixelsPerUnit = 8;   // picture pixels per world unit
  int layer = 0;             // drawing order: higher draws on top
};

class SpriteSource {
 public:
  virtual ~SpriteSource() = default;
  // Appends the sprites to draw now at the owning object's placement.
  virtual void collectSprites(std::vector<SpriteDraw>& out) const = 0;
};

}  // namespace eng
