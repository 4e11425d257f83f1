#pragma once
// The save file on disk. The progress must never be lost: a save goes through a temporary
// file that replaces the old one only once it is on the disk, a file that was read and is
// not a SaveData is kept aside instead of being overwritten with the defaults, and a file
// that cannot be read at all is left alone.
#include <filesystem>

#include "engine/platform/StoredFile.h"
#include "foundations/SaveData.h"

namespace eng {
class Log;
}

class SaveFile {
 public:
  enum class Status {
    Missing,     // no file: a first start
    Loaded,      // data holds the file's contents
    Damaged,     // read, and not a SaveData; moved aside to badFile()
    Stuck,       // read, not a SaveData, and could not be moved aside; left where it is
    Unreadable,  // could not be opened or read (a folder in its place, an I/O error):
                 // left untouched, since it may well hold the progress
  };
  struct Result {
    Status status = Status::Missing;
    SaveData data;
  };

  explicit SaveFile(std::filesystem::path file) : stored_(std::move(file)) {}

  const std::filesystem::path& file() const { return stored_.file(); }
  // The newest kept damaged file; older ones follow as ".bad.1", ".bad.2".
  std::filesystem::path badFile(int age = 0) const { return stored_.badFile(age); }
  std::filesystem::path tempFile() const { return stored_.tempFile(); }

  // Reads the file; every outcome but Missing and Loaded gives one line in the log.
  Result load(eng::Log& log) const;

  // Writes the whole file, creating the folder if needed. A game that dies or a machine
  // that loses power meanwhile leaves the previous file as it was. False, with a log line,
  // on failure.
  bool save(const SaveData& data, eng::Log& log) const;

 private:
  eng::StoredFile stored_;
};
