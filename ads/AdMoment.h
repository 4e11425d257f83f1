#pragma once
// The moment of play at which a full-screen advert shows: its words fit what just happened.
enum class AdMoment {
  StageCleared,  // the next stage follows
  GameOver,      // the stage was lost
  Restart,       // the player starts the stage again
  BackToMenu,    // the player leaves the battle for the menu
};
