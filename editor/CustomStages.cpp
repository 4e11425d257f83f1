/*
 * Ties slot numbers to files and sorts what lies there into the four states. Reading and writing
 * the format is left to StageFile, and list goes through read for each slot. Nothing is cached, so
 * a saved stage shows up at the next read.
 */
#include "editor/CustomStages.h"

#include <system_error>

#include "battlefield/ReadPixcel.h"

namespace editor {

namespace fs = std::filesystem;

fs::path CustomStages::textPath(int slot) const { return folder_ / ("map" + std::to_string(slot) + ".txt"); }

fs::path CustomStages::picturePath(int slot) const { return folder_ / (ReadPixcel::pictureName(slot) + ".png"); }

CustomStages::Entry CustomStages::read(int slot) const {
  Entry e;
  e.slot = slot;
  std::error_code ec;
  const fs::path file = textPath(slot);
  // A slot outside 1 to 10 comes back as Empty, just like a missing file.
  if (!validSlot(slot) || !fs::exists(file, ec)) return e;
  if (!fs::is_regular_file(file, ec)) {
    e.state = State::Damaged;
    e.why = file.string() + " is not a file";
    return e;
  }
  const StageFile f = StageFile::readText(file);
  if (!f.ok) {
    e.state = State::Damaged;
    e.why = f.why;
    return e;
  }
  e.rows = f.rows;
  // A roster of 0 or less keeps the entry's default of 1.
  if (f.roster > 0) e.roster = f.roster;
  e.check = battlefield::checkMap({f.rows.begin(), f.rows.end()});
  e.state = e.check.playable() ? State::Ready : State::Unplayable;
  return e;
}

std::vector<CustomStages::Entry> CustomStages::list() const {
  std::vector<Entry> out;
  for (int k = 1; k <= kSlots; ++k) out.push_back(read(k));
  return out;
}

std::string CustomStages::save(int slot, const Rows& rows, int32_t roster) const {
  if (!validSlot(slot)) return "no custom slot " + std::to_string(slot);
  // The text goes first, so a failed picture still leaves a playable map behind.
  if (std::string why = StageFile::writeText(textPath(slot), rows, roster); !why.empty()) return why;
  return StageFile::writePicture(picturePath(slot), rows);
}

int CustomStages::firstFree() const {
  std::error_code ec;
  // A damaged file also counts as taken.
  for (int k = 1; k <= kSlots; ++k)
    if (!fs::exists(textPath(k), ec)) return k;
  return 0;
}

}  // namespace editor
