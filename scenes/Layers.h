#pragma once
// Contact categories of the battle's bodies: which boxes meet which.
#include <cstdint>

namespace layers {

constexpr uint16_t kTank = 0x0001;
constexpr uint16_t kWall = 0x0002;     // brick and steel: stop tanks and bullets
constexpr uint16_t kWater = 0x0004;    // stops tanks; bullets fly over it
constexpr uint16_t kBullet = 0x0008;
constexpr uint16_t kBorder = 0x0010;   // the field's edge
constexpr uint16_t kBase = 0x0020;
constexpr uint16_t kPowerUp = 0x0040;

// Sprite drawing order.
constexpr int kIceLayer = -10;
constexpr int kCellLayer = 0;
constexpr int kTankLayer = 10;
constexpr int kBulletLayer = 15;
constexpr int kBushLayer = 20;
constexpr int kEffectLayer = 30;

}  // namespace layers
