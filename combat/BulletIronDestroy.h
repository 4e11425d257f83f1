#pragma once
// A strong bullet against brick and steel: the two cells side by side across its way go whole,
// steel too, and where the first brick had only its far side left the hit reaches on into the
// next brick cell along the flight as an ordinary hit.
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

class BulletIronDestroy : public eng::Behaviour<BulletIronDestroy> {
 public:
  // Set with the scene: the folder that holds the cells.
  eng::ObjectRef generatedWallsFolder;
  // Kept by the code, at each contact.
  eng::ObjectRef bullet;
  eng::ObjectRef iron;
  std::vector<eng::ObjectRef> ts;  // the folder's cells when the hit began

  void onTriggerEnter(eng::Object& other) override;
  void destroyWallsAccordingToCoordinates(float x, float y);
  void PlaySound(const eng::Animator& bulletAnim);

 private:
  void PartiallyDestroy(eng::Object* cell, const eng::Animator& bulletAnim);

  // The touched object's name, kept for the sound: the hit may remove that very cell.
  std::string touchedName_;
};
