#include "battlefield/ReadPixcel.h"

#include <cerrno>
#include <fstream>
#include <system_error>

#include "engine/core/Engine.h"

const int32_t ReadPixcel::dimention = StagePicture::kCells;
const int32_t ReadPixcel::x = 208 / ReadPixcel::dimention;

namespace {

// The platform's line end: the converter's files are written the way the platform writes text.
#ifdef _WIN32
constexpr const char* kLineEnd = "\r\n";
#else
constexpr const char* kLineEnd = "\n";
#endif

}  // namespace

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
    report_.error = StagePicture::sizeError(*levelBitmap, name);
    if (!report_.error.empty()) {
      // Any other size would read the wrong pixels, or none, and write a wrong map quietly.
      log.error(report_.error);
      return;
    }
    for (int n = dimention - 1; n >= 0; --n) {
      const std::string line = StagePicture::lineOf(*levelBitmap, level, n, &log);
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
