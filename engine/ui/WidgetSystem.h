#pragma once
// The widget canvas's system: lays the widgets out, draws them over the world, and hands
// them the frame's pointer events, scripted widget commands and the menu buttons' moves of
// the focus (FocusScope), before any component's frame call. Widgets are the shown objects
// with a RectLayout, in hierarchy order: later ones draw over earlier ones and take
// pointers first.
#include <cstdint>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Input.h"
#include "engine/core/System.h"
#include "engine/render/Overlay.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/WidgetFrame.h"

namespace eng {

class Engine;
class Object;
class PointerTarget;
class FocusScope;

class WidgetSystem : public System, public Overlay {
 public:
  explicit WidgetSystem(Engine& engine) : engine_(engine) {}

  void frameBegin() override;
  void drawOverlay(Painter& painter) override;
  void objectRemoved(Object& object) override;

  // The output's canvas: the renderer's size, or the reference size without a renderer.
  Canvas canvas() const;
  // Pointers holding a widget now.
  size_t heldPointers() const { return captures_.size(); }
  // The widget with the keyboard and controller focus, and whether its frame shows (from
  // the first menu button on, until a pointer goes down). Null without a shown FocusScope.
  Object* focused();
  bool focusShown() const { return focusShown_; }

 private:
  struct Entry {
    Object* object;
    WidgetFrame frame;
  };
  struct Capture {
    int64_t id;
    ObjectRef object;
    PointerTarget* target;
  };
  void layout(const Canvas& canvas);
  void walk(Object& o, const WidgetFrame& parent);
  void pointer(const PointerEvent& e, const Canvas& canvas);
  void command(const Input::WidgetCommand& c, const Canvas& canvas);
  // The widget that takes a pointer there: the topmost one that blocks pointers or takes
  // them, passed on to the nearest taker at it or above it. Null if nothing takes it.
  PointerTarget* hit(Vec2 pixel, const Canvas& canvas, Object** owner);
  void handOver(const Capture& c, const PointerEvent& e, const Canvas& canvas);
  // A press and a release over the middle of owner's taker, as a tap would give.
  void press(Object& owner, PointerTarget& t, const Canvas& canvas, int64_t pointer);
  void navigate(const Canvas& canvas);
  // The scope in charge after the last layout, its focus brought up to date.
  FocusScope* scopeInCharge();
  void moveFocus(Vec2 direction);
  const Entry* entryOf(const Object* o) const;
  bool alive(const Capture& c) const;
  void dropLost();
  Rect pixelRect(Object& o, const Canvas& canvas) const;

  Engine& engine_;
  std::vector<Entry> entries_;
  std::vector<Capture> captures_;
  ObjectRef scope_;
  uint64_t scopeShowing_ = 0;
  ObjectRef focus_;
  bool focusShown_ = false;
};

}  // namespace eng
