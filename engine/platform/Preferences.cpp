/*
 * Keeps integers by key in memory and, for the file-backed kind, mirrors them to a JSON file. The
 * constructor reads the file once through load, which hands the text to parse; after that, reads
 * come from the map, and each setInt changes the map and rewrites the whole file through store.
 * What load meets decides whether store may write at all: an unreadable file clears writable_ for
 * the whole run.
 */
#include "engine/platform/Preferences.h"

#include <algorithm>
#include <cstdint>
#include <nlohmann/json.hpp>

#include "engine/platform/Log.h"
#include "engine/platform/StoredFile.h"

namespace eng {

namespace {
// A few keys take a few dozen bytes; anything near this is not a preferences file.
constexpr std::uintmax_t kMaxFileSize = 1 << 20;
}  // namespace

int MemoryPreferences::getInt(const std::string& key) const {
  auto it = values_.find(key);
  return it == values_.end() ? 0 : it->second;
}

FilePreferences::FilePreferences(std::filesystem::path file, Log& log, std::vector<std::string> knownKeys)
    : file_(std::move(file)), log_(log), knownKeys_(std::move(knownKeys)) {
  load();
}

int FilePreferences::getInt(const std::string& key) const {
  auto it = values_.find(key);
  return it == values_.end() ? 0 : it->second;
}

void FilePreferences::setInt(const std::string& key, int value) {
  values_[key] = value;
  store();
}

FilePreferences::Parsed FilePreferences::parse(std::string_view text, const std::vector<std::string>& knownKeys) {
  Parsed p;
  // With exceptions off, bad JSON gives a discarded value, which is not an object, so it takes the
  // same exit as a valid text such as [1].
  const auto doc = nlohmann::json::parse(text.begin(), text.end(), nullptr, false);
  if (!doc.is_object()) return p;
  p.object = true;
  for (const auto& [k, v] : doc.items()) {
    if (!knownKeys.empty() && std::find(knownKeys.begin(), knownKeys.end(), k) == knownKeys.end()) {
      p.rejected.emplace_back(k, "unknown key");
    } else if (!v.is_number_integer()) {
      p.rejected.emplace_back(k, "not an integer");
    } else if (v.is_number_unsigned() ? v.get<uint64_t>() > INT32_MAX
                                      : v.get<int64_t>() < INT32_MIN || v.get<int64_t>() > INT32_MAX) {
      // Unsigned numbers are compared as such: 18446744073709551615 read as int64_t would turn
      // into -1 and pass. 2147483648 is rejected here, 2147483647 is kept.
      p.rejected.emplace_back(k, "out of range");
    } else {
      p.values[k] = static_cast<int>(v.get<int64_t>());
    }
  }
  return p;
}

void FilePreferences::load() {
  const StoredFile stored(file_);
  StoredFile::Contents contents = stored.read(kMaxFileSize);
  using Read = StoredFile::Contents::Status;
  // writable_ stays true, so the first setInt creates the file.
  if (contents.status == Read::Missing) return;
  if (contents.status == Read::CannotRead) {
    // From here on store returns at once, while setInt still changes the values in memory.
    writable_ = false;
    log_.warning("preferences file " + file_.string() + " cannot be read (" + contents.why +
                 "); left as it is, starting with no stored preferences that are kept beyond this run");
    return;
  }
  // A status that is none of Missing, CannotRead and Read leaves object false, so such a file goes
  // the way of a damaged one below.
  Parsed parsed;
  if (contents.status == Read::Read)
    parsed = parse(std::string_view(reinterpret_cast<const char*>(contents.bytes.data()), contents.bytes.size()),
                   knownKeys_);
  if (parsed.object) {
    values_ = std::move(parsed.values);
    if (parsed.rejected.empty()) return;
    std::string line = "preferences file " + file_.string() + ": ignoring";
    for (size_t i = 0; i < parsed.rejected.size(); ++i)
      // Quoted as JSON, so that no key can break the line.
      line += (i ? ", " : " ") +
              nlohmann::json(parsed.rejected[i].first).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) +
              " (" + parsed.rejected[i].second + ")";
    log_.warning(line + "; the other keys stand");
    return;
  }
  // Keep the damaged file for a look later, and go on as with no preferences.
  std::string why;
  if (stored.keepAside(why))
    log_.warning("preferences file " + file_.string() + " is damaged; kept as " + stored.badFile().string() +
                 ", starting with no stored preferences");
  else
    log_.warning("preferences file " + file_.string() + " is damaged and cannot be moved aside (" + why +
                 "); starting with no stored preferences");
}

void FilePreferences::store() {
  if (!writable_) return;
  nlohmann::json doc = nlohmann::json::object();
  for (const auto& [k, v] : values_) doc[k] = v;
  const std::string text = doc.dump(2) + "\n";
  std::string why;
  if (StoredFile(file_).write(std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size()), why)) {
    // A store that works again re-arms the log line below, so a later failure is reported anew.
    storeFailing_ = false;
    return;
  }
  // Once, not at every move of a slider; the values stay in memory for this run.
  if (!storeFailing_)
    log_.error("cannot store the preferences in " + file_.string() + " (" + why + "); they last for this run only");
  storeFailing_ = true;
}

}  // namespace eng
