/*
 * Counts the pointers holding the button, so two fingers give one press and one release but a
 * click each; the release goes out before the click.
 */
#include "engine/ui/ButtonWidget.h"

namespace eng {

void ButtonWidget::pointerDown(const PointerContact&) {
  if (!interactable) return;
  if (holders_++ == 0) invoke(onPress);
}

void ButtonWidget::pointerUp(const PointerContact& c) {
  if (holders_ == 0) return;  // pressed while not interactable
  if (--holders_ == 0) invoke(onRelease);
  if (c.over && interactable) invoke(onClick);
}

void ButtonWidget::pointerCancel() {
  if (holders_ == 0) return;
  if (--holders_ == 0) invoke(onRelease);
}

}  // namespace eng
