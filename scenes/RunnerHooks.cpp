#include "scenes/RunnerHooks.h"

#include <cstdint>
#include <iterator>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "battle/Eagle.h"
#include "battle/GameControl.h"
#include "battlefield/PowerUpKinds.h"
#include "combat/BulletTankDestroy.h"
#include "combat/Enemy.h"
#include "combat/Player.h"
#include "combat/PowerUp.h"
#include "combat/Shooting.h"
#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/runner/Runner.h"
#include "foundations/Settings.h"
#include "replay/Replays.h"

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
    // Objects on their way out are neither counted in the trace nor acted on.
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
  // An attract-mode battle is the game's own, never under test; a battle played back makes
  // the verbs its recording made (it, too, keeps nothing).
  const bool attract = Settings::control && Settings::control->isDemo && !replay::Replays::playing(engine);
  if (!RunnerHooks::cheatsOn || attract) {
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
  const eng::ScriptVerb shapes[] = {{"kill-enemies", Argument::None},
                                    {"powerup", Argument::Integer, 1, kPowerUpKindCount},
                                    {"lives", Argument::Integer, 0, 99},
                                    {"level", Argument::Integer, 1, 4},
                                    {"player", Argument::Integer, 1, GameControl::kPlayers},
                                    {"hit-base", Argument::None}};
  hooks.scriptVerbs.clear();
  for (int verb = 0; verb < static_cast<int>(std::size(shapes)); ++verb)
    hooks.scriptVerbs.push_back({shapes[verb], [verb](eng::Engine& e, const eng::ScriptEvent& ev) {
                                   const auto value = static_cast<int32_t>(ev.value);
                                   // A battle being recorded takes it down with the players' calls.
                                   replay::Replays::verbUsed(e, verb, value, player);
                                   runVerb(e, verb, value);
                                 }});
  player = 1;
  hooks.traceFrame = traceFields;
}

void RunnerHooks::runVerb(eng::Engine& engine, int verb, int32_t value) {
  switch (verb) {
    case 0: killEnemies(engine); break;
    case 1: showPowerUp(engine, value); break;
    case 2: setLives(engine, value); break;
    case 3: setLevel(engine, value); break;
    case 4: player = value; break;
    case 5: hitBase(engine); break;
    default: break;
  }
}

void RunnerHooks::traceFields(eng::Engine& engine, nlohmann::ordered_json& line) {
  const GameControl* gc = GameControl::control;
  line["stage"] = Settings::control ? Settings::control->Level : 0;
  line["score"] = gc ? gc->score : 0;
  line["kills"] = gc ? std::vector<int32_t>{gc->tank1, gc->tank2, gc->tank3, gc->tank4} : std::vector<int32_t>{0, 0, 0, 0};
  // The second player's, in a battle of two (0s with one).
  line["players"] = gc ? gc->playersInPlay() : 1;
  line["kills2"] = gc ? std::vector<int32_t>(gc->seats[1].kills.begin(), gc->seats[1].kills.end())
                      : std::vector<int32_t>{0, 0, 0, 0};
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
  // The hit component is read from the bullet object the gun refers to, without firing. A missing
  // tank, gun, bullet or component ends as a null hit, which the one check below reports.
  const eng::Object* bullet = gun ? gun->bullet.get() : nullptr;
  const BulletTankDestroy* hit = bullet ? bullet->get<BulletTankDestroy>() : nullptr;
  if (!hit) {
    engine.log().warning("kill-enemies: the player's tank has no bullet to hit with");
    return;
  }
  // The list was gathered before the first hit, so each tank is asked again in case an earlier hit
  // has started its removal.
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
  // With no such tank on the field nothing is sent or logged here, unlike powerup.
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
