#pragma once
// On the start screen: after a while without input the demo player shows a battle (the
// attract battle); any input, on the start screen, starts the wait again.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace eng {
template <class T>
class Fields;
}  // namespace eng

class AttractMode : public eng::Behaviour<AttractMode> {
 public:
  // Set with the scene: the wait runs only while this screen shows.
  eng::ObjectRef CanvasStart;
  float idleSeconds = 30;

  static void declareFields(eng::Fields<AttractMode>& f);
  void update() override;
  // Seconds without input so far.
  float idle() const { return idle_; }

 private:
  float idle_ = 0;
};
