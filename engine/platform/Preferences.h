#pragma once
// Stored integer preferences. A missing key reads 0.
#include <filesystem>
#include <map>
#include <string>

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

// A JSON object of integers in a file, rewritten whole (through a temporary file) on each
// change. A damaged file is moved aside to "<name>.bad", read as empty, and logged.
class FilePreferences : public Preferences {
 public:
  FilePreferences(std::filesystem::path file, Log& log);
  int getInt(const std::string& key) const override;
  bool has(const std::string& key) const override { return values_.count(key) != 0; }
  void setInt(const std::string& key, int value) override;
  const std::filesystem::path& file() const { return file_; }

 private:
  void load();
  void store();
  std::filesystem::path file_;
  Log& log_;
  std::map<std::string, int> values_;
};

}  // namespace eng
