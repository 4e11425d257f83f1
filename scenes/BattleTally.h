#pragma once
// The battle scene's tally panel, score pop-up templates and game-over screen.
#include <cstdint>

#include "battle/GameControl.h"
#include "engine/core/Engine.h"

// The hidden tally panel over the field with its counting component; returns the panel. It
// counts in a column for each of the players.
eng::Object& addTally(eng::Engine& e, eng::Object& canvas, GameControl& gc, int32_t players = 1);
// The five score pop-up templates under the hidden holder, drawn above the tanks.
void addScorePopUps(eng::Engine& e, eng::Object& templates, GameControl& gc);
// The hidden game-over screen with the score, its restart and menu buttons and its tune;
// clicks, the scene's Sound, clicks its buttons. It shows each player's score.
void addGameOverScreen(eng::Engine& e, eng::Object& canvas, GameControl& gc, eng::Object* clicks = nullptr,
                       int32_t players = 1);
