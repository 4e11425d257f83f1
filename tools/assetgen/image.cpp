/*
 * Provides the pixel operations pictures are composed with and the path from a finished picture to
 * a PNG file. savePng gathers the distinct colours, chooses palette or RGBA output, packs the rows
 * and hands them to writePng, which makes the libpng calls. Colour identity goes through key()
 * both when the palette is built and when pixels are looked up, so the two steps must keep using
 * the same function.
 */
#include "tools/assetgen/image.h"

#include <png.h>

#include <cstdio>
#include <map>

namespace assetgen {

namespace {
// Returns -1 for a character that is no hex digit; parseHexColor tests for that before combining
// digits.
int hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}
}  // namespace

// Writes out only on success. Six digits leave alpha at 255, so "#FF8000" becomes 255, 128, 0,
// 255.
bool parseHexColor(const std::string& textIn, Rgba& out) {
  std::string text = textIn;
  if (!text.empty() && text[0] == '#') text.erase(0, 1);
  if (text.size() != 6 && text.size() != 8) return false;
  uint8_t v[4] = {0, 0, 0, 255};
  for (size_t i = 0; i < text.size() / 2; ++i) {
    int hi = hexDigit(text[2 * i]), lo = hexDigit(text[2 * i + 1]);
    if (hi < 0 || lo < 0) return false;
    v[i] = uint8_t(hi * 16 + lo);
  }
  out = {v[0], v[1], v[2], v[3]};
  return true;
}

// Clips pixel by pixel, so x and y may be negative or src may hang over an edge.
void Image::blit(const Image& src, int x, int y) {
  for (int sy = 0; sy < src.h; ++sy)
    for (int sx = 0; sx < src.w; ++sx) {
      const Rgba& c = src.at(sx, sy);
      if (c.a == 0 || !inside(x + sx, y + sy)) continue;
      Rgba& d = at(x + sx, y + sy);
      // A fully transparent target is replaced rather than mixed, otherwise its hidden colour
      // would tint the result.
      if (c.a == 255 || d.a == 0) {
        d = c;
        continue;
      }
      // Straight alpha over an opaque-ish target; only the contact sheet mixes like this.
      float a = c.a / 255.0f;
      // With c.a = 51 the weight is 0.2, so red 200 over red 100 gives about 120.
      d.r = uint8_t(c.r * a + d.r * (1 - a));
      d.g = uint8_t(c.g * a + d.g * (1 - a));
      d.b = uint8_t(c.b * a + d.b * (1 - a));
      d.a = uint8_t(std::min(255.0f, c.a + d.a * (1 - a)));
    }
}

// Overwrites the pixels, alpha included, without blending. Parts outside the picture are skipped,
// and a width or height of zero or less draws nothing.
void Image::fillRect(int x, int y, int width, int height, Rgba c) {
  for (int yy = y; yy < y + height; ++yy)
    for (int xx = x; xx < x + width; ++xx)
      if (inside(xx, yy)) at(xx, yy) = c;
}

Image Image::rotated(int quarterTurns) const {
  // Brings negative turns into 0..3 as well: -1 becomes 3, one clockwise turn.
  int t = ((quarterTurns % 4) + 4) % 4;
  if (t == 0) return *this;
  // Odd turns swap width and height.
  Image out = (t == 2) ? Image(w, h) : Image(h, w);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      int nx = 0, ny = 0;
      switch (t) {
        // In a picture 3 wide, the top right pixel (2, 0) lands at (0, 0).
        case 1: nx = y; ny = w - 1 - x; break;          // counter-clockwise
        case 2: nx = w - 1 - x; ny = h - 1 - y; break;
        case 3: nx = h - 1 - y; ny = x; break;          // clockwise
      }
      out.at(nx, ny) = at(x, y);
    }
  return out;
}

Image Image::scaled(int factor) const {
  if (factor <= 1) return *this;
  Image out(w * factor, h * factor);
  // Integer division repeats source pixels: with factor 3, columns 0 to 2 read source column 0.
  for (int y = 0; y < out.h; ++y)
    for (int x = 0; x < out.w; ++x) out.at(x, y) = at(x / factor, y / factor);
  return out;
}

namespace {
// Releases the libpng structures and the file on each way out of writePng, including the return
// after a longjmp.
struct PngWriter {
  FILE* f = nullptr;
  png_structp png = nullptr;
  png_infop info = nullptr;
  ~PngWriter() {
    if (png) png_destroy_write_struct(&png, info ? &info : nullptr);
    if (f) std::fclose(f);
  }
};

// Alpha sits in the top byte, so a colour with some opacity cannot collide with the 0 shared by
// transparent pixels.
uint32_t key(const Rgba& c) {
  // Every fully transparent pixel is the same colour to the palette.
  if (c.a == 0) return 0;
  return uint32_t(c.r) | uint32_t(c.g) << 8 | uint32_t(c.b) << 16 | uint32_t(c.a) << 24;
}
// Kept apart from the pixel preparation: libpng reports errors by longjmp.
bool writePng(const std::filesystem::path& file, int w, int h, int depth, int colorType,
              const std::vector<png_color>& pal, const std::vector<png_byte>& trns,
              std::vector<std::vector<png_byte>>& rows) {
  PngWriter wr;
  wr.f = std::fopen(file.string().c_str(), "wb");
  if (!wr.f) return false;
  wr.png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  if (!wr.png) return false;
  wr.info = png_create_info_struct(wr.png);
  if (!wr.info) return false;
  std::vector<png_bytep> ptrs;
  // The pointers refer to the storage of rows, which must not be resized before the image is
  // written. They are collected before setjmp so that no vector is changing when libpng jumps
  // back.
  for (auto& r : rows) ptrs.push_back(r.data());
  // A libpng error in the calls below resumes here with a nonzero value and becomes a plain false.
  if (setjmp(png_jmpbuf(wr.png))) return false;
  png_init_io(wr.png, wr.f);
  png_set_compression_level(wr.png, 9);
  png_set_IHDR(wr.png, wr.info, png_uint_32(w), png_uint_32(h), depth, colorType, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  if (colorType == PNG_COLOR_TYPE_PALETTE) {
    png_set_PLTE(wr.png, wr.info, pal.data(), int(pal.size()));
    if (!trns.empty()) png_set_tRNS(wr.png, wr.info, trns.data(), int(trns.size()), nullptr);
  }
  png_write_info(wr.png, wr.info);
  png_write_image(wr.png, ptrs.data());
  png_write_end(wr.png, nullptr);
  return true;
}
}  // namespace

bool savePng(const Image& img, const std::filesystem::path& file, std::string* error) {
  auto fail = [&](const std::string& why) {
    if (error) *error = file.string() + ": " + why;
    return false;
  };
  if (img.w <= 0 || img.h <= 0) return fail("empty picture");

  // Palette in order of first appearance, transparent entries first so tRNS stays short.
  std::map<uint32_t, int> index;
  std::vector<Rgba> palette;
  bool hasTransparent = false;
  for (const Rgba& c : img.px) hasTransparent |= c.a < 255;
  // A picture of opaque red and transparent pixels gets transparent as entry 0 and red as entry 1,
  // with a single tRNS byte.
  if (hasTransparent) {
    for (const Rgba& c : img.px)
      if (c.a < 255 && !index.count(key(c))) {
        index[key(c)] = int(palette.size());
        palette.push_back(c.a == 0 ? Rgba{} : c);
      }
  }
  // Colours with alpha below 255 are already indexed, so this pass adds just the opaque ones.
  for (const Rgba& c : img.px)
    if (!index.count(key(c))) {
      index[key(c)] = int(palette.size());
      palette.push_back(c);
    }
  bool indexed = palette.size() <= 256;
  int depth = 8;
  if (indexed) depth = palette.size() <= 2 ? 1 : palette.size() <= 4 ? 2 : palette.size() <= 16 ? 4 : 8;

  std::vector<std::vector<png_byte>> rows(size_t(img.h));
  std::vector<png_color> pal;
  std::vector<png_byte> trns;
  if (indexed) {
    for (const Rgba& c : palette) {
      pal.push_back({c.r, c.g, c.b});
      // Matches palette positions because the translucent entries come first; entries beyond the
      // end of tRNS count as opaque.
      if (c.a < 255) trns.push_back(c.a);
    }
    int perByte = 8 / depth;
    for (int y = 0; y < img.h; ++y) {
      auto& row = rows[size_t(y)];
      // Rounds up to whole bytes: 5 pixels at depth 2 need (5 + 3) / 4 = 2 bytes. The zero fill
      // lets the indices be or-ed in.
      row.assign(size_t((img.w + perByte - 1) / perByte), 0);
      for (int x = 0; x < img.w; ++x) {
        int v = index[key(img.at(x, y))];
        // The leftmost pixel takes the highest bits. At depth 2, x = 1 gives a shift of 8 - 2 * 2
        // = 4.
        int shift = 8 - depth * (x % perByte + 1);
        row[size_t(x / perByte)] |= png_byte(v << shift);
      }
    }
  } else {
    for (int y = 0; y < img.h; ++y) {
      auto& row = rows[size_t(y)];
      for (int x = 0; x < img.w; ++x) {
        const Rgba& c = img.at(x, y);
        row.insert(row.end(), {c.r, c.g, c.b, c.a});
      }
    }
  }
  if (!writePng(file, img.w, img.h, indexed ? depth : 8, indexed ? PNG_COLOR_TYPE_PALETTE : PNG_COLOR_TYPE_RGBA, pal,
                trns, rows))
    return fail("cannot write");
  return true;
}

}  // namespace assetgen
