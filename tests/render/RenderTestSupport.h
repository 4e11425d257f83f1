/*
 * Lets a test compose a scene from tiny pictures and check the drawn result pixel by pixel. A test
 * writes its pictures into the display's `art` folder, places sprites by name, and calls `shot()`,
 * which advances the engine one frame and returns the picture for `at()` to sample.
 */
#pragma once
// A headless display over a temporary resources folder of small pictures, and a component
// that shows one sprite.
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/media/Media.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteSource.h"

namespace rendertest {

namespace fs = std::filesystem;

struct Rgba {
  // Opaque unless told otherwise; comparison includes alpha.
  uint8_t r, g, b, a = 255;
  bool operator==(const Rgba&) const = default;
};

// The process id keeps parallel runs apart. Within one process a repeated name wipes the earlier
// folder, so displays alive together need different names.
inline fs::path freshDir(const std::string& name) {
  fs::path d = fs::temp_directory_path() / ("brastovel-render-" + name + "-" + std::to_string(::getpid()));
  fs::remove_all(d);
  fs::create_directories(d);
  return d;
}

// A picture of one colour; with a transparent border of `clear` pixels when asked.
inline void writePicture(const fs::path& file, int w, int h, Rgba c, int clear = 0) {
  // Starts fully transparent, and the loop fills only the inside: 16 wide with `clear` 6 leaves
  // columns 6 to 9.
  eng::Image img{w, h, std::vector<uint8_t>(static_cast<size_t>(w) * h * 4, 0)};
  for (int y = clear; y < h - clear; ++y)
    for (int x = clear; x < w - clear; ++x) img.setPixel(x, y, c.r, c.g, c.b, c.a);
  img.savePng(file);
}

struct Sprite : eng::Behaviour<Sprite>, eng::SpriteSource {
  eng::SpriteDraw draw;
  // Copies `draw` at each call, so a test can still change it after adding the component.
  void collectSprites(std::vector<eng::SpriteDraw>& out) const override { out.push_back(draw); }
};

struct Display {
  eng::Engine engine{eng::Services::forTests()};
  fs::path art;
  Display(const std::string& name, int width = 1920, int height = 1080) : art(freshDir(name)) {
    engine.resources().prepend(art);
    eng::MediaOptions o;
    o.windowWidth = width;
    o.windowHeight = height;
    eng::installDisplay(engine, o, nullptr);
  }
  eng::Renderer& renderer() { return *engine.system<eng::Renderer>(); }
  eng::MemoryLog& log() { return static_cast<eng::MemoryLog&>(engine.log()); }

  // With pivot (0, 0) the picture extends up and right from `at`; with (0.5, 0.5) it is centred
  // there.
  eng::Object& sprite(const char* name, const char* picture, eng::Vec2 at, int layer, eng::Vec2 pivot = {0, 0}) {
    auto& o = engine.create(name);
    o.setPosition({at.x, at.y, 0});
    auto& s = o.add<Sprite>();
    s.draw.picture = picture;
    s.draw.layer = layer;
    s.draw.pivot = pivot;
    return o;
  }
  // Draws a frame and reads it back through a screenshot.
  eng::Image shot() {
    engine.frame(1.0 / 60.0);
    const fs::path file = art / "shot.png";
    // Without this, a failed screenshot could pass off the previous picture as the new one.
    fs::remove(file);
    EXPECT_TRUE(renderer().screenshot(file.string()));
    auto img = eng::Image::loadPng(file);
    EXPECT_TRUE(img.has_value());
    return img.value_or(eng::Image{});
  }
};

inline Rgba at(const eng::Image& img, int x, int y) {
  // Outside the image the alpha is 0, so a stray probe never equals an opaque colour, not even
  // black.
  if (x < 0 || y < 0 || x >= img.width || y >= img.height) return {0, 0, 0, 0};
  const uint8_t* p = &img.rgba[(static_cast<size_t>(y) * img.width + x) * 4];
  return {p[0], p[1], p[2], p[3]};
}

}  // namespace rendertest
