#pragma once
// Scene files: what a screen holds, as data a designer edits (JSON, under assets/scenes/).
//   {"include": ["MenuKit"],                       files (resource names) whose templates this one uses
//    "templates": {"GoldButton": {...object...}},  objects to start other objects from
//    "objects": [ {...object...}, ... ]}           made in this order, under the given parent
// An object:
//   {"name": "Start", "active": true, "like": "GoldButton",
//    "components": [{"type": "Text", "text": "GO", "fontSize": 64}, ...],
//    "children": [ {...object...}, ... ]}
// Components are named by their kind and set by their declared fields (engine/scene/Fields.h).
// "like" starts the object from a template: the object's own keys win, its components
// change the template's first unmatched one of the same kind (or come after them), and its
// children change the template's child of the same name (or come after them). The scene
// dump writes each object's declared fields in the same form, under "fields".
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace eng {

class Engine;
class Object;

class SceneFile {
 public:
  // Loads the scene file of this resource name ("StartScreens") under parent (null: as
  // roots of the scene). What is wrong is logged, one line each, naming the file; the rest
  // still loads. Meant for scene builders: the objects wake once the scene is complete, and
  // the fields naming objects are filled in at the end of the load. False if anything failed.
  static bool load(Engine& engine, const std::string& resource, Object* parent = nullptr);
  static bool loadJson(Engine& engine, const nlohmann::json& doc, const std::string& source, Object* parent = nullptr);

  // Objects made from one of a file's templates, one per name, under parent: what a builder
  // makes in numbers (the stage tiles, a row of bricks).
  static void makeFrom(Engine& engine, const std::string& resource, const std::string& templateName,
                       const std::vector<std::string>& names, Object& parent);

  // The declared fields of an object's components, as a file's "components" list.
  static nlohmann::json fieldsOf(const Object& object);
  // An object and everything below it as a file's object.
  static nlohmann::json write(const Object& object);
};

}  // namespace eng
