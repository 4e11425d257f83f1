/*
 * Finds files by name in a list of folders and reads them as text or pictures. path_ and indices_
 * run in parallel, one index per folder, so a change to one must be made to the other. A folder is
 * walked at the first find that reaches it, and its index is then kept: files added to the folder
 * later are not seen.
 */
#include "engine/platform/Resources.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <sstream>

#include "engine/platform/Log.h"

namespace eng {

namespace {
// "PlayerTank.anim.json" has the stem "PlayerTank" and the extension ".anim.json".
std::pair<std::string, std::string> splitName(const std::filesystem::path& p) {
  const std::string f = p.filename().string();
  // Cut at the first dot, not the last, so a search for "PlayerTank" with ".json" does not match
  // "PlayerTank.anim.json".
  const size_t dot = f.find('.');
  if (dot == std::string::npos) return {f, ""};
  return {f.substr(0, dot), f.substr(dot)};
}
}  // namespace

Resources::Resources(std::vector<std::filesystem::path> searchPath, std::shared_ptr<Log> log)
    : path_(std::move(searchPath)), log_(std::move(log)) {
  indices_.resize(path_.size());
}

void Resources::prepend(const std::filesystem::path& folder) {
  path_.insert(path_.begin(), folder);
  indices_.insert(indices_.begin(), Index{});
}

void Resources::append(const std::filesystem::path& folder) {
  path_.push_back(folder);
  indices_.emplace_back();
}

const Resources::Index& Resources::index(size_t i) const {
  Index& idx = indices_[i];
  if (idx.built) return idx;
  idx.built = true;
  idx.root = path_[i];
  // A folder that is missing or cannot be read sets ec and ends the walk without an exception; the
  // index then holds what was found so far, perhaps nothing.
  std::error_code ec;
  std::vector<std::filesystem::path> files;
  for (auto it = std::filesystem::recursive_directory_iterator(path_[i], ec);
       !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec))
    if (it->is_regular_file(ec)) files.push_back(it->path());
  // The top of the folder first, then deeper and deeper; within one depth the path order,
  // so the same name always picks the same file.
  auto depth = [&](const std::filesystem::path& f) { return std::distance(f.begin(), f.end()); };
  std::sort(files.begin(), files.end(), [&](const auto& a, const auto& b) {
    const auto da = depth(a), db = depth(b);
    return da != db ? da < db : a < b;
  });
  // The pointers lead into files, which must not change from here on.
  std::map<std::string, std::vector<const std::filesystem::path*>> byFileName;
  for (const auto& f : files) {
    // A multimap keeps equal keys in the order they were added, so the sorted order above carries
    // over to find.
    idx.byStem.emplace(splitName(f).first, f);
    byFileName[f.filename().string()].push_back(&f);
  }
  if (log_)
    for (const auto& [fileName, found] : byFileName) {
      if (found.size() < 2) continue;
      std::string line = "resource " + fileName + " found " + std::to_string(found.size()) + " times in " +
                         path_[i].string() + ": using " + found[0]->string() + ", not";
      for (size_t k = 1; k < found.size(); ++k) line += (k > 1 ? ", " : " ") + found[k]->string();
      log_->warning(line);
    }
  return idx;
}

std::optional<std::filesystem::path> Resources::find(const std::string& name,
                                                     std::initializer_list<const char*> extensions) const {
  for (size_t i = 0; i < path_.size(); ++i) {
    const Index& idx = index(i);
    auto [lo, hi] = idx.byStem.equal_range(name);
    // Extensions come before depth: with ".txt", ".json", a.txt in a subfolder wins over a.json at
    // the top of the same folder.
    for (const char* ext : extensions)
      for (auto it = lo; it != hi; ++it)
        if (splitName(it->second).second == ext) return it->second;
  }
  return std::nullopt;
}

std::optional<std::string> Resources::text(const std::string& name) const {
  auto f = find(name, {".txt", ".json"});
  if (!f) return std::nullopt;
  std::ifstream in(*f, std::ios::binary);
  if (!in) return std::nullopt;
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

std::optional<Image> Resources::picture(const std::string& name) const {
  auto f = find(name, {".png"});
  if (!f) return std::nullopt;
  return Image::loadPng(*f);
}

}  // namespace eng
