#pragma once
// An on/off switch. A click flips it. Toggles that name the same group object form a choice:
// switching one on switches the others off, and a click on the one that is on keeps it on.
#include "engine/core/Engine.h"
#include "engine/ui/Binding.h"
#include "engine/ui/PointerTarget.h"

namespace eng {

template <class T>
class Fields;

class Toggle : public Behaviour<Toggle>, public PointerTarget {
 public:
  static void declareFields(Fields<Toggle>& f);

  bool isOn = false;
  Bindings onValueChanged;  // after every change of isOn, by a click or by setIsOn
  ObjectRef group;          // the choice this toggle belongs to; empty: on its own
  ObjectRef checkmark;      // shown while on
  bool interactable = true;

  void setIsOn(bool on);
  void setIsOnWithoutNotify(bool on);

  void awake() override { showCheckmark(); }
  void pointerDown(const PointerContact&) override {}
  void pointerUp(const PointerContact& c) override;
  void pointerCancel() override {}
  bool focusable() const override { return interactable; }
  void dump(nlohmann::json& out) const override;

 private:
  void showCheckmark();
};

}  // namespace eng
