/*
 * Turns anchors, pivot, offset and size into a rectangle inside the parent's, then into a frame
 * that maps it to the canvas. frameOf climbs to the topmost object, starts there from the canvas
 * rectangle and composes the frames on the way back down. No result is kept, so a changed field
 * shows in the next query.
 */
#include "engine/ui/RectLayout.h"

#include "engine/scene/Fields.h"
#include <nlohmann/json.hpp>

namespace eng {

void RectLayout::declareFields(Fields<RectLayout>& f) {
  f.on("anchorMin", &RectLayout::anchorMin)
      .on("anchorMax", &RectLayout::anchorMax)
      .on("pivot", &RectLayout::pivot)
      .on("anchoredPosition", &RectLayout::anchoredPosition)
      .on("sizeDelta", &RectLayout::sizeDelta)
      .on("scale", &RectLayout::scale);
}
namespace {

Vec2 mul(Vec2 a, Vec2 b) { return {a.x * b.x, a.y * b.y}; }

}  // namespace

Vec2 RectLayout::offsetMin() const { return anchoredPosition - mul(sizeDelta, pivot); }

Vec2 RectLayout::offsetMax() const { return anchoredPosition + mul(sizeDelta, Vec2{1 - pivot.x, 1 - pivot.y}); }

void RectLayout::setOffsetMin(Vec2 v) {
  // With pivot 0.5, size 100 and position 0 this edge is at -50; moving it to -30 gives d = 20,
  // size 80 and position 10, so the opposite edge stays at 50.
  const Vec2 d = v - offsetMin();
  sizeDelta = sizeDelta - d;
  anchoredPosition = anchoredPosition + mul(d, Vec2{1 - pivot.x, 1 - pivot.y});
}

void RectLayout::setOffsetMax(Vec2 v) {
  const Vec2 d = v - offsetMax();
  sizeDelta = sizeDelta + d;
  anchoredPosition = anchoredPosition + mul(d, pivot);
}

RectLayout& RectLayout::addTo(Object& o, Vec2 anchor, Vec2 pivot, Vec2 at, Vec2 size) {
  auto& l = o.add<RectLayout>();
  l.setAnchors(anchor, anchor);
  l.pivot = pivot;
  l.anchoredPosition = at;
  l.sizeDelta = size;
  return l;
}

void RectLayout::stretch(Vec2 lowerLeftOffset, Vec2 upperRightOffset) {
  anchorMin = {0, 0};
  anchorMax = {1, 1};
  sizeDelta = {0, 0};
  anchoredPosition = {0, 0};
  setOffsetMin(lowerLeftOffset);
  setOffsetMax(Vec2{0, 0} - upperRightOffset);
}

Rect RectLayout::rectIn(const Rect& parent) const {
  const Vec2 psize{parent.w, parent.h};
  const Vec2 span = anchorMax - anchorMin;
  const Vec2 size = mul(psize, span) + sizeDelta;
  // The reference point lies between the anchors at the pivot's fraction: anchors 0 and 1 with
  // pivot 0.25, in a parent 200 wide from x = 0, give 50.
  const Vec2 anchorAtPivot = parent.min() + mul(psize, anchorMin + mul(span, pivot));
  const Vec2 p = anchorAtPivot + anchoredPosition;
  return {p.x - size.x * pivot.x, p.y - size.y * pivot.y, size.x, size.y};
}

WidgetFrame RectLayout::frameIn(const WidgetFrame& parent) const {
  WidgetFrame f;
  f.rect = rectIn(parent.rect);
  f.pivot = pivot;
  const Vec2 s{scale.x, scale.y};
  // With scale 2 and the pivot at 30, p - s * p is -30, and 2 * 30 - 30 puts the pivot back at 30.
  const Vec2 p = f.pivotPoint();
  // Scaling about the pivot, then the parent's own mapping.
  f.offset = parent.toCanvas(p - mul(s, p));
  f.scale = mul(parent.scale, s);
  return f;
}

WidgetFrame RectLayout::frameOf(const Object& object, const Canvas& canvas) {
  WidgetFrame parent;
  if (object.parent()) parent = frameOf(*object.parent(), canvas);
  else parent.rect = canvas.rect();
  // An object without a RectLayout passes its parent's frame on unchanged, so its children are
  // placed as if directly in that parent.
  const auto* layout = object.get<RectLayout>();
  return layout ? layout->frameIn(parent) : parent;
}

WidgetFrame RectLayout::parentFrame() const {
  const Canvas canvas = Canvas::of(engine());
  if (object().parent()) return frameOf(*object().parent(), canvas);
  WidgetFrame root;
  root.rect = canvas.rect();
  return root;
}

Vec2 RectLayout::localPosition() const {
  // Both pivots are taken in the parent's own units, before its scale.
  const WidgetFrame parent = parentFrame();
  WidgetFrame self;
  self.rect = rectIn(parent.rect);
  self.pivot = pivot;
  return self.pivotPoint() - parent.pivotPoint();
}

// The pivot moves one for one with anchoredPosition, whatever the anchors.
void RectLayout::setLocalPosition(Vec2 p) { anchoredPosition = anchoredPosition + (p - localPosition()); }

void RectLayout::dump(nlohmann::json& out) const {
  const Rect r = canvasRectOf(object(), Canvas::of(engine()));
  out["rect"] = {r.x, r.y, r.w, r.h};
}

}  // namespace eng
