/*
 * Lays out a showcase from one JSON text in two parts: rows of sprites and animated objects in the
 * world, and groups of pictures on a canvas beside them. Each row item is expanded into parameter
 * sets, and each set becomes an object of its own, placed one step further right. Items marked for
 * replay also get a routine that keeps restarting their animation. Without a usable document an
 * error is logged and nothing is built.
 */
#include "scenes/GalleryScene.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/anim/Animator.h"
#include "engine/anim/Sprite.h"
#include "engine/core/Engine.h"
#include "engine/ui/ImageWidget.h"
#include "engine/ui/RectLayout.h"
#include "engine/ui/Text.h"

namespace {

// Replays a one-shot animation: the parameter goes off for a frame, then on again.
struct GalleryReplay : eng::Behaviour<GalleryReplay> {
  std::string param;
  float every = 2;
  void start() override { startRoutine(loop()); }
  // Waits first, so the initial play runs undisturbed. The frame between off and on lets the
  // animator see the parameter change; set both ways in one frame, it would look constant. The
  // animator is looked up again after each wait rather than held across it.
  eng::Routine loop() {
    for (;;) {
      co_await eng::seconds(every);
      if (auto* a = object().get<eng::Animator>()) a->setBool(param, false);
      co_await eng::nextFrame();
      if (auto* a = object().get<eng::Animator>()) a->setBool(param, true);
    }
  }
};

using nlohmann::json;

void setParams(eng::Animator& a, const json& params) {
  for (const auto& [name, v] : params.items()) {
    if (v.is_boolean()) a.setBool(name, v.get<bool>());
    else if (v.is_number_integer()) a.setInt(name, v.get<int>());
    else if (v.is_number()) a.setFloat(name, v.get<float>());
  }
}

// One item of a row expands to its variants (directions, parameter sets).
std::vector<json> expand(const json& item) {
  // Starts from one set and multiplies: with "dirs" and two variants an item yields 4 x 2 = 8
  // sets. Variants are merged last, so they can override a direction.
  std::vector<json> sets{item.value("params", json::object())};
  if (item.value("dirs", false)) {
    std::vector<json> out;
    for (const auto& base : sets)
      for (auto [x, y] : {std::pair{0, 1}, std::pair{-1, 0}, std::pair{0, -1}, std::pair{1, 0}}) {
        json p = base;
        p["input_x"] = x;
        p["input_y"] = y;
        out.push_back(p);
      }
    sets = out;
  }
  // An empty variants list leaves no sets, and the item then does not appear.
  if (item.contains("variants")) {
    std::vector<json> out;
    for (const auto& base : sets)
      for (const auto& v : item["variants"]) {
        json p = base;
        // Overwrites keys of the same name and keeps the others.
        p.update(v);
        out.push_back(p);
      }
    sets = out;
  }
  return sets;
}

void buildRows(eng::Engine& e, eng::Object& root, const json& rows) {
  int n = 0;
  for (const auto& row : rows) {
    const float y = row.value("y", 0.0f);
    const float spacing = row.value("spacing", 2.5f);
    const bool cell = row.value("cell", false);
    // Advances per expanded set, not per item: at the default spacing the objects stand at -12,
    // -9.5, -7 and so on.
    float x = -12.0f;
    // Each row must have "items", because operator[] on a const json object requires the key to
    // exist.
    for (const auto& item : row["items"]) {
      for (const json& params : expand(item)) {
        // A provisional name; both branches below replace it with the picture's or the machine's.
        eng::Object& o = e.create("Item " + std::to_string(++n), &root);
        // Cells stand on their lower-left corner; everything else on its centre.
        o.setPosition({cell ? x - 0.5f : x, cell ? y - 0.5f : y, 0});
        if (item.contains("picture")) {
          auto& s = o.add<eng::Sprite>();
          s.picture = item["picture"].get<std::string>();
          s.pivot = {0, 0};
          o.setName(s.picture);
        } else {
          auto& a = o.add<eng::Animator>(item["machine"].get<std::string>());
          setParams(a, params);
          // Bullets face left and are turned to their direction, as the gun turns them.
          if (item.value("turn", false)) {
            const float ix = params.value("input_x", 0.0f), iy = params.value("input_y", 0.0f);
            // Angles turn anticlockwise from facing left: 90 is down, 180 right, 270 up. Left, or
            // no direction, needs no turn.
            o.setRotation(iy > 0 ? 270.0f : ix > 0 ? 180.0f : iy < 0 ? 90.0f : 0.0f);
          }
          o.setName(a.machine);
          if (item.contains("replay")) {
            auto& r = o.add<GalleryReplay>();
            r.param = item["replay"].value("param", "hit");
            r.every = item["replay"].value("every", 2.0f);
          }
        }
        x += spacing;
      }
    }
  }
}

// Anchor and pivot are set so that the position given is the picture's centre, measured from a
// single anchor point.
eng::Object& image(eng::Engine& e, eng::Object& parent, const std::string& picture, eng::Vec2 anchor, eng::Vec2 at,
                   eng::Vec2 size) {
  eng::Object& o = e.create(picture, &parent);
  auto& r = o.add<eng::RectLayout>();
  r.setAnchors(anchor, anchor);
  r.pivot = {0.5f, 0.5f};
  r.anchoredPosition = at;
  r.sizeDelta = size;
  auto& img = o.add<eng::ImageWidget>();
  img.picture = picture;
  img.preserveAspect = true;
  return o;
}

void buildCanvas(eng::Engine& e, const json& groups) {
  eng::Object& canvas = e.create("Canvas");
  // The pictures fill the margins beside the field: on narrower screens they shrink to fit.
  const eng::Canvas c = eng::Canvas::of(e);
  // Whole screen pixels per field pixel, at least 1: a height of 1080 gives 5, so the field is
  // 1040 pixels wide.
  const int fieldScale = std::max(1, c.pixelHeight() / 208);
  // The margin on one side in canvas units. At width 1920 and scale 1 it is (1920 - 1040) / 2 =
  // 440, for which k is 1; at width 1440 it is 200, and k is about 0.45.
  const float side = (c.width() - 208.0f * fieldScale / c.scale()) / 2;
  const float k = std::clamp(side / 440.0f, 0.3f, 1.0f);
  canvas.add<eng::RectLayout>().stretch();
  auto& rect = *canvas.get<eng::RectLayout>();
  rect.scale = {k, k, 1};
  rect.pivot = {0, 0};
  for (const auto& g : groups) {
    const std::string group = g.value("group", "");
    if (group == "left") {
      // Lettered pictures down the left edge.
      const float w = g.value("width", 400.0f);
      float y = -70;
      for (const auto& p : g["pictures"]) {
        // Dividing by k cancels the canvas scale, so the column hangs from the screen's top at any
        // k. Adding w / 2 puts the left edges 40 units in.
        image(e, canvas, p.get<std::string>(), {0, 0}, {40 + w / 2, 1080 / k + y}, {w, 120});
        y -= 130;
      }
    } else if (group == "right") {
      // Control pictures in a block under the lettering.
      const float s = g.value("size", 64.0f);
      int i = 0;
      for (const auto& p : g["pictures"]) {
        // Five to a row, using integer division for the row: at size 64, picture 7 falls in column
        // 2 of row 1, at (214, 178).
        image(e, canvas, p.get<std::string>(), {0, 0}, {70 + (i % 5) * (s + 8), 250 - (i / 5) * (s + 8)}, {s, s});
        ++i;
      }
    } else if (group == "stages") {
      const float s = g.value("size", 60.0f);
      const int count = g.value("count", 36);
      // The scaled canvas keeps its lower-left corner: hang the grid from the scaled top right.
      const eng::Vec2 topRight{c.width() / k, 1080 / k};
      // Six to a row, counted back from the right: i = 5 lies in the last column, its right edge
      // 40 units from the canvas edge, and i = 0 five steps to its left.
      for (int i = 0; i < count; ++i)
        image(e, canvas, "Stage" + std::to_string(i + 1), {0, 0},
              {topRight.x - 40 - s / 2 - (5 - i % 6) * (s + 6), topRight.y - 60 - (i / 6) * (s + 6)}, {s, s});
    }
  }
}

}  // namespace

void buildGalleryScene(eng::Engine& e) {
  const auto text = e.resources().text("Gallery");
  const json doc = text ? json::parse(*text, nullptr, false) : json();
  // Covers a missing resource, a syntax error and JSON that is not an object, before anything has
  // been created.
  if (!doc.is_object()) {
    e.log().error("gallery: the text resource \"Gallery\" is missing or not JSON");
    return;
  }
  eng::Object& root = e.create("Gallery");
  buildRows(e, root, doc.value("rows", json::array()));
  buildCanvas(e, doc.value("canvas", json::array()));
}
