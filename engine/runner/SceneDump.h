#pragma once
// The scene dump: a JSON document of the active scene and the objects kept across scenes.
//   {"scene": "Main", "frame": 60,
//    "objects": [{"path": "Eagle", "name": "Eagle", "active": true, "persistent": false,
//                 "position": [0, -12, 0], "components": ["MapLoad", "Eagle", "Animator"],
//                 "params": {...}, "text": "...", "image": "...", "isOn": true, "value": 10}]}
// Objects come in hierarchy order; "active" is the object's own flag, "shown" whether it and
// all its ancestors are active. Components add their own keys (animation parameters, texts,
// pictures, toggles, sliders).
#include <nlohmann/json.hpp>

namespace eng {

class Engine;

nlohmann::json dumpScene(Engine& engine);

}  // namespace eng
