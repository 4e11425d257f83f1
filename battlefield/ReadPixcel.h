#pragma once
// The stage picture converter: turns the pictures "Quarrenfold_Stage1", "...2", ... into
// the map texts "map1.txt", "map2.txt", ... in the data directory, all at once when its
// object is created. Each 8 x 8 block of a 208 x 208 picture is one cell; only the
// block's centre pixel is read. A development tool: the game reads the texts it writes.
#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "battlefield/StagePicture.h"
#include "engine/platform/Image.h"

class ReadPixcel : public eng::Behaviour<ReadPixcel> {
 public:
  static const int32_t dimention;  // cells per side
  static const int32_t x;          // pixels per side of a cell

  void awake() override;

  // Appends one line and the platform's line end to "map<level>.txt" in the data directory.
  // Throws std::system_error when the file cannot be opened or written (after closing it).
  void WriteFile(int32_t level, const std::string& levelline);

  // The reading rules of a stage picture (StagePicture), under the converter's names.
  static char classify(double r, double g, double b, int stage) { return StagePicture::classify(r, g, b, stage); }
  static char cellFor(const eng::Color& colour, int stage, int i, int n) {
    return StagePicture::cellFor(colour, stage, i, n);
  }
  static bool isIceStage(int stage) { return StagePicture::isIceStage(stage); }
  static std::optional<std::array<uint8_t, 3>> paintColour(char cell) { return StagePicture::paintColour(cell); }

  // What the last conversion did, for the command-line tool.
  struct Report {
    std::vector<std::filesystem::path> written;  // one per converted stage, in order
    bool firstPictureMissing = false;            // no "Quarrenfold_Stage1" at all
    std::string error;                           // why the conversion stopped early; empty if it did not
  };
  const Report& report() const { return report_; }

  static std::string pictureName(int stage) { return "Quarrenfold_Stage" + std::to_string(stage); }

 private:
  std::optional<eng::Image> levelBitmap;
  Report report_;
};
