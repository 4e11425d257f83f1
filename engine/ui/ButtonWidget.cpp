/*
 * Counts the pointers holding the button, so that several fingers make one press and one release.
 */
#include "engine/ui/ButtonWidget.h"

#include "engine/scene/Fields.h"

namespace eng {

void ButtonWidget::declareFields(Fields<ButtonWidget>& f) {
  f.on("onClick", &ButtonWidget::onClick)
      .on("onPress", &ButtonWidget::onPress)
      .on("onRelease", &ButtonWidget::onRelease)
      .on("interactable", &ButtonWidget::interactable)
      .on("slideThrough", &ButtonWidget::slideThrough);
}

void ButtonWidget::pointerDown(const PointerContact&) {
  if (!interactable) return;
  if (holders_++ == 0) invoke(onPress);
}

void ButtonWidget::pointerUp(const PointerContact& c) {
  if (holders_ == 0) return;  // pressed while not interactable
  // The release goes out before the click. A button that stops being interactable while held still
  // sends onRelease, but no onClick.
  if (--holders_ == 0) invoke(onRelease);
  if (c.over && interactable) invoke(onClick);
}

void ButtonWidget::pointerCancel() {
  if (holders_ == 0) return;
  if (--holders_ == 0) invoke(onRelease);
}

}  // namespace eng
