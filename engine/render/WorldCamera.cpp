#include "engine/render/WorldCamera.h"

#include <algorithm>

namespace eng {

void WorldCamera::fit(int outputWidth, int outputHeight) {
  // Smaller than the field itself: draw it 1:1 and let the edges fall off the output.
  scale_ = std::max(1, std::min(outputWidth, outputHeight) / kFieldPixels);
  // The field's left and top edges on whole pixels, so cells stay exact squares.
  originX_ = (outputWidth - size()) / 2 + half();
  originY_ = (outputHeight - size()) / 2 + half();
}

}  // namespace eng
