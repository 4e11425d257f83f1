#include "battle/ControlFlags.h"

#include <cmath>

#include "engine/ui/VirtualJoystick.h"

ControlTap* ControlTap::current = nullptr;

void ControlFlags::steerBy(const eng::VirtualJoystick& joystick) {
  const eng::Vec2 r = joystick.reading();
  // At rest, and not just let go: the flags stay as the keys left them, so the keyboard
  // drives in this mode too.
  const bool steering = joystick.held() || !(r == eng::Vec2{});
  if (!steering && !joystickSteered_) return;
  const float ax = std::fabs(r.x), ay = std::fabs(r.y);
  // No dead zone; exactly diagonal, or at rest, gives no direction.
  const bool up = r.y > 0 && ay > ax, down = r.y < 0 && ay > ax;
  const bool left = r.x < 0 && ax > ay, right = r.x > 0 && ax > ay;
  const auto bits = static_cast<uint8_t>(up | down << 1 | left << 2 | right << 3 | steering << 4);
  if (bits == steerBits()) return;  // nothing changes: nothing to tell
  if (ControlTap::passes(this, ControlCall::Steer, bits)) steerTo(bits);
}

uint8_t ControlFlags::steerBits() const {
  return static_cast<uint8_t>(isUpButtonPress | isDownButtonPress << 1 | isLeftButtonPress << 2 |
                              isRightButtonPress << 3 | joystickSteered_ << 4);
}

void ControlFlags::steerTo(uint8_t bits) {
  isUpButtonPress = bits & 1;
  isDownButtonPress = bits & 2;
  isLeftButtonPress = bits & 4;
  isRightButtonPress = bits & 8;
  joystickSteered_ = bits & 16;
}
