#include "engine/ui/FocusLook.h"

#include "engine/scene/Fields.h"
#include "engine/ui/ImageWidget.h"
#include "engine/ui/WidgetSystem.h"

namespace eng {

void FocusLook::declareFields(Fields<FocusLook>& f) {
  f.on("picture", &FocusLook::picture).on("focusedPicture", &FocusLook::focusedPicture);
}

void FocusLook::update() {
  auto* image = object().get<ImageWidget>();
  auto* widgets = engine().system<WidgetSystem>();
  if (!image || !widgets) return;
  // Only while the focus's frame shows: a pointer's press puts it away.
  const Object* focused = widgets->focusShown() ? widgets->focused() : nullptr;
  const bool on = focused && (focused == &object() || object().isDescendantOf(*focused));
  image->picture = on ? focusedPicture : picture;
}

}  // namespace eng
