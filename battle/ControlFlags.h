#pragma once
// One player's input flags: the four directions and fire, as the on-screen controls, the keys
// and the controllers set them, and the joystick's reading turned into directions.
#include <cstdint>

namespace eng {
class VirtualJoystick;
}

struct ControlFlags;

// What the players do to the battle, call by call: the flags' handlers below, the joystick's
// steering (arg: the direction bits it leaves, see ControlFlags::steerBits) and the battle's
// pause and resume.
enum class ControlCall : uint8_t {
  UpDown, UpUp, DownDown, DownUp, LeftDown, LeftUp, RightDown, RightUp, ShootDown, ShootUp,
  Steer, LetGo, Pause, Resume,
};
constexpr uint8_t kControlCalls = 14;

// Watches those calls as they happen, and may stop them: a replay's recorder writes each
// one down, its player lets through only the calls it makes itself.
class ControlTap {
 public:
  virtual ~ControlTap() = default;
  // flags is null for the battle's pause and resume; false drops the call.
  virtual bool pass(const ControlFlags* flags, ControlCall call, uint8_t arg) = 0;
  // The one in force, or null.
  static ControlTap* current;
  static bool passes(const ControlFlags* flags, ControlCall call, uint8_t arg = 0) {
    return !current || current->pass(flags, call, arg);
  }
};

struct ControlFlags {
  bool isUpButtonPress = false;
  bool isDownButtonPress = false;
  bool isLeftButtonPress = false;
  bool isRightButtonPress = false;
  bool isShootButtonPress = false;

  void UpButtonDown() { set(ControlCall::UpDown, isUpButtonPress, true); }
  void UpButtonUp() { set(ControlCall::UpUp, isUpButtonPress, false); }
  void DownButtonDown() { set(ControlCall::DownDown, isDownButtonPress, true); }
  void DownButtonUp() { set(ControlCall::DownUp, isDownButtonPress, false); }
  void LeftButtonDown() { set(ControlCall::LeftDown, isLeftButtonPress, true); }
  void LeftButtonUp() { set(ControlCall::LeftUp, isLeftButtonPress, false); }
  void RightButtonDown() { set(ControlCall::RightDown, isRightButtonPress, true); }
  void RightButtonUp() { set(ControlCall::RightUp, isRightButtonPress, false); }
  void ShootDown() {
    if (!ControlTap::passes(this, ControlCall::ShootDown)) return;
    isShootButtonPress = true;
    shootPressed_ = true;
    shotWhilePaused_ = shotWhilePaused_ || paused_;
  }
  void ShootUp() { set(ControlCall::ShootUp, isShootButtonPress, false); }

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
    if (!ControlTap::passes(this, ControlCall::LetGo)) return;
    isUpButtonPress = isDownButtonPress = isLeftButtonPress = isRightButtonPress = false;
    joystickSteered_ = false;
  }
  // The four direction flags from the joystick's reading: the stronger axis, or none. Left
  // at rest after being let go, it leaves the flags to the keyboard.
  void steerBy(const eng::VirtualJoystick& joystick);
  // What the joystick's steering leaves: the four directions (up, down, left, right from bit
  // 0) and whether it steers (bit 4); a replay steers the same way with it.
  uint8_t steerBits() const;
  void steerTo(uint8_t bits);

 private:
  void set(ControlCall call, bool& flag, bool on) {
    if (ControlTap::passes(this, call)) flag = on;
  }

  bool joystickSteered_ = false;  // held or off the centre at the last reading
  bool shootPressed_ = false;     // the fire button went down since the player's gun looked
  bool paused_ = false;
  bool shotWhilePaused_ = false;  // the fire button went down during this pause
};
