#pragma once
// Makes its object's image show the game-over lettering in the device's language.
#include "engine/core/Component.h"

class getGameOverImage : public eng::Behaviour<getGameOverImage> {
 public:
  void awake() override;
};
