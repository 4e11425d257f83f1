#pragma once
// Marks a screen (a widget) whose controls the keyboard and game controllers work without a
// pointer: the directions move a visible focus among the shown widgets below it that take
// the focus (buttons, toggles, sliders), Confirm presses the focused one (the key that
// confirmed gives no other button's press in that frame), Back does onBack.
// The last shown scope in hierarchy order is in charge; with none shown the buttons reach
// the game alone. Each time a scope is shown its focus starts again on first.
#include <cstdint>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/platform/Image.h"
#include "engine/ui/Binding.h"

namespace eng {

template <class T>
class Fields;

class FocusScope : public Behaviour<FocusScope> {
 public:
  static void declareFields(Fields<FocusScope>& f);

  ObjectRef first;  // where the focus starts; empty or unfocusable: the first widget that takes it
  // Widgets outside it that its focus reaches too: a switch kept on top of every screen.
  std::vector<ObjectRef> also;
  Bindings onBack;
  Color ring{1, 1, 1, 1};  // the focus's frame around the focused widget
  float ringWidth = 6;     // layout units

  void onEnable() override { ++shown_; }
  // Counts the showings, so the focus knows when to start again.
  uint64_t showings() const { return shown_; }

 private:
  uint64_t shown_ = 0;
};

}  // namespace eng
