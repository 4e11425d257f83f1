/*
 * Passes a binding's on or off to the object that carries the component.
 */
#include "frontend/ActiveSwitch.h"

#include "engine/core/Object.h"

void ActiveSwitch::SetActive(bool on) { object().setActive(on); }
