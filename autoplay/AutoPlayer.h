#pragma once
// The demo player: drives a seat's tank (the first player's unless set otherwise) through
// that seat's direction and fire handlers of the battle controller, the way the on-screen
// controls and the keys do; it never moves an object
// itself. Each frame it reads the battlefield (cells, tanks, bullets, the power-up) and picks
// a place to go: in line with an enemy near the base first, then a power-up within reach,
// then in line with the nearest enemy. It drives there along the cheapest way over the
// places a tank can take, shooting brick out of its way, turns to enemies and enemy bullets
// in line and fires at them, and never fires where its shot would meet its own base or the
// brick around it.
#include <cstdint>
#include <vector>

#include "autoplay/FieldGrid.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/platform/Random.h"

class AutoPlayer : public eng::Behaviour<AutoPlayer> {
 public:
  // An enemy this close to the base (in units, on either axis), or in a line whose shots reach
  // the base once the brick in between is gone, draws the player back.
  static constexpr float kBaseAlarm = 6;
  // A power-up at most this far along the way (in cost units, FieldGrid::kStep a unit) is fetched.
  static constexpr int kPowerUpReach = 40 * autoplay::FieldGrid::kStep;
  // Enemy bullets this close in line are shot down.
  static constexpr float kBulletAlarm = 7;

  int32_t player = 1;  // whose tank: a seat of the battle controller, from 1

  void start() override;
  void update() override;

  // What it chose in its last frame, for tests and the scene dump.
  enum class Aim { None, Defend, PowerUp, Hunt, Guard };
  Aim aim() const { return aim_; }

  void dump(nlohmann::json& out) const override;

 private:
  struct Tank {
    float x, y;
    autoplay::Dir facing;
  };
  struct Seen {
    autoplay::FieldGrid grid;
    std::vector<Tank> enemies;
    std::vector<Tank> enemyBullets;  // position, with the direction below
    std::vector<autoplay::Dir> enemyBulletDirs;
    bool powerUpShown = false;
    float powerUpX = 0, powerUpY = 0;
  };
  struct Choice {
    autoplay::Place goal;
    autoplay::Dir face;  // toward what it aims at, once there
    bool faces = false;
    int cost = autoplay::FieldGrid::kUnreachable;
  };

  // The tanks, bullets and power-up, each frame; the cells, with each plan.
  void look(Seen& seen) const;
  void lookAtCells(Seen& seen) const;
  // The ways from the tank's place, weighed by the enemies, and the goal chosen on them.
  void plan(const Seen& seen, autoplay::Place me);
  Choice choose(const Seen& seen, const autoplay::FieldGrid::Ways& ways, autoplay::Place me);
  static void inLineWith(const Seen& seen, const autoplay::FieldGrid::Ways& ways, const Tank& enemy, Choice& best, bool defending);
  // An enemy or enemy bullet in line that a shot would meet first, nearest first.
  bool threatAhead(const Seen& seen, autoplay::Place me, autoplay::Dir d, float* distance) const;
  // An enemy bullet about to hit the tank: shoots it down or steps aside; false if none.
  bool incoming(const Seen& seen, const eng::Vec3& pos, autoplay::Place me, autoplay::Dir facing, bool gunReady);
  static bool bulletCrossing(const Seen& seen, autoplay::Place q);
  bool safeShot(const Seen& seen, autoplay::Place me, autoplay::Dir d) const;
  void press(autoplay::Dir d, bool drive, bool fire);
  void letGo();

  eng::ObjectRef player_, walls_, enemies_, bullets_, powerUp_, eagle_;
  std::vector<eng::ObjectRef> partners_;  // the other seats' tanks
  Aim aim_ = Aim::None;
  static constexpr int kReplanFrames = 20;
  bool planned_ = false;
  int planAge_ = 0;
  Seen seen_;
  mutable autoplay::FieldGrid cellsRead_;  // lookAtCells's, kept rather than made for each plan
  Choice choice_;
  std::vector<autoplay::Place> path_;
  // Getting unstuck: where the tank stood, since when, and a way out being tried.
  float lastX_ = 0, lastY_ = 0;
  int stillFrames_ = 0;
  int detourFrames_ = 0;
  autoplay::Dir detour_;
  eng::Random random_{0};  // seeded at start
};
