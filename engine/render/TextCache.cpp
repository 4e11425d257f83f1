/*
 * Turns strings into textures and reuses them from frame to frame. A lookup in get stamps the
 * entry with the current frame; a miss opens the font at that size, finding the file on first
 * need, then renders and uploads the text. endFrame advances the frame count and sweeps out stale
 * entries. The cache owns the textures, so the renderer must outlive it.
 */
#include "engine/render/TextCache.h"

#include <cstdio>
#include <system_error>

#include "engine/core/Engine.h"
#include "engine/render/FontFile.h"

namespace eng {
namespace {

// Both the sweep interval and the age limit. A text last used in frame 119 has age 121 at the
// sweep of frame 240 and goes; one last used in frame 120 has age 120 there and stays until 360.
constexpr int64_t kKeepFrames = 120;

// The first character of a UTF-8 text that the font has no glyph for, or 0.
uint32_t firstMissing(TTF_Font* font, std::string_view s) {
  for (size_t i = 0; i < s.size();) {
    const auto c = static_cast<unsigned char>(s[i]);
    // The lead byte gives the length, and the shifted mask strips its length bits. E4 B8 AD: n is
    // 3, E4 & 0F is 4, and two shifts by six bits give 4E2D. A sequence cut off at the end stops
    // at the last byte.
    const size_t n = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
    uint32_t cp = n == 1 ? c : c & (0x7Fu >> n);
    for (size_t k = 1; k < n && i + k < s.size(); ++k) cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3Fu);
    i += n;
    if (cp != '\n' && !TTF_GlyphIsProvided32(font, cp)) return cp;
  }
  return 0;
}

}  // namespace

TextCache::TextCache(Engine& engine, SDL_Renderer* renderer) : engine_(engine), renderer_(renderer) {
  ttfReady_ = TTF_Init() == 0;
}

TextCache::~TextCache() {
  for (auto& [key, r] : texts_) SDL_DestroyTexture(r.texture);
  for (auto& [size, f] : fonts_)
    if (f) TTF_CloseFont(f);
  if (ttfReady_) TTF_Quit();
}

std::optional<std::filesystem::path> TextCache::findFont(Engine& engine) {
  if (auto f = engine.resources().find("unifont", {".otf", ".ttf"})) return f;
  namespace fs = std::filesystem;
  for (const char* known : {"/usr/share/fonts/opentype/unifont/unifont.otf",
                            "/usr/share/fonts/truetype/unifont/unifont.ttf"})
    if (fs::exists(known)) return fs::path(known);
  std::error_code ec;
  for (fs::recursive_directory_iterator it("/usr/share/fonts", ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    if (name == "unifont.otf" || name == "unifont.ttf") return it->path();
  }
  return std::nullopt;
}

bool TextCache::hasFont() {
  if (!looked_) {
    // Set before the search, so a failed one is neither repeated nor logged again.
    looked_ = true;
    if (!ttfReady_) engine_.log().warning(std::string("font not loaded: unifont (") + TTF_GetError() + ")");
    else if (!(file_ = findFont(engine_))) engine_.log().warning("font not found: unifont");
  }
  return ttfReady_ && file_.has_value();
}

TTF_Font* TextCache::font(int pixelSize) {
  if (!hasFont()) return nullptr;
  if (auto it = fonts_.find(pixelSize); it != fonts_.end()) return it->second;
  std::string why;
  TTF_Font* f = openFont(*file_, pixelSize, &why);
  if (!f) {
    // One line for a damaged font, not one per text size.
    engine_.log().warning("font damaged: " + file_->string() + " (" + why + ")");
    // Without a file hasFont is false from here on, so no size gets a font any more; texts already
    // rendered are still found by get.
    file_.reset();
  }
  fonts_[pixelSize] = f;
  return f;
}

const TextCache::Rendered* TextCache::get(std::string_view text, int pixelSize, int lineAlign) {
  if (text.empty() || pixelSize <= 0) return nullptr;
  std::string key = std::to_string(pixelSize);
  // One digit for the alignment, just before the tab: "Go" at 16 pixels with alignment 1 has the
  // key "161", tab, "Go".
  key += static_cast<char>('0' + lineAlign);
  key += '\t';
  key += text;
  if (auto it = texts_.find(key); it != texts_.end()) {
    it->second.lastUsed = frame_;
    return &it->second;
  }
  TTF_Font* f = font(pixelSize);
  if (!f) return nullptr;
  const std::string str(text);
  // A character of the damaged font far larger than its size: the text would ask for a
  // picture of gigabytes.
  if (!textInProportion(f, str, pixelSize)) {
    if (!toldOutOfProportion_) engine_.log().warning("font damaged: a text cannot be drawn in proportion: " + str);
    toldOutOfProportion_ = true;
    return nullptr;
  }
  // A missing glyph draws as an empty box: said once per text, so a test of the screens sees it.
  if (const uint32_t missing = firstMissing(f, str); missing && reported_.insert(str).second) {
    char code[16];
    std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(missing));
    engine_.log().warning(std::string("text with a character the font lacks (") + code + "): \"" + str + "\"");
  }
  // Wrapped with no width: breaks only at the text's own line ends.
  TTF_SetFontWrappedAlign(f, lineAlign);
  SDL_Surface* s = TTF_RenderUTF8_Blended_Wrapped(f, str.c_str(), SDL_Color{255, 255, 255, 255}, 0);
  // Failures are not stored, so the next call for this text tries again.
  if (!s) return nullptr;
  Rendered r;
  r.texture = SDL_CreateTextureFromSurface(renderer_, s);
  r.width = s->w;
  r.height = s->h;
  r.lastUsed = frame_;
  SDL_FreeSurface(s);
  if (!r.texture) return nullptr;
  SDL_SetTextureBlendMode(r.texture, SDL_BLENDMODE_BLEND);
  // Map entries do not move when others are added, so the pointer holds until endFrame drops the
  // entry.
  return &texts_.emplace(std::move(key), r).first->second;
}

void TextCache::endFrame() {
  ++frame_;
  if (frame_ % kKeepFrames != 0) return;
  for (auto it = texts_.begin(); it != texts_.end();) {
    if (frame_ - it->second.lastUsed > kKeepFrames) {
      SDL_DestroyTexture(it->second.texture);
      it = texts_.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace eng
