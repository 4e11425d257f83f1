#pragma once
namespace eng {
class Engine;
}

// The objects that the menu scene leaves behind for the battle: the settings record and the
// advert placement.
void addMenuSurvivors(eng::Engine& engine);

// Builds the menu scene "Start".
void buildStartScene(eng::Engine& engine);
