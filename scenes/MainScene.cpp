#include "scenes/MainScene.h"

#include <algorithm>
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "battle/BattleScreenLayout.h"
#include "battle/Eagle.h"
#include "battle/EnemySpawning.h"
#include "battle/Fortress.h"
#include "battle/GameControl.h"
#include "battle/KeyboardControls.h"
#include "battle/MapLoad.h"
#include "battle/PlayerControls.h"
#include "battle/PlayerSeat.h"
#include "battlefield/BrickBody.h"
#include "battlefield/CellKinds.h"
#include "battlefield/SeatTanks.h"
#include "combat/PlayerMovement.h"
#include "combat/PowerUp.h"
#include "combat/Shooting.h"
#include "engine/anim/Animator.h"
#include "engine/audio/SoundSource.h"
#include "engine/core/Engine.h"
#include "engine/physics/Body.h"
#include "engine/scene/SceneFile.h"
#include "engine/ui/ButtonWidget.h"
#include "engine/ui/FocusScope.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/VirtualJoystick.h"
#include "replay/Replays.h"
#include "foundations/Settings.h"
#include "foundations/Sound.h"
#include "scenes/BattleBase.h"
#include "scenes/BattleEnemies.h"
#include "scenes/BattlePause.h"
#include "scenes/BattlePlayer.h"
#include "scenes/BattleTally.h"
#include "scenes/BattleWeapons.h"
#include "scenes/Layers.h"
#include "scenes/MenuTypes.h"

namespace {

// The machines carry their drawing layers; a layer given here overrides the machine's.
eng::Animator& animate(eng::Object& o, const char* machine, std::optional<int> layer = {}) {
  auto& a = o.add<eng::Animator>(machine);
  if (layer) a.layer = layer;
  return a;
}

// A cell covers the unit square up and to the right of its point. Bush and ice have no body:
// tanks drive through both, bullets fly over them.
// A cell kind's template: drawn at its depth, with a body for what it stops.
eng::Object& cellTemplate(eng::Engine& e, eng::Object& holder, const battlefield::CellKind& kind) {
  eng::Object& cell = e.create(std::string(kind.name), &holder);
  const int layer = kind.depth == battlefield::CellDepth::Under  ? layers::kIceLayer
                    : kind.depth == battlefield::CellDepth::Over ? layers::kBushLayer
                                                                 : layers::kCellLayer;
  animate(cell, std::string(kind.machine).c_str(), layer);
  if (kind.stopsTanks || kind.stopsBullets) {
    auto& body = cell.add<eng::Body>();
    body.category = kind.stopsBullets ? layers::kWall : layers::kWater;
    body.mask = static_cast<uint16_t>((kind.stopsTanks ? layers::kTank : 0) | (kind.stopsBullets ? layers::kBullet : 0));
    body.addBox({1, 1}, {0.5f, 0.5f});
  }
  // Brick wears away part by part, and its body with it; steel stands whole until it goes.
  if (kind.shotAway) cell.add<BrickBody>();
  return cell;
}

// The field's edge: four solid slabs just outside the 26 x 26 cells.
void addBorder(eng::Engine& e, eng::Object& battlefield) {
  eng::Object& border = e.create("Border", &battlefield);
  struct Side {
    const char* name;
    eng::Vec2 centre, size;
  };
  for (const Side& s : {Side{"Border Top", {0, 14}, {30, 2}}, Side{"Border Bottom", {0, -14}, {30, 2}},
                        Side{"Border Left", {-14, 0}, {2, 30}}, Side{"Border Right", {14, 0}, {2, 30}}}) {
    eng::Object& side = e.create(s.name, &border);
    side.setPosition({s.centre.x, s.centre.y, 0});
    auto& body = side.add<eng::Body>();
    body.category = layers::kBorder;
    body.mask = layers::kTank | layers::kBullet;
    body.addBox(s.size);
    addBorderBulletStops(side);
  }
}

// The battle screen's pieces are the HUD file's objects and templates; an object made from a
// template is named after it: the first seat's "ControlPad", the second's "ControlPad2".
constexpr const char* kHud = "BattleHud";

eng::Object* fromHud(eng::Engine& e, eng::Object& canvas, const std::string& name) {
  eng::SceneFile::makeFrom(e, kHud, name, {name}, canvas);
  return canvas.findChild(name);
}

eng::Text* textOf(eng::Object* o) { return o ? o->get<eng::Text>() : nullptr; }

// A seat's lives, score and controls, handed to the controller's seat and the layout; the
// tank's state keeps the lives' count.
void addSeatHud(eng::Engine& e, eng::Object& canvas, GameControl& gc, BattleScreenLayout& layout, size_t seat,
                const BattleWeapons& weapons) {
  const std::string suffix = seat == 0 ? "" : std::to_string(seat + 1);
  BattleScreenLayout::SeatWidgets w;
  w.livesIcon = fromHud(e, canvas, "LivesIcon" + suffix);
  w.livesText = textOf(fromHud(e, canvas, "LivesText" + suffix));
  w.scoreText = textOf(fromHud(e, canvas, "ScoreText" + suffix));
  w.controlPad = fromHud(e, canvas, "ControlPad" + suffix);
  w.joystick = fromHud(e, canvas, "Joystick" + suffix);
  w.stick = w.joystick ? w.joystick->get<eng::VirtualJoystick>() : nullptr;
  w.fire = fromHud(e, canvas, "Fire" + suffix);
  PlayerSeat& s = gc.seats[seat];
  s.controlPad = w.controlPad;
  s.joystick = w.joystick;
  s.stick = w.stick;
  layout.takeSeat(seat, w);
  if (eng::Object* tank = s.tank.get(); tank && w.livesText) equipPlayerState(e, *tank, weapons, w.livesText->object());
}

// The upper right: the sound switch and pause, over everything else, so the sound can change
// paused. Pausing shows the pause screen, which its resume button hides again.
void addScreenButtons(eng::Engine& e, eng::Object& canvas, KeyboardControls& keys, PauseScreen& paused,
                      BattleScreenLayout& layout) {
  if (eng::Object* sound = fromHud(e, canvas, "SoundSwitch")) {
    if (auto* toggle = sound->get<eng::Toggle>())
      toggle->setIsOnWithoutNotify(!Settings::control || Settings::control->IsSoundOn);
    // Paused, the keyboard and controllers reach the switch too.
    if (auto* scope = paused.screen.get<eng::FocusScope>()) scope->also.push_back(sound->ref());
    layout.SoundSwitch = sound;
  }
  if (eng::Object* pause = fromHud(e, canvas, "Pause")) {
    keys.pauseButton = pause->get<eng::ButtonWidget>();
    layout.Pause = pause;
  }
  keys.resumeButton = &paused.resume;
}

// A player's tank at its start, facing up: its body, its engine sounds and its driving.
eng::Object& addPlayerTank(eng::Engine& e, eng::Object& battlefield, int32_t number) {
  const SeatTank& seat = kSeatTanks[static_cast<size_t>(number - 1)];
  eng::Object& tank = e.create(std::string(seat.name), &battlefield);
  tank.setPosition(seatStart(number));
  animate(tank, std::string(seat.machine).c_str());
  auto& body = tank.add<eng::Body>();
  body.type = eng::BodyType::Dynamic;
  body.category = layers::kTank;
  body.mask = layers::kTank | layers::kWall | layers::kWater | layers::kBorder | layers::kBase | layers::kBullet |
              layers::kPowerUp;
  // Just under two cells, so that the tank fits a lane two cells wide.
  body.addBox({1.95f, 1.95f});
  auto& idle = tank.add<eng::SoundSource>("EngineIdle", true);
  auto& moving = tank.add<eng::SoundSource>("EngineMoving", true);
  auto& movement = tank.add<PlayerMovement>();
  movement.player = number;
  movement.notMovingSound = &idle;
  movement.movingSound = &moving;
  return tank;
}

}  // namespace

void buildMainScene(eng::Engine& e) {
  replay::Replays::battleBegins(e);
  // Templates wait under a hidden holder: they are copied, never shown themselves.
  eng::Object& templates = e.create("Templates");
  templates.setActive(false);
  std::array<eng::TemplateRef, battlefield::kCellKinds.size()> cells;
  for (size_t k = 0; k < cells.size(); ++k)
    if (const battlefield::CellKind& kind = battlefield::kCellKinds[k]; !kind.name.empty()) cells[k] = cellTemplate(e, templates, kind);

  // First in the scene, so that it is the live controller before the base starts the stage.
  eng::Object& control = e.create("GameControl");
  auto& gc = control.add<GameControl>();
  // Beside the controller and before the tank, so a key pressed in a frame steers in it.
  auto& keys = control.add<KeyboardControls>();

  eng::Object& battlefield = e.create("Battlefield");
  eng::Object& walls = e.create("Generated Walls", &battlefield);
  eng::Object& enemies = e.create("Generated Enemies", &battlefield);
  eng::Object& bullets = e.create("Generated Bullets", &battlefield);
  addBorder(e, battlefield);

  // A tank for each seat in play, at its start.
  const int32_t players = GameControl::playersChosen();
  std::vector<eng::Object*> tanks;
  for (int32_t p = 1; p <= players; ++p) tanks.push_back(&addPlayerTank(e, battlefield, p));
  eng::Object& player = *tanks[0];

  // The spawner starts at the first spawn point, the top-left corner.
  eng::Object& spawner = e.create("EnemySpawn", &battlefield);
  spawner.setPosition({-12, 12, 0});
  animate(spawner, "SpawnEffect");

  // Parked far off the field until a carrier is hit.
  eng::Object& powerUp = e.create("PowerUp", &battlefield);
  powerUp.setPosition({0, 100, 0});
  animate(powerUp, "PowerUp");
  {
    auto& body = powerUp.add<eng::Body>();
    body.category = layers::kPowerUp;
    body.mask = layers::kTank;
    body.addBox({1.6f, 1.6f}, {}, true);
  }
  {
    auto& p = powerUp.add<PowerUp>();
    p.generatedEnemyFolder = enemies;
    p.powerUpShowUp = &powerUp.add<eng::SoundSource>("PowerUpAppear");
    p.powerUpTaken = &powerUp.add<eng::SoundSource>("PowerUpTaken");
  }

  eng::Object& sounds = e.create("Sounds");
  eng::Object& levelStarting = e.create("LevelStarting", &sounds);
  auto& startSound = levelStarting.add<eng::SoundSource>("StageStart");

  // The base stands over the cells x = -1 and 0 of the two bottom rows.
  eng::Object& eagle = e.create("Eagle", &battlefield);
  eagle.setPosition({0, -12, 0});
  animate(eagle, "EagleBase");
  {
    auto& body = eagle.add<eng::Body>();
    body.category = layers::kBase;
    body.mask = layers::kTank | layers::kBullet;
    body.addBox({2, 2});
  }
  auto& map = eagle.add<MapLoad>();
  map.generatedWallFolder = walls;
  map.generatedEnemyFolder = enemies;
  map.generatedBulletFolder = bullets;
  map.spawnLocation = spawner;
  map.powerUp = powerUp;
  for (size_t s = 0; s < tanks.size(); ++s) gc.seats[s].tank = *tanks[s];
  map.cells = cells;
  map.levelStarting = &startSound;
  eagle.add<Fortress>();

  // The guns: the player's tank fires what its upgrade level gives it.
  const BattleWeapons weapons = addBulletTemplates(e, templates, walls, powerUp);
  for (size_t s = 0; s < tanks.size(); ++s)
    equipGun(*tanks[s], weapons, bullets, eagle, false, static_cast<int32_t>(s + 1));

  // The buttons' click and the pause jingle.
  eng::Object& clicks = e.create("Sound");
  {
    auto& click = clicks.add<eng::SoundSource>("MenuClick");
    // Restart's and the menu's clicks are heard whole over the scene change.
    click.outlivesObject = true;
    auto& jingle = clicks.add<eng::SoundSource>("PauseJingle");
    auto& sound = clicks.add<Sound>();
    sound.click = &click;
    sound.pauseSound = &jingle;
  }

  // The battle screen around the field, laid out for the screen it is on.
  eng::Object& canvas = e.create("Canvas");
  auto& layout = canvas.add<BattleScreenLayout>();
  gc.screenLayout = &layout;
  scenes::registerMenuTypes();
  // The field's square, the column's stage label and number, the stage card and how to play.
  eng::SceneFile::load(e, kHud, &canvas);
  layout.Field = canvas.findChild("Field");
  layout.stageLabel = textOf(canvas.findChild("StageLabel"));
  gc.levelText = textOf(canvas.findChild("LevelText"));
  layout.levelText = gc.levelText;
  map.stageCard = canvas.findChild("StageCard");
  // Each seat in play; a seat past the first has its own receiver of its buttons, made
  // before its buttons so that their bindings find it.
  const size_t seatsInPlay = std::min(static_cast<size_t>(players), gc.seats.size());
  for (size_t seat = 0; seat < seatsInPlay; ++seat) {
    if (seat > 0) {
      const auto number = static_cast<int32_t>(seat + 1);
      e.create("Player" + std::to_string(number) + "Controls").add<PlayerControls>().player = number;
    }
    addSeatHud(e, canvas, gc, layout, seat, weapons);
  }
  // The enemies: their templates wait with the cells; the spawner lets them in.
  addEnemies(e, templates, spawner, enemies, eagle, bullets, weapons, canvas);
  layout.EnemyIcons = canvas.findChild("EnemyIcons");

  // The end of a stage or of the game, drawn over the battle: the tally, the base's
  // winding-up with its rising caption, the game-over screen; and the score pop-ups.
  addScorePopUps(e, templates, gc);
  eng::Object& tally = addTally(e, canvas, gc, players);
  if (auto* spawning = spawner.get<EnemySpawning>()) {
    spawning->CountTanks = tally;
    spawning->powerUp = powerUp;
  }
  equipBase(e, eagle, player, canvas, gc, &tally);
  addGameOverScreen(e, canvas, gc, &clicks, players);
  // The pause screen over those, so that a pause is never hidden under them, and the sound
  // switch and pause button over all.
  PauseScreen paused = addPauseScreen(e, canvas, gc);
  addScreenButtons(e, canvas, keys, paused, layout);
}
