#include "autoplay/AutoPlayer.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "battle/GameControl.h"
#include "combat/Bullet.h"
#include "combat/Enemy.h"
#include "combat/PlayerMovement.h"
#include "combat/Shooting.h"
#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"

using autoplay::Cell;
using autoplay::Dir;
using autoplay::FieldGrid;
using autoplay::Place;

namespace {

// A tank's half width, and how near a bullet's line must pass a tank's centre to hit it.
constexpr float kHalfTank = 0.975f;
constexpr float kHitReach = 1.15f;
// How near an enemy bullet's line may pass before it counts as coming at the tank.
constexpr float kDanger = 1.3f;
// Extra cost of driving where another tank stands.
constexpr int kTankInTheWay = 6 * FieldGrid::kStep;
constexpr int kInTheLineOfFire = 3 * FieldGrid::kStep;
// How long the tank may stand still while driving before it shoots and then tries a way out.
constexpr int kStuckShoot = 15;
constexpr int kStuckDetour = 60;
constexpr int kDetourFrames = 30;
// Extra cost of a place in line with an enemy behind it, or across its way.
constexpr int kBehind = 2 * FieldGrid::kStep;
constexpr int kAcross = 6 * FieldGrid::kStep;
// Where it waits with nothing to shoot at: in the columns over the base.
constexpr int kGuardRow = -6;
// Brick rows over the base below which it keeps to the base's columns, and its place there.
constexpr int kThinCover = 2;
constexpr int kSentinelRow = -9;

bool exploding(const eng::Object& o) {
  const auto* a = o.get<eng::Animator>();
  return a && a->getBool("hit");
}

int clampPlace(float v) {
  return std::clamp(static_cast<int>(std::lround(v)), FieldGrid::kLow, FieldGrid::kHigh);
}

Cell cellOf(const eng::Object& o) {
  if (o.nameContains("Wall")) return Cell::Brick;
  if (o.nameContains("Iron")) return Cell::Steel;
  if (o.nameContains("Water")) return Cell::Water;
  if (o.nameContains("Bush")) return Cell::Bush;
  if (o.nameContains("Ice")) return Cell::Ice;
  return Cell::Empty;
}

// Along d from a tank's centre at me: how far ahead the point is, and how far off the line.
void alongAndAcross(Place me, Dir d, float x, float y, float& along, float& across) {
  along = (x - static_cast<float>(me.x)) * static_cast<float>(d.x) + (y - static_cast<float>(me.y)) * static_cast<float>(d.y);
  across = d.x != 0 ? y - static_cast<float>(me.y) : x - static_cast<float>(me.x);
}

const char* aimName(AutoPlayer::Aim a) {
  switch (a) {
    case AutoPlayer::Aim::Defend: return "defend";
    case AutoPlayer::Aim::PowerUp: return "power-up";
    case AutoPlayer::Aim::Hunt: return "hunt";
    case AutoPlayer::Aim::Guard: return "guard";
    default: return "none";
  }
}

}  // namespace

void AutoPlayer::start() {
  eng::Engine& e = engine();
  // Its seat's tank, and every other seat's, whose tanks its shots must spare.
  if (const GameControl* gc = GameControl::control)
    for (int32_t p = 1; p <= GameControl::kPlayers; ++p) {
      const eng::ObjectRef& tank = gc->seat(p)->tank;
      if (p == player) player_ = tank;
      else if (!tank.empty()) partners_.push_back(tank);
    }
  walls_ = e.findPath("Battlefield/Generated Walls");
  enemies_ = e.findPath("Battlefield/Generated Enemies");
  bullets_ = e.findPath("Battlefield/Generated Bullets");
  powerUp_ = e.findPath("Battlefield/PowerUp");
  eagle_ = e.findPath("Battlefield/Eagle");
  // A stream of its own: a replay plays the battle without the demo player, and the enemies'
  // generators must come out the same.
  random_ = e.services().random->makeApart(static_cast<uint64_t>(player));
}

void AutoPlayer::lookAtCells(Seen& seen) const {
  FieldGrid& now = cellsRead_;
  now.clear();
  if (const eng::Object* w = walls_.get())
    for (const eng::Object* c : w->children()) {
      if (c->nameContains("Generated") || c->removing()) continue;
      const eng::Vec3 p = c->position();
      // A cell stands on its lower-left point; a piece of one lies inside that square.
      now.set(static_cast<int>(std::floor(p.x + 1e-3f)), static_cast<int>(std::floor(p.y + 1e-3f)), cellOf(*c));
    }
  if (eagle_.get()) now.placeBase();
  // Mostly the same cells as at the last plan: the places a tank can take are not worked
  // out again.
  seen.grid.takeCellsOf(now);
}

void AutoPlayer::look(Seen& seen) const {
  seen.enemies.clear();
  seen.enemyBullets.clear();
  seen.enemyBulletDirs.clear();
  seen.powerUpShown = false;
  if (const eng::Object* f = enemies_.get())
    for (const eng::Object* t : f->children()) {
      const Enemy* enemy = t->get<Enemy>();
      if (t->nameContains("Generated") || t->removing() || !enemy || exploding(*t)) continue;
      const eng::Vec3 p = t->position();
      seen.enemies.push_back({p.x, p.y, {static_cast<int>(enemy->input_x), static_cast<int>(enemy->input_y)}});
    }
  if (const eng::Object* f = bullets_.get())
    for (const eng::Object* b : f->children()) {
      const Bullet* bullet = b->get<Bullet>();
      if (!bullet || bullet->isFriendly || bullet->isTemplate || b->removing() || exploding(*b)) continue;
      const eng::Vec3 p = b->position();
      seen.enemyBullets.push_back({p.x, p.y, {}});
      seen.enemyBulletDirs.push_back({static_cast<int>(bullet->input_x), static_cast<int>(bullet->input_y)});
    }
  if (const eng::Object* p = powerUp_.get()) {
    const eng::Vec3 at = p->position();
    seen.powerUpShown = p->activeInHierarchy() && std::fabs(at.x) <= 13 && std::fabs(at.y) <= 13;
    seen.powerUpX = at.x;
    seen.powerUpY = at.y;
  }
}

bool AutoPlayer::safeShot(const Seen& seen, Place me, Dir d) const {
  const FieldGrid::Shot s = seen.grid.shoot(me, d);
  if (s.cell == Cell::Base || s.guarding) return false;
  // Nor where the shot would meet a partner's tank first, which it would stun.
  for (const eng::ObjectRef& partner : partners_) {
    const eng::Object* p = partner.get();
    if (!p) continue;
    const eng::Vec3 at = p->position();
    float along = 0, across = 0;
    alongAndAcross(me, d, at.x, at.y, along, across);
    if (along > 0 && std::fabs(across) < kHitReach && along - kHalfTank < static_cast<float>(s.distance)) return false;
  }
  return true;
}

bool AutoPlayer::threatAhead(const Seen& seen, Place me, Dir d, float* distance) const {
  const FieldGrid::Shot s = seen.grid.shoot(me, d);
  float best = -1;
  auto consider = [&](float x, float y, float halfDepth, bool throughBrick) {
    float along = 0, across = 0;
    alongAndAcross(me, d, x, y, along, across);
    if (along <= 0 || std::fabs(across) >= kHitReach) return;
    // Something stops the shot first: brick before a tank is shot away on the way.
    if (along - halfDepth >= static_cast<float>(s.distance) &&
        (!throughBrick || s.cell != Cell::Brick || s.guarding || s.covering || along > 12))
      return;
    if (best < 0 || along < best) best = along;
  };
  for (const Tank& t : seen.enemies) consider(t.x, t.y, kHalfTank, true);
  for (size_t i = 0; i < seen.enemyBullets.size(); ++i) {
    const Tank& b = seen.enemyBullets[i];
    const Dir bd = seen.enemyBulletDirs[i];
    // Only a bullet coming this way along this line.
    if (bd.x != -d.x || bd.y != -d.y) continue;
    float along = 0, across = 0;
    alongAndAcross(me, d, b.x, b.y, along, across);
    if (along > kBulletAlarm) continue;
    consider(b.x, b.y, 0, false);
  }
  if (best < 0) return false;
  if (distance) *distance = best;
  return true;
}

// Places in line with the enemy on each side, from next to it outwards, while a shot from
// there would reach it.
void AutoPlayer::inLineWith(const Seen& seen, const FieldGrid::Ways& ways, const Tank& enemy, Choice& best, bool defending) {
  const int ex = clampPlace(enemy.x), ey = clampPlace(enemy.y);
  for (const Dir d : autoplay::kDirs) {
    // d is the way the shot flies: the place stands on the enemy's other side from d.
    for (int s = 2; s <= 14; ++s) {
      const Place q{ex - d.x * s, ey - d.y * s};
      if (!FieldGrid::onField(q)) break;
      const FieldGrid::Shot shot = seen.grid.shoot(q, d);
      const float gap = static_cast<float>(s) - kHalfTank;
      int laneCost = 0;
      if (static_cast<float>(shot.distance) <= gap) {
        // Something stands between: brick is shot through; steel, water-side base, guard do not.
        if (shot.cell != Cell::Brick || shot.guarding) break;
        laneCost = 2 * (shot.covering ? FieldGrid::kCoverCost : FieldGrid::kBrickCost);
      } else if (shot.cell == Cell::Base || shot.guarding) {
        // A miss would fly on into the base or its wall.
        continue;
      }
      if (!seen.grid.standable(q)) continue;
      const int cost = ways.costTo(q);
      if (cost >= FieldGrid::kUnreachable) continue;
      // Nearer is better: less time for the enemy to leave the line. Best of all in front of
      // it, where it drives into the shots (and where its own shots at the base are caught);
      // across its way it soon leaves the line.
      const bool ahead = d.x == -enemy.facing.x && d.y == -enemy.facing.y;
      const bool behind = d == enemy.facing;
      // Defending, only where its shots at the base are caught or it is shot from behind.
      if (defending && !ahead && !behind) break;
      const int total = cost + laneCost + s * 2 + (ahead ? 0 : behind ? kBehind : kAcross);
      if (total < best.cost) {
        best.cost = total;
        best.goal = q;
        best.face = d;
        best.faces = true;
      }
    }
  }
}

AutoPlayer::Choice AutoPlayer::choose(const Seen& seen, const FieldGrid::Ways& ways, Place me) {
  Choice best;
  // Threats to the base: those facing it along an open line first, then any in such a line
  // or close by.
  std::vector<Tank> aiming, nearBase;
  for (const Tank& t : seen.enemies) {
    const Place at{clampPlace(t.x), clampPlace(t.y)};
    bool inLine = false, facingIt = false;
    for (const Dir d : autoplay::kDirs)
      if (seen.grid.shootThroughBrick(at, d) == Cell::Base) {
        inLine = true;
        facingIt = facingIt || d == t.facing;
      }
    if (facingIt) aiming.push_back(t);
    if (inLine || (std::fabs(t.x) <= kBaseAlarm && t.y + 12 <= kBaseAlarm)) nearBase.push_back(t);
  }
  for (const std::vector<Tank>* threats : {&aiming, &nearBase}) {
    for (const Tank& t : *threats) inLineWith(seen, ways, t, best, true);
    if (best.cost < FieldGrid::kUnreachable) {
      aim_ = Aim::Defend;
      return best;
    }
  }
  if (seen.powerUpShown) {
    const int px = clampPlace(seen.powerUpX), py = clampPlace(seen.powerUpY);
    Choice fetch;
    for (int dx = -1; dx <= 1; ++dx)
      for (int dy = -1; dy <= 1; ++dy) {
        const Place q{px + dx, py + dy};
        if (!FieldGrid::onField(q) || !seen.grid.standable(q)) continue;
        const int cost = ways.costTo(q) + (std::abs(dx) + std::abs(dy));
        if (cost < fetch.cost) {
          fetch.cost = cost;
          fetch.goal = q;
        }
      }
    // Not far from the base's columns while they lie open.
    const int reach = seen.grid.coverOverBase() <= kThinCover ? kPowerUpReach / 4 : kPowerUpReach;
    if (fetch.cost <= reach) {
      aim_ = Aim::PowerUp;
      return fetch;
    }
  }
  // Once the brick over the base is worn thin (the base's own wall and one row more at most),
  // a few shots down its columns end the game: the
  // tank holds them, just above the base's wall, and shoots what comes down or across.
  if (seen.grid.coverOverBase() <= kThinCover) {
    for (int y = kSentinelRow; y <= 0; ++y) {
      const Place q{0, y};
      if (!seen.grid.standable(q) || seen.grid.bricksUnder(q) > 0 || ways.costTo(q) >= FieldGrid::kUnreachable)
        continue;
      aim_ = Aim::Guard;
      best.goal = q;
      best.face = {0, 1};
      best.faces = true;
      best.cost = ways.costTo(q);
      return best;
    }
  }
  for (const Tank& t : seen.enemies) inLineWith(seen, ways, t, best, false);
  if (best.cost < FieldGrid::kUnreachable) {
    aim_ = Aim::Hunt;
    return best;
  }
  // Nothing to shoot at: wait above the base, facing the way the enemies come from.
  aim_ = Aim::Guard;
  best.face = {0, 1};
  best.faces = true;
  for (int x = -4; x <= 4; ++x)
    for (int y = -10; y <= -5; ++y) {
      const Place q{x, y};
      if (!seen.grid.standable(q)) continue;
      const int cost = ways.costTo(q) + FieldGrid::kStep * 3 * (std::abs(x) + std::abs(y - kGuardRow));
      if (cost < best.cost) {
        best.cost = cost;
        best.goal = q;
      }
    }
  if (best.cost >= FieldGrid::kUnreachable) best.goal = me;
  return best;
}

void AutoPlayer::plan(const Seen& seen, Place me) {
  std::array<int, FieldGrid::kPlaces * FieldGrid::kPlaces> penalty{};
  for (const Tank& t : seen.enemies)
    for (int x = clampPlace(t.x) - 1; x <= clampPlace(t.x) + 1; ++x)
      for (int y = clampPlace(t.y) - 1; y <= clampPlace(t.y) + 1; ++y)
        if (FieldGrid::onField({x, y})) penalty[FieldGrid::index({x, y})] += kTankInTheWay;
  // Standing in front of an enemy's gun costs too.
  for (const Tank& t : seen.enemies) {
    const Place at{clampPlace(t.x), clampPlace(t.y)};
    const int reach = seen.grid.shoot(at, t.facing).distance;
    for (int k = 2; k <= reach + 1; ++k)
      for (int side = -1; side <= 1; ++side) {
        const Place q{at.x + t.facing.x * k + t.facing.y * side, at.y + t.facing.y * k + t.facing.x * side};
        if (FieldGrid::onField(q)) penalty[FieldGrid::index(q)] += kInTheLineOfFire;
      }
  }
  const FieldGrid::Ways ways = seen.grid.waysFrom(me, &penalty);
  choice_ = choose(seen, ways, me);
  // The way to the goal, place by place from here: followed until the next plan.
  path_.clear();
  if (ways.costTo(choice_.goal) < FieldGrid::kUnreachable)
    for (int i = FieldGrid::index(choice_.goal); i >= 0; i = ways.from[static_cast<size_t>(i)])
      path_.push_back(FieldGrid::placeOf(i));
  std::reverse(path_.begin(), path_.end());
  if (path_.empty() || path_.front() != me) path_.assign(1, me);
}

void AutoPlayer::update() {
  GameControl* gc = GameControl::control;
  eng::Object* tank = player_.get();
  if (!gc || !tank) return;
  const Shooting* gun = tank->get<Shooting>();
  const PlayerMovement* movement = tank->get<PlayerMovement>();
  const eng::Vec3 pos = tank->position();
  const bool parked = std::fabs(pos.x) > 13 || std::fabs(pos.y) > 13;
  if (gc->isGameOver || gc->isStopControl || parked || exploding(*tank) || !movement || (gun && gun->isTemplate)) {
    aim_ = Aim::None;
    letGo();
    return;
  }

  Seen& seen = seen_;
  look(seen);
  const Place me{clampPlace(pos.x), clampPlace(pos.y)};
  const Dir facing{static_cast<int>(movement->input_x), static_cast<int>(movement->input_y)};

  // The plan (the ways across the field and the goal) is the costly part: it is made a few
  // times a second, as a person would, and again when the tank leaves the planned way.
  auto here = std::find(path_.begin(), path_.end(), me);
  if (!planned_ || here == path_.end() || ++planAge_ >= kReplanFrames) {
    // The cells change only where a shot lands: read again with each plan.
    lookAtCells(seen);
    plan(seen, me);
    planned_ = true;
    planAge_ = 0;
    here = path_.begin();  // a plan's way starts where the tank stands
  }
  const Choice& choice = choice_;
  const Place next = here != path_.end() && here + 1 != path_.end() ? *(here + 1) : me;

  // An enemy bullet about to hit the tank is shot down, or else dodged.
  if (incoming(seen, pos, me, facing, gun && gun->canShoot())) return;

  // Whatever the plan, something in line ahead is shot at, and something in line beside or
  // behind is turned to first.
  float ahead = 0;
  if (threatAhead(seen, me, facing, &ahead) && safeShot(seen, me, facing)) {
    stillFrames_ = 0;
    press(facing, false, true);
    return;
  }
  // Not while hurrying back to the base, though.
  for (const Dir d : autoplay::kDirs) {
    float dist = 0;
    if (aim_ == Aim::Defend) break;
    if (d == facing || !threatAhead(seen, me, d, &dist) || !safeShot(seen, me, d) || dist > 8) continue;
    press(d, true, false);
    return;
  }

  // A way out being tried after standing stuck.
  if (detourFrames_ > 0) {
    --detourFrames_;
    press(detour_, true, safeShot(seen, me, detour_));
    return;
  }

  if (choice.goal == me) {
    stillFrames_ = 0;
    if (choice.faces && facing != choice.face) press(choice.face, true, false);
    else press(facing, false, false);
    return;
  }
  if (next == me) {
    press(facing, false, false);
    return;
  }
  const Dir d{next.x - me.x, next.y - me.y};
  // Not into the way of an enemy bullet: wait for it to pass.
  if (bulletCrossing(seen, next)) {
    press(facing, false, false);
    return;
  }
  // Brick in the way is shot away, from facing it.
  const FieldGrid::Shot inFront = seen.grid.shoot(me, d);
  const bool brickInTheWay = inFront.distance == 1 && inFront.cell == Cell::Brick && !inFront.guarding;

  // Standing still while driving: shoot at whatever holds the tank, then try another way.
  const bool moved = std::fabs(pos.x - lastX_) > 0.01f || std::fabs(pos.y - lastY_) > 0.01f;
  lastX_ = pos.x;
  lastY_ = pos.y;
  stillFrames_ = moved ? 0 : stillFrames_ + 1;
  bool fire = brickInTheWay && facing == d;
  if (stillFrames_ > kStuckShoot && facing == d && safeShot(seen, me, d)) fire = true;
  if (stillFrames_ > kStuckDetour) {
    stillFrames_ = 0;
    detourFrames_ = kDetourFrames;
    const Dir side[] = {{d.y, d.x}, {-d.y, -d.x}, {-d.x, -d.y}};
    detour_ = side[random_.range(0, 3)];
  }
  press(d, true, fire);
}

bool AutoPlayer::incoming(const Seen& seen, const eng::Vec3& pos, Place me, Dir facing, bool gunReady) {
  int nearest = -1;
  float nearestAlong = 0;
  for (size_t i = 0; i < seen.enemyBullets.size(); ++i) {
    const Tank& b = seen.enemyBullets[i];
    const Dir bd = seen.enemyBulletDirs[i];
    const float along = (pos.x - b.x) * static_cast<float>(bd.x) + (pos.y - b.y) * static_cast<float>(bd.y);
    const float across = bd.x != 0 ? pos.y - b.y : pos.x - b.x;
    if (along <= 0 || along > kBulletAlarm || std::fabs(across) >= kDanger) continue;
    if (nearest < 0 || along < nearestAlong) {
      nearest = static_cast<int>(i);
      nearestAlong = along;
    }
  }
  if (nearest < 0) return false;
  const Dir bd = seen.enemyBulletDirs[static_cast<size_t>(nearest)];
  const Dir toward{-bd.x, -bd.y};
  // Shot down if the tank's own shot meets it before any wall does.
  const FieldGrid::Shot wall = seen.grid.shoot(me, toward);
  if (gunReady && safeShot(seen, me, toward) && static_cast<float>(wall.distance) > nearestAlong - 1) {
    if (facing == toward) press(facing, false, true);
    else press(toward, true, false);
    return true;
  }
  // Otherwise out of its line, to whichever side is open; but not when the bullet would fly
  // on into the base: the tank takes the hit instead.
  const Tank& b = seen.enemyBullets[static_cast<size_t>(nearest)];
  if (seen.grid.shootThroughBrick({clampPlace(b.x), clampPlace(b.y)}, bd) == Cell::Base) return false;
  const Dir sides[] = {{bd.y, bd.x}, {-bd.y, -bd.x}};
  for (const Dir side : sides) {
    if (!seen.grid.standable({me.x + side.x, me.y + side.y}) ||
        seen.grid.bricksUnder({me.x + side.x, me.y + side.y}) > 0)
      continue;
    press(side, true, false);
    return true;
  }
  return false;
}

bool AutoPlayer::bulletCrossing(const Seen& seen, Place q) {
  for (size_t i = 0; i < seen.enemyBullets.size(); ++i) {
    const Tank& b = seen.enemyBullets[i];
    const Dir bd = seen.enemyBulletDirs[i];
    const float qx = static_cast<float>(q.x), qy = static_cast<float>(q.y);
    const float along = (qx - b.x) * static_cast<float>(bd.x) + (qy - b.y) * static_cast<float>(bd.y);
    const float across = bd.x != 0 ? qy - b.y : qx - b.x;
    if (along > -kHitReach && along < kBulletAlarm && std::fabs(across) < kDanger) return true;
  }
  return false;
}

void AutoPlayer::press(Dir d, bool drive, bool fire) {
  GameControl* gc = GameControl::control;
  if (!gc) return;
  const bool up = drive && d.y == 1, down = drive && d.y == -1;
  const bool right = drive && d.x == 1, left = drive && d.x == -1;
  ControlFlags& f = gc->flags(player);
  up ? f.UpButtonDown() : f.UpButtonUp();
  down ? f.DownButtonDown() : f.DownButtonUp();
  right ? f.RightButtonDown() : f.RightButtonUp();
  left ? f.LeftButtonDown() : f.LeftButtonUp();
  fire ? f.ShootDown() : f.ShootUp();
}

void AutoPlayer::letGo() { press({}, false, false); }

void AutoPlayer::dump(nlohmann::json& out) const { out["aim"] = aimName(aim_); }
