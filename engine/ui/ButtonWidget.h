#pragma once
// A pressable widget. Its look is the graphics on its object (an image, a panel, a text);
// the button itself only takes pointers.
//   onPress    the first pointer goes down on it
//   onRelease  the last pointer holding it lets go (also when it is hidden while held)
//   onClick    a pointer that went down on it comes up over it
// With slideThrough, a finger sliding off it onto another slide-through button lets go of
// this one and holds that one, as a thumb rocks across a pad's arrows.
#include "engine/core/Engine.h"
#include "engine/ui/Binding.h"
#include "engine/ui/PointerTarget.h"

namespace eng {

template <class T>
class Fields;

class ButtonWidget : public Behaviour<ButtonWidget>, public PointerTarget {
 public:
  static void declareFields(Fields<ButtonWidget>& f);

  Bindings onClick;
  Bindings onPress;
  Bindings onRelease;
  bool interactable = true;
  bool slideThrough = false;

  bool held() const { return holders_ > 0; }
  bool handsOver() const override { return slideThrough; }
  bool focusable() const override { return interactable; }

  void pointerDown(const PointerContact& c) override;
  void pointerUp(const PointerContact& c) override;
  void pointerCancel() override;

 private:
  int holders_ = 0;  // pointers holding it: two fingers on one button release it once
};

}  // namespace eng
