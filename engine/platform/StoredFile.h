#pragma once
// A small file the game keeps between runs (the save file, the preferences), read and
// written whole. A write goes through a temporary file that reaches the disk before it
// replaces the old one, so a crash or a power cut leaves the old content or the new, never
// a mix. A damaged file is kept aside for a look later, with a few older ones behind it.
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

namespace eng {

class StoredFile {
 public:
  // How many damaged files are kept: "<name>.bad", "<name>.bad.1", ... newest first.
  static constexpr int kBadKept = 3;

  explicit StoredFile(std::filesystem::path file) : file_(std::move(file)) {}

  const std::filesystem::path& file() const { return file_; }
  // "<name>.bad" for age 0, then "<name>.bad.1", "<name>.bad.2", older and older.
  std::filesystem::path badFile(int age = 0) const;
  std::filesystem::path tempFile() const { return withSuffix(".tmp"); }

  struct Contents {
    enum class Status {
      Missing,     // no file at all
      Read,        // bytes holds the whole file
      Oversized,   // a regular file bigger than allowed: not one of ours
      CannotRead,  // something is there that could not be opened or read (a folder, a
                   // dangling link, an I/O error): not known to be damaged
    } status = Status::Missing;
    std::vector<uint8_t> bytes;
    std::string why;  // for Oversized and CannotRead
  };
  Contents read(std::uintmax_t maxSize) const;

  // Replaces the file with these bytes, creating its folder if needed. Whatever stale
  // file or folder sits at the temporary name is cleared, or another name is used. False,
  // with the reason in why, when the file could not be written; the old one then stays.
  bool write(std::span<const uint8_t> bytes, std::string& why) const;

  // Moves the file to badFile(), the older kept ones one place further back; the oldest
  // drops out. False, with the reason, when it could not be moved; it then stays in place.
  bool keepAside(std::string& why) const;

 private:
  std::filesystem::path withSuffix(const std::string& suffix) const {
    std::filesystem::path p = file_;
    p += suffix;
    return p;
  }
  std::filesystem::path file_;
};

}  // namespace eng
