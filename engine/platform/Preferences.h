#pragma once
// Stored integer preferences. A missing key reads 0.
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace eng {

class Log;

class Preferences {
 public:
  virtual ~Preferences() = default;
  virtual int getInt(const std::string& key) const = 0;
  virtual bool has(const std::string& key) const = 0;
  virtual void setInt(const std::string& key, int value) = 0;
};

class MemoryPreferences : public Preferences {
 public:
  int getInt(const std::string& key) const override;
  bool has(const std::string& key) const override { return values_.count(key) != 0; }
  void setInt(const std::string& key, int value) override { values_[key] = value; }
  const std::map<std::string, int>& values() const { return values_; }

 private:
  std::map<std::string, int> values_;
};

// A JSON object of integers in a file, rewritten whole (through a temporary file that
// reaches the disk first) on each change. A key that is not an integer, or not one the game
// stores, spoils only itself: it is logged once, ignored, and dropped when a preference is
// next stored. A file that is no JSON object is moved aside to "<name>.bad" and read as
// empty; one that cannot be read at all is left alone, and never written over.
class FilePreferences : public Preferences {
 public:
  // knownKeys: the keys the game stores; empty accepts any key.
  FilePreferences(std::filesystem::path file, Log& log, std::vector<std::string> knownKeys = {});
  int getInt(const std::string& key) const override;
  bool has(const std::string& key) const override { return values_.count(key) != 0; }
  void setInt(const std::string& key, int value) override;
  const std::filesystem::path& file() const { return file_; }

  // What a preferences text holds: the good values and each key left out with the reason.
  struct Parsed {
    bool object = false;  // false: not a JSON object at all
    std::map<std::string, int> values;
    std::vector<std::pair<std::string, std::string>> rejected;  // key, why
  };
  static Parsed parse(std::string_view text, const std::vector<std::string>& knownKeys);

 private:
  void load();
  void store();
  std::filesystem::path file_;
  Log& log_;
  std::vector<std::string> knownKeys_;
  std::map<std::string, int> values_;
  bool writable_ = true;       // false while the file there could not be read
  bool storeFailing_ = false;  // the last store failed and was logged
};

}  // namespace eng
