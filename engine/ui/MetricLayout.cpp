#include "engine/ui/MetricLayout.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/platform/SystemInfo.h"
#include "engine/scene/Fields.h"
#include "engine/ui/GridLayout.h"
#include "engine/ui/RectLayout.h"

namespace eng {
namespace {

Vec2 either(Vec2 portrait, Vec2 landscape, bool tall) {
  return tall && !std::isnan(portrait.x) ? portrait : landscape;
}
const std::string& either(const std::string& portrait, const std::string& landscape, bool tall) {
  return tall && !portrait.empty() ? portrait : landscape;
}

// The log that has told of the tiny screen's floor: one line a run (a new engine, a new log).
std::weak_ptr<Log> toldTiny;

}  // namespace

void MetricLayout::declareFields(Fields<MetricLayout>& f) {
  f.on("anchor", &MetricLayout::anchor)
      .on("pivot", &MetricLayout::pivot)
      .on("at", &MetricLayout::at)
      .on("size", &MetricLayout::size)
      .on("unitMm", &MetricLayout::unitMm)
      .on("minMm", &MetricLayout::minMm)
      .on("roomAbove", &MetricLayout::roomAbove)
      .on("roomBelow", &MetricLayout::roomBelow)
      .on("roomGap", &MetricLayout::roomGap)
      .on("roomMargin", &MetricLayout::roomMargin)
      .on("roomLeft", &MetricLayout::roomLeft)
      .on("roomRight", &MetricLayout::roomRight)
      .on("roomBoth", &MetricLayout::roomBoth)
      .on("portraitRoomBoth", &MetricLayout::portraitRoomBoth)
      .on("portraitAnchor", &MetricLayout::portraitAnchor)
      .on("portraitPivot", &MetricLayout::portraitPivot)
      .on("portraitAt", &MetricLayout::portraitAt)
      .on("portraitSize", &MetricLayout::portraitSize)
      .on("portraitUnitMm", &MetricLayout::portraitUnitMm)
      .on("portraitRoomAbove", &MetricLayout::portraitRoomAbove)
      .on("portraitRoomBelow", &MetricLayout::portraitRoomBelow);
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
  const float inches = static_cast<float>(std::min(canvas.pixelWidth(), canvas.pixelHeight())) / d;
  // A floor of several rows of buttons comes down in proportion with the buttons' 9 mm.
  return inches < kTinyScreenInches ? floorMm * kTinyFloorMm / 9 : floorMm;
}

void MetricLayout::place() {
  if (placing_) return;
  placing_ = true;
  auto* layout = object().get<RectLayout>();
  if (!layout) layout = &object().add<RectLayout>();
  const Canvas canvas = Canvas::of(engine());
  const SystemInfo& sys = engine().system();
  const bool tall = canvas.width() < canvas.height();
  if (auto* grid = object().get<GridLayout>()) grid->arrange(tall);

  WidgetFrame parent;
  parent.rect = canvas.rect();
  if (object().parent()) parent = RectLayout::frameOf(*object().parent(), canvas);
  const Vec2 a = either(portraitAnchor, anchor, tall);
  const Vec2 p = either(portraitPivot, pivot, tall);
  const Vec2 offset = either(portraitAt, at, tall);
  const Vec2 designed = either(portraitSize, size, tall);
  const float mm = tall && !std::isnan(portraitUnitMm) ? portraitUnitMm : unitMm;
  if (!std::isnan(designed.x)) layout->sizeDelta = designed;

  // The room on the canvas: the safe part of the parent, between the named siblings.
  const Rect pc = parent.canvasRect();
  const Rect safe = safeRect(canvas, sys.safeArea);
  float x0 = std::max(pc.x, safe.x), y0 = std::max(pc.y, safe.y);
  float x1 = std::min(pc.x + pc.w, safe.x + safe.w), y1 = std::min(pc.y + pc.h, safe.y + safe.h);
  const float sx = parent.scale.x != 0 ? parent.scale.x : 1, sy = parent.scale.y != 0 ? parent.scale.y : 1;
  const float perMm = unitsPerMm(canvas, sys.dpi) / sx;  // the parent's units per millimetre
  // The design at one canvas unit per unit, narrowed with a screen narrower than 16:9.
  const float proportional = std::min(1.0f, canvas.width() / Canvas::kReferenceWidth) / sx;
  const float k0 = std::max(mm * perMm, proportional);
  auto bound = [&](const std::string& name) -> const Object* {
    // A sibling by name, or another object by its path from the parent ("../Back").
    Object* s = name.empty() ? nullptr : object().parent();
    for (size_t begin = 0; s && begin <= name.size();) {
      const size_t end = std::min(name.find('/', begin), name.size());
      const std::string part = name.substr(begin, end - begin);
      s = part == ".." ? s->parent() : s->findChild(part);
      begin = end + 1;
    }
    if (!s || s == &object() || !s->activeInHierarchy()) return nullptr;
    if (auto* m = s->get<MetricLayout>()) m->place();
    return s;
  };
  const float gap = roomGap * k0 * sx;
  if (const Object* s = bound(either(portraitRoomAbove, roomAbove, tall))) {
    const Rect r = RectLayout::canvasRectOf(*s, canvas);
    y0 = std::max(y0, r.y + r.h + gap);
  }
  const Vec2 s = layout->sizeDelta;
  auto fitIn = [&](float w, float h) { return s.x > 0 && s.y > 0 ? std::min(w / s.x, h / s.y) : 0.0f; };
  float under = y1;
  if (const Object* b = bound(either(portraitRoomBelow, roomBelow, tall))) {
    const Rect r = RectLayout::canvasRectOf(*b, canvas);
    under = std::min(y1, r.y - gap);
  }
  float left = x0, right = x1;
  if (const Object* b = bound(roomLeft)) {
    const Rect r = RectLayout::canvasRectOf(*b, canvas);
    left = std::max(x0, r.x + r.w + gap);
  }
  if (const Object* b = bound(roomRight)) {
    const Rect r = RectLayout::canvasRectOf(*b, canvas);
    right = std::min(x1, r.x - gap);
  }
  const bool beside = (left > x0 || right < x1) && fitIn(right - left, y1 - y0) > fitIn(x1 - x0, under - y0);
  if (tall ? portraitRoomBoth : roomBoth) {
    x0 = left;
    x1 = right;
    y1 = under;
  } else if (beside) {
    x0 = left;
    x1 = right;
  } else {
    y1 = under;
  }
  const float margin = roomMargin * k0 * sx;
  x0 += margin;
  y0 += margin;
  x1 -= margin;
  y1 -= margin;
  const Rect room{(x0 - parent.offset.x) / sx, (y0 - parent.offset.y) / sy, std::max(0.0f, x1 - x0) / sx,
                  std::max(0.0f, y1 - y0) / sy};

  float k = k0;
  // Too large for the room: smaller, but never under the floor.
  if (s.x > 0 && s.y > 0) {
    const float fit = std::min(room.w / s.x, room.h / s.y);
    float floorK = 0;
    if (minMm > 0) floorK = floorFor(minMm, canvas, sys.dpi) * perMm / std::min(s.x, s.y);
    const float fullK = minMm * perMm / std::min(s.x, s.y);
    k = std::max(std::min(k, fit), floorK);
    if (k < fullK * 0.999f && toldTiny.lock() != engine().services().log) {
      toldTiny = engine().services().log;
      engine().log().info("layout: a screen under 2.5 inches on its short side: buttons come down to 7 mm");
    }
  }
  // Where the pivot goes, then moved inside the room as far as its size lets it.
  Vec2 pivotAt{room.x + room.w * a.x + offset.x * k0, room.y + room.h * a.y + offset.y * k0};
  const float w = s.x * k, h = s.y * k;
  auto inside = [](float v, float lo, float hi) { return hi < lo ? (lo + hi) / 2 : std::clamp(v, lo, hi); };
  pivotAt.x = inside(pivotAt.x, room.x + w * p.x, room.x + room.w - w * (1 - p.x));
  pivotAt.y = inside(pivotAt.y, room.y + h * p.y, room.y + room.h - h * (1 - p.y));

  layout->setAnchors(a, a);
  layout->pivot = p;
  const Rect pr = parent.rect;
  layout->anchoredPosition = pivotAt - Vec2{pr.x + pr.w * a.x, pr.y + pr.h * a.y};
  layout->scale = {k, k, 1};
  placing_ = false;
}

}  // namespace eng
