#pragma once
// The base and the game-over caption for the battle scene.
class GameControl;

namespace eng {
class Engine;
class Object;
}  // namespace eng

// Gives the base its Eagle (destruction sound, the player's tank, the tally if there is one)
// and puts the hidden game-over caption under the canvas, held by gc.GameOverText.
void equipBase(eng::Engine& e, eng::Object& eagle, eng::Object& player, eng::Object& canvas, GameControl& gc,
               eng::Object* countTanks);
