#pragma once
// The save file on disk. The progress must never be lost: a save goes through a temporary
// file that replaces the old one only once it is complete, and a file that cannot be read
// is kept aside instead of being overwritten with the defaults.
#include <filesystem>

#include "foundations/SaveData.h"

namespace eng {
class Log;
}

class SaveFile {
 public:
  enum class Status {
    Missing,   // no file: a first start
    Loaded,    // data holds the file's contents
    Damaged,   // unreadable; moved aside to badFile()
    Stuck,     // unreadable and could not be moved aside; left where it is
  };
  struct Result {
    Status status = Status::Missing;
    SaveData data;
  };

  explicit SaveFile(std::filesystem::path file) : file_(std::move(file)) {}

  const std::filesystem::path& file() const { return file_; }
  std::filesystem::path badFile() const { return withSuffix(".bad"); }
  std::filesystem::path tempFile() const { return withSuffix(".tmp"); }

  // Reads the file. An unreadable one is moved to badFile() (replacing an older one), with
  // one line in the log.
  Result load(eng::Log& log) const;

  // Writes the whole file through tempFile(), creating the folder if needed. A game that
  // dies meanwhile leaves the previous file as it was. False, with a log line, on failure.
  bool save(const SaveData& data, eng::Log& log) const;

 private:
  std::filesystem::path withSuffix(const char* suffix) const {
    std::filesystem::path p = file_;
    p += suffix;
    return p;
  }
  std::filesystem::path file_;
};
