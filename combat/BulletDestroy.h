#pragma once
// On the field's edge: a bullet that reaches it explodes there, with the steel sound.
#include "engine/core/Component.h"

class BulletDestroy : public eng::Behaviour<BulletDestroy> {
 public:
  void onTriggerEnter(eng::Object& other) override;
};
