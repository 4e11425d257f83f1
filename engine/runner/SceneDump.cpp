/*
 * Takes a snapshot of the running engine: scene name, frame and time first, then one entry per
 * listed object, built from its own state, its components' dump and its declared fields.
 */
#include "engine/runner/SceneDump.h"

#include "engine/core/Engine.h"
#include "engine/scene/SceneFile.h"

namespace eng {

nlohmann::json dumpScene(Engine& engine) {
  nlohmann::json doc;
  doc["scene"] = engine.activeScene();
  doc["frame"] = engine.time().frame;
  doc["time"] = engine.time().time;
  nlohmann::json objects = nlohmann::json::array();
  for (Object* o : engine.allObjects(false)) {
    nlohmann::json j;
    j["path"] = o->path();
    j["name"] = o->name();
    j["active"] = o->activeSelf();
    j["shown"] = o->activeInHierarchy();
    j["persistent"] = o->persistent();
    const Vec3 p = o->position();
    j["position"] = {p.x, p.y, p.z};
    nlohmann::json comps = nlohmann::json::array();
    for (const auto& c : o->components()) {
      comps.push_back(std::string(c->typeName()));
      // Components write straight into the object's entry; "components" is set after this loop, so
      // it replaces a key of that name.
      c->dump(j);
    }
    j["components"] = std::move(comps);
    // The declared fields, as a scene file would set them.
    nlohmann::json fields = SceneFile::fieldsOf(*o);
    if (!fields.empty()) j["fields"] = std::move(fields);
    objects.push_back(std::move(j));
  }
  doc["objects"] = std::move(objects);
  return doc;
}

}  // namespace eng
