#pragma once
// An ordinary bullet against brick and steel: the bullet stops, the two cells side by side
// across its way lose half a cell's depth of brick each, and steel stands.
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"

class BulletWallDestroy : public eng::Behaviour<BulletWallDestroy> {
 public:
  // Set with the scene: the folder that holds the cells.
  eng::ObjectRef generatedWallsFolder;
  // Kept by the code, at each contact.
  eng::ObjectRef bullet;
  eng::ObjectRef wall;

  void onTriggerEnter(eng::Object& other) override;
  // x and y: the bullet's position, rounded to whole numbers.
  void destroyWallsAccordingToCoordinates(float x, float y);
  // The ordinary hit on one brick cell, by the direction in the bullet's animation.
  static void PartiallyDestroy(eng::Object* cell, const eng::Animator& bulletAnim);
  void PlaySound(const eng::Animator& bulletAnim);

  // The two positions a hit counted at (x, y) strikes, side by side across the flight along
  // (ix, iy); none for a direction that is not one of the four.
  static std::optional<std::pair<eng::Vec2, eng::Vec2>> pairAt(float x, float y, float ix, float iy);
  // Where the bullet's hit is counted: its position rounded to whole numbers. A worn brick
  // lets the bullet in past the cell's edge before it touches, even into the next cell along
  // the flight; where a worn brick one cell back is what the bullet touches, the hit is counted
  // there, so that the cells struck are those of a hit on whole brick.
  static eng::Vec2 hitPoint(const eng::Object& bullet, const std::vector<eng::ObjectRef>& cells);

  // Every cell under the folder now, in its order; the folder's own helpers are left out.
  static std::vector<eng::ObjectRef> cellsOf(const eng::ObjectRef& folder);
  // The first live cell of refs whose name contains word and that stands at (x, y).
  static eng::Object* cellAt(const std::vector<eng::ObjectRef>& refs, const char* word, float x, float y);

 private:
  // The touched object's name, kept for the sound: the hit may remove that very cell.
  std::string touchedName_;
};
