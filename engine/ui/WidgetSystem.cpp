#include "engine/ui/WidgetSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/render/Painter.h"
#include "engine/render/Renderer.h"
#include "engine/ui/FocusScope.h"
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

bool takesFocus(const Object& o) {
  const PointerTarget* t = targetOn(o);
  return t && t->focusable();
}

bool within(const Object& o, const Object& root) { return &o == &root || o.isDescendantOf(root); }

bool inScope(const Object& o, const FocusScope& scope) {
  if (within(o, scope.object())) return true;
  for (const ObjectRef& r : scope.also)
    if (const Object* extra = r.get(); extra && within(o, *extra)) return true;
  return false;
}

// The focus presses with a pointer of its own, apart from mouse, fingers and scripts.
constexpr int64_t kFocusPointer = -3;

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
  if (!focusShown_) return;
  const FocusScope* scope = scopeInCharge();
  const Entry* e = scope ? entryOf(focus_.get()) : nullptr;
  if (!e) return;
  // A frame just outside the focused widget.
  const Rect r = c.toPixels(e->frame.canvasRect());
  const float w = std::max(1.0f, scope->ringWidth * c.scale());
  painter.fill({r.x - w, r.y - w, r.w + 2 * w, w}, scope->ring);
  painter.fill({r.x - w, r.y + r.h, r.w + 2 * w, w}, scope->ring);
  painter.fill({r.x - w, r.y, w, r.h}, scope->ring);
  painter.fill({r.x + r.w, r.y, w, r.h}, scope->ring);
}

void WidgetSystem::frameBegin() {
  dropLost();
  const Input& in = engine_.input();
  const Canvas c = canvas();
  if (!in.pointerEvents().empty() || !in.widgetCommands().empty()) {
    // Copies: a handler may change the scene, never the frame's input.
    const std::vector<PointerEvent> events = in.pointerEvents();
    for (const PointerEvent& e : events) pointer(e, c);
    const std::vector<Input::WidgetCommand> commands = in.widgetCommands();
    for (const auto& cmd : commands) command(cmd, c);
  }
  navigate(c);
}

Object* WidgetSystem::focused() {
  layout(canvas());
  return scopeInCharge() ? focus_.get() : nullptr;
}

const WidgetSystem::Entry* WidgetSystem::entryOf(const Object* o) const {
  if (!o) return nullptr;
  for (const Entry& e : entries_)
    if (e.object == o) return &e;
  return nullptr;
}

FocusScope* WidgetSystem::scopeInCharge() {
  FocusScope* scope = nullptr;
  for (auto it = entries_.rbegin(); it != entries_.rend() && !scope; ++it) scope = it->object->get<FocusScope>();
  if (!scope) {
    scope_ = {};
    focus_ = {};
    return nullptr;
  }
  Object& root = scope->object();
  if (scope_.get() != &root || scopeShowing_ != scope->showings()) {  // newly in charge, or shown again
    scope_ = root.ref();
    scopeShowing_ = scope->showings();
    focus_ = {};
  }
  const auto usable = [&](const Object* o) { return o && entryOf(o) && inScope(*o, *scope) && takesFocus(*o); };
  if (usable(focus_.get())) return scope;
  focus_ = {};
  if (Object* first = scope->first.get(); usable(first)) {
    focus_ = first->ref();
  } else {
    for (const Entry& e : entries_)
      if (usable(e.object)) {
        focus_ = e.object->ref();
        break;
      }
  }
  return scope;
}

void WidgetSystem::navigate(const Canvas& canvas) {
  const Input& in = engine_.input();
  struct Way {
    Button button;
    Vec2 direction;  // canvas units, y up
  };
  static constexpr Way kWays[] = {
      {Button::Up, {0, 1}}, {Button::Down, {0, -1}}, {Button::Left, {-1, 0}}, {Button::Right, {1, 0}}};
  const Way* way = nullptr;
  for (const Way& w : kWays)
    if (in.pressed(w.button)) {
      way = &w;
      break;
    }
  const bool confirm = in.pressed(Button::Confirm), back = in.pressed(Button::Back);
  if (!way && !confirm && !back) return;
  layout(canvas);
  FocusScope* scope = scopeInCharge();
  if (!scope) return;
  const bool wasShown = focusShown_;
  focusShown_ = true;
  if (back) {
    const Bindings onBack = scope->onBack;  // the handlers may hide or remove the scope
    invoke(onBack);
    return;
  }
  Object* f = focus_.get();
  PointerTarget* t = f ? targetOn(*f) : nullptr;
  if (confirm) {
    if (t && t->pressedByConfirm()) {
      // The key was the menu's: it does not also reach the game (Space fires too).
      engine_.input().usePress(Button::Confirm);
      press(*f, *t, canvas, kFocusPointer);
    }
    return;
  }
  // The first move only shows where the focus is.
  if (!wasShown) return;
  if (t && t->stepWay(way->direction)) return;
  moveFocus(way->direction);
}

// The nearest widget that way. How far it lies off to the side counts twice: the gap between
// the two across that way, nothing for one in line, a little of the centres' offset to
// choose among those in line.
void WidgetSystem::moveFocus(Vec2 direction) {
  const Object* root = scope_.get();
  const FocusScope* scope = root ? root->get<FocusScope>() : nullptr;
  const Entry* from = entryOf(focus_.get());
  if (!scope || !from) return;
  const Rect a = from->frame.canvasRect();
  const bool vertical = direction.y != 0;
  const Entry* best = nullptr;
  float bestScore = 0;
  for (const Entry& e : entries_) {
    if (&e == from || !inScope(*e.object, *scope) || !takesFocus(*e.object)) continue;
    const Rect b = e.frame.canvasRect();
    const Vec2 v{b.centre().x - a.centre().x, b.centre().y - a.centre().y};
    const float along = v.x * direction.x + v.y * direction.y;
    if (along < 1) continue;
    const float lo = vertical ? std::max(a.x, b.x) : std::max(a.y, b.y);
    const float hi = vertical ? std::min(a.x + a.w, b.x + b.w) : std::min(a.y + a.h, b.y + b.h);
    const float gap = std::max(0.0f, lo - hi);
    const float offset = std::fabs(vertical ? v.x : v.y);
    const float score = along + 2 * gap + offset / 16;
    if (!best || score < bestScore) {
      best = &e;
      bestScore = score;
    }
  }
  if (best) focus_ = best->object->ref();
}

void WidgetSystem::press(Object& owner, PointerTarget& t, const Canvas& canvas, int64_t pointer) {
  const Rect box = pixelRect(owner, canvas);
  const PointerContact contact{pointer, box.centre(), box, true};
  const ObjectRef ref = owner.ref();
  t.pointerDown(contact);
  // The press may have hidden or removed the widget.
  if (Object* still = ref.get(); still && still->activeInHierarchy()) t.pointerUp(contact);
  else if (ref.get()) t.pointerCancel();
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
    focusShown_ = false;  // a pointer needs no focus frame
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
  if (e.phase == PointerEvent::Phase::Up) c.target->pointerUp(contact);
  else if (c.target->handsOver() && !contact.over) handOver(c, e, canvas);
  else c.target->pointerMove(contact);
}

// A finger slid off a widget that hands over: the widget under it now takes it, if it hands
// over too; over anything else the first one stays held.
void WidgetSystem::handOver(const Capture& c, const PointerEvent& e, const Canvas& canvas) {
  Object* owner = nullptr;
  PointerTarget* next = hit(Vec2{e.x, e.y}, canvas, &owner);
  if (!next || next == c.target || !next->handsOver()) return;
  auto held = std::find_if(captures_.begin(), captures_.end(), [&](const Capture& k) { return k.id == e.id; });
  if (held == captures_.end()) return;
  held->object = owner->ref();
  held->target = next;
  const ObjectRef nextRef = owner->ref();
  c.target->pointerCancel();
  if (Object* o = nextRef.get(); o && o->activeInHierarchy())
    next->pointerDown(PointerContact{e.id, Vec2{e.x, e.y}, pixelRect(*o, canvas), true});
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
  press(*owner, *t, canvas, -2);  // a pointer of its own, apart from mouse and fingers
}

}  // namespace eng
