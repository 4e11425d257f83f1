#pragma once
// Components: the game's code, attached to scene objects.
//
// The engine calls, in this order over an object's life:
//   awake()        once, when the object is first active in the hierarchy (at creation for an
//                  active object; for a scene being built, after the whole scene exists)
//   onEnable()     right after awake, and again each time the object is shown
//   start()        once, before the component's first physics step or frame
//   fixedUpdate()  every physics step while shown (never called for a class that does not
//                  override it, nor for update: the engine leaves out the steps a class lacks)
//   onTriggerEnter / onCollisionEnter   after a physics step, while shown
//   update()       every frame while shown
//   onDisable()    each time the object is hidden, and before removal if it was shown
//   onDestroy()    once, when the object is removed (at the end of the frame of the request)
// An object whose removal is requested gets no further calls but onDisable and onDestroy.
// A component's onEnable and onDisable always alternate and end matching its object's state:
// an object shown again from an onDisable keeps its later components enabled (they get no
// onDisable), one hidden from an onEnable leaves its later components disabled. What a scene
// builder adds to, or shows of, an object kept across scenes wakes with the new scene.
#include <cstdint>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "engine/core/Message.h"
#include "engine/core/Routine.h"

namespace eng {

class Object;
class Engine;

class Component {
 public:
  Component() = default;
  // Copies carry the fields, never the engine's bookkeeping.
  Component(const Component&) {}
  Component& operator=(const Component&) { return *this; }
  virtual ~Component();

  Object& object() const { return *object_; }
  Engine& engine() const;

  virtual void awake() {}
  virtual void onEnable() {}
  virtual void start() {}
  // The steps. A class that overrides neither is never called for them (see Behaviour),
  // which saves a call per frame on each of the field's many cells.
  virtual void fixedUpdate() {}
  virtual void update() {}
  virtual void onDisable() {}
  virtual void onDestroy() {}
  virtual void onTriggerEnter(Object& /*other*/) {}
  virtual void onCollisionEnter(Object& /*other*/) {}

  // Adds this component's state to the scene dump (animation parameters, texts, ...).
  virtual void dump(nlohmann::json& /*out*/) const {}

  // Starts a timed routine owned by this component; it runs to its first wait at once.
  void startRoutine(Routine routine);
  // Ends every routine of this component.
  void stopAllRoutines();

  virtual std::string_view typeName() const = 0;
  virtual std::unique_ptr<Component> clone() const = 0;
  virtual const MessageTable& messageTable() const = 0;

  bool awoken() const { return awoken_; }
  bool started() const { return started_; }
  // The component's class, numbered from 1 in the order first attached (see Object::get).
  uint32_t typeId() const { return typeId_; }

 private:
  friend class Object;
  friend class Engine;
  template <class>
  friend class Behaviour;
  Object* object_ = nullptr;
  bool awoken_ = false;
  bool started_ = false;
  bool enabled_ = false;  // onEnable called and not yet matched by onDisable
  bool destroyed_ = false;
  bool hasFixedUpdate_ = true;  // the class overrides fixedUpdate
  bool hasUpdate_ = true;       // the class overrides update
  uint32_t typeId_ = 0;
  uint32_t routineStops_ = 0;  // times stopAllRoutines was called: its routines end with each
};

namespace detail {
std::string demangledTypeName(const char* mangled);
// The number of a component class, from 1, the same for the whole process.
uint32_t componentTypeId(const std::type_info& type);

// Whether a component is a T, worked out once per class by dynamic_cast and then looked up:
// the lookups of components by kind run many times a frame.
template <class T>
T* componentAs(Component* c) {
  if constexpr (std::is_same_v<std::remove_cv_t<T>, Component>) {
    return c;
  } else {
    static std::vector<int8_t> known;  // by class number: -1 not yet asked, 0 no, 1 yes
    const uint32_t id = c->typeId();
    if (id == 0) return dynamic_cast<T*>(c);
    if (id >= known.size()) known.resize(id + 1, -1);
    if (known[id] < 0) known[id] = dynamic_cast<T*>(c) ? 1 : 0;
    if (known[id] == 0) return nullptr;
    if constexpr (std::is_base_of_v<Component, T>) return static_cast<T*>(c);
    else return dynamic_cast<T*>(c);
  }
}
}  // namespace detail

// Base of every concrete component: class Gun : public eng::Behaviour<Gun> { ... }.
// A component that receives messages declares them in one place:
//   static void declareMessages(eng::Messages<Gun>& m) { m.on("Fire", &Gun::Fire); }
template <class T>
class Behaviour : public Component {
 public:
  Behaviour() { declareSteps(); }
  Behaviour(const Behaviour& other) : Component(other) { declareSteps(); }
  Behaviour& operator=(const Behaviour&) = default;

  std::string_view typeName() const override {
    static const std::string name = detail::demangledTypeName(typeid(T).name());
    return name;
  }
  std::unique_ptr<Component> clone() const override {
    return std::make_unique<T>(static_cast<const T&>(*this));
  }
  const MessageTable& messageTable() const override { return table(); }
  static const MessageTable& table() {
    static const MessageTable t = [] {
      MessageTable built;
      if constexpr (requires(Messages<T>& m) { T::declareMessages(m); }) {
        Messages<T> m(built);
        T::declareMessages(m);
      }
      return built;
    }();
    return t;
  }

 private:
  // Whether T overrides a step is read off its type, never off a call: an override that
  // calls the base's step is still a step.
  void declareSteps() {
    hasUpdate_ = !std::is_same_v<decltype(&T::update), void (Component::*)()>;
    hasFixedUpdate_ = !std::is_same_v<decltype(&T::fixedUpdate), void (Component::*)()>;
  }
};

}  // namespace eng
