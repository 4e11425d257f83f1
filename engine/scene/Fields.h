#pragma once
// A component's fields by name, declared next to its messages, so that a scene file can set
// them and the scene dump can show them in the same words:
//   static void declareFields(eng::Fields<Text>& f) { f.on("text", &Text::text).on("fontSize", &Text::fontSize); }
// Values in JSON: numbers, booleans and strings as themselves; vectors and colours as arrays
// ([x, y], [r, g, b, a]); a choice by its name; an object, or a component on it, by its path
// of names from the root ("Canvas/Start") or from the object itself (".", "./Caption",
// "../Cursor"); bindings as [{"to": path, "message": name, "arg": value}]. Paths are looked up
// once the whole file is loaded, so a field may name an object made after it.
#include <functional>
#include <initializer_list>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/platform/Image.h"
#include "engine/ui/Binding.h"

namespace eng {

class Component;

// What a file's values need while they are read: where paths lead, and what failed.
class FieldReader {
 public:
  virtual ~FieldReader() = default;
  // Runs fn with the object at path once every object of the file exists; null if none.
  virtual void resolve(std::string path, std::function<void(Object*)> fn) = 0;
  virtual void fail(std::string message) = 0;
};

struct FieldEntry {
  std::string name;
  std::function<void(const Component&, nlohmann::json&)> write;
  std::function<void(Component&, const nlohmann::json&, FieldReader&)> read;
};
using FieldTable = std::vector<FieldEntry>;

namespace fields {

std::string pathOf(const ObjectRef& ref);
nlohmann::json argToJson(const Arg& arg);
bool argFromJson(const nlohmann::json& j, Arg& out);

inline void write(nlohmann::json& j, float v) { j = v; }
inline void write(nlohmann::json& j, int v) { j = v; }
inline void write(nlohmann::json& j, bool v) { j = v; }
inline void write(nlohmann::json& j, const std::string& v) { j = v; }
inline void write(nlohmann::json& j, Vec2 v) { j = {v.x, v.y}; }
inline void write(nlohmann::json& j, Vec3 v) { j = {v.x, v.y, v.z}; }
inline void write(nlohmann::json& j, Color v) { j = {v.r, v.g, v.b, v.a}; }
inline void write(nlohmann::json& j, const ObjectRef& v) { j = pathOf(v); }
template <class T>
void write(nlohmann::json& j, const ComponentRef<T>& v) {
  T* c = v.get();
  j = c ? c->object().path() : std::string();
}
void write(nlohmann::json& j, const Bindings& v);
void write(nlohmann::json& j, const std::vector<ObjectRef>& v);
void write(nlohmann::json& j, const std::vector<std::string>& v);

// Each returns false for a value of the wrong kind; paths are handed to the reader.
bool read(const nlohmann::json& j, float& v, FieldReader&);
bool read(const nlohmann::json& j, int& v, FieldReader&);
bool read(const nlohmann::json& j, bool& v, FieldReader&);
bool read(const nlohmann::json& j, std::string& v, FieldReader&);
bool read(const nlohmann::json& j, Vec2& v, FieldReader&);
bool read(const nlohmann::json& j, Vec3& v, FieldReader&);
bool read(const nlohmann::json& j, Color& v, FieldReader&);
// The reference and the bindings are filled in once their objects exist: the component
// must outlive the load, as every component of the file does.
bool read(const nlohmann::json& j, ObjectRef& v, FieldReader& r);
bool read(const nlohmann::json& j, Bindings& v, FieldReader& r);
bool read(const nlohmann::json& j, std::vector<ObjectRef>& v, FieldReader& r);
// Names kept as written, for a component that looks them up itself (paths to objects made later).
bool read(const nlohmann::json& j, std::vector<std::string>& v, FieldReader&);
template <class T>
bool read(const nlohmann::json& j, ComponentRef<T>& v, FieldReader& r) {
  if (!j.is_string()) return false;
  v = ComponentRef<T>();
  if (j.get<std::string>().empty()) return true;
  r.resolve(j.get<std::string>(), [&v](Object* o) { v = ComponentRef<T>(o ? o->get<T>() : nullptr); });
  return true;
}

}  // namespace fields

template <class T>
class Fields {
 public:
  explicit Fields(FieldTable& t) : table_(t) {}

  template <class V>
  Fields& on(std::string name, V T::*member) {
    const std::string label = name;
    table_.push_back({std::move(name),
                      [member](const Component& c, nlohmann::json& j) { fields::write(j, static_cast<const T&>(c).*member); },
                      [member, label](Component& c, const nlohmann::json& j, FieldReader& r) {
                        if (!fields::read(j, static_cast<T&>(c).*member, r)) r.fail("\"" + label + "\" has a value of the wrong kind");
                      }});
    return *this;
  }

  // A field reached through the component, for one kept in an array or a record of its own:
  //   f.at("Count1", [](CountTanks& t) -> auto& { return t.columns[0].counts[0]; })
  template <class Get>
  Fields& at(std::string name, Get get) {
    const std::string label = name;
    table_.push_back({std::move(name),
                      [get](const Component& c, nlohmann::json& j) {
                        // get only reads here; it takes the component as the reading side does.
                        fields::write(j, get(const_cast<T&>(static_cast<const T&>(c))));
                      },
                      [get, label](Component& c, const nlohmann::json& j, FieldReader& r) {
                        if (!fields::read(j, get(static_cast<T&>(c)), r)) r.fail("\"" + label + "\" has a value of the wrong kind");
                      }});
    return *this;
  }

  // A choice among named values (an enumeration).
  template <class E>
  Fields& choice(std::string name, E T::*member, std::initializer_list<std::pair<const char*, E>> names) {
    std::vector<std::pair<std::string, E>> list(names.begin(), names.end());
    const std::string label = name;
    table_.push_back({std::move(name),
                      [member, list](const Component& c, nlohmann::json& j) {
                        for (const auto& [n, e] : list)
                          if (e == static_cast<const T&>(c).*member) j = n;
                      },
                      [member, list, label](Component& c, const nlohmann::json& j, FieldReader& r) {
                        if (j.is_string())
                          for (const auto& [n, e] : list)
                            if (n == j.get<std::string>()) { static_cast<T&>(c).*member = e; return; }
                        r.fail("\"" + label + "\" is none of its choices");
                      }});
    return *this;
  }

 private:
  FieldTable& table_;
};

}  // namespace eng
