#pragma once
// The engine's log. Desktop: standard error and an optional file. Tests: lines in memory.
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

class Log {
 public:
  enum class Level { Info, Warning, Error };
  virtual ~Log() = default;
  virtual void write(Level level, std::string_view line) = 0;
  void info(std::string_view line) { write(Level::Info, line); }
  void warning(std::string_view line) { write(Level::Warning, line); }
  void error(std::string_view line) { write(Level::Error, line); }
};

// Writes to standard error (warnings and errors always, info when verbose) and to a file.
class DesktopLog : public Log {
 public:
  DesktopLog(bool verbose, const std::string& file);
  void write(Level level, std::string_view line) override;
  bool fileOpen() const { return file_.is_open(); }

 private:
  bool verbose_;
  std::ofstream file_;
};

// Keeps every line, for tests to read.
class MemoryLog : public Log {
 public:
  void write(Level level, std::string_view line) override;
  const std::vector<std::string>& lines() const { return lines_; }
  bool contains(std::string_view text) const;
  int count(std::string_view text) const;
  void clear() { lines_.clear(); }

 private:
  std::vector<std::string> lines_;
};

}  // namespace eng
