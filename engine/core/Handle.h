#pragma once
// Safe references to scene objects. A handle stores an id and a generation, never a
// raw pointer, so it can tell when its object is gone: removed, or its removal requested.
#include <cstdint>

namespace eng {

class Object;
class Component;

class ObjectRef {
 public:
  ObjectRef() = default;
  ObjectRef(Object* object);  // NOLINT: a handle is made from an object freely
  ObjectRef(Object& object) : ObjectRef(&object) {}  // NOLINT
  // Copying inside a template copy re-points handles into the copied hierarchy.
  ObjectRef(const ObjectRef& other);
  ObjectRef& operator=(const ObjectRef& other);

  // The object, or null once it is removed or its removal has been requested.
  Object* get() const;
  Object* operator->() const { return get(); }
  Object& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  bool operator==(const ObjectRef& o) const { return index_ == o.index_ && gen_ == o.gen_; }
  bool empty() const { return index_ == 0; }
  void reset() { index_ = gen_ = 0; }

  // The object even while its removal is pending (for the engine's own bookkeeping).
  Object* getEvenIfRemoving() const;

 private:
  void assignRemapped(const ObjectRef& other);
  uint32_t index_ = 0;
  uint32_t gen_ = 0;
};

// A handle to an object that serves as a template for copies.
struct TemplateRef {
  ObjectRef object;
  TemplateRef() = default;
  TemplateRef(Object* o) : object(o) {}  // NOLINT
  TemplateRef(Object& o) : object(o) {}  // NOLINT
  Object* get() const { return object.get(); }
  explicit operator bool() const { return static_cast<bool>(object); }
  bool operator==(const TemplateRef& o) const { return object == o.object; }
};

// A handle to a component: its object's handle plus the component's place among the
// object's components of the same kind. Re-pointed by template copies like ObjectRef.
template <class T>
class ComponentRef {
 public:
  ComponentRef() = default;
  ComponentRef(T* c);  // NOLINT
  T* get() const;
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  ObjectRef object() const { return object_; }

 private:
  ObjectRef object_;
  int index_ = 0;
};

}  // namespace eng
