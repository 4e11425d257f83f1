#pragma once
// A stage drawing on disk, in either of the two forms the stage tools know: a map text (26
// lines of 26 cell characters) or a stage picture (208 x 208 pixels, one 8 x 8 block of the
// converter's colours per cell). Reading never trusts the file: anything that is not a whole
// map of the format comes back as a failure with the reason, never as a half-read stage.
#include <array>
#include <cstdint>
#include <filesystem>
#include <string>

#include "battlefield/MapText.h"

namespace editor {

using Rows = std::array<std::string, battlefield::kMapSize>;

struct StageFile {
  enum class Kind { Text, Picture };

  bool ok = false;
  Rows rows;
  int32_t roster = 0;  // the enemies' roster kept with a map text (1 to 35), 0: none kept
  std::string why;     // what is wrong when not ok

  // Map texts larger than this are not stage drawings.
  static constexpr uintmax_t kMaxTextBytes = 64 * 1024;

  // ".png" is a picture, anything else a map text.
  static Kind kindOf(const std::filesystem::path& file);
  // The stage whose colour rules a picture follows, from its name "Quarrenfold_Stage<N>";
  // 0 for any other name (white is steel there).
  static int pictureStage(const std::filesystem::path& file);

  static StageFile readText(const std::filesystem::path& file);
  static StageFile readPicture(const std::filesystem::path& file, int stage);
  static StageFile read(const std::filesystem::path& file);

  // The map text: the 26 rows, each ended by a line feed, then "roster N" when one is given
  // (a line that the map format leaves to the writer, as every line after the 26th).
  static std::string text(const Rows& rows, int32_t roster = 0);
  static std::string writeText(const std::filesystem::path& file, const Rows& rows, int32_t roster = 0);
  static std::string writePicture(const std::filesystem::path& file, const Rows& rows);
  // Writes the form the file's name asks for; returns why it failed, empty when written.
  static std::string write(const std::filesystem::path& file, const Rows& rows, int32_t roster = 0);

  // A cell kind that the picture of that stage cannot tell apart from another: white is ice
  // on the ice stages and steel on the others. 0 when the picture keeps every cell.
  static char lostInPicture(const Rows& rows, int stage);
};

}  // namespace editor
