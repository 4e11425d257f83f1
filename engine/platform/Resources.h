#pragma once
// Resources loaded by name from a search path of folders. A resource's name is its file
// name without extension, wherever it sits below a folder of the path; the first folder
// that has it wins, so a folder put in front overrides single resources. Within one
// folder, a file at the top wins over one in a subfolder (then the first in path order),
// and a file name found twice in one folder tree gives one log line naming the paths.
#include <filesystem>
#include <initializer_list>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/platform/Image.h"

namespace eng {

class Log;

class Resources {
 public:
  explicit Resources(std::vector<std::filesystem::path> searchPath = {}, std::shared_ptr<Log> log = nullptr);

  void prepend(const std::filesystem::path& folder);
  void append(const std::filesystem::path& folder);
  const std::vector<std::filesystem::path>& searchPath() const { return path_; }

  // The file of a resource with one of the given extensions (".png", ...), if any.
  std::optional<std::filesystem::path> find(const std::string& name,
                                            std::initializer_list<const char*> extensions) const;
  std::optional<std::string> text(const std::string& name) const;       // ".txt", ".json"
  std::optional<Image> picture(const std::string& name) const;          // ".png"

 private:
  struct Index {
    std::filesystem::path root;
    std::multimap<std::string, std::filesystem::path> byStem;
    bool built = false;
  };
  const Index& index(size_t i) const;
  std::vector<std::filesystem::path> path_;
  std::shared_ptr<Log> log_;
  mutable std::vector<Index> indices_;
};

}  // namespace eng
