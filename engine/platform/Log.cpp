/*
 * Puts a prefix for the level before each line and sends it to standard error and a file, or keeps
 * it in memory, where count and contains search the prefixed text.
 */
#include "engine/platform/Log.h"

#include <iostream>

namespace eng {

namespace {
const char* prefix(Log::Level l) {
  switch (l) {
    case Log::Level::Info: return "";
    case Log::Level::Warning: return "warning: ";
    case Log::Level::Error: return "error: ";
  }
  return "";
}
}  // namespace

DesktopLog::DesktopLog(bool verbose, const std::string& file) : verbose_(verbose) {
  if (!file.empty()) file_.open(file, std::ios::out | std::ios::trunc);
}

void DesktopLog::write(Level level, std::string_view line) {
  if (verbose_ || level != Level::Info) std::cerr << prefix(level) << line << '\n';
  if (file_.is_open()) {
    file_ << prefix(level) << line << '\n';
    // Flushed at each line, so that what was logged before a crash has already left the stream's
    // buffer.
    file_.flush();
  }
}

void MemoryLog::write(Level level, std::string_view line) {
  lines_.push_back(std::string(prefix(level)) + std::string(line));
}

bool MemoryLog::contains(std::string_view text) const { return count(text) > 0; }

int MemoryLog::count(std::string_view text) const {
  int n = 0;
  for (const auto& l : lines_)
    if (l.find(text) != std::string::npos) ++n;
  return n;
}

}  // namespace eng
