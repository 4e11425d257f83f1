#include "scenes/MainScene.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "battle/BattleLayout.h"
#include "battle/BattleScreenLayout.h"
#include "battle/Eagle.h"
#include "battle/EnemySpawning.h"
#include "battle/Fortress.h"
#include "battle/GameControl.h"
#include "battle/HowToPlay.h"
#include "battle/KeyboardControls.h"
#include "battle/MapLoad.h"
#include "battle/PlayerControls.h"
#include "battle/ScoreCounter.h"
#include "battle/StageCard.h"
#include "battlefield/BrickBody.h"
#include "engine/ui/Panel.h"
#include "battlefield/CellKinds.h"
#include "battlefield/SeatTanks.h"
#include "combat/PlayerMovement.h"
#include "combat/PowerUp.h"
#include "combat/Shooting.h"
#include "engine/anim/Animator.h"
#include "engine/audio/SoundSource.h"
#include "engine/core/Engine.h"
#include "engine/physics/Body.h"
#include "engine/ui/ButtonWidget.h"
#include "engine/ui/FocusLook.h"
#include "engine/ui/FocusScope.h"
#include "engine/ui/ImageWidget.h"
#include "engine/ui/RectLayout.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/VirtualJoystick.h"
#include "foundations/Settings.h"
#include "foundations/Sound.h"
#include "frontend/ControlPadOnOFf.h"
#include "frontend/JoystickOnOff.h"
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
  // Its rim is grey like pause's, gold only while the keyboard's focus is on it.
  eng::Object& sound = picture(e, canvas, "SoundSwitch", "SwitchBack", topRight, topRight,
                               {-2 * kMargin - kTopButton, -kMargin}, size);
  sound.get<eng::ImageWidget>()->sliceBorder = 8;
  auto rim = [](eng::Object& o) {
    auto& look = o.add<eng::FocusLook>();
    look.picture = "SwitchBack";
    look.focusedPicture = "PanelBack";
  };
  rim(sound);
  picture(e, sound, "Icon", "SoundOffWhite", {0.5f, 0.5f}, {0.5f, 0.5f}, {}, size);
  eng::Object& on = picture(e, sound, "On", "SwitchBack", {0.5f, 0.5f}, {0.5f, 0.5f}, {}, size);
  on.get<eng::ImageWidget>()->sliceBorder = 8;
  rim(on);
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
  const bool twoPlayers = players > 1;
  std::vector<eng::Object*> tanks;
  for (int32_t p = 1; p <= players; ++p) tanks.push_back(&addPlayerTank(e, battlefield, p));
  eng::Object& player = *tanks[0];
  eng::Object* player2 = players > 1 ? tanks[1] : nullptr;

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
  // Each player's score, counting up in the players' colours.
  for (int32_t p = 1; p <= (player2 ? 2 : 1); ++p) {
    eng::Text& score = hudText(e, canvas, p == 1 ? "ScoreText" : "ScoreText2", "0", 48);
    score.colour = p == 1 ? eng::Color{1, 0.82f, 0.3f, 1} : eng::Color{0.45f, 0.9f, 0.7f, 1};
    score.object().add<ScoreCounter>().player = p;
    (p == 1 ? layout.scoreText : layout.scoreText2) = &score;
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
    gc.seats[1].controlPad = *second.pad;
    gc.seats[1].joystick = *second.stick;
    gc.seats[1].stick = second.joystick;
    layout.players = 2;
    layout.ControlPad2 = *second.pad;
    layout.Joystick2 = *second.stick;
    layout.singleJoystick2 = second.joystick;
    layout.Fire2 = *second.fire;
  }

  // "STAGE N" over the field as each stage begins, under everything drawn over the battle.
  {
    eng::Object& card = e.create("StageCard", &canvas);
    eng::RectLayout::addTo(card, {0, 0}, {0.5f, 0.5f}, {}, {800, 160});
    auto& band = card.add<eng::Panel>();
    band.colour = {0.05f, 0.05f, 0.08f, 0.9f};
    band.blocks = false;
    eng::Object& caption = e.create("Caption", &card);
    caption.add<eng::RectLayout>().stretch();
    auto& text = caption.add<eng::Text>();
    text.colour = {1, 0.82f, 0.3f, 1};
    card.add<StageCard>();
    card.setActive(false);
    eagle.get<MapLoad>()->stageCard = card;
  }
  // How to play, in the first battle of the run.
  {
    eng::Object& help = e.create("HowToPlay", &canvas);
    eng::RectLayout::addTo(help, {0, 0}, {0.5f, 0.5f}, {}, {800, 200});
    auto& back = help.add<eng::Panel>();
    back.colour = {0.05f, 0.05f, 0.08f, 0.9f};
    back.blocks = false;
    eng::Object& lines = e.create("Lines", &help);
    lines.add<eng::RectLayout>().stretch();
    lines.add<eng::Text>().colour = {0.95f, 0.93f, 0.88f, 1};
    help.add<HowToPlay>();
  }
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
  addScreenButtons(e, canvas, control, clicks, keys, paused, layout);
  layout.Tally = tally;
  layout.GameOverScreen = gc.GameOverScreen;
  layout.PauseScreen = paused.screen;
}
