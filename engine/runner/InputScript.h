#pragma once
// Scripted input: one event per line, "#" starts a comment, frames counted from 1.
//   <frame> press <up|down|left|right|fire> [1|2]      the player whose button it is, 1 if none
//   <frame> release <up|down|left|right|fire> [1|2]
//   <frame> key <KEY>                    a key goes down (and up again) in that frame
//   <frame> click <object path>          a press and a release on the widget at that path
//   <frame> slider <object path> <value>
//   <frame> joystick <x> <y>             the virtual joystick's reading from that frame on
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Input.h"

namespace eng {

struct ScriptEvent {
  enum class Kind { Press, Release, Key, Click, Slider, Joystick } kind;
  int64_t frame = 0;
  Button button = Button::Up;
  int seat = 0;  // a press or release: whose button, from 0
  std::string text;  // key name or object path
  float x = 0, y = 0;  // slider value in x; joystick reading
};

class InputScript {
 public:
  // Parses a script; on a malformed line returns nullopt and sets error to "file:line: what".
  static std::optional<InputScript> parse(const std::string& text, const std::string& fileName, std::string& error);
  static std::optional<InputScript> load(const std::string& file, std::string& error);

  // Feeds the events of this frame (1-based) before it runs, and takes keys up after it.
  void beforeFrame(int64_t frame, Input& input) const;
  void afterFrame(int64_t frame, Input& input) const;

  const std::vector<ScriptEvent>& events() const { return events_; }

 private:
  std::vector<ScriptEvent> events_;  // sorted by frame
};

}  // namespace eng
