/*
 * Runs the state the battle's other components share through one static pointer: input flags,
 * scores, kills, pause and the won stage. Seats hold what belongs to one player, and lookups by
 * player number, counted from 1, answer a bad number with a throwaway value or null. Button
 * messages come in by name and change the flags, the clock or the scene. Settings supply the
 * choices made outside the battle and receive the progress, and much of the code tolerates their
 * absence.
 */
#include "battle/GameControl.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "ads/AdControl.h"
#include "battle/MapLoad.h"
#include "battlefield/EnemyKinds.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/ui/RectLayout.h"
#include "foundations/Settings.h"

GameControl* GameControl::control = nullptr;

namespace {

bool joystickChosen() { return Settings::control && Settings::control->IsJoystick; }

// Lower-left corner on the anchor's point plus the margin, scaled about that corner.
void placeControl(eng::Object* o, float scale) {
  if (!o) return;
  auto* l = o->get<eng::RectLayout>();
  if (!l) return;
  l->pivot = {0, 0};
  l->anchoredPosition = {GameControl::kControlMargin, GameControl::kControlMargin};
  l->scale = {scale, scale, 1};
}

}  // namespace

void GameControl::declareMessages(eng::Messages<GameControl>& m) {
  // Messages are sent by these text names, so renaming a method must leave its text as it is, or
  // the senders must change too.
  m.on("UpButtonDown", &GameControl::UpButtonDown)
      .on("UpButtonUp", &GameControl::UpButtonUp)
      .on("DownButtonDown", &GameControl::DownButtonDown)
      .on("DownButtonUp", &GameControl::DownButtonUp)
      .on("LeftButtonDown", &GameControl::LeftButtonDown)
      .on("LeftButtonUp", &GameControl::LeftButtonUp)
      .on("RightButtonDown", &GameControl::RightButtonDown)
      .on("RightButtonUp", &GameControl::RightButtonUp)
      .on("ShootDown", &GameControl::ShootDown)
      .on("ShootUp", &GameControl::ShootUp)
      .on("pauseGame", &GameControl::pauseGame)
      .on("resumeGame", &GameControl::resumeGame)
      .on("soundOnOff", &GameControl::soundOnOff)
      .on("reload", &GameControl::reload)
      .on("backToMenu", &GameControl::backToMenu)
      .on("reloadGameOver", &GameControl::reloadGameOver)
      .on("backToMenuGameOver", &GameControl::backToMenuGameOver)
      .on("gameOver", &GameControl::gameOver);
}

// The first seat uses the controller's own flags and the others take theirs from the partner
// array, shifted by one: seats[1] gets partnerFlags_[0]. Each seat thus has flags from
// construction on, which is why the loops below use them without a null check.
void GameControl::bindSeats() {
  seats[0].flags = this;
  for (size_t i = 1; i < seats.size(); ++i) seats[i].flags = &partnerFlags_[i - 1];
}

GameControl::GameControl(const GameControl& other)
    : eng::Behaviour<GameControl>(other), ControlFlags(other), seats(other.seats), partnerFlags_(other.partnerFlags_) {
  // The copied seats still point at the other controller's flags; binding again turns them to this
  // one's.
  bindSeats();
}

PlayerSeat* GameControl::seat(int32_t player) {
  return player >= 1 && player <= kPlayers ? &seats[static_cast<size_t>(player - 1)] : nullptr;
}

const PlayerSeat* GameControl::seat(int32_t player) const {
  return player >= 1 && player <= kPlayers ? &seats[static_cast<size_t>(player - 1)] : nullptr;
}

void GameControl::awake() {
  // The first controller to wake stays the live one, and a later one removes its own object. The
  // checks against control here and in onDestroy keep the extra one from changing the keyboard,
  // clock or screen of the battle in play.
  if (!control) control = this;
  else if (control != this) engine().remove(object());
  players = playersChosen();
  // Several players share the keyboard between them; one player has every key.
  if (control == this) engine().input().setSplitKeyboard(players > 1);
}

int32_t GameControl::playersChosen() {
  // Without settings one player plays; a stored 0 becomes 1, and a number above the seats becomes
  // kPlayers.
  return std::clamp(Settings::control ? Settings::control->Players : 1, int32_t{1}, kPlayers);
}

// Runs once the whole scene exists, so every control it lays out is there.
void GameControl::start() {
  // A battle is watched, not touched, for long stretches: the screen stays lit until a pause.
  engine().device().keepScreenAwake(true);
  engine().device().setBackLeavesGame(false);
  // A fresh full-screen advert for this battle, and the banner out of the way.
  if (AdControl* ads = AdControl::control) {
    ads->loadGoogleAd();
    ads->hideBanner();
  }
  setControlActive();
  setControlSize();
  setToggleOnOff();
}

void GameControl::update() {
  if (const Settings* s = Settings::control)
    if (eng::Text* t = levelText.get()) t->setText(s->trial ? s->trial->label : std::to_string(s->Level));
}

void GameControl::onDestroy() {
  // However the battle ends, a paused clock must not outlive it, nor a shared keyboard.
  if (control == this) {
    engine().setTimeScale(1);
    engine().input().setSplitKeyboard(false);
    engine().device().keepScreenAwake(false);
  }
  letGo();
}
// The pointer is cleared here as well as in onDestroy, so it can't dangle whichever way the
// controller goes; the second call finds nothing to do.
GameControl::~GameControl() { letGo(); }
void GameControl::letGo() {
  if (control == this) control = nullptr;
}

void GameControl::setControlActive() {
  const bool joystick = joystickChosen();
  // A direction held on the control going away must not stay on with the other.
  for (PlayerSeat& s : seats) {
    s.flags->letGoOfDirections();
    if (eng::Object* o = s.joystick.get()) o->setActive(joystick);
    if (eng::Object* o = s.controlPad.get()) o->setActive(!joystick);
  }
  setToggleOnOff();
}

void GameControl::setToggleOnOff() {
  const bool joystick = joystickChosen();
  if (eng::Toggle* t = JoystickToggle.get()) t->setIsOn(joystick);
  if (eng::Toggle* t = ControlPadToggle.get()) t->setIsOn(!joystick);
}

void GameControl::setControlSize() {
  if (!Settings::control) return;
  if (BattleScreenLayout* layout = screenLayout.get()) {
    // The layout places the controls itself, so the anchors below are used only without one.
    layout->layOut();
    return;
  }
  // A scene without one: each control from its own anchor.
  const float scale = Settings::control->JoystickSize / kDesignedSize;
  // A JoystickSize of 15 gives a scale of 1.5. Only the first seat's controls are placed this way.
  placeControl(Joystick.get(), scale);
  // The joystick reads the finger against the place and size it measured last.
  if (eng::VirtualJoystick* j = singleJoystick.get()) j->remeasure();
  placeControl(ControlPad.get(), scale);
}

void GameControl::getJoystickInput(int32_t player) {
  const PlayerSeat* s = seat(player);
  // A player without a seat or a stick leaves all flags as they are.
  if (const eng::VirtualJoystick* j = s ? s->stick.get() : nullptr) flags(player).steerBy(*j);
}

ControlFlags& GameControl::flags(int32_t player) {
  if (PlayerSeat* s = seat(player)) return *s->flags;
  // Cleared on each call, so what an earlier caller wrote for a player out of range is never read
  // back by the next.
  nobody_ = {};
  return nobody_;
}

// Returns a reference so that callers can add to it. Kind 4 is kills[3]; a bad player or kind gets
// the shared spare counter, zeroed on each call, so a reference to it should not be kept.
int32_t& GameControl::kills(int32_t player, int32_t kind) {
  nobodyCount_ = 0;
  PlayerSeat* s = seat(player);
  if (!s || kind < 1 || kind > static_cast<int32_t>(s->kills.size())) return nobodyCount_;
  return s->kills[static_cast<size_t>(kind - 1)];
}

int32_t& GameControl::scoreOf(int32_t player) {
  nobodyCount_ = 0;
  PlayerSeat* s = seat(player);
  return s ? s->score : nobodyCount_;
}

int32_t GameControl::bestScore() const {
  int32_t best = 0;
  for (const PlayerSeat& s : seats) best = std::max(best, s.score);
  return best;
}

void GameControl::clearKills() {
  for (PlayerSeat& s : seats) s.kills = {};
}

void GameControl::pauseGame() {
  if (!ControlTap::passes(nullptr, ControlCall::Pause)) return;
  isStopControl = true;
  for (PlayerSeat& s : seats) s.flags->pause();
  // With the clock at 0, waits and movement that follow game time stand still until resumeGame
  // sets it back to 1.
  engine().setTimeScale(0);
  engine().device().keepScreenAwake(false);
}

void GameControl::resumeGame() {
  if (!ControlTap::passes(nullptr, ControlCall::Resume)) return;
  // Not simply false: a pause taken during the tally or after the game over must not hand the
  // controls back.
  isStopControl = isGameOver || isStageWon;
  for (PlayerSeat& s : seats) s.flags->resume();
  engine().setTimeScale(1);
  engine().device().keepScreenAwake(!isGameOver);
}

void GameControl::winStage() {
  // Whichever comes first, win or loss, decides. The guard also keeps a stage from being recorded
  // twice.
  if (isStageWon || isGameOver) return;
  isStageWon = true;
  // Set before the trial check, so that the controls stop in a tried stage too.
  isStopControl = true;
  Settings* s = Settings::control;
  if (!s || s->trial) return;  // a tried stage counts for nothing
  MapLoad::recordCleared(*s);
  if (bestScore() > s->highScore) s->highScore = bestScore();
  // Saving comes last, so that it takes in both the cleared stage and the new high score.
  s->Save();
}

void GameControl::soundOnOff() {
  Settings* s = Settings::control;
  if (!s) return;
  s->IsSoundOn = !s->IsSoundOn;
  // Off is silent at once, not once what plays has run out.
  if (!s->IsSoundOn)
    if (eng::AudioSystem* audio = engine().system<eng::AudioSystem>()) audio->stopAll();
}

std::string GameControl::exitScene() {
  const Settings* s = Settings::control;
  return s && s->trial ? s->trial->returnScene : "Start";
}

// A paused game must not carry a stopped clock into the next scene.
void GameControl::leave() { engine().setTimeScale(1); }

void GameControl::countExit(AdMoment at) {
  leave();
  if (Settings* s = Settings::control) {
    // Every third exit shows a full-screen advert.
    if (++s->deadCount >= 3) {
      if (AdControl* ads = AdControl::control) ads->showGoogleAd(at);
      s->deadCount = 0;
    }
  }
}

void GameControl::reload() {
  countExit(AdMoment::Restart);
  engine().reloadScene();
}

void GameControl::backToMenu() {
  countExit(AdMoment::BackToMenu);
  if (Settings* s = Settings::control) s->IsFromGame = true;  // the menu opens on its stages
  engine().loadScene(exitScene());
}

void GameControl::reloadGameOver() {
  leave();
  engine().reloadScene();
}

void GameControl::backToMenuGameOver() {
  leave();
  if (Settings* s = Settings::control) s->IsFromGame = true;
  engine().loadScene(exitScene());
}

void GameControl::gameOver() { startRoutine(runGameOver()); }

eng::Routine GameControl::runGameOver() {
  engine().device().keepScreenAwake(false);
  if (eng::Object* o = GameOverScreen.get()) o->setActive(true);
  if (AdControl* ads = AdControl::control) ads->showGoogleAd(AdMoment::GameOver);
  co_await eng::seconds(kGameOverSoundDelay);
  // The sound setting is read after the delay, so a change made meanwhile still counts.
  if (Settings::control && Settings::control->IsSoundOn)
    if (eng::SoundSource* s = GameOverSound.get()) s->play();
}

// Needs the tank still in place, as its name picks the kind and its position places the pop-up. A
// 300-point kind adds one to its own counter, 300 to the player's score and shows score300.
void GameControl::countDestroyedTank(eng::Object& tank, int32_t player) {
  GameControl* gc = control;
  if (!gc) return;
  const EnemyKind* k = enemyKindNamed(tank.name());
  if (!k) return;
  gc->kills(player, k->id) += 1;
  gc->scoreOf(player) += k->points;
  if (const eng::TemplateRef* popUp = gc->popUpFor(k->points))
    if (const eng::Object* o = popUp->get()) tank.engine().instantiate(*o, tank.position(), tank.rotation());
}

const eng::TemplateRef* GameControl::popUpFor(int32_t points) const {
  switch (points) {
    case 100: return &score100;
    case 200: return &score200;
    case 300: return &score300;
    case 400: return &score400;
    case 500: return &score500;
    // Points without a pop-up of their own still count in the score; only the display is skipped.
    default: return nullptr;
  }
}
