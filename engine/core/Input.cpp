#include "engine/core/Input.h"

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
  released_.fill(false);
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

void Input::setButton(Button b, bool down, InputSource source) {
  const size_t i = index(b);
  const auto bit = static_cast<uint8_t>(source);
  const bool was = held_[i] != 0;
  if (down) held_[i] |= bit;
  else held_[i] &= static_cast<uint8_t>(~bit);
  const bool now = held_[i] != 0;
  if (now && !was) pressed_[i] = true;
  if (!now && was) released_[i] = true;
}

void Input::keyEvent(std::string_view key, bool down) {
  if (down) {
    if (keysHeld_.insert(std::string(key)).second) keysDown_.insert(std::string(key));
  } else {
    if (auto it = keysHeld_.find(key); it != keysHeld_.end()) keysHeld_.erase(it);
  }
  if (auto b = boundButton(key)) {
    // Two keys may hold one button (arrow and WASD): it stays held while either is down.
    bool anyHeld = false;
    for (const auto& k : keysHeld_)
      if (boundButton(k) == b) anyHeld = true;
    setButton(*b, anyHeld, InputSource::Keyboard);
  }
}

void Input::releaseAll() {
  for (size_t i = 0; i < kButtons; ++i) {
    if (held_[i]) released_[i] = true;
    held_[i] = 0;
  }
  keysHeld_.clear();
}

std::optional<Button> Input::boundButton(std::string_view key) {
  if (key == "Up" || key == "W") return Button::Up;
  if (key == "Down" || key == "S") return Button::Down;
  if (key == "Left" || key == "A") return Button::Left;
  if (key == "Right" || key == "D") return Button::Right;
  if (key == "Space" || key == "G") return Button::Fire;
  if (key == "Escape" || key == "P") return Button::Pause;
  return std::nullopt;
}

}  // namespace eng
