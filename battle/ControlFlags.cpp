#include "battle/ControlFlags.h"

#include <cmath>

#include "engine/ui/VirtualJoystick.h"

void ControlFlags::steerBy(const eng::VirtualJoystick& joystick) {
  const eng::Vec2 r = joystick.reading();
  // At rest, and not just let go: the flags stay as the keys left them, so the keyboard
  // drives in this mode too.
  const bool steering = joystick.held() || !(r == eng::Vec2{});
  if (!steering && !joystickSteered_) return;
  joystickSteered_ = steering;
  const float ax = std::fabs(r.x), ay = std::fabs(r.y);
  // No dead zone; exactly diagonal, or at rest, gives no direction.
  isRightButtonPress = r.x > 0 && ax > ay;
  isLeftButtonPress = r.x < 0 && ax > ay;
  isUpButtonPress = r.y > 0 && ay > ax;
  isDownButtonPress = r.y < 0 && ay > ax;
}
