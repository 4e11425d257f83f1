#pragma once
// What the game adds to the engine's runner for tests and tools: the input-script verbs that
// set a battle up, and the battle's keys of each frame-trace line.
//   <frame> kill-enemies      every enemy tank on the field is hit as by the player's bullet
//   <frame> powerup <1..6>    the power-up of that kind appears under the player's tank
//   <frame> lives <N>         the player's tank has N lives
//   <frame> level <1..4>      the player's tank is at upgrade level N
//   <frame> player <1..2>     the verbs after it act on that player's tank (at first the first's)
#include <cstdint>
#include <nlohmann/json_fwd.hpp>

namespace eng {
class Engine;
struct GameHooks;
}  // namespace eng

class RunnerHooks {
 public:
  // The verbs act only while this is set. The game's start sets it when the run has an input
  // script; an attract-mode battle ignores them all the same.
  static bool cheatsOn;

  // Registers the verbs and the trace keys with the runner.
  static void install(eng::GameHooks& hooks);

  // "stage", "score", "kills", "players", "kills2", "lives", "level", "guns" and "enemies" of
  // the frame just run; outside a battle the counts are 0, lives and level null. Score, kills,
  // lives and level are the first player's; "kills2" the second player's kills.
  static void traceFields(eng::Engine& engine, nlohmann::ordered_json& line);

  // The verbs by their number, in the order above (0 kill-enemies to 4 player), as a script
  // or a replay calls them.
  static void runVerb(eng::Engine& engine, int verb, int32_t value);

  static void killEnemies(eng::Engine& engine);
  static void showPowerUp(eng::Engine& engine, int kind);
  static void setLives(eng::Engine& engine, int lives);
  static void setLevel(eng::Engine& engine, int level);
  // The base falls as under an enemy's bullet: the game is lost.
  static void hitBase(eng::Engine& engine);
  // The player whose tank the verbs act on, and who is credited with what they destroy.
  static int player;
};
