#pragma once
// Lets a widget's bindings show and hide an object, as the pause button does the pause screen.
#include "engine/core/Component.h"

class ActiveSwitch : public eng::Behaviour<ActiveSwitch> {
 public:
  static void declareMessages(eng::Messages<ActiveSwitch>& m) { m.on("SetActive", &ActiveSwitch::SetActive); }
  void SetActive(bool on);
};
