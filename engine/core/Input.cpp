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
  for (size_t i = 0; i < kButtons; ++i) {
    const auto b = static_cast<Button>(i);
    if (!isBound(key, b)) continue;
    // Two keys may hold one button (arrow and WASD): it stays held while either is down.
    bool anyHeld = false;
    for (const auto& k : keysHeld_)
      if (isBound(k, b)) anyHeld = true;
    setButton(b, anyHeld, InputSource::Keyboard);
  }
}

void Input::releaseAll() {
  for (size_t i = 0; i < kButtons; ++i) {
    if (held_[i]) released_[i] = true;
    held_[i] = 0;
  }
  keysHeld_.clear();
}

void Input::dropPresses() {
  pressed_.fill(false);
  keysDown_.clear();
  dropPointerEvents([](const PointerEvent& e) { return e.phase != PointerEvent::Phase::Up; });
  commands_.clear();
}

void Input::dropPointerEvents(const std::function<bool(const PointerEvent&)>& drop) {
  std::erase_if(pointer_, drop);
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
