#pragma once
// Scene objects: a hierarchy of named objects with a placement and components.
#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/ChildList.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/core/Message.h"

namespace eng {

class Engine;

class Object {
 public:
  Object(Engine& engine, std::string name);
  ~Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  Engine& engine() const { return *engine_; }
  ObjectRef ref() { return ObjectRef(this); }
  uint32_t id() const { return id_; }
  uint32_t generation() const { return gen_; }

  const std::string& name() const { return name_; }
  void setName(std::string name) { name_ = std::move(name); }
  bool nameContains(std::string_view word) const { return name_.find(word) != std::string::npos; }

  // Shown only when it and every ancestor are active.
  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  void setActive(bool active);

  // Removal requested: out of every lookup and walk at once, removed at the end of the frame.
  bool removing() const { return removing_; }
  bool persistent() const;

  // Hierarchy.
  Object* parent() const { return parent_; }
  // Constant time; safe to walk while removing or moving children (see ChildList).
  const ChildList& children() const { return children_; }
  // Moves this object under parent (null: a root). keepWorld keeps the world placement.
  // Moved under an object whose removal is pending, it is removed too, at once. Refused with
  // a log line for an object whose removal is pending, and under itself or a descendant.
  // Made a root, it stays on the side it was on: kept across scenes if its root was (see
  // Engine::keepAcrossScenes), else in the active scene.
  void setParent(Object* parent, bool keepWorld = true);
  bool isDescendantOf(const Object& other) const;
  // A descendant by relative path of names joined by '/'.
  Object* find(std::string_view path) const;
  Object* findChild(std::string_view name) const;
  // Names from the root joined by '/'.
  std::string path() const;
  // This object and every descendant, in hierarchy order (pre-order). With activeOnly,
  // hidden objects and everything below them are left out.
  std::vector<Object*> hierarchy(bool activeOnly = false);

  // Placement. Rotation is in degrees counter-clockwise about the axis out of the screen.
  Vec3 localPosition() const { return localPos_; }
  void setLocalPosition(Vec3 p) { localPos_ = p; touch(); }
  float localRotation() const { return localRot_; }
  void setLocalRotation(float deg) { localRot_ = deg; touch(); }
  Vec3 localScale() const { return localScale_; }
  void setLocalScale(Vec3 s) { localScale_ = s; touch(); }
  Vec3 position() const;
  void setPosition(Vec3 world);
  float rotation() const;
  void setRotation(float worldDeg);
  Vec3 lossyScale() const;
  // Bumped on every placement change of this object (not of its parents).
  uint32_t placementVersion() const { return placementVersion_; }

  // Components.
  template <class T, class... A>
  T& add(A&&... args) {
    auto c = std::make_unique<T>(std::forward<A>(args)...);
    T& ref = *c;
    attach(std::move(c));
    return ref;
  }
  void attach(std::unique_ptr<Component> c);
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  template <class T>
  T* get(int index = 0) const {
    for (const auto& c : components_)
      if (auto* t = detail::componentAs<T>(c.get()))
        if (index-- == 0) return t;
    return nullptr;
  }
  template <class T>
  void getAll(std::vector<T*>& out) const {
    for (const auto& c : components_)
      if (auto* t = detail::componentAs<T>(c.get())) out.push_back(t);
  }
  // On this object or below it, in hierarchy order (hidden objects included).
  template <class T>
  T* getInChildren() const {
    if (T* t = get<T>()) return t;
    std::vector<const Object*> stack;
    pushChildrenReversed(stack, *this);
    while (!stack.empty()) {
      const Object* o = stack.back();
      stack.pop_back();
      if (T* t = o->get<T>()) return t;
      pushChildrenReversed(stack, *o);
    }
    return nullptr;
  }
  template <class T>
  std::vector<T*> getAllInChildren() const {
    std::vector<T*> out;
    collectAll(out);
    return out;
  }

  // Sends a message to every component of this object that declares it.
  void send(std::string_view message, const Arg& arg = {});
  void send(MessageId message, const Arg& arg = {});

 private:
  friend class Engine;
  friend class Component;
  friend class ChildList;
  template <class T>
  void collectAll(std::vector<T*>& out) const {
    // Without recursion: hierarchies may be deeper than the stack.
    std::vector<const Object*> stack{this};
    while (!stack.empty()) {
      const Object* o = stack.back();
      stack.pop_back();
      o->getAll(out);
      pushChildrenReversed(stack, *o);
    }
  }
  // Pushes o's children, last first, so that popping visits them in order.
  template <class P>
  static void pushChildrenReversed(std::vector<P*>& stack, const Object& o) {
    const std::vector<Object*>& slots = o.children_.slots();
    for (auto it = slots.rbegin(); it != slots.rend(); ++it)
      if (*it) stack.push_back(*it);
  }
  void touch() { ++placementVersion_; }
  void refreshActive(bool parentActive);
  // This object's ancestors and itself, the root first: in shortChain when it fits, else in
  // a scratch list reused by each call.
  using ShortChain = std::array<const Object*, 16>;
  struct Chain {
    const Object* const* items;
    size_t size;
    const Object* operator[](size_t i) const { return items[i]; }
  };
  Chain chainFromRoot(ShortChain& shortChain) const;

  Engine* engine_;
  std::string name_;
  uint32_t id_ = 0;
  uint32_t gen_ = 0;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = false;
  bool removing_ = false;
  bool inScene_ = false;  // attached to the engine's tree
  bool persistent_ = false;  // a root kept across scene loads
  bool staleListed_ = false;  // its children list has blanks and waits for the frame's end
  bool wakeQueued_ = false;  // listed to wake once the scene being built is complete
  uint32_t sleeps_ = 0;  // times hidden or removed: the routines of its components end with each
  Object* parent_ = nullptr;
  uint32_t slot_ = 0;  // its place in its parent's children (or the engine's roots)
  ChildList children_;
  std::vector<std::unique_ptr<Component>> components_;
  Vec3 localPos_{};
  float localRot_ = 0;
  Vec3 localScale_{1, 1, 1};
  uint32_t placementVersion_ = 0;
};

template <class T>
ComponentRef<T>::ComponentRef(T* c) {
  if (!c) return;
  object_ = ObjectRef(&c->object());
  int i = 0;
  for (const auto& other : c->object().components()) {
    if (other.get() == c) break;
    if (detail::componentAs<T>(other.get())) ++i;
  }
  index_ = i;
}

template <class T>
T* ComponentRef<T>::get() const {
  Object* o = object_.get();
  return o ? o->template get<T>(index_) : nullptr;
}

}  // namespace eng
