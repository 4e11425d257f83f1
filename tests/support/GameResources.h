#pragma once
// The game's own resources for tests: the generated pictures and sounds, then assets/.
#include <filesystem>
#include <memory>
#include <vector>

#include "engine/platform/Resources.h"

inline std::shared_ptr<eng::Resources> gameResources() {
  return std::make_shared<eng::Resources>(std::vector<std::filesystem::path>{
      std::filesystem::path(BRASTOVEL_BINARY_DIR) / "resources", std::filesystem::path(BRASTOVEL_SOURCE_DIR) / "assets"});
}
