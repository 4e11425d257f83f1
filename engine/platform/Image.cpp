/*
 * Turns PNG bytes into a picture held as rows of R,G,B,A bytes, top row first, and turns such a
 * picture back into an SDL surface or a PNG file. Loading from a file reads it whole and hands it
 * to the decoder, which checks the header and the chunk layout itself before SDL_image sees
 * anything.
 */
#include "engine/platform/Image.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <vector>

namespace eng {

Color Image::pixelFromBottom(int x, int y) const {
  if (x < 0 || y < 0 || x >= width || y >= height) return {};
  // Rows are stored from the top, so y is flipped: in a picture 4 high, y 0 reads row 3.
  const uint8_t* p = &rgba[(static_cast<size_t>(height - 1 - y) * width + x) * 4];
  return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
}

void Image::setPixel(int x, int yFromTop, uint8_t r, uint8_t g, uint8_t b, uint8_t a) {
  if (x < 0 || yFromTop < 0 || x >= width || yFromTop >= height) return;
  uint8_t* p = &rgba[(static_cast<size_t>(yFromTop) * width + x) * 4];
  p[0] = r;
  p[1] = g;
  p[2] = b;
  p[3] = a;
}

std::optional<Image> Image::loadPng(const std::filesystem::path& file, std::string* error) {
  std::ifstream in(file, std::ios::binary);
  std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // A file that does not open leaves the stream failed without reaching its end.
  if (!in.eof() && !in) {
    if (error) *error = "cannot read " + file.string();
    return std::nullopt;
  }
  return decodePng(bytes, error);
}

std::optional<Image> Image::decodePng(std::span<const uint8_t> bytes, std::string* error) {
  auto failed = [&](std::string why) -> std::optional<Image> {
    if (error) *error = std::move(why);
    return std::nullopt;
  };
  // The signature, then the header chunk with the size: checked before any decoding, so
  // that a few bytes cannot ask for gigabytes.
  static constexpr uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  // 24 bytes reach just past the height: signature 8, chunk length 4, type 4, width 4, height 4.
  // The length is tested first, so the later reads stay inside.
  if (bytes.size() < 24 || std::memcmp(bytes.data(), kSignature, 8) != 0 || std::memcmp(bytes.data() + 12, "IHDR", 4) != 0)
    return failed("not a PNG picture");
  auto big = [&](size_t at) {
    return static_cast<uint32_t>(bytes[at]) << 24 | static_cast<uint32_t>(bytes[at + 1]) << 16 |
           static_cast<uint32_t>(bytes[at + 2]) << 8 | bytes[at + 3];
  };
  const uint32_t w = big(16), h = big(20);
  // Multiplied in 64 bits: 65536 x 65536 would wrap to 0 in 32 and pass.
  if (w == 0 || h == 0 || static_cast<uint64_t>(w) * h > static_cast<uint64_t>(kMaxPixels))
    return failed("a picture of " + std::to_string(w) + " x " + std::to_string(h) + " pixels");

  if (bytes.size() > static_cast<size_t>(INT32_MAX)) return failed("a file far too big for a picture");
  // Every chunk lies within the bytes, up to the end chunk. The decoder cannot tell a
  // stream that ends early: told by a length field that more is to come, it would go on
  // reading nothing for as long as the field claims (minutes for a few bytes).
  bool ended = false;
  // Beyond its data a chunk takes 12 bytes: length, type and checksum. A 13-byte header chunk at 8
  // puts the next at 33. Since at never passes the end, the unsigned subtraction cannot wrap.
  for (size_t at = 8; !ended && bytes.size() - at >= 12;) {
    const uint32_t length = big(at);
    if (length > bytes.size() - at - 12) return failed("a damaged PNG picture: a chunk runs past the end");
    ended = std::memcmp(bytes.data() + at + 4, "IEND", 4) == 0;
    at += 12 + static_cast<size_t>(length);
  }
  if (!ended) return failed("a damaged PNG picture: it has no end");
  SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  if (!rw) return failed(SDL_GetError());
  SDL_Surface* raw = IMG_LoadPNG_RW(rw);
  // The stream reads straight from the caller's bytes and the loader leaves it open, so it is
  // closed here whether or not decoding worked.
  SDL_RWclose(rw);
  if (!raw) return failed(IMG_GetError());
  SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ABGR8888, 0);  // bytes R,G,B,A
  SDL_FreeSurface(raw);
  if (!s) return failed(SDL_GetError());
  Image img;
  img.width = s->w;
  img.height = s->h;
  img.rgba.resize(static_cast<size_t>(s->w) * s->h * 4);
  SDL_LockSurface(s);
  // Copied row by row, because a surface's pitch may be wider than its pixels.
  for (int y = 0; y < s->h; ++y)
    std::memcpy(&img.rgba[static_cast<size_t>(y) * s->w * 4], static_cast<uint8_t*>(s->pixels) + y * s->pitch,
                static_cast<size_t>(s->w) * 4);
  SDL_UnlockSurface(s);
  SDL_FreeSurface(s);
  return img;
}

// The result is a separate surface that the caller must free; null when the picture is empty, its
// bytes do not match its size, or SDL fails.
SDL_Surface* Image::surface(uint32_t pixelFormat) const {
  if (empty() || rgba.size() != static_cast<size_t>(width) * height * 4) return nullptr;
  // This view only borrows the pixels; the conversion reads them into a new surface, so freeing
  // the view leaves rgba alone.
  SDL_Surface* view = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(rgba.data()), width, height, 32,
                                                         width * 4, SDL_PIXELFORMAT_ABGR8888);
  if (!view) return nullptr;
  SDL_Surface* copy = SDL_ConvertSurfaceFormat(view, pixelFormat, 0);
  SDL_FreeSurface(view);
  return copy;
}

bool Image::savePng(const std::filesystem::path& file) const {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(rgba.data()), width, height, 32, width * 4,
                                                      SDL_PIXELFORMAT_ABGR8888);
  if (!s) return false;
  const int rc = IMG_SavePNG(s, file.c_str());
  SDL_FreeSurface(s);
  return rc == 0;
}

}  // namespace eng
