#include "scenes/MainScene.h"

#include <optional>
#include <string>

#include "battle/BattleLayout.h"
#include "battle/BattleScreenLayout.h"
#include "battle/Eagle.h"
#include "battle/EnemySpawning.h"
#include "battle/GameControl.h"
#include "battle/KeyboardControls.h"
#include "battle/PlayerControls.h"
#include "battlefield/BrickBody.h"
#include "battlefield/MapLoad.h"
#include "combat/PlayerMovement.h"
#include "combat/PowerUp.h"
#include "combat/Shooting.h"
#include "engine/anim/Animator.h"
#include "engine/audio/SoundSource.h"
#include "engine/core/Engine.h"
#include "engine/physics/Body.h"
#include "engine/ui/ButtonWidget.h"
#include "engine/ui/FocusScope.h"
#include "engine/ui/ImageWidget.h"
#include "engine/ui/RectLayout.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/VirtualJoystick.h"
#include "replay/Replays.h"
#include "foundations/Settings.h"
#include "frontend/ControlPadOnOFf.h"
#include "frontend/JoystickOnOff.h"
#include "frontend/Sound.h"
#include "frontend/changeSoundIcon.h"
#include "scenes/BattleBase.h"
#include "scenes/BattleEnemies.h"
#include "scenes/BattlePause.h"
#include "scenes/BattlePlayer.h"
#include "scenes/BattleTally.h"
#include "scenes/BattleWeapons.h"
#include "scenes/Layers.h"

namespace {

// The machines carry their drawing layers; a layer given here overrides the machine's.
eng::Animator& animate(eng::Object& o, const char* machine, std::optional<int> layer = {}) {
  auto& a = o.add<eng::Animator>(machine);
  if (layer) a.layer = layer;
  return a;
}

// A cell covers the unit square up and to the right of its point. Bush and ice have no body:
// tanks drive through both, bullets fly over them.
eng::Object& cellTemplate(eng::Engine& e, eng::Object& holder, const char* name, const char* machine, int layer,
                          uint16_t category, uint16_t mask) {
  eng::Object& cell = e.create(name, &holder);
  animate(cell, machine, layer);
  if (category) {
    auto& body = cell.add<eng::Body>();
    body.category = category;
    body.mask = mask;
    body.addBox({1, 1}, {0.5f, 0.5f});
  }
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

eng::Object& picture(eng::Engine& e, eng::Object& parent, const char* name, const char* pic, eng::Vec2 anchor,
                     eng::Vec2 pivot, eng::Vec2 at, eng::Vec2 size) {
  eng::Object& o = e.create(name, &parent);
  eng::RectLayout::addTo(o, anchor, pivot, at, size);
  o.add<eng::ImageWidget>().picture = pic;
  return o;
}

// A button held down: one handler of the controller as it goes down, another as it comes up.
void holdButton(eng::Object& button, eng::Object& controller, const char* down, const char* up) {
  auto& b = button.add<eng::ButtonWidget>();
  b.onPress = {{controller.ref(), down}};
  b.onRelease = {{controller.ref(), up}};
}

// Designed sizes, in layout units at the controls' size 10; the screen's layout places and
// scales the battle screen's widgets.
constexpr float kDirectionControl = BattleLayout::kControl;
constexpr float kPadButton = BattleLayout::kPadButton;
constexpr float kFireButton = BattleLayout::kFireButton;
constexpr float kTopButton = BattleLayout::kScreenButton;
constexpr float kMargin = BattleLayout::kMargin;

struct DrivingControls {
  eng::Object* pad;
  eng::Object* stick;
  eng::VirtualJoystick* joystick;
  eng::Object* fire;
};

// A player's control pad of four direction buttons in a cross, or the joystick, as chosen
// (GameControl shows one), and the fire button, the same for both; their handlers are those
// of handlers, the controller's own for the first player. The screen's layout places them,
// the first player's along the bottom; suffix tells another player's names apart.
DrivingControls addDrivingControls(eng::Engine& e, eng::Object& canvas, eng::Object& handlers,
                                   const std::string& suffix) {
  eng::Object& pad = e.create("ControlPad" + suffix, &canvas);
  eng::RectLayout::addTo(pad, {0, 0}, {0, 0}, {kMargin, kMargin}, {kDirectionControl, kDirectionControl});
  struct Arrow {
    const char* name;
    const char* pic;
    eng::Vec2 anchor;
    const char* down;
    const char* up;
  };
  for (const Arrow& a : {Arrow{"Up", "PadUp", {0.5f, 1}, "UpButtonDown", "UpButtonUp"},
                         Arrow{"Down", "PadDown", {0.5f, 0}, "DownButtonDown", "DownButtonUp"},
                         Arrow{"Left", "PadLeft", {0, 0.5f}, "LeftButtonDown", "LeftButtonUp"},
                         Arrow{"Right", "PadRight", {1, 0.5f}, "RightButtonDown", "RightButtonUp"}}) {
    eng::Object& b = picture(e, pad, a.name, a.pic, a.anchor, a.anchor, {}, {kPadButton, kPadButton});
    holdButton(b, handlers, a.down, a.up);
    // A thumb rocking from one arrow onto another turns the tank, as on a real pad.
    b.get<eng::ButtonWidget>()->slideThrough = true;
  }

  eng::Object& stick = e.create("Joystick" + suffix, &canvas);
  eng::RectLayout::addTo(stick, {0, 0}, {0, 0}, {kMargin, kMargin}, {kDirectionControl, kDirectionControl});
  auto& joystick = stick.add<eng::VirtualJoystick>();
  joystick.basePicture = "JoystickBase";
  joystick.knobPicture = "JoystickKnob";

  eng::Object& fire =
      picture(e, canvas, ("Fire" + suffix).c_str(), "PadFire", {1, 0}, {1, 0}, {-kMargin, kMargin}, {kFireButton, kFireButton});
  holdButton(fire, handlers, "ShootDown", "ShootUp");

  // Each hides itself once the other control is chosen; GameControl shows the chosen one.
  pad.add<ControlPadOnOFf>();
  stick.add<JoystickOnOff>();
  return {&pad, &stick, &joystick, &fire};
}

// The upper right: the sound switch and pause, over everything else, so the sound can change
// paused. Pausing shows the pause screen, which its resume button hides again.
void addScreenButtons(eng::Engine& e, eng::Object& canvas, eng::Object& controller, eng::Object& clicks,
                      KeyboardControls& keys, PauseScreen& paused, BattleScreenLayout& layout) {
  const eng::Vec2 topRight{1, 1};
  const eng::Vec2 size{kTopButton, kTopButton};

  // The switch's own picture is its background and the first picture below it its icon; while
  // on, the "on" face covers both.
  eng::Object& sound = picture(e, canvas, "SoundSwitch", "PanelBack", topRight, topRight,
                               {-2 * kMargin - kTopButton, -kMargin}, size);
  sound.get<eng::ImageWidget>()->sliceBorder = 8;
  picture(e, sound, "Icon", "SoundOffWhite", {0.5f, 0.5f}, {0.5f, 0.5f}, {}, size);
  eng::Object& on = picture(e, sound, "On", "PanelBack", {0.5f, 0.5f}, {0.5f, 0.5f}, {}, size);
  on.get<eng::ImageWidget>()->sliceBorder = 8;
  picture(e, on, "Icon", "SoundOnWhite", {0.5f, 0.5f}, {0.5f, 0.5f}, {}, size);
  auto& toggle = sound.add<eng::Toggle>();
  toggle.checkmark = on;
  toggle.setIsOnWithoutNotify(!Settings::control || Settings::control->IsSoundOn);
  // After the switch, so that only switching on is heard.
  toggle.onValueChanged = {{controller.ref(), "soundOnOff"}, {clicks.ref(), "playSound"}};
  sound.add<changeSoundIcon>();
  // Paused, the keyboard and controllers reach the switch too.
  if (auto* scope = paused.screen.get<eng::FocusScope>()) scope->also.push_back(sound.ref());

  eng::Object& pause = picture(e, canvas, "Pause", "PauseButton", topRight, topRight, {-kMargin, -kMargin}, size);
  auto& pauseButton = pause.add<eng::ButtonWidget>();
  pauseButton.onClick = {
      {controller.ref(), "pauseGame"}, {paused.screen.ref(), "SetActive", true}, {clicks.ref(), "pause"}};

  keys.pauseButton = &pauseButton;
  keys.resumeButton = &paused.resume;
  layout.SoundSwitch = sound;
  layout.Pause = pause;
}

// A player's tank at its start, facing up: its body, its engine sounds and its driving.
eng::Object& addPlayerTank(eng::Engine& e, eng::Object& battlefield, const char* name, const char* machine,
                           int32_t number, eng::Vec3 start) {
  eng::Object& tank = e.create(name, &battlefield);
  tank.setPosition(start);
  animate(tank, machine);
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
  movement.MaxSpeed = 0.1f;
  movement.notMovingSound = &idle;
  movement.movingSound = &moving;
  return tank;
}

// Placed by the screen's layout.
eng::Text& hudText(eng::Engine& e, eng::Object& parent, const char* name, const std::string& text, float size) {
  eng::Object& o = e.create(name, &parent);
  eng::RectLayout::addTo(o, {0, 0}, {0, 0}, {}, {size * 3, size + 8});
  auto& t = o.add<eng::Text>();
  t.text = text;
  t.fontSize = size;
  return t;
}

}  // namespace

void buildMainScene(eng::Engine& e) {
  replay::Replays::battleBegins(e);
  // Templates wait under a hidden holder: they are copied, never shown themselves.
  eng::Object& templates = e.create("Templates");
  templates.setActive(false);
  const uint16_t solid = layers::kTank | layers::kBullet;
  eng::Object& wall = cellTemplate(e, templates, "Wall", "BrickWall", layers::kCellLayer, layers::kWall, solid);
  // Brick wears away part by part, and its body with it; steel stands whole until it goes.
  wall.add<BrickBody>();
  eng::Object& iron = cellTemplate(e, templates, "Iron", "SteelWall", layers::kCellLayer, layers::kWall, solid);
  eng::Object& bush = cellTemplate(e, templates, "Bush", "BushCell", layers::kBushLayer, 0, 0);
  eng::Object& ice = cellTemplate(e, templates, "Ice", "IceCell", layers::kIceLayer, 0, 0);
  eng::Object& water =
      cellTemplate(e, templates, "Water", "WaterCell", layers::kCellLayer, layers::kWater, layers::kTank);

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

  // The player's start: columns 8 and 9 of the two bottom rows; the second player's, in a
  // battle of two, columns 16 and 17.
  const bool twoPlayers = Settings::control && Settings::control->IsMultiplayer;
  eng::Object& player = addPlayerTank(e, battlefield, "Player", "PlayerTank", 1, {-4, -12, 0});
  eng::Object* player2 = twoPlayers ? &addPlayerTank(e, battlefield, "Player2", "Player2Tank", 2, {4, -12, 0}) : nullptr;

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
  map.player1 = player;
  if (player2) map.player2 = *player2;
  map.wall = wall;
  map.iron = iron;
  map.bush = bush;
  map.ice = ice;
  map.water = water;
  map.levelStarting = &startSound;

  // The guns: the player's tank fires what its upgrade level gives it.
  const BattleWeapons weapons = addBulletTemplates(e, templates, walls, powerUp);
  equipGun(player, weapons, bullets, eagle, false, 1);
  if (player2) {
    equipGun(*player2, weapons, bullets, eagle, false, 2);
    player.get<Shooting>()->partner = *player2;
    player2->get<Shooting>()->partner = player;
  }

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
  const Settings* settings = Settings::control;
  layout.stageLabel = &hudText(e, canvas, "StageLabel", settings ? std::string(settings->getWording(6)) : "", 48);
  gc.levelText = &hudText(e, canvas, "LevelText", "1", 64);
  layout.levelText = gc.levelText;
  // The player's lives: the tank icon and the count, kept by the tank's own state.
  eng::Object& livesIcon = e.create("LivesIcon", &canvas);
  eng::RectLayout::addTo(livesIcon, {0, 0}, {0, 0}, {}, {48, 48});
  livesIcon.add<eng::ImageWidget>().picture = "LivesIcon";
  layout.LivesIcon = livesIcon;
  eng::Text& lives = hudText(e, canvas, "LivesText", "3", 64);
  layout.livesText = &lives;
  equipPlayerState(e, player, weapons, lives.object());
  if (player2) {
    eng::Object& livesIcon2 = e.create("LivesIcon2", &canvas);
    eng::RectLayout::addTo(livesIcon2, {0, 0}, {0, 0}, {}, {48, 48});
    livesIcon2.add<eng::ImageWidget>().picture = "LivesIcon2";
    eng::Text& lives2 = hudText(e, canvas, "LivesText2", "3", 64);
    equipPlayerState(e, *player2, weapons, lives2.object());
    layout.LivesIcon2 = livesIcon2;
    layout.livesText2 = &lives2;
  }
  // The enemies: their templates wait with the cells; the spawner lets them in.
  addEnemies(e, templates, spawner, enemies, eagle, bullets, weapons, canvas);
  layout.EnemyIcons = canvas.findChild("EnemyIcons");
  const DrivingControls first = addDrivingControls(e, canvas, control, "");
  gc.ControlPad = *first.pad;
  gc.Joystick = *first.stick;
  gc.singleJoystick = first.joystick;
  layout.ControlPad = *first.pad;
  layout.Joystick = *first.stick;
  layout.singleJoystick = first.joystick;
  layout.Fire = *first.fire;
  if (twoPlayers) {
    // The second player's buttons reach that player's flags through a handler of their own.
    eng::Object& handlers = e.create("Player2Controls");
    handlers.add<PlayerControls>().player = 2;
    const DrivingControls second = addDrivingControls(e, canvas, handlers, "2");
    // A script's joystick is the first player's.
    second.joystick->followsScript = false;
    gc.ControlPad2 = *second.pad;
    gc.Joystick2 = *second.stick;
    gc.secondJoystick = second.joystick;
    layout.players = 2;
    layout.ControlPad2 = *second.pad;
    layout.Joystick2 = *second.stick;
    layout.singleJoystick2 = second.joystick;
    layout.Fire2 = *second.fire;
  }

  // The end of a stage or of the game, drawn over the battle: the tally, the base's
  // winding-up with its rising caption, the game-over screen; and the score pop-ups.
  addScorePopUps(e, templates, gc);
  eng::Object& tally = addTally(e, canvas, gc, twoPlayers);
  if (auto* spawning = spawner.get<EnemySpawning>()) {
    spawning->CountTanks = tally;
    spawning->powerUp = powerUp;
  }
  equipBase(e, eagle, player, canvas, gc, &tally);
  if (player2) eagle.get<Eagle>()->player2 = *player2;
  addGameOverScreen(e, canvas, gc, &clicks, twoPlayers);
  // The pause screen over those, so that a pause is never hidden under them, and the sound
  // switch and pause button over all.
  PauseScreen paused = addPauseScreen(e, canvas, control, clicks, gc);
  addScreenButtons(e, canvas, control, clicks, keys, paused, layout);
  layout.Tally = tally;
  layout.GameOverScreen = gc.GameOverScreen;
  layout.PauseScreen = paused.screen;
}
