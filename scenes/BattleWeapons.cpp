/*
 * Builds the five bullet templates and fits tanks with guns that fire them. addBulletTemplates
 * runs first: it makes one shared set of hit sounds, then a template for each row of data, and
 * returns their handles in BattleWeapons. equipGun later picks a handle from that set by the
 * tank's side and, for enemies, by its kind.
 */
#include "scenes/BattleWeapons.h"

#include "battlefield/EnemyKinds.h"
#include "combat/Bullet.h"
#include "combat/BulletDestroy.h"
#include "combat/BulletIronDestroy.h"
#include "combat/BulletTankDestroy.h"
#include "combat/BulletWallDestroy.h"
#include "combat/Shooting.h"
#include "engine/anim/Animator.h"
#include "engine/audio/SoundSource.h"
#include "engine/core/Engine.h"
#include "engine/physics/Body.h"
#include "scenes/Layers.h"

namespace {

// Two boxes of this side overlap while their centres are less than 0.45 apart, a stretch 0.9 long,
// so a closing step of 0.8 cannot jump it. With a side under 0.4 it could.
constexpr float kBulletBox = 0.45f;

struct HitSounds {
  eng::SoundSource* brick;
  eng::SoundSource* steel;
  eng::SoundSource* armour;
  eng::SoundSource* enemyExplosion;
  eng::SoundSource* playerExplosion;
};

struct BulletKind {
  const char* name;
  const char* machine;
  float speed;
  bool friendly;
  bool breaksSteel;
};

eng::Object& bulletTemplate(eng::Engine& e, eng::Object& templates, const BulletKind& k, const HitSounds& s,
                            eng::Object& wallFolder, eng::Object& powerUp) {
  eng::Object& o = e.create(k.name, &templates);
  o.add<eng::Animator>(k.machine);
  auto& body = o.add<eng::Body>();
  body.type = eng::BodyType::Kinematic;
  body.category = layers::kBullet;
  // Water is left out here, unlike in the tanks' mask.
  body.mask = layers::kTank | layers::kWall | layers::kBullet | layers::kBorder | layers::kBase;
  // Two fast bullets close 0.8 a step: with boxes this wide they always touch on the way
  // rather than step past each other, and a bullet still touches a cell only short of its
  // middle, so the hit rounds to the cell's edge.
  body.addBox({kBulletBox, kBulletBox}, {}, true);

  auto& b = o.add<Bullet>();
  b.isTemplate = true;
  b.isFriendly = k.friendly;
  b.speed = k.speed;
  b.brickHit = s.brick;
  b.ironHit = s.steel;

  // Bullet and BulletTankDestroy each keep their own side flag; both come from k.friendly and must
  // agree. The explosion is the victim's: a friendly bullet gets the enemy's sound.
  auto& t = o.add<BulletTankDestroy>();
  t.isFriendly = k.friendly;
  t.tankDestroy = k.friendly ? s.enemyExplosion : s.playerExplosion;
  t.ironHit = s.armour;
  t.powerUp = powerUp;

  if (k.breaksSteel) o.add<BulletIronDestroy>().generatedWallsFolder = wallFolder;
  else o.add<BulletWallDestroy>().generatedWallsFolder = wallFolder;
  return o;
}

}  // namespace

BattleWeapons addBulletTemplates(eng::Engine& e, eng::Object& templates, eng::Object& wallFolder,
                                 eng::Object& powerUp) {
  eng::Object& sounds = e.create("Hit Sounds");
  // The values fill HitSounds in its declared order. All five have the same type, so a swapped
  // pair would compile and play the wrong sound.
  const HitSounds s{&sounds.add<eng::SoundSource>("BrickHit"), &sounds.add<eng::SoundSource>("SteelHit"),
                    &sounds.add<eng::SoundSource>("ArmourHit"), &sounds.add<eng::SoundSource>("EnemyExplosion"),
                    &sounds.add<eng::SoundSource>("PlayerExplosion")};
  auto make = [&](const BulletKind& k) -> eng::TemplateRef {
    return bulletTemplate(e, templates, k, s, wallFolder, powerUp);
  };
  BattleWeapons w;
  w.weak = make({"BulletWeak", "BulletWeak", kSlowBullet, true, false});
  w.fast = make({"BulletFast", "BulletFast", kFastBullet, true, false});
  w.strong = make({"BulletStrong", "BulletStrong", kFastBullet, true, true});
  // Enemy bullets share the player's animation machines but have object names of their own and the
  // friendly flag off.
  w.enemy = make({"EnemyBulletWeak", "BulletWeak", kSlowBullet, false, false});
  w.enemyFast = make({"EnemyBulletFast", "BulletFast", kFastBullet, false, false});
  return w;
}

void equipGun(eng::Object& tank, const BattleWeapons& weapons, eng::Object& bulletFolder, eng::Object& eagle,
              bool isNPC, int32_t player) {
  auto& gun = tank.add<Shooting>();
  gun.generatedBulletFolder = bulletFolder;
  gun.eagle = eagle;
  gun.isNPC = isNPC;
  gun.player = player;
  // An enemy template's gun stays off; the spawner switches each copy's on.
  gun.isTemplate = isNPC;
  if (isNPC) {
    // The kind's bullets: the fast ones when its table row says so.
    const EnemyKind* kind = enemyKindNamed(tank.name());
    // The tank must already carry its kind's name; when no kind matches, the null check falls to
    // the ordinary enemy bullet.
    gun.bullet = kind && kind->bulletSpeed >= kFastBullet ? weapons.enemyFast : weapons.enemy;
  } else {
    gun.bullet = weapons.weak;
    gun.shotSound = &tank.add<eng::SoundSource>("PlayerShot");
  }
}

void addBorderBulletStops(eng::Object& borderSide) { borderSide.add<BulletDestroy>(); }
