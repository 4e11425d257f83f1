#pragma once
// One player's input flags: the four directions and fire, as the on-screen controls, the keys
// and the controllers set them, and the joystick's reading turned into directions.
namespace eng {
class VirtualJoystick;
}

struct ControlFlags {
  bool isUpButtonPress = false;
  bool isDownButtonPress = false;
  bool isLeftButtonPress = false;
  bool isRightButtonPress = false;
  bool isShootButtonPress = false;

  void UpButtonDown() { isUpButtonPress = true; }
  void UpButtonUp() { isUpButtonPress = false; }
  void DownButtonDown() { isDownButtonPress = true; }
  void DownButtonUp() { isDownButtonPress = false; }
  void LeftButtonDown() { isLeftButtonPress = true; }
  void LeftButtonUp() { isLeftButtonPress = false; }
  void RightButtonDown() { isRightButtonPress = true; }
  void RightButtonUp() { isRightButtonPress = false; }
  void ShootDown() {
    isShootButtonPress = true;
    shootPressed_ = true;
    shotWhilePaused_ = shotWhilePaused_ || paused_;
  }
  void ShootUp() { isShootButtonPress = false; }

  // For the player's gun: the fire button is held, or went down since the gun last looked,
  // so that a press and release between two of its looks still fires once.
  bool shootWanted() const { return isShootButtonPress || shootPressed_; }
  // The player's gun has looked: its shot takes the press; a press it could not use is
  // kept only while the button stays down.
  void shootLooked(bool fired) {
    shootPressed_ = false;
    if (fired) isShootButtonPress = false;
  }

  // The battle pauses and resumes. A fire press made while paused was the pause screen's and
  // fires nothing; one held from before the pause stays pending.
  void pause() { paused_ = true; }
  void resume() {
    if (shotWhilePaused_) isShootButtonPress = false;
    shootPressed_ = false;
    paused_ = shotWhilePaused_ = false;
  }

  bool anyDirection() const { return isUpButtonPress || isDownButtonPress || isLeftButtonPress || isRightButtonPress; }
  // A direction held on a control going away must not stay on.
  void letGoOfDirections() {
    isUpButtonPress = isDownButtonPress = isLeftButtonPress = isRightButtonPress = false;
    joystickSteered_ = false;
  }
  // The four direction flags from the joystick's reading: the stronger axis, or none. Left
  // at rest after being let go, it leaves the flags to the keyboard.
  void steerBy(const eng::VirtualJoystick& joystick);

 private:
  bool joystickSteered_ = false;  // held or off the centre at the last reading
  bool shootPressed_ = false;     // the fire button went down since the player's gun looked
  bool paused_ = false;
  bool shotWhilePaused_ = false;  // the fire button went down during this pause
};
