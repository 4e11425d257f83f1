/*
 * Fills the Text on its own object once, on waking; without a Text or a settings record, the text
 * stays as it was.
 */
#include "frontend/WordText.h"

#include <string>

#include "engine/core/Engine.h"
#include "engine/scene/Fields.h"
#include "engine/ui/Text.h"
#include "foundations/Settings.h"

void WordText::declareFields(eng::Fields<WordText>& f) { f.on("word", &WordText::word); }

void WordText::awake() {
  auto* text = object().get<eng::Text>();
  if (text && Settings::control) text->setText(std::string(Settings::control->getWording(word)));
}
