/*
 * Turns a bullet's contact with a wall into damage to the two cells ahead of it. The trigger
 * handler records the contact, marks the bullet spent, lets hitPoint choose the whole-number point
 * where the hit counts, and passes that to destroyWallsAccordingToCoordinates. From there pairAt
 * names the two positions, cellAt finds the bricks on them and PartiallyDestroy wears each one
 * down. The later steps read the bullet kept at the contact, so that must be stored first.
 */
#include "combat/BulletWallDestroy.h"

#include <vector>

#include "battlefield/BrickBody.h"
#include "engine/core/Engine.h"
#include "engine/core/Math.h"
#include "engine/physics/Body.h"
#include "foundations/ExtensionMethods.h"

// A folder that is gone gives an empty list, and the hit then breaks nothing.
std::vector<eng::ObjectRef> BulletWallDestroy::cellsOf(const eng::ObjectRef& folder) {
  std::vector<eng::ObjectRef> out;
  if (const eng::Object* f = folder.get())
    for (eng::Object* c : f->children())
      if (!c->nameContains("Generated")) out.emplace_back(c);
  return out;
}

eng::Object* BulletWallDestroy::cellAt(const std::vector<eng::ObjectRef>& refs, const char* word, float x, float y) {
  // A cell removed meanwhile, even within this contact, answers as gone. The first cell of
  // that name standing on the point, as ExtensionMethods::GetByNameAndCoords finds it, without
  // a list of the live ones first.
  for (const eng::ObjectRef& r : refs) {
    eng::Object* o = r.get();
    if (!o || !o->nameContains(word)) continue;
    const eng::Vec3 p = o->position();
    // Exact comparison works because callers pass whole numbers; a cell standing off the whole
    // units would not be found.
    if (p.x == x && p.y == y) return o;
  }
  return nullptr;
}

// From (4, 7), flying up strikes (4, 7) and (3, 7), while flying left strikes (3, 7) and (3, 6). A
// diagonal or zero direction gives no pair.
std::optional<std::pair<eng::Vec2, eng::Vec2>> BulletWallDestroy::pairAt(float x, float y, float ix, float iy) {
  if (iy == 0 && (ix == 1 || ix == -1)) {
    if (ix == -1) x -= 1;
    return std::pair{eng::Vec2{x, y}, eng::Vec2{x, y - 1}};
  }
  if (ix == 0 && (iy == 1 || iy == -1)) {
    const float row = iy == -1 ? y - 1 : y;
    return std::pair{eng::Vec2{x, row}, eng::Vec2{x - 1, row}};
  }
  return std::nullopt;
}

eng::Vec2 BulletWallDestroy::hitPoint(const eng::Object& bullet, const std::vector<eng::ObjectRef>& cells) {
  const eng::Vec3 p = bullet.position();
  const eng::Vec2 at{eng::roundHalfEven(p.x), eng::roundHalfEven(p.y)};
  const eng::Animator* a = bullet.get<eng::Animator>();
  const eng::Body* body = bullet.get<eng::Body>();
  if (!a || !body || body->boxes.empty()) return at;
  const eng::Vec2 dir{a->getFloat("input_x"), a->getFloat("input_y")};
  // One cell back against the flight: a bullet rounded to (4, 7) and flying up also tries the pair
  // at (4, 6) and (3, 6).
  const eng::Vec2 back = at - dir;
  const auto pair = pairAt(back.x, back.y, dir.x, dir.y);
  if (!pair) return at;
  const eng::BodyBox& box = body->boxes.front();
  const eng::AxisBox shot = eng::AxisBox::around(p.xy() + box.offset, box.size * 0.5f);
  for (const eng::Vec2 cell : {pair->first, pair->second}) {
    const eng::Object* brick = cellAt(cells, "Wall", cell.x, cell.y);
    const eng::Animator* b = brick ? brick->get<eng::Animator>() : nullptr;
    // Whole bricks are passed over, since only a worn one lets the bullet in past the cell's edge.
    if (!b || !BrickBody::worn(b->getFloat("left_numpad"))) continue;
    const eng::AxisBox part = BrickBody::standingPart(b->getFloat("left_numpad")).moved(cell);
    // Touching either of the two is enough to count the hit one cell back.
    if (eng::gapBetween(shot, part) < eng::Body::kTouchGap) return back;
  }
  return at;
}

void BulletWallDestroy::onTriggerEnter(eng::Object& other) {
  bullet = object();
  wall = other;
  touchedName_ = other.name();
  eng::Animator* a = object().get<eng::Animator>();
  // A bullet may touch several cells at once; its own flag lets only the first contact do damage.
  // BulletTankDestroy uses the same flag, so a bullet spent on a tank leaves walls alone.
  if (!a || !(other.nameContains("Wall") || other.nameContains("Iron")) || a->getBool("hit")) return;
  a->setBool("hit", true);
  const eng::Vec2 at = hitPoint(object(), cellsOf(generatedWallsFolder));
  destroyWallsAccordingToCoordinates(at.x, at.y);
  PlaySound(*a);
}

void BulletWallDestroy::destroyWallsAccordingToCoordinates(float x, float y) {
  const eng::Object* self = bullet.get();
  const eng::Animator* a = self ? self->get<eng::Animator>() : nullptr;
  if (!a) return;
  const float ix = a->getFloat("input_x");
  const float iy = a->getFloat("input_y");
  const std::vector<eng::ObjectRef> cells = cellsOf(generatedWallsFolder);
  // The pair of cells side by side across the flight, two units wide in all.
  if (const auto pair = pairAt(x, y, ix, iy)) {
    // Each cell is worn by its own state, and a position with no brick on it does not spare the
    // other.
    PartiallyDestroy(cellAt(cells, "Wall", pair->first.x, pair->first.y), *a);
    PartiallyDestroy(cellAt(cells, "Wall", pair->second.x, pair->second.y), *a);
  }
}

void BulletWallDestroy::PartiallyDestroy(eng::Object* cell, const eng::Animator& bulletAnim) {
  ExtensionMethods::NotNull(cell, [&](eng::Object* c) {
    eng::Animator* brick = c->get<eng::Animator>();
    if (!brick) return;
    const float ix = bulletAnim.getFloat("input_x");
    const float iy = bulletAnim.getFloat("input_y");
    // The value is laid out like a numeric keypad: 5 is the whole brick, 2, 4, 6 and 8 are halves,
    // and the corners are quarters. A shot flying up turns 5 into 8 and 4 into 7; one flying right
    // turns 5 into 6. A second shot up finds 8 and removes the cell.
    const float value = brick->getFloat("left_numpad");
    auto removeCell = [c] { c->engine().remove(*c); };
    // Half a cell's depth goes along the flight: a part that deep goes whole, a deeper one
    // keeps its far half.
    if (ExtensionMethods::IsIn(value, {1.0f, 3.0f, 7.0f, 9.0f})) {
      removeCell();
    } else if (ix == 0) {
      if (ExtensionMethods::IsIn(value, {2.0f, 8.0f})) removeCell();
      else if (ExtensionMethods::IsIn(value, {4.0f, 5.0f, 6.0f})) brick->setFloat("left_numpad", value + 3 * iy);
    } else if (iy == 0) {
      if (ExtensionMethods::IsIn(value, {4.0f, 6.0f})) removeCell();
      else if (ExtensionMethods::IsIn(value, {2.0f, 5.0f, 8.0f})) brick->setFloat("left_numpad", value + ix);
    }
  });
}

void BulletWallDestroy::PlaySound(const eng::Animator& /*bulletAnim*/) {
  eng::Object* self = bullet.get();
  if (!self) return;
  if (touchedName_.find("Iron") != std::string::npos) self->send("PlayIronHitSound");
  if (touchedName_.find("Wall") != std::string::npos) self->send("PlayBrickHitSound");
}
