#pragma once
// What the device does for the game beyond the picture and the sound: keeping its screen
// awake, a short buzz, whether the game may close itself, and what a back gesture does on
// the game's first screen. In a browser the page is asked; elsewhere the requests are kept,
// for tests to read.
namespace eng {

class Device {
 public:
  // Keep the screen lit while something is played that has no touch for a while.
  void keepScreenAwake(bool on);
  // A short vibration, where the device has one.
  void vibrate(int milliseconds);
  // At the game's first screen a back gesture leaves the game, as the platform does it;
  // anywhere else it goes back inside the game (the Escape key).
  void setBackLeavesGame(bool leaves);
  // A page cannot close itself: a quit button makes no sense there.
  bool canQuit() const;

  bool screenKeptAwake() const { return awake_; }
  int vibrations() const { return vibrations_; }
  bool backLeavesGame() const { return backLeaves_; }

 private:
  bool awake_ = false;
  int vibrations_ = 0;
  bool backLeaves_ = true;
};

}  // namespace eng
