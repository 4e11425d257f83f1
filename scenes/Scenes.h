#pragma once
namespace eng { class Engine; }

namespace scenes {
// Registers every scene of the game with the engine: "Start", "Main" and the tool scenes.
void registerAll(eng::Engine& engine);
}  // namespace scenes
