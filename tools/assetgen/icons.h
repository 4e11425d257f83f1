#pragma once
// The app's icon for a phone's home screen, drawn from the game's own pictures: the player's
// tank over a strip of brick, on the night sky of the start screen, kept inside the middle
// four fifths that every icon mask leaves whole.
#include "tools/assetgen/artbook.h"
#include "tools/assetgen/image.h"

namespace assetgen {

// A square icon of side pixels; throws ArtError when a picture it uses is missing.
Image appIcon(const ArtBook& book, int side);

}  // namespace assetgen
