#pragma once
// The game's state that outlives a scene: the stage to play, the control choice, the sound
// switch and the progress. The first instance, on the menu scene's "Settings" object, is
// the live one for the whole run; every other component reaches it through control.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"

class Settings : public eng::Behaviour<Settings> {
 public:
  // The live instance; null until the first one is created, and again once it is gone.
  static Settings* control;

  int32_t Level = 1;        // the stage to play, from 1
  bool IsFromGame = false;  // back in the menu from a battle: open the stage selection
  int32_t Players = 1;      // the players of the battle on this device, as chosen in the menu
  bool IsSoundOn = true;
  bool IsVibrationOn = true;  // a short buzz when the player's tank or the base is hit
  bool IsJoystick = false;  // the virtual joystick instead of the control pad
  float JoystickSize = 0;   // in tenths of the controls' natural size
  std::vector<int32_t> levelCompleted;  // per stage: -1 locked, 0 open, 1 completed
  int32_t highScore = 0;
  int32_t deadCount = 0;  // restarts and exits since the last full-screen advert
  bool isDemo = false;    // a demo battle plays: Save writes nothing
  bool shownHowToPlay = false;  // the first battle of this run has shown how to play

  // A stage from outside the shipped ones, tried on its own: a drawing of the construction
  // screen or a custom stage. Its battle records no progress and no high score, and every
  // way out of it leads to returnScene.
  struct Trial {
    std::vector<std::string> rows;  // the map, 26 rows of 26 cells
    int32_t roster = 1;             // the stage whose enemies come
    std::string returnScene = "Start";
    std::string label;              // shown for the stage number: "#3" for custom stage 3
    int32_t slot = 0;               // the custom stage's slot, 0 for an unsaved drawing
  };
  std::optional<Trial> trial;

  // What a battle that keeps nothing (the attract mode, a replay played back) may change in
  // the record: taken before it, put back after it.
  struct Snapshot {
    int32_t Level = 1;
    int32_t Players = 1;
    bool IsFromGame = false, IsSoundOn = true, IsJoystick = false, isDemo = false;
    float JoystickSize = 0;
    std::vector<int32_t> levelCompleted;
    int32_t highScore = 0, deadCount = 0;
    std::optional<Trial> trial;
  };
  Snapshot snapshot() const;
  void restore(const Snapshot& s);

  void awake() override;
  void onDestroy() override;
  ~Settings() override;

  bool IsTablet() const;
  // Writes levelCompleted and highScore to the save file; nothing while the file that is
  // there could not be read, nor while a demo plays.
  void Save();
  // Reads them back; a first start (or a damaged file) gets the defaults, saved at once. A
  // file that cannot be read gets the defaults in memory only, and stays as it is.
  void Load();
  // Entry index (0 to 10) of the wording table, in the device's language.
  std::string_view getWording(int32_t index) const;

  std::filesystem::path savePath() const;
  // Every key the game keeps in the stored preferences.
  static std::vector<std::string> preferenceKeys();
  static constexpr const char* kVibrationKey = "Vibration";
  // The buzz of a hit on the player's tank or the base, where the device has one and the
  // player wants it; never in a demo battle.
  void vibrateForHit();
  static constexpr int kHitBuzzMilliseconds = 60;

 private:
  void letGo();
  bool saveHeld_ = false;  // the file on disk could not be read: never write over it
};
