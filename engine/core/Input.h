#pragma once
// Input state for one frame, fed by the keyboard, game controllers, the on-screen widgets
// and input scripts alike. Game code reads it; back ends and scripts write it.
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace eng {

// The game's abstract buttons. Confirm and Back work the menus; the directions move their
// focus.
enum class Button { Up, Down, Left, Right, Fire, Pause, Confirm, Back, Count };
std::optional<Button> buttonFromName(std::string_view name);  // "up", "fire", ...

// Who holds a button; a button is held while any source holds it.
enum class InputSource : uint8_t { Keyboard = 1, Controller = 2, Script = 4, Widget = 8 };

// The players sharing one device each have a seat of their own buttons, seat 0 the first
// player's. A button read without a seat is held while any seat holds it, so a game for one
// player reads every key and every controller as that player's.
constexpr int kSeats = 2;

// A press or release on the widget canvas, in window pixels.
struct PointerEvent {
  enum class Phase { Down, Move, Up } phase;
  int64_t id;  // mouse: -1; touch: finger id
  float x, y;
};

class Input {
 public:
  // Clears what belonged to the frame just finished (edges, keys gone down, pointer events).
  void endFrame();

  bool held(Button b) const { return held_[index(b)] != 0; }
  bool pressed(Button b) const { return pressed_[index(b)]; }    // went down this frame
  bool released(Button b) const { return released_[index(b)]; }  // went up this frame
  // The same for one seat (0 to kSeats - 1); other seats read as nothing held.
  bool held(Button b, int seat) const { return validSeat(seat) && seats_[seatIndex(seat)].held[index(b)] != 0; }
  bool pressed(Button b, int seat) const { return validSeat(seat) && seats_[seatIndex(seat)].pressed[index(b)]; }
  bool released(Button b, int seat) const { return validSeat(seat) && seats_[seatIndex(seat)].released[index(b)]; }

  // A key by its name ("G", "Space", "Escape"): went down in this frame / is held.
  bool keyDown(std::string_view key) const;
  bool keyHeld(std::string_view key) const;

  // Window focus lost or the application sent to the background in this frame.
  bool focusLost() const { return focusLost_; }

  // A scripted joystick reading, in force from its frame on.
  const std::optional<Vec2>& scriptedJoystick() const { return joystick_; }

  // Anything that a person did in this frame: a button or key going down, a press of a
  // pointer, a scripted click or slider. (Pointer moves and releases do not count.)
  bool anyPress() const;

  // Pointer events of this frame, for the widgets.
  const std::vector<PointerEvent>& pointerEvents() const { return pointer_; }

  // Widget commands of scripts and tools: a click, or a slider value, on a widget by path.
  struct WidgetCommand {
    enum class Kind { Click, Slider } kind;
    std::string path;
    float value = 0;
  };
  const std::vector<WidgetCommand>& widgetCommands() const { return commands_; }

  // Feeding.
  void setButton(Button b, bool down, InputSource source, int seat = 0);
  void keyEvent(std::string_view key, bool down);  // also drives the buttons bound to the key
  void loseFocus() { focusLost_ = true; }
  void setScriptedJoystick(std::optional<Vec2> v) { joystick_ = v; }
  void pointer(PointerEvent e) { pointer_.push_back(e); }
  void widgetCommand(WidgetCommand c) { commands_.push_back(std::move(c)); }
  void releaseAll();
  // The menus' focus used this frame's press of b: the presses that the same key or the same
  // controller button gave other buttons in this frame are dropped, so that Space confirming
  // a menu does not also fire. A press of theirs from another key or source stays.
  void usePress(Button b);

  // For what covers the screen before the widgets see the frame (a full-screen advert):
  // drops this frame's presses (buttons and keys going down, pointer presses and moves,
  // widget commands). Releases stay, so nothing is left held.
  void dropPresses();
  // Drops the pointer events that drop returns true for.
  void dropPointerEvents(const std::function<bool(const PointerEvent&)>& drop);

  // The default key bindings: arrows and WASD, Space and G for fire, Escape and P for pause;
  // in menus Enter and Space confirm, Escape (and a phone's back key) goes back. One key
  // may hold two buttons: Space fires and confirms, Escape pauses and goes back.
  static bool isBound(std::string_view key, Button b);

  // Two players on one keyboard: seat 0 drives with WASD and fires with Space or G, seat 1
  // drives with the arrows or the keypad's 8, 4, 5 (or 2) and 6 and fires with Enter or the
  // keypad's 0 or Enter. Pause, Confirm and Back keep their keys. Switching lets go of
  // every key.
  void setSplitKeyboard(bool split);
  bool splitKeyboard() const { return split_; }
  // The seat for which key holds b, or none: the default bindings are all seat 0's.
  static std::optional<int> boundSeat(std::string_view key, Button b, bool split);

 private:
  static size_t index(Button b) { return static_cast<size_t>(b); }
  static bool validSeat(int seat) { return seat >= 0 && seat < kSeats; }
  static size_t seatIndex(int seat) { return static_cast<size_t>(seat); }
  static constexpr size_t kButtons = static_cast<size_t>(Button::Count);
  struct Seat {
    std::array<uint8_t, kButtons> held{};
    std::array<bool, kButtons> pressed{};
    std::array<bool, kButtons> released{};
  };
  std::array<Seat, kSeats> seats_{};
  // Any seat: held while some seat holds the button.
  std::array<uint8_t, kButtons> held_{};
  std::array<bool, kButtons> pressed_{};
  std::array<bool, kButtons> released_{};
  bool split_ = false;
  std::array<uint8_t, kButtons> pressedBy_{};  // the sources of this frame's presses
  std::set<std::string, std::less<>> keysHeld_;
  std::set<std::string, std::less<>> keysDown_;
  bool focusLost_ = false;
  std::optional<Vec2> joystick_;
  std::vector<PointerEvent> pointer_;
  std::vector<WidgetCommand> commands_;
};

}  // namespace eng
