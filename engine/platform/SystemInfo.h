#pragma once
// What the platform tells about the device.
#include <filesystem>
#include <string>

namespace eng {

enum class Platform { Desktop, Android, IOS };

struct SystemInfo {
  std::string language = "en";  // a language tag: "en", "zh-CN", "zh-Hant", ...
  int screenWidth = 1920;       // pixels
  int screenHeight = 1080;
  float dpi = 96;               // dots per inch
  Platform platform = Platform::Desktop;
  std::filesystem::path dataDir;  // per-application writable folder

  // The desktop's preferred language: LANGUAGE, LC_ALL, LC_MESSAGES, LANG, as a tag.
  static std::string desktopLanguage();
  // The platform's per-user data folder for the application of this name.
  static std::filesystem::path desktopDataDir(const std::string& application);
};

}  // namespace eng
