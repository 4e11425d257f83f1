/*
 * Registers the piece's four fields under the names a scene file sets them by.
 */
#include "engine/ads/CardPiece.h"

#include "engine/scene/Fields.h"

namespace eng {

void CardPiece::declareFields(Fields<CardPiece>& f) {
  f.on("colour", &CardPiece::colour).on("ink", &CardPiece::ink).on("fontSize", &CardPiece::fontSize).on("edge", &CardPiece::edge);
}

}  // namespace eng
