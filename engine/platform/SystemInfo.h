#pragma once
// What the platform tells about the device.
#include <filesystem>
#include <string>

namespace eng {

enum class Platform { Desktop, Android, IOS };

// The game runs as a page in a browser: some of the platform's services are the page's.
#ifdef __EMSCRIPTEN__
inline constexpr bool kInBrowser = true;
#else
inline constexpr bool kInBrowser = false;
#endif

// Pixels at each edge of the screen that a notch, a rounded corner or a system bar may cover.
// Layouts keep pressable and readable things out of them.
struct SafeArea {
  float left = 0, top = 0, right = 0, bottom = 0;
  bool operator==(const SafeArea&) const = default;
};

struct SystemInfo {
  std::string language = "en";  // a language tag: "en", "zh-CN", "zh-Hant", ...
  int screenWidth = 1920;       // pixels
  int screenHeight = 1080;
  float dpi = 96;               // dots per inch
  SafeArea safeArea;            // may change while running (a phone turned over)
  Platform platform = Platform::Desktop;
  std::filesystem::path dataDir;  // per-application writable folder

  // The desktop's preferred language: LANGUAGE, LC_ALL, LC_MESSAGES, LANG, as a tag.
  static std::string desktopLanguage();
  // The platform's per-user data folder for the application of this name.
  static std::filesystem::path desktopDataDir(const std::string& application);
};

}  // namespace eng
