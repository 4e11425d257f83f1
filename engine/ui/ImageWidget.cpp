/*
 * Draws a plain fill, a nine-slice picture or a whole picture, depending on which fields are set.
 */
#include "engine/ui/ImageWidget.h"

#include "engine/scene/Fields.h"
#include <nlohmann/json.hpp>

#include "engine/render/Painter.h"

namespace eng {

void ImageWidget::declareFields(Fields<ImageWidget>& f) {
  f.on("picture", &ImageWidget::picture)
      .on("tint", &ImageWidget::tint)
      .on("preserveAspect", &ImageWidget::preserveAspect)
      .on("sliceBorder", &ImageWidget::sliceBorder)
      .on("borderUnits", &ImageWidget::borderUnits)
      .on("blocks", &ImageWidget::blocks);
}

// An empty name comes first, so slicing needs a picture, and preserveAspect counts only without
// slices. A border of 10 picture pixels at 4 units each, with 0.5 output pixels per unit, is drawn
// 20 pixels wide.
void ImageWidget::paint(Painter& painter, const WidgetBox& box) const {
  if (picture.empty()) painter.fill(box.pixels, tint);
  else if (sliceBorder > 0)
    painter.slicedPicture(picture, box.pixels, sliceBorder,
                          static_cast<float>(sliceBorder) * borderUnits * box.pixelsPerUnit.y, tint);
  else painter.picture(picture, box.pixels, tint, preserveAspect);
}

void ImageWidget::dump(nlohmann::json& out) const { out["image"] = picture; }

}  // namespace eng
