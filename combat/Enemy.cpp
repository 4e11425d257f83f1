/*
 * Moves an enemy tank by a direction held in input_x and input_y, which the timer routine and edge
 * collisions change and each physics step applies. The animation gets copies of the direction,
 * bonus and lives, and other code reads them there, so the fields here are the ones to change. The
 * "hit" flag comes back the other way: once it is set in the animation, the tank stands still.
 */
#include "combat/Enemy.h"

#include "engine/core/Engine.h"
#include "engine/core/Math.h"

// changingPos must not be copied: a copy that took over true would have no routine of its own to
// clear it, and would never draw a new direction.
Enemy::Enemy(const Enemy& other)
    : Behaviour<Enemy>(other),
      MaxSpeed(other.MaxSpeed),
      isTemplate(other.isTemplate),
      bonus(other.bonus),
      lives(other.lives) {}

void Enemy::declareMessages(eng::Messages<Enemy>& m) {
  m.on("SetIsTemplate", &Enemy::SetIsTemplate).on("SetBonus", &Enemy::SetBonus).on("SetLives", &Enemy::SetLives);
}

void Enemy::awake() { takeOwnParts(); }

// The copy constructor leaves both references empty, so a copy finds its own object and animation
// here and not the template's.
void Enemy::takeOwnParts() {
  tank = object();
  anim = object().get<eng::Animator>();
}

int Enemy::draw() {
  if (!r) r = engine().newRandom();
  return r->range(0, 50);
}

bool Enemy::exploding() const {
  const eng::Animator* a = anim.get();
  return a && a->getBool("hit");
}

void Enemy::writeDirection() {
  if (eng::Animator* a = anim.get()) {
    a->setFloat("input_x", input_x);
    a->setFloat("input_y", input_y);
  }
}

void Enemy::update() {
  eng::Animator* a = anim.get();
  if (!a) return;
  writeDirection();
  a->setInt("bonus", bonus);
  a->setInt("lives", lives);
  // While frozen the freeze owns "isMoving".
  if (!isTemplate) a->setBool("isMoving", isMoving);
}

void Enemy::fixedUpdate() {
  if (isTemplate || exploding()) return;
  // changingPos lets one timer run at a time; when it clears, the next physics step starts
  // another.
  if (!changingPos) startRoutine(ChangePostition());
  if (input_x == 0 && input_y == 0) {
    isMoving = false;
  } else if (eng::Object* t = tank.get()) {
    isMoving = true;
    eng::Vec3 p = t->position();
    p = {p.x + MaxSpeed * input_x, p.y + MaxSpeed * input_y, 0};
    // Across the way, onto the nearest grid line, so a turn puts the tank into its lane.
    if (input_x == 0) p.x = eng::roundHalfEven(p.x);
    // Driving sideways at y = -2.6 puts the tank on y = -3.
    if (input_y == 0) p.y = eng::roundHalfEven(p.y);
    t->setPosition(p);
  }
  writeDirection();
}

void Enemy::turnAtEdge(float& along, float& across, int a) {
  // Heading down, along is -1. A draw of 7 gives k = 1: across becomes 0 and along 1, straight
  // back. A draw of 6 gives k = 0: across becomes -1 and along 0. Either way exactly one axis
  // moves.
  const int k = a % 3;
  across = static_cast<float>(k - 1);
  along = k == 1 ? -along : 0;
}

void Enemy::onCollisionEnter(eng::Object& /*other*/) {
  if (isTemplate) return;
  eng::Object* t = tank.get();
  if (!t) return;
  const eng::Vec3 p = t->position();
  if ((p.y < -kEdge && input_y < 0) || (p.y > kEdge && input_y > 0))
    turnAtEdge(input_y, input_x, draw());
  else if ((p.x < -kEdge && input_x < 0) || (p.x > kEdge && input_x > 0))
    turnAtEdge(input_x, input_y, draw());
  writeDirection();
}

eng::Routine Enemy::ChangePostition() {
  changingPos = true;
  co_await eng::seconds(kDirectionTime);
  // A frozen tank keeps its direction through the freeze.
  if (!isTemplate) SetRandomValues();
  // Cleared after a freeze too, or the thawed tank would never start another timer.
  changingPos = false;
}

void Enemy::SetRandomValues() {
  // Redrawn until exactly one axis moves: never still, never diagonal.
  do {
    // The remainder less 1 gives -1, 0 or 1. A pair such as (0, 0) or (1, -1) is thrown away,
    // while (0, -1) is kept.
    input_x = static_cast<float>(draw() % 3 - 1);
    input_y = static_cast<float>(draw() % 3 - 1);
  } while ((input_x == 0) == (input_y == 0));
}
