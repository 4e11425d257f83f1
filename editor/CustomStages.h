#pragma once
// The player's own stages, kept in the folder "custom" of the data directory: slot k (1 to
// 10) is the map text "map<k>.txt" with the stage picture "Quarrenfold_Stage<k>.png" beside
// it, the names the converter reads and writes, so that converting the folder's pictures
// gives its map texts back. The map text is what is played; the picture is its copy for the
// stage tools.
#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "battlefield/MapCheck.h"
#include "editor/StageFile.h"

namespace editor {

class CustomStages {
 public:
  static constexpr int kSlots = 10;

  explicit CustomStages(std::filesystem::path dataDir) : folder_(std::move(dataDir) / "custom") {}

  const std::filesystem::path& folder() const { return folder_; }
  std::filesystem::path textPath(int slot) const;
  std::filesystem::path picturePath(int slot) const;

  enum class State {
    Empty,       // nothing kept in the slot
    Ready,       // a whole map that passes every check: it can be played
    Unplayable,  // a whole map that fails a check: kept, shown, not played
    Damaged,     // not a map of the format (cut short, foreign characters, unreadable)
  };
  struct Entry {
    int slot = 0;
    State state = State::Empty;
    Rows rows;           // the map, when it is whole (Ready or Unplayable)
    int32_t roster = 1;  // the enemies it is played with
    std::string why;     // Damaged: what is wrong with the file
    battlefield::MapCheckResult check;
  };

  static bool validSlot(int slot) { return slot >= 1 && slot <= kSlots; }

  // Never throws: a damaged file is an entry saying so.
  Entry read(int slot) const;
  std::vector<Entry> list() const;
  // Writes the map text and the picture; returns why it failed, empty when both are written.
  std::string save(int slot, const Rows& rows, int32_t roster) const;
  // The first slot with nothing in it, or 0 when all are taken.
  int firstFree() const;

 private:
  std::filesystem::path folder_;
};

}  // namespace editor
