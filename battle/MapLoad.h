#pragma once
// The stage loader on the base object: empties the battlefield, resets the player's tank and
// the stage-wide components, builds the cells of the stage's map, and moves on to the next
// stage after a cleared one.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "battlefield/CellKinds.h"
#include "engine/audio/SoundSource.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "foundations/ArgsPointer.h"

class Settings;

namespace eng {
class Object;
}

class MapLoad : public eng::Behaviour<MapLoad> {
 public:
  eng::ObjectRef generatedWallFolder;
  eng::ObjectRef generatedEnemyFolder;
  eng::ObjectRef generatedBulletFolder;
  eng::ObjectRef spawnLocation;
  eng::ObjectRef powerUp;
  // Each cell kind's template, in the order of the cell kinds' table; none for the empty cell.
  std::array<eng::TemplateRef, battlefield::kCellKinds.size()> cells;
  eng::ComponentRef<eng::SoundSource> levelStarting;
  eng::ObjectRef stageCard;  // told "ShowStage" with the stage's number as it begins

  // The last stage: clearing it leads back to the stage selection instead of a next stage.
  static constexpr int32_t kLastStage = 36;

  // The template of a map character's kind; null for the empty cell or an unknown character.
  const eng::Object* templateFor(char ch) const;

  static void declareMessages(eng::Messages<MapLoad>& m);

  void awake() override;

  // The stage start.
  void LoadMap(int32_t lev);
  // The step after the tally: a cleared stage (won) is recorded and the next one starts.
  void LoadMap(bool won);
  // Marks the stage of s.Level completed and opens the one after it; false when it was the
  // last stage, with none to open. Saves nothing.
  static bool recordCleared(Settings& s);
  // Whether each seat past the first plays, as the spawner asks.
  void GetMultiplayer(ArgsPointer<bool>& pointer);
  // Removes everything shown under folder whose name lacks "Generated" (the folder stays).
  void DeleteChilds(eng::Object* folder);
  // The map the stage was built from, as its text has it (empty rows for a stage without one).
  const std::vector<std::string>& mapRows() const { return rows_; }

 private:
  void GenerateObjects(const std::vector<std::string>& m);
  // A player's tank back at its start, ready, with the stage's shield; one that is out of
  // the game stays where it is parked.
  void resetPlayer(eng::Object* tank);

  // The stage-start tune; under a full-screen advert, which silences the game, it plays as
  // the advert closes.
  void playStartTune();
  eng::Routine startTuneAfterAdvert();

  bool multiplayer = false;
  int32_t players_ = 1;  // the seats in play
  bool tuneWaiting_ = false;
  std::vector<std::string> rows_;
};
