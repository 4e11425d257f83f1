#include "combat/PlayerMovement.h"

#include "battle/GameControl.h"
#include "battlefield/SeatTanks.h"
#include "combat/Player.h"
#include "engine/core/Engine.h"
#include "engine/core/Math.h"
#include "foundations/Settings.h"

namespace {

bool soundOn() { return Settings::control && Settings::control->IsSoundOn; }

// Only the tank of a player in the battle reads flags and makes engine sounds.
bool inPlay(int32_t player) {
  const GameControl* gc = GameControl::control;
  return player == 1 || (gc && gc->playerInPlay(player));
}

// One direction's axis from its two flags: both or neither cancel out.
float axisOf(bool positive, bool negative) {
  if (positive && negative) return 0;
  if (positive) return 1;
  if (negative) return -1;
  return 0;
}

}  // namespace

void PlayerMovement::declareMessages(eng::Messages<PlayerMovement>& m) {
  m.on("ResetPosition", &PlayerMovement::ResetPosition);
}

void PlayerMovement::awake() { takeOwnParts(); }

void PlayerMovement::takeOwnParts() {
  anim = object().get<eng::Animator>();
  trans = object();
}

void PlayerMovement::update() {
  // Paused (no physics steps to keep the sound up to date) or with the sound off, the engine
  // is silent; the next physics step starts it again.
  if (inPlay(player) && (engine().timeScale() == 0 || !soundOn())) stopEngineSounds();
  if (Settings::control && Settings::control->IsJoystick)
    if (GameControl* gc = GameControl::control)
      if (inPlay(player)) gc->getJoystickInput(player);
  CalculateAxis();
  eng::Animator* a = anim.get();
  if (!a) return;
  a->setBool("isMoving", isMoving);
  a->setFloat("input_x", input_x);
  a->setFloat("input_y", input_y);
  if (a->getBool("hit")) a->setBool("isMoving", false);
}

void PlayerMovement::fixedUpdate() {
  // An exploding tank neither moves, turns nor changes its engine sound.
  if (exploding()) return;
  ChangeInputFromMultipleKeyPresses();
  ActualyChangingCoordinatesAccordingToInput();
  const GameControl* gc = GameControl::control;
  if (gc && gc->isStopMovingSound) {
    stopEngineSounds();
  } else {
    ApplyMovementSound();
  }
}

bool PlayerMovement::exploding() const {
  const eng::Animator* a = anim.get();
  return a && a->getBool("hit");
}

void PlayerMovement::CalculateAxis() {
  if (!inPlay(player)) return;
  GameControl* gc = GameControl::control;
  // A stunned tank stands where the partner's shot caught it.
  const Player* state = object().get<Player>();
  if (!gc || (state && state->isStunned())) {
    axis_x = axis_y = 0;
    return;
  }
  const ControlFlags& f = gc->flags(player);
  axis_x = axisOf(f.isRightButtonPress, f.isLeftButtonPress);
  axis_y = axisOf(f.isUpButtonPress, f.isDownButtonPress);
}

void PlayerMovement::ChangeInputFromMultipleKeyPresses() {
  // Held together, the vertical direction wins.
  if (axis_y != 0) {
    input_x = 0;
    input_y = axis_y;
  } else if (axis_x != 0) {
    input_x = axis_x;
    input_y = 0;
  }
}

void PlayerMovement::ActualyChangingCoordinatesAccordingToInput() {
  if (axis_x == 0 && axis_y == 0) {
    isMoving = false;
    return;
  }
  isMoving = true;
  eng::Object* t = trans.get();
  if (!t) return;
  eng::Vec3 p = t->position();
  p = {p.x + MaxSpeed * input_x, p.y + MaxSpeed * input_y, 0};
  // Across the way, onto the nearest grid line, so a turn snaps the tank into its lane.
  if (input_x == 0) p.x = eng::roundHalfEven(p.x);
  if (input_y == 0) p.y = eng::roundHalfEven(p.y);
  t->setPosition(p);
}

void PlayerMovement::ApplyMovementSound() {
  if (!inPlay(player)) return;
  eng::SoundSource* idle = notMovingSound.get();
  eng::SoundSource* moving = movingSound.get();
  if (!soundOn()) {
    stopEngineSounds();
    return;
  }
  if (IsSomethingPressed() && !(moving && moving->isPlaying())) {
    if (idle) idle->stop();
    if (moving) moving->play();
  } else if (!IsSomethingPressed() && !(idle && idle->isPlaying())) {
    if (idle) idle->play();
    if (moving) moving->stop();
  }
}

void PlayerMovement::stopEngineSounds() {
  if (eng::SoundSource* s = notMovingSound.get()) s->stop();
  if (eng::SoundSource* s = movingSound.get()) s->stop();
}

bool PlayerMovement::IsSomethingPressed() const {
  GameControl* gc = GameControl::control;
  return gc && gc->flags(player).anyDirection();
}

void PlayerMovement::ResetPosition() {
  // The stage start may reach the tank before it has woken.
  if (trans.empty()) takeOwnParts();
  eng::Object* t = trans.get();
  if (!t) return;
  if (player < 1 || player > GameControl::kPlayers) return;
  t->setPosition(seatStart(player));
  // A seat in the battle (the first always) starts facing up; one out of it keeps its way.
  if (inPlay(player)) {
    input_x = 0;
    input_y = 1;
  }
}
