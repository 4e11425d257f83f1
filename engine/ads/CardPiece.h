#pragma once
// How one piece of the house advert's full-screen card looks, set in the card's scene file
// beside the MetricLayout that places it. The service draws the piece itself (a badge sized to
// its words, a picture at a whole-number scale, a frame), so this is no widget: it only holds
// the piece's colours and type size.
#include "engine/core/Engine.h"
#include "engine/platform/Image.h"

namespace eng {

template <class T>
class Fields;

class CardPiece : public Behaviour<CardPiece> {
 public:
  static void declareFields(Fields<CardPiece>& f);

  Color colour{0, 0, 0, 0};  // what fills the piece (the badge, the button, the timer's track)
  Color ink{1, 1, 1, 1};     // its words, the card's frame, the timer's running part
  float fontSize = 32;       // in the piece's design units, kept on the pixel font's 16-pixel steps
  float edge = 0;            // the frame's width in design units (0: none)
};

}  // namespace eng
