#pragma once
// Decisions taken from the device's screen: whether it is a tablet, and the first on-screen
// control size.
#include "engine/platform/SystemInfo.h"

// A mobile device whose screen is at least 6.5 inches across and 800 pixels on its long side.
bool isTabletScreen(const eng::SystemInfo& device);

// The joystick size, in tenths, for a first start: smaller on tablets and on screens closer
// to square, where the controls need less room.
int firstRunJoystickSize(const eng::SystemInfo& device);
