#pragma once
// One still picture on its object: what a scene author uses where nothing animates.
//   auto& s = icon.add<eng::Sprite>();
//   s.picture = "Eagle";  s.pivot = {0, 0};  s.layer = 0;
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/render/SpriteSource.h"

namespace eng {

class Sprite : public Behaviour<Sprite>, public SpriteSource {
 public:
  std::string picture;     // picture resource name; empty draws nothing
  Vec2 pivot{0.5f, 0.5f};  // the picture's point on the object, fractions from bottom-left
  float pixelsPerUnit = 8;
  int layer = 0;

  void collectSprites(std::vector<SpriteDraw>& out) const override {
    if (!picture.empty()) out.push_back(SpriteDraw{picture, pivot, pixelsPerUnit, layer});
  }
};

}  // namespace eng
