#pragma once
// The components a scene file may name: each kind by its name (as the scene dump writes it),
// how to make one and its fields. The engine's own widgets are listed by registerEngineTypes;
// a game lists its components once before it loads its first scene file.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/scene/Fields.h"

namespace eng {

class ComponentTypes {
 public:
  struct Type {
    std::string name;
    std::function<std::unique_ptr<Component>()> make;
    FieldTable fields;
  };

  template <class T>
  static void add() {
    Type t;
    t.name = std::string(detail::demangledTypeName(typeid(T).name()));
    t.make = [] { return std::make_unique<T>(); };
    if constexpr (requires(Fields<T>& f) { T::declareFields(f); }) {
      Fields<T> f(t.fields);
      T::declareFields(f);
    }
    put(std::move(t));
  }

  // Null for a kind no one listed.
  static const Type* find(std::string_view name);

 private:
  static void put(Type t);
};

// RectLayout, Text, ImageWidget, Panel, ButtonWidget, Toggle, Slider, FocusScope, MetricLayout, GridLayout, FocusLook,
// VirtualJoystick, CardPiece.
void registerEngineTypes();

}  // namespace eng
