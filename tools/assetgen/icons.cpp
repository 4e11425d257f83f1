#include "tools/assetgen/icons.h"

#include <algorithm>

namespace assetgen {
namespace {

const Image& picture(const ArtBook& book, const char* name) {
  const Image* p = book.find(name);
  if (!p) throw ArtError(std::string("app icon: no picture \"") + name + "\"");
  return *p;
}

}  // namespace

Image appIcon(const ArtBook& book, int side) {
  const Image& tank = picture(book, "PlayerL1Up0");
  const Image& brick = picture(book, "Brick5");
  Image icon(side, side, Rgba{12, 14, 28, 255});
  // Whole picture pixels: the tank about half the icon, the brick at the same scale under it.
  const int scale = std::max(1, side / (2 * tank.w));
  const Image big = tank.scaled(scale);
  const int tankX = (side - big.w) / 2;
  const int tankY = (side - big.h) / 2 - brick.h * scale / 2;
  const Image wall = brick.scaled(scale);
  const int wallY = tankY + big.h;
  const int inset = side / 10;  // the mask's safe zone
  for (int x = inset; x < side - inset; x += wall.w) {
    Image piece(std::min(wall.w, side - inset - x), wall.h);
    for (int y = 0; y < piece.h; ++y)
      for (int i = 0; i < piece.w; ++i) piece.at(i, y) = wall.at(i, y);
    icon.blit(piece, x, wallY);
  }
  icon.blit(big, tankX, tankY);
  return icon;
}

}  // namespace assetgen
