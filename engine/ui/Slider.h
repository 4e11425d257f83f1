#pragma once
// A value between minValue and maxValue, set by pressing or dragging along the widget from
// left (min) to right (max). Its fill and handle are widgets of their own that the slider
// stretches and moves.
#include "engine/core/Engine.h"
#include "engine/ui/Binding.h"
#include "engine/ui/PointerTarget.h"

namespace eng {

template <class T>
class Fields;

class Slider : public Behaviour<Slider>, public PointerTarget {
 public:
  static void declareFields(Fields<Slider>& f);

  float minValue = 0;
  float maxValue = 1;
  float value = 0;
  bool wholeNumbers = false;
  Bindings onValueChanged;  // after every change of the value, by a drag or by setValue
  ObjectRef fill;           // its layout's right anchor follows the value
  ObjectRef handle;         // its layout's anchors follow the value
  bool interactable = true;
  // The part of its width at each end where a finger gives the end value itself, so that
  // a thumb reaches the ends.
  float endZone = 0;
  // Layout units the handle's centre (and the fill's end) keep from the track's ends: half
  // the handle's width keeps the handle inside the track at both ends.
  float handleInset = 0;
  // A step of the keyboard or a controller; 0: a tenth of the range (1 with wholeNumbers).
  float keyStep = 0;

  void setValue(float v);
  void setValueWithoutNotify(float v);
  // The value as a fraction of the range, 0 to 1.
  float normalizedValue() const;

  void awake() override { place(); }
  void pointerDown(const PointerContact& c) override { drag(c); }
  void pointerMove(const PointerContact& c) override { drag(c); }
  void pointerUp(const PointerContact&) override {}
  void pointerCancel() override {}
  bool focusable() const override { return interactable; }
  bool pressedByConfirm() const override { return false; }
  bool step(int direction) override;
  void dump(nlohmann::json& out) const override;

 private:
  float clamp(float v) const;
  void drag(const PointerContact& c);
  void place();
};

}  // namespace eng
