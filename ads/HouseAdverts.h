#pragma once
// What the offline service's house adverts show: the game's own artwork, inviting the player
// to the next open stage. The banner's tap starts that stage.
#include <cstdint>

#include "engine/ads/HouseAdService.h"

namespace eng {
class Engine;
}

eng::HouseAdContent houseAdverts(eng::Engine& engine);

// The stage a house advert invites to: the first open stage not yet completed, else the
// last one open (stage 1 without a settings record).
int32_t nextOpenStage();
