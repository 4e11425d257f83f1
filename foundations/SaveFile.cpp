/*
 * Loads and saves the player's progress, joining the SaveData format to the file handling of
 * eng::StoredFile. A load turns the read's outcome and the decoder's verdict into one Status, and
 * moves a file it read but could not accept aside. Outside Loaded, result.data stays a bare
 * SaveData, so the caller has to supply the starting values.
 */
#include "foundations/SaveFile.h"

#include <cstdint>
#include <string>
#include <vector>

#include "engine/platform/Log.h"

namespace {

// Far beyond any real progress (36 stages take 247 bytes); a bigger file is not ours.
constexpr std::uintmax_t kMaxFileSize = 1 << 20;

}  // namespace

SaveFile::Result SaveFile::load(eng::Log& log) const {
  Result result;
  const std::string name = file().string();
  eng::StoredFile::Contents contents = stored_.read(kMaxFileSize);
  using Read = eng::StoredFile::Contents::Status;
  // Starts as the read's own reason; a failed decode replaces it, so the log line below names the
  // fault in either case.
  std::string why = contents.why;
  switch (contents.status) {
    case Read::Missing: return result;
    case Read::CannotRead:
      result.status = Status::Unreadable;
      log.error("Save file " + name + " cannot be read (" + why +
                "); left as it is, playing with the defaults without saving over it");
      return result;
    case Read::Read:
      if (auto data = SaveData::decode(contents.bytes, &why)) {
        result.status = Status::Loaded;
        result.data = std::move(*data);
        return result;
      }
      break;
    // Contents over the limit are never decoded, but share the damaged path.
    case Read::Oversized: break;
  }

  std::string aside;
  if (stored_.keepAside(aside)) {
    result.status = Status::Damaged;
    log.error("Save file " + name + " is damaged (" + why + "); kept as " + badFile().string() +
              ", playing with the defaults");
  } else {
    result.status = Status::Stuck;
    log.error("Save file " + name + " is damaged (" + why + ") and could not be moved aside (" + aside +
              "); playing with the defaults");
  }
  return result;
}

bool SaveFile::save(const SaveData& data, eng::Log& log) const {
  const std::vector<uint8_t> bytes = data.encode();
  std::string why;
  if (stored_.write(bytes, why)) return true;
  log.error("Could not save the progress to " + file().string() + ": " + why);
  return false;
}
