#include "battle/EnemySpawning.h"

#include <algorithm>
#include <cmath>

#include "battle/Eagle.h"
#include "battle/GameControl.h"
#include "battlefield/EnemyKinds.h"
#include "battlefield/PowerUpKinds.h"
#include "engine/core/Engine.h"
#include "engine/physics/Body.h"
#include "engine/physics/PhysicsWorld.h"
#include "foundations/ArgsPointer.h"
#include "foundations/Settings.h"

void EnemySpawning::declareMessages(eng::Messages<EnemySpawning>& m) {
  m.on("Reset", &EnemySpawning::Reset).on("SpawnEnemy", &EnemySpawning::SpawnEnemy);
}

void EnemySpawning::start() {
  trans = object();
  anim = object().get<eng::Animator>();
  r = engine().newRandom();
  Reset();
}

void EnemySpawning::Reset() {
  // The stage start may come before the set-up step.
  if (trans.empty()) trans = object();
  if (eng::Object* t = trans.get()) t->setPosition(kFirstSpawnPoint);
  isShowCountTanks = false;
  next = 0;
  for (const eng::ObjectRef& icon : EnemyIcons)
    if (eng::Object* o = icon.get()) o->setActive(true);
  // A tried stage's own roster goes before the one for the level number.
  if (const Settings* s = Settings::control)
    if (const rosters::Roster* roster = rosters::forStage(s->trial ? s->trial->roster : s->Level)) tanks = *roster;
}

bool EnemySpawning::baseLost() const {
  const GameControl* gc = GameControl::control;
  if (gc && gc->isGameOver) return true;
  const eng::Object* base = eagle.get();
  const Eagle* e = base ? base->get<Eagle>() : nullptr;
  return e && e->isHit();
}

bool EnemySpawning::battleOver() const { return isShowCountTanks || baseLost(); }

namespace {
// The object and those shown below it, as a walk of the shown hierarchy would list them.
size_t shownCount(const eng::Object& o) {
  size_t n = 1;
  for (const eng::Object* c : o.children())
    if (c->activeInHierarchy()) n += shownCount(*c);
  return n;
}
}  // namespace

void EnemySpawning::update() {
  GameControl* gc = GameControl::control;
  if (baseLost()) {
    // An entry effect under way when the game ended goes out with it.
    if (eng::Animator* a = anim.get()) a->setBool("spawn", false);
    return;
  }
  eng::Object* folder = generatedEnemyFolder.get();
  // The folder counts itself: one enemy on the field makes 2.
  const size_t n = folder && folder->activeInHierarchy() ? shownCount(*folder) : 0;
  // The stage loader answers for each seat past the first whether it plays.
  ArgsPointer<bool> multiplayer;
  static const eng::MessageId getMultiplayer = eng::internMessage("GetMultiplayer");
  if (eng::Object* e = eagle.get()) e->send(getMultiplayer, eng::box(multiplayer));
  const auto partners = std::count(multiplayer.Args().begin(), multiplayer.Args().end(), true);
  const size_t onField = n > 0 ? n - 1 : 0;
  if (next < rosters::kTanksPerStage) {
    if (onField < static_cast<size_t>(kMostOnField + kMorePerPartner * partners)) {
      eng::Object* icon = EnemyIcons[static_cast<size_t>(next)].get();
      // A tank on the point whose turn it is passes the turn on; with all three taken the
      // entry waits, its icon still in the column.
      const bool free = reachFreeSpawnPoint();
      if (eng::Animator* a = anim.get()) a->setBool("spawn", free);
      if (icon && icon->activeSelf() == free) icon->setActive(!free);
    }
  } else if (n <= 1 && !isShowCountTanks) {
    isShowCountTanks = true;
    if (gc) gc->winStage();
    startRoutine(showCountTanks());
  }
}

eng::Routine EnemySpawning::showCountTanks() {
  co_await eng::seconds(kTallyDelay);
  if (GameControl* gc = GameControl::control) gc->isStopMovingSound = true;
  if (eng::Object* tally = CountTanks.get()) tally->setActive(true);
}

const eng::TemplateRef* EnemySpawning::templateOf(int32_t kind) const {
  switch (kind) {
    case 1: return &easyTank;
    case 2: return &fastTank;
    case 3: return &mediumTank;
    case 4: return &strongTank;
    default: return nullptr;
  }
}

bool EnemySpawning::spawnPointTaken() const {
  const eng::Object* self = trans.get();
  if (!self) return false;
  const eng::Vec3 at = self->position();
  // Tanks are the bodies named as the player's or an enemy's tank; their bullets are not.
  // Asked every frame while a tank waits to enter: the physics world lists the shown bodies,
  // far fewer than the scene's objects.
  thread_local std::vector<eng::Object*> bodies;  // kept for its storage
  if (const auto* world = engine().system<eng::PhysicsWorld>()) world->bodyObjects(bodies);
  else bodies = engine().allObjects(true);
  for (const eng::Object* o : bodies) {
    if (!(o->nameContains("Tank") || o->nameContains("Player")) || o->nameContains("Bullet")) continue;
    if (!o->get<eng::Body>()) continue;
    const eng::Vec3 p = o->position();
    if (std::fabs(p.x - at.x) < kTankSize && std::fabs(p.y - at.y) < kTankSize) return true;
  }
  return false;
}

bool EnemySpawning::reachFreeSpawnPoint() {
  for (int tried = 0; tried < kSpawnPoints; ++tried) {
    if (!spawnPointTaken()) return true;
    PushPosition();
  }
  return false;
}

void EnemySpawning::SpawnEnemy() {
  if (eng::Animator* a = anim.get()) a->setBool("spawn", false);
  if (next < 0 || next >= rosters::kTanksPerStage || battleOver()) return;
  // A tank drove onto the point while the effect played: the next frame's request moves on
  // to a free point and plays the effect there.
  if (spawnPointTaken()) return;
  eng::Object* self = trans.get();
  if (!self) return;
  const int32_t k = tanks[static_cast<size_t>(next)];
  const eng::TemplateRef* kind = templateOf(k);
  const eng::Object* original = kind ? kind->get() : nullptr;
  if (!original) return;
  eng::Object& copy = engine().instantiate(*original, self->position(), original->rotation());
  if (const EnemyKind* row = enemyKind(k)) copy.send("SetLives", row->lives);
  PushPosition();
  copy.setParent(generatedEnemyFolder.get(), true);
  // During a freeze it enters frozen, as the freeze keeps the others.
  // The power-up is the combat's: asked by message.
  ArgsPointer<bool> freezing;
  if (eng::Object* power = powerUp.get()) power->send("GetFreezing", eng::box(freezing));
  const bool frozen = !freezing.Args().empty() && freezing[0];
  copy.send("SetIsTemplate", frozen);
  if (frozen)
    if (eng::Animator* a = copy.get<eng::Animator>()) a->setBool("isMoving", false);
  if (next % 4 == 3) {
    if (!r) r = engine().newRandom();
    copy.send("SetBonus", carrierKind(r->range(0, kCarrierDraw)));
  }
  ++next;
}

void EnemySpawning::PushPosition() {
  eng::Object* self = trans.get();
  if (!self) return;
  eng::Vec3 p = self->position() + eng::Vec3{kSpawnStep, 0, 0};
  // From -12 the x goes to 0, then 12; the next step would be 24, so it returns to -12.
  if (p.x > 12) p = kFirstSpawnPoint;
  self->setPosition(p);
}
