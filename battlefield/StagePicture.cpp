/*
 * Turns a stage picture into map text, one row of blocks at a time. The converter checks sizeError
 * first and then asks lineOf for each row, which samples one pixel per block and passes its colour
 * through cellFor to classify. paintColour goes the other way, so its colours must stay inside the
 * ranges that classify tests.
 */
#include "battlefield/StagePicture.h"

#include "engine/platform/Log.h"
#include "engine/platform/NumberText.h"

namespace {

// A channel in its shortest text form that reads back as the same float ("0", "1",
// "0.5019608").
std::string number(float v) { return eng::shortestText(v); }

}  // namespace

bool StagePicture::isIceStage(int stage) { return stage == 17 || stage == 24 || stage == 28 || stage == 32; }

char StagePicture::classify(double r, double g, double b, int stage) {
  if (r < 0.1 && g < 0.1 && b < 0.1) return '.';
  if (r > 0.9 && g > 0.9 && b > 0.9) return isIceStage(stage) ? 'i' : 'Q';
  if (r > 0.55 && r < 0.65 && g > 0.85 && g < 0.95 && b < 0.1) return 'b';
  if (r > 0.45 && r < 0.55 && g > 0.45 && g < 0.55 && b > 0.45 && b < 0.55) return 'o';
  // The bounds above are strict and leave gaps, so a colour that fits none of them, such as a grey
  // of 0.3, also ends here.
  return 'w';
}

char StagePicture::cellFor(const eng::Color& colour, int stage, int i, int n) {
  // The base stands on these four cells, whatever the picture shows there.
  if (n <= 1 && (i == 12 || i == 13)) return '.';
  return classify(static_cast<double>(colour.r), static_cast<double>(colour.g), static_cast<double>(colour.b),
                  stage);
}

std::optional<std::array<uint8_t, 3>> StagePicture::paintColour(char cell) {
  switch (cell) {
    case '.': return std::array<uint8_t, 3>{0, 0, 0};
    case 'Q':
    case 'i': return std::array<uint8_t, 3>{255, 255, 255};
    // 153 / 255 is 0.6 and 230 / 255 about 0.902, inside the ranges for 'b'.
    case 'b': return std::array<uint8_t, 3>{153, 230, 0};
    case 'o': return std::array<uint8_t, 3>{128, 128, 128};
    case 'w': return std::array<uint8_t, 3>{0, 64, 255};
    default: return std::nullopt;
  }
}

std::string StagePicture::sizeError(const eng::Image& picture, const std::string& name) {
  if (picture.width == kPixels && picture.height == kPixels) return {};
  return name + " is " + std::to_string(picture.width) + " x " + std::to_string(picture.height) + " pixels, not " +
         std::to_string(kPixels) + " x " + std::to_string(kPixels);
}

std::string StagePicture::lineOf(const eng::Image& picture, int stage, int n, eng::Log* log) {
  std::string line;
  for (int i = 0; i < kCells; ++i) {
    // Block 0 is read at pixel 4 and block 25 at pixel 204, so a picture that passed sizeError is
    // not read outside its edges.
    const eng::Color c = picture.pixelFromBottom(kBlock * i + kBlock / 2, kBlock * n + kBlock / 2);
    if (log)
      log->info(std::to_string(i) + "," + std::to_string(n) + ":" + number(c.r) + "," + number(c.g) + "," +
                number(c.b));
    line += cellFor(c, stage, i, n);
  }
  return line;
}
