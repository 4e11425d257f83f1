#pragma once
// Small helpers around finding scene objects by name and running code later.
//
// The lookups take any range of pointers to objects or to components (a component is
// found by its object's name and position). Names compare as exact character sequences.
#include <cmath>
#include <functional>
#include <initializer_list>
#include <ranges>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

class ExtensionMethods {
 public:
  // The first element whose object's name equals name; null, with a line in the log, if none.
  template <std::ranges::input_range R>
  static auto GetByName(const R& array, std::string_view name) -> std::ranges::range_value_t<R> {
    size_t count = 0;
    for (const auto& e : array) {
      ++count;
      if (const eng::Object* o = objectOf(e); o && o->name() == name) return e;
    }
    using Element = std::remove_pointer_t<std::remove_cvref_t<std::ranges::range_value_t<R>>>;
    logNotFound(eng::detail::demangledTypeName(typeid(Element).name()) + "[]", name, count);
    return nullptr;
  }

  // The first element whose object's name contains name and whose world x and y equal x and
  // y exactly (cells stand on whole numbers); null, silently, if none.
  template <std::ranges::input_range R>
  static auto GetByNameAndCoords(const R& array, std::string_view name, float x, float y)
      -> std::ranges::range_value_t<R> {
    for (const auto& e : array) {
      const eng::Object* o = objectOf(e);
      if (!o || !o->nameContains(name)) continue;
      const eng::Vec3 p = o->position();
      if (p.x == x && p.y == y) return e;
    }
    return nullptr;
  }

  // Runs ac(t) when t is present.
  template <class P, class F>
  static void NotNull(const P& t, F&& ac) {
    if (t) std::forward<F>(ac)(t);
  }

  // Whether t equals an element of par. Floats compare exactly, and a not-a-number equals a
  // not-a-number, so a set can hold one.
  template <class T>
  static bool IsIn(const T& t, std::type_identity_t<std::initializer_list<T>> par) {
    for (const T& e : par)
      if (same(t, e)) return true;
    return false;
  }
  template <class T, std::ranges::input_range R>
  static bool IsIn(const T& t, const R& par) {
    for (const auto& e : par)
      if (same(t, e)) return true;
    return false;
  }

  // Runs ac after delay seconds of game time, as a routine of t: never within this call,
  // frozen while the game is paused, and dropped if t's object is removed or hidden first.
  static void DoAfter(eng::Component& t, float delay, std::function<void()> ac);

 private:
  static eng::Routine afterEnumerator(float delay, std::function<void()> ac);
  static void logNotFound(const std::string& arrayType, std::string_view name, size_t count);

  static const eng::Object* objectOf(const eng::Object* o) { return o; }
  static const eng::Object* objectOf(const eng::Component* c) { return c ? &c->object() : nullptr; }

  template <class A, class B>
  static bool same(const A& a, const B& b) {
    if constexpr (std::is_floating_point_v<A> && std::is_floating_point_v<B>)
      return a == b || (std::isnan(a) && std::isnan(b));
    else
      return a == b;
  }
};
