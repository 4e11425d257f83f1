/*
 * Composes a fixed scene over a stage map by painting pictures from the book in layers, later ones
 * covering earlier ones. Terrain comes first, then base and tanks, then bushes, effects and the
 * icon column. Drawing happens at one pixel per art pixel and the finished picture is enlarged
 * last. The book must be built beforehand, since the pictures are looked up by name.
 */
#include "tools/assetgen/preview.h"

#include <fstream>

namespace assetgen {

namespace {

// The reference points into the book, so it must not be kept longer than the book.
const Image& pic(const ArtBook& book, const std::string& name) {
  const Image* img = book.find(name);
  if (!img) throw ArtError("preview: no picture " + name);
  return *img;
}

}  // namespace

Image stagePreview(const ArtBook& book, const std::filesystem::path& mapFile, int scale) {
  std::ifstream in(mapFile, std::ios::binary);
  if (!in) throw ArtError("preview: cannot read " + mapFile.string());
  std::vector<std::string> rows;
  std::string line;
  while (rows.size() < 26 && std::getline(in, line)) rows.push_back(line);
  // Short rows and missing rows read as '.', which draws nothing.
  auto at = [&](int r, int c) { return size_t(r) < rows.size() && size_t(c) < rows[size_t(r)].size() ? rows[size_t(r)][size_t(c)] : '.'; };

  // The field sits on a grey frame with the icon column at its right, like the battle screen.
  const int border = 16, side = 32;
  // 26 cells of 8 pixels make the 208 field, so the picture is 256 by 240 before scaling.
  Image out(border + 208 + side, border * 2 + 208, Rgba{99, 99, 99, 255});
  out.fillRect(border, border, 208, 208, Rgba{0, 0, 0, 255});
  auto cell = [&](const std::string& name, int c, int r) { out.blit(pic(book, name), border + c * 8, border + r * 8); };
  auto centred = [&](const std::string& name, double cx, double cy) {  // in cells from the top-left
    const Image& p = pic(book, name);
    // A picture 16 wide at cx = 13 starts at 16 + 104 - 8 = 112.
    out.blit(p, border + int(cx * 8) - p.w / 2, border + int(cy * 8) - p.h / 2);
  };

  for (int r = 0; r < 26; ++r)
    for (int c = 0; c < 26; ++c) {
      char ch = at(r, c);
      if (ch == 'i') cell("Ice", c, r);
      if (ch == 'o') cell("Brick5", c, r);
      if (ch == 'Q') cell("Steel", c, r);
      if (ch == 'w') cell("Water0", c, r);
    }
  centred("Base", 13, 25);
  centred("PlayerL1Up1", 9, 25);
  centred("Shield0", 9, 25);
  centred("BulletWeakUp", 9, 21.5);
  centred("EasyTankDown0", 1, 1);
  centred("FastTankRedDown1", 13, 1);
  centred("SpawnStar3", 25, 1);
  centred("StrongTankArmour4Left0", 20, 8);
  centred("MediumTankRight1", 5, 12);
  // A second pass over the map, because bushes must cover the tanks drawn above.
  for (int r = 0; r < 26; ++r)
    for (int c = 0; c < 26; ++c)
      if (at(r, c) == 'b') cell("Bush", c, r);
  centred("ExplosionBig2", 16, 16);
  centred("Score300", 16, 16);
  centred("PowerUpStar", 9, 15);
  centred("ExplosionSmall1", 5, 6);

  int x = border + 208 + 8;
  // Fills two columns row by row: i = 3 goes to column 1, row 1.
  for (int i = 0; i < 20; ++i) out.blit(pic(book, "EnemyIcon"), x + (i % 2) * 8, border + 8 + (i / 2) * 8);
  out.blit(pic(book, "LivesIcon"), x, border + 120);
  out.blit(pic(book, "StageFlag"), x, border + 160);
  return out.scaled(scale);
}

}  // namespace assetgen
