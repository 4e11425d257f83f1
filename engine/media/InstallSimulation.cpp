/*
 * Adds physics, animation and audio to an engine in that order, taking an existing physics world
 * as the sign that all three are installed.
 */
#include "engine/anim/AnimationSystem.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/media/Media.h"
#include "engine/physics/PhysicsWorld.h"

namespace eng {

void installSimulation(Engine& engine, const MediaOptions& options) {
  if (engine.system<PhysicsWorld>()) return;  // installed once per engine
  engine.addSystem<PhysicsWorld>();
  engine.addSystem<AnimationSystem>(engine);
  engine.addSystem<AudioSystem>(engine, options.headless);
}

}  // namespace eng
