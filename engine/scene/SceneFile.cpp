/*
 * Turns a JSON scene document into live objects and writes objects back out in the same form. load
 * takes a parsed document from a cache and hands it to loadJson, where a Loader runs in a fixed
 * order: it gathers the templates, makes the objects from the top down, and last fills in the
 * references given by path, which may name objects made later. Errors go through fail, which logs
 * and lowers one flag but throws nothing, so the load carries on with what it can use.
 */
#include "engine/scene/SceneFile.h"

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/scene/ComponentTypes.h"
#include "engine/scene/Fields.h"

namespace eng {
namespace {

using json = nlohmann::json;

constexpr int kDeepestTemplate = 16;  // templates started from templates, for a loop's sake

// A scene file parsed once: every battle (re)start loads the same few files, and parsing
// them again each time was most of a start's work. Kept by name and text, so that another
// engine's resources, or a file changed on disk, give their own.
std::shared_ptr<const json> parsedFile(Engine& engine, const std::string& name) {
  const auto text = engine.resources().text(name);
  if (!text) return nullptr;
  static std::map<std::string, std::pair<std::string, std::shared_ptr<const json>>> cache;
  auto& entry = cache[name];
  if (!entry.second || entry.first != *text) {
    entry.first = *text;
    // With exceptions off, text that is not valid JSON gives a discarded value, which is stored
    // too, so callers test is_discarded. Replacing the pointer leaves an older document alive for
    // whoever still holds it.
    entry.second = std::make_shared<const json>(json::parse(*text, nullptr, false));
  }
  return entry.second;
}

class Loader : public FieldReader {
 public:
  Loader(Engine& e, std::string source) : engine_(e), source_(std::move(source)) {}

  void resolve(std::string path, std::function<void(Object*)> fn) override {
    // The path is only stored here, with the object it counts from and the place to name in a
    // warning, because where_ and current_ will have moved on by the time finish looks it up.
    pending_.push_back({std::move(path), std::move(fn), where_, current_ ? current_->ref() : ObjectRef()});
  }
  void fail(std::string message) override {
    engine_.log().warning(source_ + ": " + where_ + ": " + message);
    ok_ = false;
  }

  // depth counts includes inside includes, so two files that include each other end in a logged
  // failure instead of endless recursion. An included file gives only its templates; its objects
  // are not made.
  bool gatherTemplates(const json& doc, int depth) {
    if (doc.contains("include")) {
      if (!doc["include"].is_array()) fail("\"include\" is not a list");
      else
        for (const auto& name : doc["include"]) {
          if (!name.is_string() || depth > kDeepestTemplate) { fail("a bad \"include\""); continue; }
          const std::shared_ptr<const json> parsed = parsedFile(engine_, name.get<std::string>());
          const json empty;
          const json& other = parsed ? *parsed : empty;
          if (!parsed || other.is_discarded() || !other.is_object()) {
            fail("cannot read the included scene file \"" + name.get<std::string>() + "\"");
            continue;
          }
          gatherTemplates(other, depth + 1);
        }
    }
    // These go in after the included ones, so a file's own template replaces an included one of
    // the same name, as a later include replaces an earlier one.
    if (doc.contains("templates")) {
      if (!doc["templates"].is_object()) fail("\"templates\" is not an object");
      else
        for (const auto& [name, t] : doc["templates"].items()) templates_[name] = t;
    }
    return ok_;
  }

  // The entry with its template (and the template's) folded in.
  json expand(const json& entry, int depth) {
    if (!entry.is_object() || !entry.contains("like")) return entry;
    const json& like = entry["like"];
    auto it = like.is_string() ? templates_.find(like.get<std::string>()) : templates_.end();
    if (it == templates_.end() || depth > kDeepestTemplate) {
      fail("no template " + like.dump());
      // The object is still made from its own keys. "like" has to go, or make would report it
      // again as an unknown key.
      json copy = entry;
      copy.erase("like");
      return copy;
    }
    // The template is expanded first, so a chain is folded from its far end: for an entry like A,
    // where A is like B, A goes over B and then the entry goes over the result.
    return merge(expand(it->second, depth + 1), entry, depth);
  }

  json merge(json base, const json& over, int depth) {
    for (const auto& [key, value] : over.items()) {
      if (key == "like") continue;
      if (key == "components" && base.contains(key) && base[key].is_array() && value.is_array()) {
        std::vector<bool> used(base[key].size(), false);
        for (const auto& c : value) {
          bool merged = false;
          for (size_t i = 0; i < base[key].size() && !merged; ++i)
            if (!used[i] && c.is_object() && base[key][i].is_object() && c.value("type", "") == base[key][i].value("type", "-")) {
              used[i] = merged = true;
              for (const auto& [field, v] : c.items()) base[key][i][field] = v;
            }
          if (!merged) base[key].push_back(c);
        }
      } else if (key == "children" && base.contains(key) && base[key].is_array() && value.is_array()) {
        for (const auto& child : value) {
          bool merged = false;
          // The two different fallback names keep a pair of nameless children from matching.
          for (auto& mine : base[key])
            if (!merged && child.is_object() && mine.is_object() && child.value("name", "") == mine.value("name", "-")) {
              // Both sides are expanded before merging, because merge drops the "like" of the
              // upper side and that child's template would be lost. What the child's template sets
              // therefore also wins over the base.
              mine = merge(expand(mine, depth + 1), expand(child, depth + 1), depth + 1);
              merged = true;
            }
          // An added child keeps its "like", which is resolved when make gets to it.
          if (!merged) base[key].push_back(child);
        }
      } else {
        // Other keys are replaced whole, and so are these two lists when the base has none or
        // either side is not a list.
        base[key] = value;
      }
    }
    return base;
  }

  void make(const json& raw, Object* parent) {
    const json entry = expand(raw, 0);
    if (!entry.is_object() || !entry.contains("name") || !entry["name"].is_string()) {
      // Without a name the object has no path to report, so the warning names the parent. Nothing
      // below such an entry is made.
      where_ = parent ? parent->path() : std::string("(root)");
      fail("an object without a name");
      return;
    }
    Object& o = engine_.create(entry["name"].get<std::string>(), parent);
    where_ = o.path();
    if (entry.contains("components")) {
      if (!entry["components"].is_array()) fail("\"components\" is not a list");
      else
        for (const auto& c : entry["components"]) addComponent(o, c);
    }
    if (entry.contains("children")) {
      if (!entry["children"].is_array()) fail("\"children\" is not a list");
      else
        for (const auto& child : entry["children"]) make(child, &o);
    }
    // The children have left their own paths in where_.
    where_ = o.path();
    if (entry.contains("active")) {
      if (entry["active"].is_boolean()) o.setActive(entry["active"].get<bool>());
      else fail("\"active\" is not true or false");
    }
    // "like" is missing from this list because expand has already taken it out.
    for (const auto& [key, value] : entry.items())
      if (key != "name" && key != "components" && key != "children" && key != "active") fail("unknown key \"" + key + "\"");
  }

  void addComponent(Object& o, const json& c) {
    if (!c.is_object() || !c.contains("type") || !c["type"].is_string()) {
      fail("a component without a \"type\"");
      return;
    }
    const std::string type = c["type"].get<std::string>();
    const ComponentTypes::Type* t = ComponentTypes::find(type);
    if (!t) {
      fail("no component kind \"" + type + "\"");
      return;
    }
    std::unique_ptr<Component> made = t->make();
    // resolve notes this object as the start of relative paths.
    current_ = &o;
    for (const auto& [key, value] : c.items()) {
      if (key == "type") continue;
      const FieldEntry* field = nullptr;
      for (const auto& f : t->fields)
        if (f.name == key) field = &f;
      if (field) field->read(*made, value, *this);
      else fail(type + " has no field \"" + key + "\"");
    }
    // Attached after its fields are read, so the object gets a component already filled in, except
    // for the references that finish sets. A field that failed does not hold the component back.
    o.attach(std::move(made));
  }

  void finish() {
    for (auto& p : pending_) {
      Object* target = find(p.path, p.from.get());
      where_ = p.where;
      if (!target) fail("no object at \"" + p.path + "\"");
      // Called with null as well when nothing was found, so the function has to accept that. It
      // must not call resolve, which would grow the list under this loop.
      p.fn(target);
    }
    pending_.clear();
  }

  bool ok() const { return ok_; }

 private:
  struct Pending {
    std::string path;
    std::function<void(Object*)> fn;
    std::string where;
    ObjectRef from;  // the object whose component named the path
  };

  // A path from the root, or from the naming object: ".", "./Caption", "..", "../Cursor".
  Object* find(const std::string& path, Object* from) const {
    if (path.empty() || path[0] != '.') return engine_.findPath(path);
    Object* at = from;
    size_t begin = 0;
    // "../Cursor" from a button: the first part is 0 to 2, "..", which moves to the parent; the
    // next is 3 to 9, "Cursor", which is looked up among its children; then begin is 10, past the
    // size of 9, and the loop ends. A step that finds nothing ends it with null.
    while (at && begin <= path.size()) {
      const size_t end = std::min(path.find('/', begin), path.size());
      const std::string part = path.substr(begin, end - begin);
      if (part == "..") at = at->parent();
      else if (part != "." && !part.empty()) at = at->findChild(part);
      begin = end + 1;
    }
    return at;
  }
  Object* current_ = nullptr;
  Engine& engine_;
  std::string source_;
  std::string where_ = "(file)";
  bool ok_ = true;
  std::map<std::string, json> templates_;
  std::vector<Pending> pending_;
};

}  // namespace

bool SceneFile::load(Engine& engine, const std::string& resource, Object* parent) {
  const std::shared_ptr<const json> parsed = parsedFile(engine, resource);
  if (!parsed) {
    engine.log().warning(resource + ": no such scene file");
    return false;
  }
  const json& doc = *parsed;
  if (doc.is_discarded() || !doc.is_object()) {
    engine.log().warning(resource + ": not a JSON object");
    return false;
  }
  return loadJson(engine, doc, resource, parent);
}

bool SceneFile::loadJson(Engine& engine, const json& doc, const std::string& source, Object* parent) {
  // The kinds must be registered before addComponent looks them up by name.
  registerEngineTypes();
  Loader loader(engine, source);
  // The result is not needed here: a failure stays in the loader's flag and comes back from ok,
  // while the objects are still made.
  loader.gatherTemplates(doc, 0);
  if (doc.contains("objects")) {
    if (!doc["objects"].is_array()) loader.fail("\"objects\" is not a list");
    else
      for (const auto& entry : doc["objects"]) loader.make(entry, parent);
  }
  for (const auto& [key, value] : doc.items())
    if (key != "objects" && key != "templates" && key != "include") loader.fail("unknown key \"" + key + "\"");
  loader.finish();
  return loader.ok();
}

void SceneFile::makeFrom(Engine& engine, const std::string& resource, const std::string& templateName,
                         const std::vector<std::string>& names, Object& parent) {
  json objects = json::array();
  for (const auto& n : names) objects.push_back({{"name", n}, {"like", templateName}});
  // Including the file brings in its templates without making its own objects. The result is
  // dropped, so a failure shows only in the log.
  loadJson(engine, json{{"include", {resource}}, {"objects", std::move(objects)}}, resource, &parent);
}

json SceneFile::fieldsOf(const Object& object) {
  registerEngineTypes();
  json list = json::array();
  for (const auto& c : object.components()) {
    const ComponentTypes::Type* t = ComponentTypes::find(c->typeName());
    if (!t) continue;
    json entry{{"type", t->name}};
    // Indexing adds the key with a null value, and the field's write gets that slot to fill.
    for (const auto& f : t->fields) f.write(*c, entry[f.name]);
    list.push_back(std::move(entry));
  }
  return list;
}

// Goes down the children by recursion. Templates are not restored: each object carries its full
// components and no "like".
json SceneFile::write(const Object& object) {
  json entry{{"name", object.name()}};
  if (!object.activeSelf()) entry["active"] = false;
  json comps = fieldsOf(object);
  if (!comps.empty()) entry["components"] = std::move(comps);
  if (!object.children().empty()) {
    json children = json::array();
    for (const Object* child : object.children()) children.push_back(write(*child));
    entry["children"] = std::move(children);
  }
  return entry;
}

}  // namespace eng
