#pragma once
// The on-screen joystick: a base picture over the widget's rectangle and a knob that follows
// the finger. The reading is taken against the rest position and corners measured last
// (at the first frame, after remeasure(), and when the output's size changes), so a scene
// that moves or scales the joystick tells it to re-measure.
#include <string>

#include "engine/core/Engine.h"
#include "engine/platform/Image.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/PointerTarget.h"
#include "engine/ui/WidgetGraphic.h"

namespace eng {

template <class T>
class Fields;

class VirtualJoystick : public Behaviour<VirtualJoystick>, public PointerTarget, public WidgetGraphic {
 public:
  static void declareFields(Fields<VirtualJoystick>& f);

  std::string basePicture;
  std::string knobPicture;
  float knobSize = 0.5f;  // the knob's width as a fraction of the base's
  Color tint{1, 1, 1, 1};
  // Whether a scripted reading drives this one: with two on the screen, only one follows
  // the script.
  bool followsScript = true;

  // x to the right, y up, length at most 1; (0, 0) while not held. A scripted reading
  // (Input::scriptedJoystick) takes the place of the finger.
  Vec2 reading() const;
  // Takes the widget's present place and size as the base of later readings.
  void remeasure();
  bool held() const { return held_; }
  // The measured rectangle in output pixels.
  const Rect& measured() const { return measured_; }

  void start() override { remeasure(); }
  void onDisable() override { held_ = false; }
  void pointerDown(const PointerContact& c) override;
  // Only the finger that took hold steers and lets go; others landing on it are ignored.
  void pointerMove(const PointerContact& c) override {
    if (held_ && c.id == pointer_) finger_ = c.pixel;
  }
  void pointerUp(const PointerContact& c) override {
    if (c.id == pointer_) held_ = false;
  }
  void pointerCancel() override { held_ = false; }
  void paint(Painter& painter, const WidgetBox& box) const override;

 private:
  Rect measured_;
  Canvas measuredOn_;
  bool held_ = false;
  int64_t pointer_ = 0;
  Vec2 finger_;
};

}  // namespace eng
