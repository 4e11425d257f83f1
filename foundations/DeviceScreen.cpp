#include "foundations/DeviceScreen.h"

#include <algorithm>
#include <cmath>

bool isTabletScreen(const eng::SystemInfo& device) {
  if (std::max(device.screenWidth, device.screenHeight) < 800) return false;
  if (device.platform != eng::Platform::Android && device.platform != eng::Platform::IOS) return false;
  if (!(device.dpi > 0)) return false;  // no density, no size in inches
  // The diagonal in pixels over the density: the same inches as dividing each side first,
  // without rounding the sides.
  const double w = device.screenWidth, h = device.screenHeight;
  return std::sqrt(w * w + h * h) / device.dpi >= 6.5;
}

int firstRunJoystickSize(const eng::SystemInfo& device) {
  if (isTabletScreen(device)) return 9;
  // Compared in single precision: a ratio of exactly 0.67 is not above the limit.
  const float ratio = static_cast<float>(device.screenHeight) / static_cast<float>(device.screenWidth);
  return ratio > 0.67f ? 9 : 12;
}
