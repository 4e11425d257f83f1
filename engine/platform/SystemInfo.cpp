/*
 * Picks a language tag and a data folder from environment variables, trying candidates in order
 * and ending in a fixed fallback.
 */
#include "engine/platform/SystemInfo.h"

#include <cstdlib>

namespace eng {

std::string SystemInfo::desktopLanguage() {
  // LANGUAGE may list several, separated by ':'; the first is the preferred one.
  for (const char* var : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* v = std::getenv(var);
    if (!v || !*v) continue;
    std::string s(v);
    s = s.substr(0, s.find(':'));
    s = s.substr(0, s.find('.'));  // "zh_CN.UTF-8" -> "zh_CN"
    s = s.substr(0, s.find('@'));
    // C and POSIX name no language, so the search goes on: LC_ALL=C with LANG=de_AT.UTF-8 gives
    // "de-AT".
    if (s.empty() || s == "C" || s == "POSIX") continue;
    for (char& c : s)
      if (c == '_') c = '-';
    return s;
  }
  return "en";
}

// Only builds the path; the folder is not created here.
std::filesystem::path SystemInfo::desktopDataDir(const std::string& application) {
  if (const char* x = std::getenv("XDG_DATA_HOME"); x && *x) return std::filesystem::path(x) / application;
  if (const char* h = std::getenv("HOME"); h && *h) return std::filesystem::path(h) / ".local" / "share" / application;
  return std::filesystem::current_path() / (application + "-data");
}

}  // namespace eng
