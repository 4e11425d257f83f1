/*
 * Turns key, controller, widget and script events into button state, both per seat and merged over
 * the seats. Each held entry is a set of source bits; a press or release edge is recorded only
 * when such a set changes between empty and not empty. Key events update the set of held keys
 * first and then derive each bound button from it. Edges and queued events pile up until
 * endFrame() clears them, while held state carries over into the next frame.
 */
#include "engine/core/Input.h"

#include <initializer_list>

namespace eng {

std::optional<Button> buttonFromName(std::string_view name) {
  if (name == "up") return Button::Up;
  if (name == "down") return Button::Down;
  if (name == "left") return Button::Left;
  if (name == "right") return Button::Right;
  if (name == "fire") return Button::Fire;
  if (name == "pause") return Button::Pause;
  return std::nullopt;
}

void Input::endFrame() {
  pressed_.fill(false);
  pressedBy_.fill(0);
  released_.fill(false);
  for (Seat& seat : seats_) {
    seat.pressed.fill(false);
    seat.released.fill(false);
  }
  keysDown_.clear();
  focusLost_ = false;
  pointer_.clear();
  commands_.clear();
}

bool Input::anyPress() const {
  for (bool p : pressed_)
    if (p) return true;
  if (!keysDown_.empty() || !commands_.empty()) return true;
  for (const PointerEvent& e : pointer_)
    if (e.phase == PointerEvent::Phase::Down) return true;
  return false;
}

bool Input::keyDown(std::string_view key) const { return keysDown_.find(key) != keysDown_.end(); }
bool Input::keyHeld(std::string_view key) const { return keysHeld_.find(key) != keysHeld_.end(); }

void Input::setButton(Button b, bool down, InputSource source, int seat) {
  if (!validSeat(seat)) return;
  const size_t i = index(b);
  const auto bit = static_cast<uint8_t>(source);
  Seat& s = seats_[seatIndex(seat)];
  const bool was = held_[i] != 0;
  // Must run before held_ is rebuilt below, since it asks whether this source was already holding
  // the button. A second source joining a held button is noted here although no new press edge
  // follows.
  if (down && (held_[i] & bit) == 0) pressedBy_[i] |= bit;
  const bool seatWas = s.held[i] != 0;
  if (down) s.held[i] |= bit;
  else s.held[i] &= static_cast<uint8_t>(~bit);
  const bool seatNow = s.held[i] != 0;
  if (seatNow && !seatWas) s.pressed[i] = true;
  if (!seatNow && seatWas) s.released[i] = true;
  // Rebuilt from the seats instead of clearing the bit, because both seats may hold a button
  // through the same source. If seat 0 lets go of a keyboard button that seat 1 still holds, the
  // merged value stays 1 and no merged release is reported.
  held_[i] = 0;
  for (const Seat& other : seats_) held_[i] |= other.held[i];
  const bool now = held_[i] != 0;
  if (now && !was) pressed_[i] = true;
  if (!now && was) released_[i] = true;
}

void Input::keyEvent(std::string_view key, bool down) {
  if (down) {
    // A repeated down event for a held key inserts nothing, so the key counts as gone down only
    // once per hold.
    if (keysHeld_.insert(std::string(key)).second) keysDown_.insert(std::string(key));
  } else {
    if (auto it = keysHeld_.find(key); it != keysHeld_.end()) keysHeld_.erase(it);
  }
  for (size_t i = 0; i < kButtons; ++i) {
    const auto b = static_cast<Button>(i);
    const std::optional<int> seat = boundSeat(key, b, split_);
    if (!seat) continue;
    // Two keys may hold one button (arrow and WASD): it stays held while either is down.
    bool anyHeld = false;
    for (const auto& k : keysHeld_)
      if (boundSeat(k, b, split_) == seat) anyHeld = true;
    setButton(b, anyHeld, InputSource::Keyboard, *seat);
  }
}

void Input::releaseAll() {
  for (size_t i = 0; i < kButtons; ++i) {
    if (held_[i]) released_[i] = true;
    held_[i] = 0;
    for (Seat& s : seats_) {
      if (s.held[i]) s.released[i] = true;
      s.held[i] = 0;
    }
  }
  // With no key left held, a late key-up recomputes its buttons as not held and adds no second
  // release edge.
  keysHeld_.clear();
}

void Input::setSplitKeyboard(bool split) {
  if (split == split_) return;
  // The keys held now were bound the other way: none may stay down under the new binding.
  const std::set<std::string, std::less<>> held = keysHeld_;
  for (const auto& k : held) keyEvent(k, false);
  split_ = split;
}

std::optional<int> Input::boundSeat(std::string_view key, Button b, bool split) {
  if (!split || b == Button::Pause || b == Button::Confirm || b == Button::Back) {
    if (isBound(key, b)) return 0;
    return std::nullopt;
  }
  auto either = [&](std::initializer_list<std::string_view> first,
                    std::initializer_list<std::string_view> second) -> std::optional<int> {
    for (std::string_view k : first)
      if (key == k) return 0;
    for (std::string_view k : second)
      if (key == k) return 1;
    return std::nullopt;
  };
  switch (b) {
    case Button::Up: return either({"W"}, {"Up", "Keypad 8"});
    case Button::Down: return either({"S"}, {"Down", "Keypad 5", "Keypad 2"});
    case Button::Left: return either({"A"}, {"Left", "Keypad 4"});
    case Button::Right: return either({"D"}, {"Right", "Keypad 6"});
    case Button::Fire: return either({"Space", "G"}, {"Return", "Keypad Enter", "Keypad 0"});
    default: return std::nullopt;
  }
}

void Input::dropPresses() {
  pressed_.fill(false);
  for (Seat& seat : seats_) seat.pressed.fill(false);
  pressedBy_.fill(0);
  keysDown_.clear();
  // Up events stay, as do held_ and the release edges, so whatever was pressed earlier can still
  // be let go.
  dropPointerEvents([](const PointerEvent& e) { return e.phase != PointerEvent::Phase::Up; });
  commands_.clear();
}

void Input::dropPointerEvents(const std::function<bool(const PointerEvent&)>& drop) {
  std::erase_if(pointer_, drop);
}

void Input::usePress(Button b) {
  if (!pressed(b)) return;
  const uint8_t keyboard = static_cast<uint8_t>(InputSource::Keyboard);
  for (size_t i = 0; i < kButtons; ++i) {
    const auto other = static_cast<Button>(i);
    if (other == b || !pressed_[i]) continue;
    // Another source, or a key of its own that went down: a press of its own.
    bool own = (pressedBy_[i] & ~pressedBy_[index(b)] & ~keyboard) != 0;
    if (pressedBy_[i] & keyboard)
      for (const auto& key : keysDown_)
        if (boundSeat(key, other, split_) && !boundSeat(key, b, split_)) own = true;
    if (own) continue;
    pressed_[i] = false;
    pressedBy_[i] = 0;
    for (Seat& s : seats_) s.pressed[i] = false;
  }
}

bool Input::isBound(std::string_view key, Button b) {
  switch (b) {
    case Button::Up: return key == "Up" || key == "W";
    case Button::Down: return key == "Down" || key == "S";
    case Button::Left: return key == "Left" || key == "A";
    case Button::Right: return key == "Right" || key == "D";
    case Button::Fire: return key == "Space" || key == "G";
    case Button::Pause: return key == "Escape" || key == "P";
    case Button::Confirm: return key == "Return" || key == "Keypad Enter" || key == "Space";
    case Button::Back: return key == "Escape" || key == "AC Back";
    case Button::Count: break;
  }
  return false;
}

}  // namespace eng
