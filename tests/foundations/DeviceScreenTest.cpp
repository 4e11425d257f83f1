/*
 * Checks how a screen's size, density and platform decide whether it counts as a tablet, and which
 * joystick size a first run gets. Both functions take a plain SystemInfo, so made-up devices are
 * enough and no engine runs.
 */
#include "foundations/DeviceScreen.h"

#include <gtest/gtest.h>

namespace {

eng::SystemInfo device(int w, int h, float dpi, eng::Platform p) {
  eng::SystemInfo s;
  s.screenWidth = w;
  s.screenHeight = h;
  s.dpi = dpi;
  s.platform = p;
  return s;
}

TEST(DeviceScreenTest, Tablet) {
  using enum eng::Platform;
  struct Case {
    int w, h;
    float dpi;
    eng::Platform platform;
    bool tablet;
  };
  // The diagonal is in pixels over dpi: 1040 by 780 gives 1300, and 1300 / 200 = 6.5 inches, still
  // a tablet, while 200.5 dpi gives about 6.48.
  const Case cases[] = {
      {2048, 1536, 264, Android, true},  // about 9.7 inches
      {1536, 2048, 264, IOS, true},
      {2048, 1536, 264, Desktop, false},
      {799, 600, 10, Android, false},     // too few pixels, whatever the density
      {600, 799, 10, IOS, false},
      {1040, 780, 200, Android, true},    // exactly 6.5 inches
      {1040, 780, 200.5f, Android, false},
      {2400, 1080, 420, Android, false},  // a phone of about 6.3 inches
      {1920, 1080, 0, Android, false},    // no density reported
  };
  for (const Case& c : cases)
    EXPECT_EQ(isTabletScreen(device(c.w, c.h, c.dpi, c.platform)), c.tablet) << c.w << "x" << c.h << " @" << c.dpi;
}

TEST(DeviceScreenTest, FirstRunJoystickSize) {
  using enum eng::Platform;
  EXPECT_EQ(firstRunJoystickSize(device(1920, 1080, 96, Desktop)), 12);  // ratio 0.5625
  EXPECT_EQ(firstRunJoystickSize(device(1024, 768, 96, Desktop)), 9);    // 4:3
  EXPECT_EQ(firstRunJoystickSize(device(1000, 670, 96, Desktop)), 12);   // exactly 0.67 is not above
  EXPECT_EQ(firstRunJoystickSize(device(1000, 671, 96, Desktop)), 9);
  // 1440 / 2560 = 0.5625 alone would give 12, but about 14.7 inches on Android makes it a tablet.
  EXPECT_EQ(firstRunJoystickSize(device(2560, 1440, 200, Android)), 9);  // wide, but a tablet
}

}  // namespace
