/*
 * Runs the single power-up object, which is moved between the parking place and the field rather
 * than created and removed. Messages drive it: a bullet's hit shows it, and the player's touch
 * names the taker, sets off the effect and then hides it. The freeze is shared through freezeTime,
 * which update enforces every frame and FreezeEnumerator counts down.
 */
#include "combat/PowerUp.h"

#include "battle/GameControl.h"
#include "battlefield/PowerUpKinds.h"
#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "foundations/Settings.h"

namespace {
void play(const eng::ComponentRef<eng::SoundSource>& sound) {
  if (!Settings::control || !Settings::control->IsSoundOn) return;
  if (eng::SoundSource* s = sound.get()) s->play();
}
}  // namespace

void PowerUp::declareMessages(eng::Messages<PowerUp>& m) {
  m.on("Reset", &PowerUp::Reset)
      .on("ShowPowerUp", &PowerUp::ShowPowerUp)
      .on("HidePowerUp", &PowerUp::HidePowerUp)
      .on("LeaveField", &PowerUp::LeaveField)
      .on("SetTaker", &PowerUp::SetTaker)
      .on("DestroyAllTanks", &PowerUp::DestroyAllTanks)
      .on("FreezeTime", &PowerUp::FreezeTime)
      .on("GetFreezing", &PowerUp::GetFreezing);
}

void PowerUp::awake() {
  // Must come before Reset, which parks the object through this handle.
  trans = object();
  r = engine().newRandom();
  Reset();
}

void PowerUp::Reset() {
  if (eng::Object* t = trans.get()) t->setPosition(kParking);
  // Ends a freeze for the frame step at once; a running countdown ends at its next tick.
  freezeTime = -100;
}

template <class F>
void PowerUp::forEachEnemy(F&& f) {
  eng::Object* folder = generatedEnemyFolder.get();
  if (!folder) return;
  for (eng::Object* o : folder->hierarchy(true))
    if (!o->nameContains("Generated")) f(*o);
}

void PowerUp::update() {
  // The player's tank reads the kind from this animation value and rounds it back to a whole
  // number.
  if (auto* a = object().get<eng::Animator>()) a->setFloat("bonus", static_cast<float>(bonus));
  if (freezeTime < 1) return;
  // Repeated every frame, so a tank that enters during the freeze is stopped too.
  forEachEnemy([](eng::Object& tank) {
    tank.send("SetIsTemplate", true);
    if (auto* a = tank.get<eng::Animator>()) a->setBool("isMoving", false);
  });
}

void PowerUp::ShowPowerUp(int32_t kind) {
  if (kind <= 0) return;  // a tank that carried nothing
  // A second carrier hit while the power-up is still out replaces its kind and moves it.
  bonus = kind;
  play(powerUpShowUp);
  const float x = GetRanCoord();
  const float y = GetRanCoord();
  if (eng::Object* t = trans.get()) t->setPosition({x, y, 0});
}

// Works in tenths of a unit: a draw of 37 gives 3.7 and -120 gives -12.
float PowerUp::GetRanCoord() { return static_cast<float>(r.range(-120, 120)) / 10.0f; }

void PowerUp::HidePowerUp() {
  play(powerUpTaken);
  if (eng::Object* t = trans.get()) t->setPosition(kParking);
}

void PowerUp::LeaveField() {
  if (eng::Object* t = trans.get()) t->setPosition(kParking);
}

void PowerUp::DestroyAllTanks() {
  // Armour does not matter: every tank goes, and counts. One already exploding was counted
  // by the bullet that hit it.
  forEachEnemy([this](eng::Object& tank) {
    auto* a = tank.get<eng::Animator>();
    // The flag is also what keeps later bullets from counting the same tank again.
    if (a && a->getBool("hit")) return;
    if (a) a->setBool("hit", true);
    GameControl::countDestroyedTank(tank, taker);
  });
}

void PowerUp::FreezeTime() {
  const int32_t seconds = powerUpKindOf(PowerUpEffect::Freeze).seconds;
  if (freezeTime <= 0) {
    // Set before the start, as the countdown ends at once if it finds no time left. A pick-up
    // during a freeze restarts the time and does not add to it.
    freezeTime = seconds;
    startRoutine(FreezeEnumerator());
  }
  freezeTime = seconds;
}

eng::Routine PowerUp::FreezeEnumerator() {
  while (freezeTime > 0) {
    co_await eng::seconds(1);
    freezeTime -= 1;
  }
  // By now freezeTime is below 1, so update no longer stops the tanks this releases.
  forEachEnemy([](eng::Object& tank) {
    tank.send("SetIsTemplate", false);
    if (auto* a = tank.get<eng::Animator>()) a->setBool("isMoving", true);
  });
}
