#pragma once
namespace eng {
class Engine;
}

// Builds the battle scene "Main".
void buildMainScene(eng::Engine& engine);
