#pragma once
namespace eng {
class Engine;
}

// Builds the menu scene "Start".
void buildStartScene(eng::Engine& engine);
