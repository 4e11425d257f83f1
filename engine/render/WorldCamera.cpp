#include "engine/render/WorldCamera.h"

#include <algorithm>

namespace eng {

void WorldCamera::fit(const SDL_Rect& area) {
  // Smaller than the field itself: draw it 1:1 and let the edges fall off the area.
  scale_ = std::max(1, std::min(area.w, area.h) / kFieldPixels);
  // The field's left and top edges on whole pixels, so cells stay exact squares.
  originX_ = area.x + (area.w - size()) / 2 + half();
  originY_ = area.y + (area.h - size()) / 2 + half();
}

}  // namespace eng
