#pragma once
namespace eng {
class Engine;
class Object;
}  // namespace eng

// The stage selection's page of custom stages on the stage panel, and the buttons beside the
// heading that turn between it and the shipped stages' board.
void buildCustomStagesPage(eng::Engine& engine, eng::Object& level, eng::Object& panel, eng::Object& clicks);
