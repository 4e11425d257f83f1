/*
 * Turns a strong bullet's first contact with brick or steel into the removal of a pair of cells.
 * onTriggerEnter records the contact and sets "hit", then the static helpers of BulletWallDestroy
 * find the counted point and the two positions. The cells are looked up in ts, a list taken before
 * the first removal, and a brick may pass an ordinary hit on to the one behind it. The sound comes
 * last, as a message to the bullet, chosen by the saved name.
 */
#include "combat/BulletIronDestroy.h"

#include "combat/BulletWallDestroy.h"
#include "engine/core/Engine.h"
#include "engine/core/Math.h"
#include "foundations/ExtensionMethods.h"

namespace {

void removeCell(eng::Object* cell) {
  ExtensionMethods::NotNull(cell, [](eng::Object* c) { c->engine().remove(*c); });
}

}  // namespace

void BulletIronDestroy::onTriggerEnter(eng::Object& other) {
  bullet = object();
  iron = other;
  touchedName_ = other.name();
  eng::Animator* a = object().get<eng::Animator>();
  if (!a) return;
  // "hit" is set before any cell goes, so a second cell touched by the same bullet sounds but
  // destroys nothing more.
  if ((other.nameContains("Wall") || other.nameContains("Iron")) && !a->getBool("hit")) {
    a->setBool("hit", true);
    const eng::Vec2 at = BulletWallDestroy::hitPoint(object(), BulletWallDestroy::cellsOf(generatedWallsFolder));
    destroyWallsAccordingToCoordinates(at.x, at.y);
  }
  // Every touch of a cell sounds, also after the hit.
  PlaySound(*a);
}

void BulletIronDestroy::destroyWallsAccordingToCoordinates(float x, float y) {
  const eng::Object* self = bullet.get();
  const eng::Animator* a = self ? self->get<eng::Animator>() : nullptr;
  if (!a) return;
  const float ix = a->getFloat("input_x");
  const float iy = a->getFloat("input_y");
  ts = BulletWallDestroy::cellsOf(generatedWallsFolder);
  const auto pair = BulletWallDestroy::pairAt(x, y, ix, iy);
  if (!pair) return;
  const auto [first, second] = *pair;
  removeCell(BulletWallDestroy::cellAt(ts, "Iron", first.x, first.y));
  removeCell(BulletWallDestroy::cellAt(ts, "Iron", second.x, second.y));
  PartiallyDestroy(BulletWallDestroy::cellAt(ts, "Wall", first.x, first.y), *a);
  PartiallyDestroy(BulletWallDestroy::cellAt(ts, "Wall", second.x, second.y), *a);
}

void BulletIronDestroy::PartiallyDestroy(eng::Object* cell, const eng::Animator& bulletAnim) {
  ExtensionMethods::NotNull(cell, [&](eng::Object* c) {
    const eng::Animator* brick = c->get<eng::Animator>();
    // A brick without an animation counts as 0, which is in none of the lists below: it is removed
    // and the hit ends there.
    const float value = brick ? brick->getFloat("left_numpad") : 0;
    const float ix = bulletAnim.getFloat("input_x");
    const float iy = bulletAnim.getFloat("input_y");
    // Read before the removal, as the reach is measured from this cell's place.
    const eng::Vec3 at = c->position();
    c->engine().remove(*c);
    // Only a part left along the far side lets the hit reach one cell further.
    auto reach = [&](float dx, float dy) {
      BulletWallDestroy::PartiallyDestroy(BulletWallDestroy::cellAt(ts, "Wall", at.x + dx, at.y + dy), bulletAnim);
    };
    // The values lie as on a number pad, so 3, 6 and 9 are the right-hand parts. Flying right into
    // a 6 at (4, 2) removes it and gives the brick at (5, 2) an ordinary hit; a 5 at the same
    // place would stop the hit.
    if (ix == 1 && ExtensionMethods::IsIn(value, {3.0f, 6.0f, 9.0f})) reach(1, 0);
    if (ix == -1 && ExtensionMethods::IsIn(value, {1.0f, 4.0f, 7.0f})) reach(-1, 0);
    if (iy == 1 && ExtensionMethods::IsIn(value, {7.0f, 8.0f, 9.0f})) reach(0, 1);
    if (iy == -1 && ExtensionMethods::IsIn(value, {1.0f, 2.0f, 3.0f})) reach(0, -1);
  });
}

void BulletIronDestroy::PlaySound(const eng::Animator& /*bulletAnim*/) {
  eng::Object* self = bullet.get();
  if (!self) return;
  if (touchedName_.find("Iron") != std::string::npos) self->send("PlayIronHitSound");
  if (touchedName_.find("Wall") != std::string::npos) self->send("PlayBrickHitSound");
}
