#pragma once
// One picture showing every generated sprite, grouped by art file, each scaled up with
// nearest-neighbour and labelled with its resource name.
#include <vector>

#include "tools/assetgen/artbook.h"
#include "tools/assetgen/unifont.h"

namespace assetgen {

// zoom 0 picks a scale per sprite by its size.
Image contactSheet(const std::vector<Picture>& pictures, const Unifont& font, int zoom = 0, int width = 1800);

}  // namespace assetgen
