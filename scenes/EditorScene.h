#pragma once
#include <array>
#include <cstdint>
#include <filesystem>
#include <string>

namespace eng {
class Engine;
}

// Builds the construction screen, the scene "Editor".
void buildEditorScene(eng::Engine& engine);

// Opens the construction screen on a file (a map text, or a stage picture for ".png"),
// which Save then writes, instead of on the custom stages.
void openEditorOn(eng::Engine& engine, const std::filesystem::path& file);

// Opens the construction screen on a stage that came as a code: an unsaved drawing for the
// first free custom slot, which PLAY tries and SAVE keeps.
void openEditorOnStage(eng::Engine& engine, const std::array<std::string, 26>& rows, int32_t roster);
