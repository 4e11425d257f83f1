#include "scenes/RunnerHooks.h"

#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "battle/Eagle.h"
#include "battle/GameControl.h"
#include "combat/BulletTankDestroy.h"
#include "combat/Enemy.h"
#include "combat/Player.h"
#include "combat/PowerUp.h"
#include "combat/Shooting.h"
#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/runner/Runner.h"
#include "foundations/Settings.h"

bool RunnerHooks::cheatsOn = false;
int RunnerHooks::player = 1;

namespace {

// What the battle has on the field: shown objects only, so the templates waiting under their
// hidden holder are left out.
struct Field {
  eng::Object* player = nullptr;
  eng::Object* powerUp = nullptr;
  std::vector<eng::Object*> enemies;
  std::vector<eng::Object*> guns;
};

// With the tank of the verbs' player, or of the one given.
Field field(eng::Engine& engine, int player = RunnerHooks::player) {
  Field f;
  for (eng::Object* o : engine.allObjects(true)) {
    if (o->removing()) continue;
    if (const Player* p = o->get<Player>(); !f.player && p && p->playerNumber() == player) f.player = o;
    if (!f.powerUp && o->get<PowerUp>()) f.powerUp = o;
    if (o->get<Enemy>()) f.enemies.push_back(o);
    if (o->get<Shooting>()) f.guns.push_back(o);
  }
  return f;
}

// The verbs set up a battle under test, never anything else.
bool ready(eng::Engine& engine, const char* verb) {
  if (!RunnerHooks::cheatsOn) {
    engine.log().warning(std::string(verb) + ": test verbs are off in this battle");
    return false;
  }
  if (!GameControl::control) {
    engine.log().warning(std::string(verb) + ": there is no battle");
    return false;
  }
  return true;
}

}  // namespace

void RunnerHooks::install(eng::GameHooks& hooks) {
  using Argument = eng::ScriptVerb::Argument;
  hooks.scriptVerbs = {
      {{"kill-enemies", Argument::None}, [](eng::Engine& e, const eng::ScriptEvent&) { killEnemies(e); }},
      {{"powerup", Argument::Integer, 1, 5},
       [](eng::Engine& e, const eng::ScriptEvent& ev) { showPowerUp(e, static_cast<int>(ev.value)); }},
      {{"lives", Argument::Integer, 0, 99},
       [](eng::Engine& e, const eng::ScriptEvent& ev) { setLives(e, static_cast<int>(ev.value)); }},
      {{"level", Argument::Integer, 1, 4},
       [](eng::Engine& e, const eng::ScriptEvent& ev) { setLevel(e, static_cast<int>(ev.value)); }},
      {{"hit-base", Argument::None}, [](eng::Engine& e, const eng::ScriptEvent&) { hitBase(e); }},
      {{"player", Argument::Integer, 1, 2},
       [](eng::Engine&, const eng::ScriptEvent& ev) { player = static_cast<int>(ev.value); }},
  };
  player = 1;
  hooks.traceFrame = traceFields;
}

void RunnerHooks::traceFields(eng::Engine& engine, nlohmann::ordered_json& line) {
  const GameControl* gc = GameControl::control;
  line["stage"] = Settings::control ? Settings::control->Level : 0;
  line["score"] = gc ? gc->score : 0;
  line["kills"] = gc ? std::vector<int32_t>{gc->tank1, gc->tank2, gc->tank3, gc->tank4} : std::vector<int32_t>{0, 0, 0, 0};
  // The second player's, in a battle of two (0s with one).
  line["players"] = gc && gc->isMultiplayer ? 2 : 1;
  line["kills2"] = gc ? std::vector<int32_t>(gc->secondTanks.begin(), gc->secondTanks.end()) : std::vector<int32_t>{0, 0, 0, 0};
  const Field f = gc ? field(engine, 1) : Field{};
  const Player* player = f.player ? f.player->get<Player>() : nullptr;
  line["lives"] = player ? nlohmann::ordered_json(player->lives) : nlohmann::ordered_json();
  line["level"] = player ? nlohmann::ordered_json(player->level) : nlohmann::ordered_json();
  nlohmann::ordered_json guns = nlohmann::ordered_json::array();
  for (eng::Object* o : f.guns) {
    const Shooting* gun = o->get<Shooting>();
    nlohmann::ordered_json g;
    g["tank"] = o->path();
    g["bullets"] = gun->alreadyShot;
    g["max"] = gun->maxBulletsAtOneTime;
    guns.push_back(std::move(g));
  }
  line["guns"] = std::move(guns);
  line["enemies"] = f.enemies.size();
}

void RunnerHooks::killEnemies(eng::Engine& engine) {
  if (!ready(engine, "kill-enemies")) return;
  const Field f = field(engine);
  // The hit of the bullet the player's gun fires now, with its sounds and its power-up.
  const Shooting* gun = f.player ? f.player->get<Shooting>() : nullptr;
  const eng::Object* bullet = gun ? gun->bullet.get() : nullptr;
  const BulletTankDestroy* hit = bullet ? bullet->get<BulletTankDestroy>() : nullptr;
  if (!hit) {
    engine.log().warning("kill-enemies: the player's tank has no bullet to hit with");
    return;
  }
  for (eng::Object* tank : f.enemies)
    if (!tank->removing()) hit->hitEnemyTank(*tank, player);
}

void RunnerHooks::showPowerUp(eng::Engine& engine, int kind) {
  if (!ready(engine, "powerup")) return;
  const Field f = field(engine);
  if (!f.player || !f.powerUp) {
    engine.log().warning("powerup: no player's tank or power-up on the field");
    return;
  }
  f.powerUp->send("ShowPowerUp", int32_t{kind});
  f.powerUp->setPosition(f.player->position());
  // The kind as the power-up's next frame would show it: the tank may touch it first.
  if (auto* a = f.powerUp->get<eng::Animator>()) a->setFloat("bonus", static_cast<float>(kind));
}

void RunnerHooks::setLives(eng::Engine& engine, int lives) {
  if (!ready(engine, "lives")) return;
  if (eng::Object* p = field(engine).player) p->send("SetLives", int32_t{lives});
}

void RunnerHooks::hitBase(eng::Engine& engine) {
  if (!ready(engine, "hit-base")) return;
  for (eng::Object* o : engine.allObjects(true))
    if (Eagle* base = o->removing() ? nullptr : o->get<Eagle>()) base->fall();
}

void RunnerHooks::setLevel(eng::Engine& engine, int level) {
  if (!ready(engine, "level")) return;
  if (eng::Object* p = field(engine).player) p->send("SetLevel", int32_t{level});
}
