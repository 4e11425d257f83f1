#pragma once
// Engine services that take part in the main loop (physics, animation, audio, drawing,
// input). Each implements the hooks it needs; the engine calls them in its frame order.
#include <string>

#include "engine/core/Math.h"

namespace eng {

class Engine;
class Object;

class System {
 public:
  virtual ~System() = default;
  // Before anything else in a frame: collect input.
  virtual void frameBegin() {}
  // Once per physics step, before any component's fixedUpdate: placement changes made since
  // the last step are placements, not moves.
  virtual void physicsStepBegin() {}
  // Once per physics step, after every component's fixedUpdate: simulate, deliver contacts.
  virtual void physicsStep(float /*dt*/) {}
  // After per-frame calls and routines: advance animations (scaled frame time).
  virtual void animate(float /*dt*/) {}
  // After removals and scene loads: draw the frame.
  virtual void draw() {}
  // Removal of an object (and everything below it) was requested; it leaves the world now.
  virtual void removalRequested(Object& /*object*/) {}
  // An object is being removed (before its components' onDestroy).
  virtual void objectRemoved(Object& /*object*/) {}
  // A scene is about to be built / has just been built.
  virtual void sceneUnloading() {}
  virtual void sceneLoaded() {}
  // How far from its world position the object is drawn this frame: motion smoothed between
  // physics steps. stepFraction is the part of a physics step that has passed since the last
  // one (0 to 1). Drawing only: what the game reads and simulates stays where it is.
  virtual Vec2 drawOffset(const Object& /*object*/, float /*stepFraction*/) const { return {}; }
  // Writes the last drawn frame as PNG; false if this system does not draw.
  virtual bool screenshot(const std::string& /*path*/) { return false; }
};

}  // namespace eng
