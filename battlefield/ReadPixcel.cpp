#include "battlefield/ReadPixcel.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <system_error>

#include "engine/core/Engine.h"

const int32_t ReadPixcel::dimention = 26;
const int32_t ReadPixcel::x = 208 / ReadPixcel::dimention;

namespace {

// The platform's line end: the converter's files are written the way the platform writes text.
#ifdef _WIN32
constexpr const char* kLineEnd = "\r\n";
#else
constexpr const char* kLineEnd = "\n";
#endif

// A channel in its shortest text form that reads back as the same float ("0", "1",
// "0.5019608").
std::string number(float v) {
  char buf[32];
  for (int digits = 1; digits <= 9; ++digits) {
    std::snprintf(buf, sizeof buf, "%.*g", digits, static_cast<double>(v));
    if (std::strtof(buf, nullptr) == v) break;
  }
  return buf;
}

}  // namespace

bool ReadPixcel::isIceStage(int stage) { return stage == 17 || stage == 24 || stage == 28 || stage == 32; }

char ReadPixcel::classify(double r, double g, double b, int stage) {
  if (r < 0.1 && g < 0.1 && b < 0.1) return '.';
  if (r > 0.9 && g > 0.9 && b > 0.9) return isIceStage(stage) ? 'i' : 'Q';
  if (r > 0.55 && r < 0.65 && g > 0.85 && g < 0.95 && b < 0.1) return 'b';
  if (r > 0.45 && r < 0.55 && g > 0.45 && g < 0.55 && b > 0.45 && b < 0.55) return 'o';
  return 'w';
}

char ReadPixcel::cellFor(const eng::Color& colour, int stage, int i, int n) {
  // The base stands on these four cells, whatever the picture shows there.
  if (n <= 1 && (i == 12 || i == 13)) return '.';
  return classify(static_cast<double>(colour.r), static_cast<double>(colour.g), static_cast<double>(colour.b),
                  stage);
}

std::optional<std::array<uint8_t, 3>> ReadPixcel::paintColour(char cell) {
  switch (cell) {
    case '.': return std::array<uint8_t, 3>{0, 0, 0};
    case 'Q':
    case 'i': return std::array<uint8_t, 3>{255, 255, 255};
    case 'b': return std::array<uint8_t, 3>{153, 230, 0};
    case 'o': return std::array<uint8_t, 3>{128, 128, 128};
    case 'w': return std::array<uint8_t, 3>{0, 64, 255};
    default: return std::nullopt;
  }
}

std::string ReadPixcel::sizeError(const eng::Image& picture, const std::string& name) {
  if (picture.width == dimention * x && picture.height == dimention * x) return {};
  return name + " is " + std::to_string(picture.width) + " x " + std::to_string(picture.height) + " pixels, not " +
         std::to_string(dimention * x) + " x " + std::to_string(dimention * x);
}

std::string ReadPixcel::lineOf(const eng::Image& picture, int stage, int n, eng::Log* log) {
  std::string line;
  for (int i = 0; i < dimention; ++i) {
    const eng::Color c = picture.pixelFromBottom(x * i + x / 2, x * n + x / 2);
    if (log)
      log->info(std::to_string(i) + "," + std::to_string(n) + ":" + number(c.r) + "," + number(c.g) + "," +
                number(c.b));
    line += cellFor(c, stage, i, n);
  }
  return line;
}

void ReadPixcel::WriteFile(int32_t level, const std::string& levelline) {
  const std::filesystem::path path = engine().system().dataDir / ("map" + std::to_string(level) + ".txt");
  std::ofstream out(path, std::ios::out | std::ios::app | std::ios::binary);
  if (!out) throw std::system_error(errno ? errno : EIO, std::generic_category(), "cannot open " + path.string());
  out << levelline << kLineEnd;
  out.close();
  if (out.fail()) throw std::system_error(EIO, std::generic_category(), "cannot write " + path.string());
}

void ReadPixcel::awake() {
  report_ = {};
  eng::Log& log = engine().log();
  log.info(std::to_string(x));
  for (int32_t level = 1;; ++level) {
    const std::string name = pictureName(level);
    const auto file = engine().resources().find(name, {".png"});
    if (!file) {
      report_.firstPictureMissing = level == 1;
      return;
    }
    std::string why;
    levelBitmap = eng::Image::loadPng(*file, &why);
    if (!levelBitmap) {
      report_.error = "cannot read the picture " + name + " (" + file->string() + "): " + why;
      log.error(report_.error);
      return;
    }
    report_.error = sizeError(*levelBitmap, name);
    if (!report_.error.empty()) {
      // Any other size would read the wrong pixels, or none, and write a wrong map quietly.
      log.error(report_.error);
      return;
    }
    for (int n = dimention - 1; n >= 0; --n) {
      const std::string line = lineOf(*levelBitmap, level, n, &log);
      log.info("Write Level " + std::to_string(level) + ",line " + std::to_string(n));
      try {
        WriteFile(level, line);
      } catch (const std::system_error& e) {
        // A file that cannot be written ends the conversion; what was written stays.
        report_.error = e.what();
        log.error(report_.error);
        return;
      }
    }
    report_.written.push_back(engine().system().dataDir / ("map" + std::to_string(level) + ".txt"));
  }
}
