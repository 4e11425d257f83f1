#include "engine/ui/MetricLayout.h"

#include <algorithm>
#include <cmath>

#include "engine/platform/SystemInfo.h"
#include "engine/scene/Fields.h"
#include "engine/ui/RectLayout.h"

namespace eng {
namespace {

Vec2 either(Vec2 portrait, Vec2 landscape, bool tall) {
  return tall && !std::isnan(portrait.x) ? portrait : landscape;
}

const Engine* toldTiny = nullptr;  // the engine whose log has told of the tiny screen's floor

}  // namespace

void MetricLayout::declareFields(Fields<MetricLayout>& f) {
  f.on("anchor", &MetricLayout::anchor)
      .on("pivot", &MetricLayout::pivot)
      .on("at", &MetricLayout::at)
      .on("unitMm", &MetricLayout::unitMm)
      .on("minMm", &MetricLayout::minMm)
      .on("portraitAnchor", &MetricLayout::portraitAnchor)
      .on("portraitPivot", &MetricLayout::portraitPivot)
      .on("portraitAt", &MetricLayout::portraitAt)
      .on("portraitUnitMm", &MetricLayout::portraitUnitMm);
}

float MetricLayout::unitsPerMm(const Canvas& canvas, float dpi) {
  return (dpi > 0 ? dpi : 96) / 25.4f / canvas.scale();
}

Rect MetricLayout::safeRect(const Canvas& canvas, const SafeArea& safe) {
  const float k = 1 / canvas.scale();
  const Rect c = canvas.rect();
  const float l = std::max(0.0f, safe.left) * k, r = std::max(0.0f, safe.right) * k;
  const float t = std::max(0.0f, safe.top) * k, b = std::max(0.0f, safe.bottom) * k;
  return {c.x + l, c.y + b, std::max(0.0f, c.w - l - r), std::max(0.0f, c.h - t - b)};
}

float MetricLayout::floorFor(float floorMm, const Canvas& canvas, float dpi) {
  const float d = dpi > 0 ? dpi : 96;
  const float inches = std::hypot(static_cast<float>(canvas.pixelWidth()), static_cast<float>(canvas.pixelHeight())) / d;
  return inches < kTinyScreenInches ? std::min(floorMm, kTinyFloorMm) : floorMm;
}

void MetricLayout::place() {
  auto* layout = object().get<RectLayout>();
  if (!layout) layout = &object().add<RectLayout>();
  const Canvas canvas = Canvas::of(engine());
  const SystemInfo& sys = engine().system();
  WidgetFrame parent;
  parent.rect = canvas.rect();
  if (object().parent()) parent = RectLayout::frameOf(*object().parent(), canvas);
  const bool tall = canvas.width() < canvas.height();
  const Vec2 a = either(portraitAnchor, anchor, tall);
  const Vec2 p = either(portraitPivot, pivot, tall);
  const Vec2 offset = either(portraitAt, at, tall);
  const float mm = tall && !std::isnan(portraitUnitMm) ? portraitUnitMm : unitMm;

  // The safe part of the parent, in the parent's own units.
  const Rect pc = parent.canvasRect();
  const Rect safe = safeRect(canvas, sys.safeArea);
  const float x0 = std::max(pc.x, safe.x), y0 = std::max(pc.y, safe.y);
  const float x1 = std::min(pc.x + pc.w, safe.x + safe.w), y1 = std::min(pc.y + pc.h, safe.y + safe.h);
  const float sx = parent.scale.x != 0 ? parent.scale.x : 1, sy = parent.scale.y != 0 ? parent.scale.y : 1;
  const Rect room{(x0 - parent.offset.x) / sx, (y0 - parent.offset.y) / sy, std::max(0.0f, x1 - x0) / sx,
                  std::max(0.0f, y1 - y0) / sy};

  const float perMm = unitsPerMm(canvas, sys.dpi) / sx;  // the parent's units per millimetre
  float k = mm * perMm;
  const Vec2 size = layout->sizeDelta;
  // Too large for the room: smaller, but never under the floor.
  if (size.x > 0 && size.y > 0) {
    const float fit = std::min(room.w / size.x, room.h / size.y);
    float floorK = 0;
    if (minMm > 0) {
      const float floorMm = floorFor(minMm, canvas, sys.dpi);
      if (floorMm < minMm && toldTiny != &engine()) {
        toldTiny = &engine();
        engine().log().info("layout: a screen under 2.5 inches across: buttons come down to 7 mm");
      }
      floorK = floorMm * perMm / std::min(size.x, size.y);
    }
    k = std::max(std::min(k, fit), floorK);
  }
  // Where the pivot goes, then moved inside the room as far as its size lets it.
  Vec2 pivotAt{room.x + room.w * a.x + offset.x * perMm, room.y + room.h * a.y + offset.y * perMm};
  const float w = size.x * k, h = size.y * k;
  auto inside = [](float v, float lo, float hi) { return hi < lo ? (lo + hi) / 2 : std::clamp(v, lo, hi); };
  pivotAt.x = inside(pivotAt.x, room.x + w * p.x, room.x + room.w - w * (1 - p.x));
  pivotAt.y = inside(pivotAt.y, room.y + h * p.y, room.y + room.h - h * (1 - p.y));

  layout->setAnchors(a, a);
  layout->pivot = p;
  const Rect pr = parent.rect;
  layout->anchoredPosition = pivotAt - Vec2{pr.x + pr.w * a.x, pr.y + pr.h * a.y};
  layout->scale = {k, k, 1};
}

}  // namespace eng
