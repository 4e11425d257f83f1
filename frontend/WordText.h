#pragma once
// On a text of a scene file: its words from the wording table, in the game's language (the
// entry's index, see foundations/Wording.h), written when the text first shows.
#include <cstdint>

#include "engine/core/Component.h"

namespace eng {
template <class T>
class Fields;
}  // namespace eng

class WordText : public eng::Behaviour<WordText> {
 public:
  int32_t word = 0;

  static void declareFields(eng::Fields<WordText>& f);
  void awake() override;
};
