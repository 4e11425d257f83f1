#pragma once
// A still of one stage as the battle shows it: the map's cells, the base, a few tanks and
// effects, and the icon column, so the pieces can be judged together.
#include <filesystem>
#include <string>

#include "tools/assetgen/artbook.h"

namespace assetgen {

// Throws ArtError when the map or a picture is missing.
Image stagePreview(const ArtBook& book, const std::filesystem::path& mapFile, int scale);

}  // namespace assetgen
