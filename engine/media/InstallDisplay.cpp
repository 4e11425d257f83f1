#include "engine/media/Media.h"

namespace eng {

// Filled in as the drawing, input and widget systems land.
bool installDisplay(Engine&, const MediaOptions&, std::string*) { return true; }

}  // namespace eng
