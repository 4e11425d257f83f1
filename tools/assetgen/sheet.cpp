/*
 * Lays out labelled sprites in rows under group headings and paints them into one picture. Layout
 * runs first and records positions, because the sheet's height is known only when the last row is
 * placed; the painting loops then use those positions. Both steps compute a sprite's cell width
 * the same way and must stay in agreement.
 */
#include "tools/assetgen/sheet.h"

#include <algorithm>

namespace assetgen {

namespace {

const Rgba kBack{28, 28, 34, 255};
const Rgba kChecker{40, 40, 48, 255};
const Rgba kLabel{200, 200, 190, 255};
const Rgba kHeader{250, 200, 70, 255};

// Pixels without ink stay transparent, so the sheet shows through the text. Characters the font
// lacks are skipped and take no width.
Image label(const Unifont& font, const std::string& text, Rgba color) {
  std::vector<std::vector<std::string>> glyphs;
  int w = 0, h = 0;
  for (const auto& ch : utf8Chars(text)) {
    auto g = font.glyph(ch);
    if (!g || g->empty()) continue;
    // The first row sets the glyph's width, so its other rows must not be longer.
    w += int((*g)[0].size());
    h = std::max(h, int(g->size()));
    glyphs.push_back(*g);
  }
  // Empty text still yields a picture of one transparent pixel.
  Image img(std::max(1, w), std::max(1, h));
  int x0 = 0;
  for (const auto& g : glyphs) {
    for (size_t y = 0; y < g.size(); ++y)
      for (size_t x = 0; x < g[y].size(); ++x)
        if (g[y][x] != '.') img.at(x0 + int(x), int(y)) = color;
    x0 += int(g[0].size());
  }
  return img;
}

int scaleFor(const Image& img) {
  // The longer side decides: 16 gives 4, 64 gives 2 and 128 gives 1.
  int m = std::max(img.w, img.h);
  return m <= 32 ? 4 : m <= 100 ? 2 : 1;
}

}  // namespace

Image contactSheet(const std::vector<Picture>& pictures, const Unifont& font, int zoom, int width) {
  struct Placed {
    // Points into the caller's vector, which stays unchanged during the call.
    const Picture* pic;
    int x, y, scale;
    Image lbl;
  };
  std::vector<Placed> placed;
  std::vector<std::pair<Image, std::pair<int, int>>> headers;
  const int pad = 10;
  int x = pad, y = pad, rowH = 0;
  std::string group;
  for (const Picture& p : pictures) {
    // A heading starts when the group differs from the previous picture's, so pictures of one
    // group must be adjacent to share it.
    if (p.group != group) {
      group = p.group;
      if (x > pad) y += rowH + pad;
      Image h = label(font, group, kHeader).scaled(2);
      headers.push_back({h, {pad, y}});
      y += h.h + pad / 2;
      x = pad;
      rowH = 0;
    }
    int s = zoom > 0 ? zoom : scaleFor(p.image);
    Image lbl = font.empty() ? Image(1, 1) : label(font, p.name, kLabel);
    int cw = std::max(p.image.w * s, lbl.w);
    int ch = p.image.h * s + 2 + lbl.h;
    // The test on x keeps a sprite wider than the sheet from leaving an empty row above it.
    if (x + cw > width - pad && x > pad) {
      x = pad;
      y += rowH + pad;
      rowH = 0;
    }
    placed.push_back({&p, x, y, s, lbl});
    x += cw + pad;
    rowH = std::max(rowH, ch);
  }
  y += rowH + pad;

  Image sheet(width, y, kBack);
  for (const auto& [h, at] : headers) sheet.blit(h, at.first, at.second);
  for (const auto& pl : placed) {
    Image big = pl.pic->image.scaled(pl.scale);
    int cw = std::max(big.w, pl.lbl.w);
    // Sprite and label are each centred in the wider of the two.
    int ix = pl.x + (cw - big.w) / 2;
    // A checker under each sprite shows what is transparent.
    for (int yy = 0; yy < big.h; ++yy)
      for (int xx = 0; xx < big.w; ++xx)
        if (((xx / 4) + (yy / 4)) % 2 && sheet.inside(ix + xx, pl.y + yy)) sheet.at(ix + xx, pl.y + yy) = kChecker;
    sheet.blit(big, ix, pl.y);
    sheet.blit(pl.lbl, pl.x + (cw - pl.lbl.w) / 2, pl.y + big.h + 2);
  }
  return sheet;
}

}  // namespace assetgen
