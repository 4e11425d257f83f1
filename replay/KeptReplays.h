#pragma once
// The replays the game keeps in its data folder (in the browser, its storage): the last
// battle, and the best run of each stage by score, one file each. The best runs together stay
// within a size limit: the oldest go first.
#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <vector>

#include "replay/ReplayFile.h"

namespace replay {

class KeptReplays {
 public:
  static constexpr std::uintmax_t kBestBytes = 256 * 1024;

  explicit KeptReplays(std::filesystem::path folder, std::uintmax_t bestBytes = kBestBytes)
      : folder_(std::move(folder)), bestBytes_(bestBytes) {}
  const std::filesystem::path& folder() const { return folder_; }

  std::filesystem::path lastFile() const { return folder_ / "last.replay"; }
  std::filesystem::path bestFile(int32_t stage) const { return folder_ / ("best" + std::to_string(stage) + ".replay"); }

  // A battle has ended: it is the last one, and the best of the stage it began on if it
  // scored more than the one kept (a custom stage's battle is only the last). False when
  // something could not be written.
  bool keep(const Battle& battle, const std::string& version);

  struct Kept {
    std::filesystem::path file;
    int32_t stage = 0;  // 0: the last battle
    Battle summary;     // what the file says of the battle (its frames left out)
  };
  // The last battle first, then the best runs by stage; damaged or foreign files are left out.
  std::vector<Kept> list() const;

  static int32_t scoreOf(const Battle& b) { return std::max(b.score, b.score2); }

 private:
  // Drops the oldest best runs until the rest are within the limit; keep stays.
  void trim(const std::filesystem::path& keep) const;

  std::filesystem::path folder_;
  std::uintmax_t bestBytes_;
};

}  // namespace replay
