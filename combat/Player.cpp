#include "combat/Player.h"

#include <string>

#include "battle/GameControl.h"
#include "battlefield/PowerUpKinds.h"
#include "combat/Shooting.h"
#include "engine/core/Engine.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

void Player::declareMessages(eng::Messages<Player>& m) {
  m.on("SetShield", &Player::SetShield)
      .on("SetLevel", &Player::SetLevel)
      .on("Hit", &Player::Hit)
      .on("GetLives", &Player::GetLives)
      .on("SetLives", &Player::SetLives)
      .on("Stun", &Player::Stun);
}

void Player::start() { level = 1; }

void Player::update() {
  eng::Object& self = object();
  // Sent every frame: by the messages' ids, not looked up by name each time.
  static const eng::MessageId setBullet = eng::internMessage("SetBullet");
  static const eng::MessageId setMaxBullets = eng::internMessage("SetMaxBullets");
  // Above level 4 nothing is sent, so the gun keeps its level-4 equipment.
  switch (level) {
    case 1: self.send(setBullet, bulletWeak); self.send(setMaxBullets, int32_t{1}); break;
    case 2: self.send(setBullet, bulletFast); self.send(setMaxBullets, int32_t{1}); break;
    case 3: self.send(setBullet, bulletFast); self.send(setMaxBullets, int32_t{2}); break;
    case 4: self.send(setBullet, bulletStrong); self.send(setMaxBullets, int32_t{2}); break;
    default: break;
  }
  if (eng::Animator* a = self.get<eng::Animator>()) a->setInt("level", level);
  if (eng::Text* t = playerLives.get()) t->setText(std::to_string(lives));
}

void Player::onTriggerEnter(eng::Object& other) {
  if (!other.nameContains("PowerUp")) return;
  const eng::Animator* a = other.get<eng::Animator>();
  const auto kind = static_cast<int32_t>(eng::roundHalfEven(a ? a->getFloat("bonus") : 0.0f));
  // Whoever takes it is credited with what it destroys.
  other.send("SetTaker", playerNumber());
  const PowerUpKind* k = powerUpKind(kind);
  if (k) {
    switch (k->effect) {
      case PowerUpEffect::Upgrade: ++level; break;
      case PowerUpEffect::DestroyAll: other.send("DestroyAllTanks"); break;
      case PowerUpEffect::Freeze: other.send("FreezeTime"); break;
      case PowerUpEffect::Shield: SetShield(k->seconds); break;
      case PowerUpEffect::ExtraLife: ++lives; break;
      case PowerUpEffect::Fortress:
        // The base's wall is the stage loader's, on the base.
        if (eng::Object* base = engine().find("Eagle")) base->send("Fortify", k->seconds);
        break;
    }
  }
  // A number no kind has still scores as a pick-up.
  const int32_t points = k ? k->points : kPowerUpKinds[0].points;
  if (GameControl* gc = GameControl::control) {
    gc->scoreOf(playerNumber()) += points;
    if (const eng::TemplateRef* popUp = gc->popUpFor(points))
      if (const eng::Object* o = popUp->get()) engine().instantiate(*o, other.position(), other.rotation());
  }
  other.send("HidePowerUp");
}

void Player::SetShield(int32_t time) {
  // A running countdown picks up the new time; only a stopped one needs starting.
  if (shieldTime <= 0) {
    shieldTime = time;
    startRoutine(ShieldEnumerator());
  }
  // Replaces the time left instead of adding to it: 15 taken with 4 left gives 15, not 19.
  shieldTime = time;
  showShield(true);
}

eng::Routine Player::ShieldEnumerator() {
  while (shieldTime > 0) {
    co_await eng::seconds(1);
    --shieldTime;
  }
  // A stun under way keeps the look until it ends.
  showShield(stunned_);
}

void Player::Stun() {
  stunned_ = true;
  showShield(true);
  startRoutine(StunEnumerator(++stunRound_));
}

eng::Routine Player::StunEnumerator(int32_t round) {
  co_await eng::seconds(kStunTime);
  // Stuns at 0 s and 1 s are rounds 1 and 2. The first countdown wakes at 2 s, finds round 2 and
  // leaves the tank stunned; the second frees it at 3 s.
  if (round != stunRound_) co_return;
  stunned_ = false;
  showShield(shieldTime > 0);
}

int32_t Player::playerNumber() const {
  // The gun holds the player number, so score and kill credit follow it.
  const Shooting* gun = object().get<Shooting>();
  return gun ? gun->player : 1;
}

void Player::showShield(bool on) {
  if (eng::Animator* s = shieldAnim.get()) s->setBool("isOn", on);
  if (eng::Animator* a = object().get<eng::Animator>()) a->setBool("shield", on);
}
