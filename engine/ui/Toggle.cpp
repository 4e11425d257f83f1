/*
 * Keeps an on/off state, its checkmark and its group in step; clicks go through setIsOn, which
 * notifies after the state has changed.
 */
#include "engine/ui/Toggle.h"

#include "engine/scene/Fields.h"
#include <nlohmann/json.hpp>

namespace eng {

void Toggle::declareFields(Fields<Toggle>& f) {
  f.on("isOn", &Toggle::isOn)
      .on("onValueChanged", &Toggle::onValueChanged)
      .on("group", &Toggle::group)
      .on("checkmark", &Toggle::checkmark)
      .on("interactable", &Toggle::interactable);
}

void Toggle::setIsOn(bool on) {
  if (on == isOn) return;
  isOn = on;
  showCheckmark();
  // The others of the choice go off first, so their handlers see the old choice end.
  if (on)
    if (Object* g = group.get())
      for (Toggle* other : g->getAllInChildren<Toggle>())
        if (other != this && other->group == group) other->setIsOn(false);
  invoke(onValueChanged);
}

void Toggle::setIsOnWithoutNotify(bool on) {
  // Leaves the rest of the group as it is.
  isOn = on;
  showCheckmark();
}

void Toggle::pointerUp(const PointerContact& c) {
  if (!c.over || !interactable) return;
  // Only clicks are held back here; setIsOn(false) can still leave a group with none on.
  if (isOn && group) return;
  setIsOn(!isOn);
}

void Toggle::showCheckmark() {
  if (Object* m = checkmark.get()) m->setActive(isOn);
}

void Toggle::dump(nlohmann::json& out) const { out["isOn"] = isOn; }

}  // namespace eng
