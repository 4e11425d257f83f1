#include "engine/platform/Preferences.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/platform/Log.h"

namespace eng {

int MemoryPreferences::getInt(const std::string& key) const {
  auto it = values_.find(key);
  return it == values_.end() ? 0 : it->second;
}

FilePreferences::FilePreferences(std::filesystem::path file, Log& log) : file_(std::move(file)), log_(log) { load(); }

int FilePreferences::getInt(const std::string& key) const {
  auto it = values_.find(key);
  return it == values_.end() ? 0 : it->second;
}

void FilePreferences::setInt(const std::string& key, int value) {
  values_[key] = value;
  store();
}

void FilePreferences::load() {
  std::error_code ec;
  if (!std::filesystem::exists(file_, ec)) return;
  std::ifstream in(file_, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  bool ok = in.good() || in.eof();
  std::map<std::string, int> values;
  if (ok) {
    const auto doc = nlohmann::json::parse(ss.str(), nullptr, false);
    ok = doc.is_object();
    if (ok)
      for (const auto& [k, v] : doc.items()) {
        if (!v.is_number_integer()) { ok = false; break; }
        const auto n = v.get<int64_t>();
        if (n < INT32_MIN || n > INT32_MAX) { ok = false; break; }
        values[k] = static_cast<int>(n);
      }
  }
  if (ok) {
    values_ = std::move(values);
    return;
  }
  // Keep the damaged file for a look later, and go on as with no preferences.
  auto aside = file_;
  aside += ".bad";
  std::filesystem::rename(file_, aside, ec);
  if (ec)
    log_.warning("preferences file " + file_.string() + " is damaged and cannot be moved aside (" + ec.message() +
                 "); starting with no stored preferences");
  else
    log_.warning("preferences file " + file_.string() + " is damaged; kept as " + aside.string() +
                 ", starting with no stored preferences");
}

void FilePreferences::store() {
  nlohmann::json doc = nlohmann::json::object();
  for (const auto& [k, v] : values_) doc[k] = v;
  std::error_code ec;
  std::filesystem::create_directories(file_.parent_path(), ec);
  auto tmp = file_;
  tmp += ".tmp";
  {
    std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
    out << doc.dump(2) << '\n';
    out.flush();
    if (!out) {
      log_.error("cannot write preferences file " + tmp.string());
      return;
    }
  }
  std::filesystem::rename(tmp, file_, ec);
  if (ec) log_.error("cannot replace preferences file " + file_.string() + ": " + ec.message());
}

}  // namespace eng
