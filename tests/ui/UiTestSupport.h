#pragma once
// An engine with the headless display, and small builders of widgets for the tests.
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/media/Media.h"
#include "engine/ui/Binding.h"
#include "engine/ui/RectLayout.h"

namespace uitest {

struct Display {
  eng::Engine engine{eng::Services::forTests()};
  explicit Display(int width = 1920, int height = 1080) {
    eng::MediaOptions o;
    o.windowWidth = width;
    o.windowHeight = height;
    eng::installDisplay(engine, o, nullptr);
  }
  eng::MemoryLog& log() { return static_cast<eng::MemoryLog&>(engine.log()); }
  void down(int64_t id, float x, float y) { engine.input().pointer({eng::PointerEvent::Phase::Down, id, x, y}); }
  void move(int64_t id, float x, float y) { engine.input().pointer({eng::PointerEvent::Phase::Move, id, x, y}); }
  void up(int64_t id, float x, float y) { engine.input().pointer({eng::PointerEvent::Phase::Up, id, x, y}); }
  void click(const std::string& path) {
    engine.input().widgetCommand({eng::Input::WidgetCommand::Kind::Click, path, 0});
  }
  void frame() { engine.frame(1.0 / 60.0); }
};

// A widget of the given size whose lower-left corner sits at (x, y) from the bottom-left
// of its parent (1920 x 1080 canvas: layout units are output pixels, y flipped).
inline eng::RectLayout& place(eng::Object& o, float x, float y, float w, float h) {
  auto* l = o.get<eng::RectLayout>();
  if (!l) l = &o.add<eng::RectLayout>();
  l->anchorMin = l->anchorMax = {0, 0};
  l->pivot = {0, 0};
  l->anchoredPosition = {x, y};
  l->sizeDelta = {w, h};
  return *l;
}

// Writes down the messages it gets, as "object:message".
struct Recorder : eng::Behaviour<Recorder> {
  std::vector<std::string>* calls = nullptr;
  static void declareMessages(eng::Messages<Recorder>& m) {
    m.on("Press", &Recorder::Press).on("Release", &Recorder::Release).on("Click", &Recorder::Click)
        .on("Changed", &Recorder::Changed);
  }
  void note(const char* what) { calls->push_back(object().name() + ":" + what); }
  void Press() { note("Press"); }
  void Release() { note("Release"); }
  void Click() { note("Click"); }
  void Changed() { note("Changed"); }
};

inline eng::Binding to(eng::Object& target, const char* message) { return eng::Binding{target.ref(), message, {}}; }

}  // namespace uitest
