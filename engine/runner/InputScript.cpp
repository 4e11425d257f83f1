/*
 * Reads a text of timed input commands and plays them into Input frame by frame. parse() checks
 * each line, stops at the first bad one with its file and line number, and leaves the events
 * sorted by frame, which the binary search in at() relies on. A frame is played by calling
 * beforeFrame() and, once it has run, afterFrame() with the same number. Events for the runner or
 * the game pass through untouched and are fetched with at().
 */
#include "engine/runner/InputScript.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <fstream>
#include <sstream>

#include "engine/platform/NumberText.h"

namespace eng {

namespace {

// Carriage returns count as blanks because load() reads in binary, so files with Windows line ends
// parse alike.
std::string trim(const std::string& s) {
  const size_t a = s.find_first_not_of(" \t\r");
  if (a == std::string::npos) return "";
  const size_t b = s.find_last_not_of(" \t\r");
  return s.substr(a, b - a + 1);
}

bool parseFloat(const std::string& s, float& out) { return eng::parseFloat(s, out); }

// The whole string must be the number: "12x" stops before the end and fails, and so do "+5" and an
// empty string.
bool parseWhole(const std::string& s, int64_t& out) {
  const char* end = s.data() + s.size();
  auto [p, ec] = std::from_chars(s.data(), end, out);
  return !s.empty() && ec == std::errc() && p == end;
}

bool oneWord(const std::string& s) { return !s.empty() && s.find_first_of(" \t") == std::string::npos; }

// equal_range compares event to frame and frame to event, hence both orders.
struct ByFrame {
  bool operator()(const ScriptEvent& e, int64_t f) const { return e.frame < f; }
  bool operator()(int64_t f, const ScriptEvent& e) const { return f < e.frame; }
};

}  // namespace

std::optional<InputScript> InputScript::parse(const std::string& text, const std::string& fileName,
                                              std::string& error, const std::vector<ScriptVerb>& gameVerbs) {
  InputScript script;
  script.fileName_ = fileName;
  std::istringstream in(text);
  std::string raw;
  int lineNo = 0;
  // Holds lineNo by reference, so the message names the line being read at the time of failure.
  auto fail = [&](const std::string& what) {
    error = fileName + ":" + std::to_string(lineNo) + ": " + what;
    return std::nullopt;
  };
  while (std::getline(in, raw)) {
    ++lineNo;
    // The comment is cut before anything else is read, so no argument can contain '#': "dump
    // a#1.txt" writes to "a". Without a '#', find gives npos and the whole line is kept.
    std::string line = raw.substr(0, raw.find('#'));
    line = trim(line);
    if (line.empty()) continue;
    std::istringstream words(line);
    std::string frameText, verb;
    words >> frameText >> verb;
    ScriptEvent e{};
    e.line = lineNo;
    if (!parseWhole(frameText, e.frame) || e.frame < 1)
      return fail("a frame number from 1 expected, got \"" + frameText + "\"");
    std::string rest;
    // Takes all that is left after the verb, inner blanks included, so object paths and file names
    // may contain spaces without quotes.
    std::getline(words, rest);
    rest = trim(rest);
    // The built-in verbs are tested before this result is used, so a game verb with the name of a
    // built-in one is not reached.
    const auto game = std::find_if(gameVerbs.begin(), gameVerbs.end(), [&](const ScriptVerb& v) { return v.name == verb; });
    if (verb == "press" || verb == "release") {
      std::istringstream parts(rest);
      std::string name, player, extra;
      parts >> name >> player >> extra;
      auto b = buttonFromName(name);
      if (!b || *b == Button::Pause) return fail("press and release take up, down, left, right or fire, got \"" + rest + "\"");
      // A player's number after the button: whose seat holds it (the first player's if none).
      if (!player.empty()) {
        // The player is a single digit counted from 1, while seats count from 0: "press fire 1"
        // sets seat 0.
        if (!extra.empty() || player.size() != 1 || player[0] < '1' || player[0] >= '1' + kSeats)
          return fail("the player after the button is 1 or " + std::to_string(kSeats) + ", got \"" + rest + "\"");
        e.seat = player[0] - '1';
      }
      e.kind = verb == "press" ? ScriptEvent::Kind::Press : ScriptEvent::Kind::Release;
      e.button = *b;
    } else if (verb == "key") {
      if (!oneWord(rest)) return fail("key takes one key name");
      e.kind = ScriptEvent::Kind::Key;
      e.text = rest;
    } else if (verb == "click") {
      if (rest.empty()) return fail("click takes an object path");
      e.kind = ScriptEvent::Kind::Click;
      e.text = rest;
    } else if (verb == "slider") {
      // Splits at the last blank, so the path may have spaces: "slider Main Menu/Volume 0.5" gives
      // "Main Menu/Volume" and 0.5. As rest is trimmed, some text follows that blank.
      const size_t sp = rest.find_last_of(" \t");
      if (sp == std::string::npos) return fail("slider takes an object path and a value");
      e.kind = ScriptEvent::Kind::Slider;
      e.text = trim(rest.substr(0, sp));
      if (e.text.empty() || !parseFloat(trim(rest.substr(sp + 1)), e.x)) return fail("slider takes an object path and a number");
    } else if (verb == "joystick") {
      std::istringstream xy(rest);
      std::string xs, ys, extra;
      // The third word is read only to notice that there is one too many.
      xy >> xs >> ys >> extra;
      if (!parseFloat(xs, e.x) || !parseFloat(ys, e.y) || !extra.empty()) return fail("joystick takes two numbers x and y");
      e.kind = ScriptEvent::Kind::Joystick;
    } else if (verb == "screenshot" || verb == "dump") {
      if (rest.empty()) return fail(verb + " takes a file name");
      e.kind = verb == "dump" ? ScriptEvent::Kind::Dump : ScriptEvent::Kind::Screenshot;
      e.text = rest;
    } else if (game != gameVerbs.end()) {
      e.kind = ScriptEvent::Kind::Game;
      e.verb = verb;
      // The game declares what its verb takes, so a wrong argument is reported with its line
      // before the script runs. Words go to text and whole numbers to value.
      switch (game->argument) {
        case ScriptVerb::Argument::None:
          if (!rest.empty()) return fail(verb + " takes nothing after it");
          break;
        case ScriptVerb::Argument::Word:
          if (!oneWord(rest)) return fail(verb + " takes one word");
          e.text = rest;
          break;
        case ScriptVerb::Argument::Integer:
          // Both bounds are allowed values: with min 1 and max 35, 1 and 35 pass and 36 fails.
          if (!parseWhole(rest, e.value) || e.value < game->min || e.value > game->max)
            return fail(verb + " takes a whole number from " + std::to_string(game->min) + " to " +
                        std::to_string(game->max) + ", got \"" + rest + "\"");
          break;
      }
    } else {
      std::string known = "press, release, key, click, slider, joystick, screenshot, dump";
      for (const ScriptVerb& v : gameVerbs) known += ", " + v.name;
      return fail("unknown verb \"" + verb + "\" (" + known + ")");
    }
    script.events_.push_back(std::move(e));
  }
  // Lines may stand in any order of frames. The sort has to be stable: a press and a release of
  // one button in the same frame must act in the order written.
  std::stable_sort(script.events_.begin(), script.events_.end(),
                   [](const ScriptEvent& a, const ScriptEvent& b) { return a.frame < b.frame; });
  return script;
}

std::optional<InputScript> InputScript::load(const std::string& file, std::string& error,
                                             const std::vector<ScriptVerb>& gameVerbs) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    error = file + ": cannot be read";
    return std::nullopt;
  }
  std::stringstream ss;
  ss << in.rdbuf();
  return parse(ss.str(), file, error, gameVerbs);
}

// With events at frames 1, 5, 5 and 9, frame 5 gives the middle two in script order and frame 6
// gives none. The pointers lead into events_, so the script must outlive them.
std::vector<const ScriptEvent*> InputScript::at(int64_t frame) const {
  std::vector<const ScriptEvent*> out;
  const auto [from, to] = std::equal_range(events_.begin(), events_.end(), frame, ByFrame{});
  for (auto it = from; it != to; ++it) out.push_back(&*it);
  return out;
}

// Must run before the game reads its input for the frame. A pressed button is not let go here or
// in afterFrame(); that takes a release event.
void InputScript::beforeFrame(int64_t frame, Input& input) const {
  for (const ScriptEvent* e : at(frame)) {
    switch (e->kind) {
      case ScriptEvent::Kind::Press: input.setButton(e->button, true, InputSource::Script, e->seat); break;
      case ScriptEvent::Kind::Release: input.setButton(e->button, false, InputSource::Script, e->seat); break;
      case ScriptEvent::Kind::Key: input.keyEvent(e->text, true); break;
      case ScriptEvent::Kind::Click: input.widgetCommand({Input::WidgetCommand::Kind::Click, e->text, 0}); break;
      case ScriptEvent::Kind::Slider: input.widgetCommand({Input::WidgetCommand::Kind::Slider, e->text, e->x}); break;
      case ScriptEvent::Kind::Joystick: input.setScriptedJoystick(Vec2{e->x, e->y}); break;
      default: break;  // the runner's and the game's verbs
    }
  }
}

// Lifts the keys that beforeFrame() put down, so "key" is a tap lasting one frame. Skipping this
// call, or passing another frame number, would leave the key without its release.
void InputScript::afterFrame(int64_t frame, Input& input) const {
  for (const ScriptEvent* e : at(frame))
    if (e->kind == ScriptEvent::Kind::Key) input.keyEvent(e->text, false);
}

}  // namespace eng
