#pragma once
// Glyph masks from GNU Unifont, read through SDL2_ttf at its native 16-pixel size, so every
// glyph comes out as the font's own crisp bitmap.
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace assetgen {

class Unifont {
 public:
  // Looks in the usual Debian places; empty() when none could be opened.
  Unifont();
  ~Unifont();
  Unifont(const Unifont&) = delete;
  Unifont& operator=(const Unifont&) = delete;

  bool empty() const { return font_ == nullptr; }
  const std::string& path() const { return path_; }
  // One row per pixel row, 'X' for ink and '.' for none.
  std::optional<std::vector<std::string>> glyph(const std::string& utf8) const;

 private:
  void* font_ = nullptr;  // TTF_Font
  std::string path_;
};

}  // namespace assetgen
