/*
 * Paints a stage map as flat coloured squares: the whole box takes the empty colour first, then
 * paint covers each cell that is not '.', and the base picture goes on last, over whatever its
 * cells hold.
 */
#include "editor/MapPreview.h"

#include "battlefield/MapCheck.h"
#include "battlefield/MapText.h"
#include "engine/render/Painter.h"

namespace editor {

namespace {

// The stage buttons' tile colours: brick, steel, bush, ice, water.
eng::Color colourOf(char kind) {
  switch (kind) {
    case 'o': return {0.792f, 0.353f, 0.173f, 1};
    case 'Q': return {0.808f, 0.835f, 0.871f, 1};
    case 'b': return {0.243f, 0.557f, 0.173f, 1};
    case 'i': return {0.8f, 0.902f, 0.949f, 1};
    case 'w': return {0.165f, 0.416f, 0.8f, 1};
    default: return {0.039f, 0.039f, 0.055f, 1};
  }
}

}  // namespace

void MapPreview::paint(eng::Painter& painter, const eng::WidgetBox& box) const {
  constexpr int N = battlefield::kMapSize;
  const eng::Rect& r = box.pixels;
  painter.fill(r, colourOf('.'));
  const float w = r.w / N, h = r.h / N;
  // Both loops also stop at the data's own size, so missing rows or short ones show as empty
  // field.
  for (int row = 0; row < N && row < static_cast<int>(rows.size()); ++row)
    for (int c = 0; c < N && c < static_cast<int>(rows[row].size()); ++c)
      if (const char k = rows[row][c]; k != '.') painter.fill({r.x + c * w, r.y + row * h, w, h}, colourOf(k));
  if (!rows.empty()) painter.picture("Base", {r.x + 12 * w, r.y + 24 * h, 2 * w, 2 * h});
}

}  // namespace editor
