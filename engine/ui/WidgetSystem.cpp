#include "engine/ui/WidgetSystem.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/render/Painter.h"
#include "engine/render/Renderer.h"
#include "engine/ui/PointerTarget.h"
#include "engine/ui/RectLayout.h"
#include "engine/ui/Slider.h"
#include "engine/ui/WidgetGraphic.h"

namespace eng {
namespace {

PointerTarget* targetOn(const Object& o) {
  for (const auto& c : o.components())
    if (auto* t = dynamic_cast<PointerTarget*>(c.get())) return t;
  return nullptr;
}

bool blocks(const Object& o) {
  for (const auto& c : o.components())
    if (auto* g = dynamic_cast<const WidgetGraphic*>(c.get()); g && g->blocksPointer()) return true;
  return false;
}

}  // namespace

Canvas WidgetSystem::canvas() const {
  if (const auto* r = engine_.system<Renderer>()) {
    const SDL_Point size = r->outputSize();
    return Canvas(size.x, size.y);
  }
  return Canvas();
}

void WidgetSystem::layout(const Canvas& canvas) {
  entries_.clear();
  WidgetFrame root;
  root.rect = canvas.rect();
  // The scene's roots, then those kept across scenes: the engine's hierarchy order.
  for (bool persistent : {false, true})
    for (Object* r : engine_.roots())
      if (r->persistent() == persistent) walk(*r, root);
}

void WidgetSystem::walk(Object& o, const WidgetFrame& parent) {
  if (!o.activeInHierarchy() || o.removing()) return;
  const auto* layout = o.get<RectLayout>();
  const WidgetFrame frame = layout ? layout->frameIn(parent) : parent;
  if (layout) entries_.push_back({&o, frame});
  for (Object* child : o.children()) walk(*child, frame);
}

void WidgetSystem::drawOverlay(Painter& painter) {
  const Canvas c = canvas();
  layout(c);
  for (const Entry& e : entries_) {
    const WidgetBox box{c.toPixels(e.frame.canvasRect()), Vec2{e.frame.scale.x, e.frame.scale.y} * c.scale()};
    for (const auto& comp : e.object->components())
      if (const auto* g = dynamic_cast<const WidgetGraphic*>(comp.get())) g->paint(painter, box);
  }
}

void WidgetSystem::frameBegin() {
  dropLost();
  const Input& in = engine_.input();
  if (in.pointerEvents().empty() && in.widgetCommands().empty()) return;
  const Canvas c = canvas();
  // Copies: a handler may change the scene, never the frame's input.
  const std::vector<PointerEvent> events = in.pointerEvents();
  for (const PointerEvent& e : events) pointer(e, c);
  const std::vector<Input::WidgetCommand> commands = in.widgetCommands();
  for (const auto& cmd : commands) command(cmd, c);
}

void WidgetSystem::objectRemoved(Object& object) {
  std::erase_if(captures_, [&](const Capture& c) {
    Object* o = c.object.getEvenIfRemoving();
    return !o || o == &object || o->isDescendantOf(object);
  });
}

bool WidgetSystem::alive(const Capture& c) const {
  Object* o = c.object.get();
  if (!o || !o->activeInHierarchy()) return false;
  return std::any_of(o->components().begin(), o->components().end(),
                     [&](const auto& comp) { return dynamic_cast<PointerTarget*>(comp.get()) == c.target; });
}

// A widget hidden or removed while held lets go of its pointers.
void WidgetSystem::dropLost() {
  std::vector<Capture> lost;
  std::erase_if(captures_, [&](const Capture& c) {
    if (alive(c)) return false;
    lost.push_back(c);
    return true;
  });
  for (const Capture& c : lost) {
    Object* o = c.object.get();
    if (!o) continue;
    for (const auto& comp : o->components())
      if (dynamic_cast<PointerTarget*>(comp.get()) == c.target) c.target->pointerCancel();
  }
}

Rect WidgetSystem::pixelRect(Object& o, const Canvas& canvas) const { return RectLayout::pixelRectOf(o, canvas); }

PointerTarget* WidgetSystem::hit(Vec2 pixel, const Canvas& canvas, Object** owner) {
  layout(canvas);
  const Vec2 at = canvas.toLayout(pixel);
  for (auto it = entries_.rbegin(); it != entries_.rend(); ++it) {
    Object& o = *it->object;
    const bool takes = targetOn(o) != nullptr;
    if (!takes && !blocks(o)) continue;
    if (!it->frame.canvasRect().contains(at)) continue;
    for (Object* up = &o; up; up = up->parent())
      if (PointerTarget* t = targetOn(*up)) {
        *owner = up;
        return t;
      }
    return nullptr;  // a picture or panel over nothing that takes pointers: it stops here
  }
  return nullptr;
}

void WidgetSystem::pointer(const PointerEvent& e, const Canvas& canvas) {
  auto held = std::find_if(captures_.begin(), captures_.end(), [&](const Capture& c) { return c.id == e.id; });
  if (e.phase == PointerEvent::Phase::Down) {
    if (held != captures_.end()) {  // a lost release: the old press ends first
      Capture old = *held;
      captures_.erase(held);
      if (alive(old)) old.target->pointerCancel();
    }
    Object* owner = nullptr;
    PointerTarget* t = hit(Vec2{e.x, e.y}, canvas, &owner);
    if (!t) return;
    captures_.push_back({e.id, owner->ref(), t});
    t->pointerDown(PointerContact{e.id, Vec2{e.x, e.y}, pixelRect(*owner, canvas), true});
    return;
  }
  if (held == captures_.end()) return;
  const Capture c = *held;
  if (e.phase == PointerEvent::Phase::Up) captures_.erase(held);
  if (!alive(c)) return;
  Object& o = *c.object.get();
  const Rect box = pixelRect(o, canvas);
  const PointerContact contact{e.id, Vec2{e.x, e.y}, box, box.contains(Vec2{e.x, e.y})};
  if (e.phase == PointerEvent::Phase::Move) c.target->pointerMove(contact);
  else c.target->pointerUp(contact);
}

void WidgetSystem::command(const Input::WidgetCommand& cmd, const Canvas& canvas) {
  const char* verb = cmd.kind == Input::WidgetCommand::Kind::Click ? "click" : "slider";
  Object* o = engine_.findPath(cmd.path);
  if (!o || o->removing()) {
    engine_.log().warning(std::string(verb) + ": no object " + cmd.path);
    return;
  }
  if (!o->activeInHierarchy()) {
    engine_.log().warning(std::string(verb) + ": " + cmd.path + " is hidden");
    return;
  }
  if (cmd.kind == Input::WidgetCommand::Kind::Slider) {
    if (auto* s = o->get<Slider>()) s->setValue(cmd.value);
    else engine_.log().warning("slider: no slider on " + cmd.path);
    return;
  }
  // As a finger would: the widget's own taker, or the nearest one above it.
  Object* owner = o;
  PointerTarget* t = targetOn(*owner);
  while (!t && owner->parent()) {
    owner = owner->parent();
    t = targetOn(*owner);
  }
  if (!t) {
    engine_.log().warning("click: nothing to click on " + cmd.path);
    return;
  }
  const Rect box = pixelRect(*owner, canvas);
  const PointerContact contact{-2, box.centre(), box, true};  // a pointer of its own, apart from mouse and fingers
  const ObjectRef ref = owner->ref();
  t->pointerDown(contact);
  // The press may have hidden or removed the widget.
  if (Object* still = ref.get(); still && still->activeInHierarchy()) t->pointerUp(contact);
  else if (ref.get()) t->pointerCancel();
}

}  // namespace eng
