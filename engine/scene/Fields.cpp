/*
 * Converts field values between C++ and JSON, one write and read overload per type, which the
 * Fields table picks by the member's type. A read checks the JSON kind first and returns false on
 * a mismatch, which the caller reports. References are written as paths and read in two steps: the
 * path goes to the reader now, and a callback stores the object later.
 */
#include "engine/scene/Fields.h"

#include <cmath>

namespace eng::fields {
namespace {

using json = nlohmann::json;

// An unset number (NaN) is written as null and read back as NaN.
bool number(const json& j, float& out) {
  if (j.is_null()) { out = std::nanf(""); return true; }
  if (!j.is_number()) return false;
  out = j.get<float>();
  return true;
}

// Accepts from least to N elements. Slots past the end of a shorter array keep the caller's
// values, which is how optional parts get their defaults; after a failure out may be half filled.
template <size_t N>
bool numbers(const json& j, float (&out)[N], size_t least) {
  if (!j.is_array() || j.size() < least || j.size() > N) return false;
  for (size_t i = 0; i < j.size(); ++i)
    if (!number(j[i], out[i])) return false;
  return true;
}

}  // namespace

// An empty reference gives an empty path, which reads back as no object.
std::string pathOf(const ObjectRef& ref) {
  Object* o = ref.get();
  return o ? o->path() : std::string();
}

json argToJson(const Arg& arg) {
  if (auto* b = std::get_if<bool>(&arg)) return *b;
  if (auto* i = std::get_if<int32_t>(&arg)) return *i;
  if (auto* f = std::get_if<float>(&arg)) return *f;
  if (auto* o = std::get_if<ObjectRef>(&arg)) return json{{"object", pathOf(*o)}};
  return nullptr;
}

// Integers are tested before numbers in general, since is_number holds for both: 3 becomes an
// int32_t, 3.0 a float.
bool argFromJson(const json& j, Arg& out) {
  if (j.is_null()) out = std::monostate{};
  else if (j.is_boolean()) out = j.get<bool>();
  else if (j.is_number_integer()) out = j.get<int32_t>();
  else if (j.is_number()) out = j.get<float>();
  else return false;
  return true;
}

void write(json& j, const Bindings& v) {
  j = json::array();
  for (const auto& b : v) {
    json entry{{"to", pathOf(b.target)}, {"message", b.message}};
    if (!std::holds_alternative<std::monostate>(b.arg)) entry["arg"] = argToJson(b.arg);
    j.push_back(std::move(entry));
  }
}

void write(json& j, const std::vector<ObjectRef>& v) {
  j = json::array();
  for (const auto& r : v) j.push_back(pathOf(r));
}

void write(json& j, const std::vector<std::string>& v) { j = v; }

bool read(const json& j, float& v, FieldReader&) { return number(j, v); }

bool read(const json& j, int& v, FieldReader&) {
  // A number written with a fraction is refused, even 3.0.
  if (!j.is_number_integer()) return false;
  v = j.get<int>();
  return true;
}

bool read(const json& j, bool& v, FieldReader&) {
  if (!j.is_boolean()) return false;
  v = j.get<bool>();
  return true;
}

bool read(const json& j, std::string& v, FieldReader&) {
  if (!j.is_string()) return false;
  v = j.get<std::string>();
  return true;
}

bool read(const json& j, Vec2& v, FieldReader&) {
  float n[2];
  if (!numbers(j, n, 2)) return false;
  v = {n[0], n[1]};
  return true;
}

bool read(const json& j, Vec3& v, FieldReader&) {
  // The third number is optional: [4, 5] reads as (4, 5, 0).
  float n[3] = {0, 0, 0};
  if (!numbers(j, n, 2)) return false;
  v = {n[0], n[1], n[2]};
  return true;
}

bool read(const json& j, Color& v, FieldReader&) {
  // Alpha is optional and defaults to opaque: [1, 0, 0] reads as (1, 0, 0, 1).
  float n[4] = {0, 0, 0, 1};
  if (!numbers(j, n, 3)) return false;
  v = {n[0], n[1], n[2], n[3]};
  return true;
}

bool read(const json& j, ObjectRef& v, FieldReader& r) {
  if (!j.is_string()) return false;
  // Cleared first, so an empty path or one still waiting to be resolved leaves no old target
  // behind.
  v = ObjectRef();
  if (!j.get<std::string>().empty()) r.resolve(j.get<std::string>(), [&v](Object* o) { v = ObjectRef(o); });
  return true;
}

bool read(const json& j, Bindings& v, FieldReader& r) {
  if (!j.is_array()) return false;
  // Entries are checked and stored before any path is handed over, so a malformed list queues no
  // callbacks, though v may already hold its first entries.
  v.clear();
  v.reserve(j.size());
  for (const auto& entry : j) {
    if (!entry.is_object() || !entry.contains("to") || !entry["to"].is_string() || !entry.contains("message") ||
        !entry["message"].is_string())
      return false;
    Binding b;
    b.message = entry["message"].get<std::string>();
    if (entry.contains("arg") && !argFromJson(entry["arg"], b.arg)) return false;
    v.push_back(std::move(b));
  }
  // Filled in place once the objects exist; the list keeps its size until then.
  for (size_t i = 0; i < v.size(); ++i)
    r.resolve(j[i]["to"].get<std::string>(), [&v, i](Object* o) {
      // The callback holds an index and checks it, as the list may have become shorter by the time
      // it runs.
      if (i < v.size()) v[i].target = ObjectRef(o);
    });
  return true;
}

bool read(const json& j, std::vector<ObjectRef>& v, FieldReader& r) {
  if (!j.is_array()) return false;
  // Sized up front so that entry i always lands in slot i, whatever order the paths are resolved
  // in.
  v.assign(j.size(), ObjectRef());
  for (size_t i = 0; i < j.size(); ++i) {
    if (!j[i].is_string()) return false;
    r.resolve(j[i].get<std::string>(), [&v, i](Object* o) {
      if (i < v.size()) v[i] = ObjectRef(o);
    });
  }
  return true;
}

bool read(const json& j, std::vector<std::string>& v, FieldReader&) {
  if (!j.is_array()) return false;
  // Collected aside, so a wrong entry leaves v as it was.
  std::vector<std::string> names;
  for (const json& n : j) {
    if (!n.is_string()) return false;
    names.push_back(n.get<std::string>());
  }
  v = std::move(names);
  return true;
}

}  // namespace eng::fields
