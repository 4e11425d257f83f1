#include "engine/media/Media.h"

namespace eng {

// Filled in as the physics, animation and sound systems land.
void installSimulation(Engine&, const MediaOptions&) {}

}  // namespace eng
