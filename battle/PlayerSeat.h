#pragma once
// One player's part of a battle: the input flags, the kills and the score, the on-screen
// controls and the tank, whose Player component keeps the lives and the level.
#include <array>
#include <cstdint>

#include "battle/ControlFlags.h"
#include "battlefield/SeatTanks.h"
#include "engine/core/Handle.h"
#include "engine/ui/VirtualJoystick.h"

struct PlayerSeat {
  ControlFlags* flags = nullptr;      // the first seat's are the controller's own
  std::array<int32_t, 4> kills{};     // per enemy kind, in this stage
  int32_t score = 0;                  // in this battle
  eng::ObjectRef controlPad;          // set with the scene
  eng::ObjectRef joystick;            // the object carrying stick
  eng::ComponentRef<eng::VirtualJoystick> stick;
  eng::ObjectRef tank;
};
