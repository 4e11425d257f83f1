/*
 * Stores each ended battle in a file of its own and reads such files back for the list. Nothing is
 * cached: every comparison, size check and listing looks at the folder again. Reading goes through
 * one helper that drops what this game cannot play, so such a file neither blocks a new best nor
 * shows in the list.
 */
#include "replay/KeptReplays.h"

#include <algorithm>

#include "engine/platform/Storage.h"
#include "replay/GameVersion.h"

namespace replay {

namespace fs = std::filesystem;

namespace {

// A kept battle this game plays; nothing for a damaged file or one of another version.
std::optional<Battle> readOne(const fs::path& file) {
  ReplayRead r = ReplayFile::load(file.string());
  if (!r.file || r.file->battles.size() != 1 || !playsTheSame(r.file->version)) return std::nullopt;
  return std::move(r.file->battles.front());
}

bool isBest(const fs::path& p, int32_t* stage) {
  const std::string name = p.filename().string();
  if (name.rfind("best", 0) != 0 || p.extension() != ".replay") return false;
  try {
    size_t used = 0;
    const int n = std::stoi(name.substr(4), &used);
    // The digits must fill the name between "best" and ".replay": best12.replay gives 4 + 2 + 7 =
    // 13, its length, while best12x.replay is 14 long and is refused.
    if (4 + used + 7 != name.size() || n < 1) return false;
    *stage = n;
    return true;
  } catch (...) {
    return false;
  }
}

}  // namespace

bool KeptReplays::keep(const Battle& battle, const std::string& version) {
  ReplayFile one;
  one.version = version;
  one.battles = {battle};
  bool ok = one.save(lastFile().string());
  if (battle.map) return ok;
  const fs::path best = bestFile(battle.stage);
  const std::optional<Battle> before = readOne(best);
  // An equal score keeps the older run; a missing or unreadable one is replaced whatever the
  // score.
  if (before && scoreOf(*before) >= scoreOf(battle)) return ok;
  // The save stands first in the condition, so it is tried even when the last battle's failed.
  ok = one.save(best.string()) && ok;
  trim(best);
  return ok;
}

void KeptReplays::trim(const fs::path& keep) const {
  struct Entry {
    fs::path file;
    fs::file_time_type written;
    std::uintmax_t size;
  };
  std::vector<Entry> best;
  std::uintmax_t total = 0;
  std::error_code ec;
  for (const fs::directory_entry& e : fs::directory_iterator(folder_, ec)) {
    int32_t stage = 0;
    if (!e.is_regular_file(ec) || !isBest(e.path(), &stage)) continue;
    const std::uintmax_t size = e.file_size(ec);
    best.push_back({e.path(), e.last_write_time(ec), size});
    total += size;
  }
  std::sort(best.begin(), best.end(), [](const Entry& a, const Entry& b) { return a.written < b.written; });
  bool dropped = false;
  for (const Entry& e : best) {
    if (total <= bestBytes_) break;
    // The run just written stays even if it alone is over the limit.
    if (e.file == keep) continue;
    // A file that cannot be removed still counts, so the next oldest goes too.
    if (fs::remove(e.file, ec)) {
      total -= e.size;
      dropped = true;
    }
  }
  if (dropped) eng::storageWritten();
}

std::vector<KeptReplays::Kept> KeptReplays::list() const {
  std::vector<Kept> out;
  auto add = [&](const fs::path& file, int32_t stage) {
    std::optional<Battle> b = readOne(file);
    if (!b) return;
    b->steps.clear();
    b->held.clear();
    b->events.clear();
    out.push_back({file, stage, std::move(*b)});
  };
  add(lastFile(), 0);
  std::vector<std::pair<int32_t, fs::path>> best;
  std::error_code ec;
  for (const fs::directory_entry& e : fs::directory_iterator(folder_, ec)) {
    int32_t stage = 0;
    if (e.is_regular_file(ec) && isBest(e.path(), &stage)) best.emplace_back(stage, e.path());
  }
  // By number, so stage 2 comes before stage 10, whatever order the folder gives.
  std::sort(best.begin(), best.end());
  for (const auto& [stage, file] : best) add(file, stage);
  return out;
}

}  // namespace replay
