#pragma once
#include <filesystem>

namespace eng {
class Engine;
}

// Builds the construction screen, the scene "Editor".
void buildEditorScene(eng::Engine& engine);

// Opens the construction screen on a file (a map text, or a stage picture for ".png"),
// which Save then writes, instead of on the custom stages.
void openEditorOn(eng::Engine& engine, const std::filesystem::path& file);
