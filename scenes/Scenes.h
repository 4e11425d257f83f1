#pragma once
#include <string>

namespace eng { class Engine; }

namespace scenes {
// Registers every scene of the game with the engine: "Start", "Main", the construction
// screen "Editor" and the tool scenes.
void registerAll(eng::Engine& engine);

// Starts the game directly in scene (not the menu): first creates what the menu leaves
// behind for the battle, with the stage to play (0: keep the saved default) and the number of
// players on this device (1 or 2; 0: one), then builds it.
void startDirectly(eng::Engine& engine, const std::string& scene, int stage, int players = 0);
}  // namespace scenes
