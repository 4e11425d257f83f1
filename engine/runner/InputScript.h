#pragma once
// Scripted input: one event per line, "#" starts a comment, frames counted from 1.
//   <frame> press <up|down|left|right|fire> [1|2]      the player whose button it is, 1 if none
//   <frame> release <up|down|left|right|fire> [1|2]
//   <frame> key <KEY>                    a key goes down (and up again) in that frame
//   <frame> click <object path>          a press and a release on the widget at that path
//   <frame> slider <object path> <value>
//   <frame> joystick <x> <y>             the virtual joystick's reading from that frame on
//   <frame> screenshot <FILE>            after that frame, the frame as PNG
//   <frame> dump <FILE>                  after that frame, the scene dump
// and the verbs a game adds (ScriptVerb), known to the parser by name and argument shape.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Input.h"

namespace eng {

// A verb of the game's own: its name and what follows it on the line.
struct ScriptVerb {
  enum class Argument { None, Integer, Word };
  std::string name;
  Argument argument = Argument::None;
  int64_t min = 0, max = 0;  // an Integer's range, both included
};

struct ScriptEvent {
  enum class Kind { Press, Release, Key, Click, Slider, Joystick, Screenshot, Dump, Game } kind;
  int64_t frame = 0;
  int line = 0;  // in the script, for messages about it
  Button button = Button::Up;
  int seat = 0;        // a press or release: whose button, from 0
  std::string text;    // key name, object path, file, or a game verb's word
  std::string verb;    // a game verb's name
  float x = 0, y = 0;  // slider value in x; joystick reading
  int64_t value = 0;   // a game verb's whole number
};

class InputScript {
 public:
  // Parses a script; on a malformed line returns nullopt and sets error to "file:line: what".
  static std::optional<InputScript> parse(const std::string& text, const std::string& fileName, std::string& error,
                                          const std::vector<ScriptVerb>& gameVerbs = {});
  static std::optional<InputScript> load(const std::string& file, std::string& error,
                                         const std::vector<ScriptVerb>& gameVerbs = {});

  // Feeds the input events of this frame (1-based) before it runs, and takes keys up after it.
  void beforeFrame(int64_t frame, Input& input) const;
  void afterFrame(int64_t frame, Input& input) const;
  // The events of one frame, in script order.
  std::vector<const ScriptEvent*> at(int64_t frame) const;

  const std::vector<ScriptEvent>& events() const { return events_; }
  const std::string& fileName() const { return fileName_; }

 private:
  std::vector<ScriptEvent> events_;  // sorted by frame
  std::string fileName_;
};

}  // namespace eng
