/*
 * Picks the landscape or the portrait set of rectangle values and writes it to the RectLayout on
 * the same object. The landscape set is captured once, before apply's first write, so a later turn
 * back restores it rather than reading portrait values.
 */
#include "engine/ui/PortraitRect.h"

#include <cmath>

#include "engine/scene/Fields.h"
#include "engine/ui/RectLayout.h"

namespace eng {
namespace {

// The x alone decides: when it is NaN, both components come from the landscape value.
Vec2 either(Vec2 portrait, Vec2 landscape) { return std::isnan(portrait.x) ? landscape : portrait; }

}  // namespace

void PortraitRect::declareFields(Fields<PortraitRect>& f) {
  f.on("anchorMin", &PortraitRect::anchorMin)
      .on("anchorMax", &PortraitRect::anchorMax)
      .on("pivot", &PortraitRect::pivot)
      .on("anchoredPosition", &PortraitRect::anchoredPosition)
      .on("sizeDelta", &PortraitRect::sizeDelta);
}

RectLayout& PortraitRect::layout() {
  auto* l = object().get<RectLayout>();
  return l ? *l : object().add<RectLayout>();
}

// The landscape values are the RectLayout's as the file made it, before any turn.
void PortraitRect::takeLandscape() {
  if (taken_) return;
  taken_ = true;
  const RectLayout& l = layout();
  landscape_ = {l.anchorMin, l.anchorMax, l.pivot, l.anchoredPosition, l.sizeDelta};
}

PortraitRect::Values PortraitRect::values(bool portrait) {
  takeLandscape();
  if (!portrait) return landscape_;
  return {either(anchorMin, landscape_.anchorMin), either(anchorMax, landscape_.anchorMax), either(pivot, landscape_.pivot),
          either(anchoredPosition, landscape_.anchoredPosition), either(sizeDelta, landscape_.sizeDelta)};
}

void PortraitRect::apply(bool portrait) {
  // A repeat call for the same orientation writes nothing, so changes made to the RectLayout since
  // then last until the next turn.
  if (applied_ == static_cast<int>(portrait)) return;
  const Values v = values(portrait);
  applied_ = static_cast<int>(portrait);
  RectLayout& l = layout();
  l.setAnchors(v.anchorMin, v.anchorMax);
  l.pivot = v.pivot;
  l.anchoredPosition = v.anchoredPosition;
  l.sizeDelta = v.sizeDelta;
}

}  // namespace eng
