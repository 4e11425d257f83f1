#include "battle/GameControl.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "ads/AdControl.h"
#include "battlefield/MapLoad.h"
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

void GameControl::awake() {
  if (!control) control = this;
  else if (control != this) engine().remove(object());
  isMultiplayer = Settings::control && Settings::control->IsMultiplayer;
  // Two players share the keyboard between them; one player has every key.
  if (control == this) engine().input().setSplitKeyboard(isMultiplayer);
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
GameControl::~GameControl() { letGo(); }
void GameControl::letGo() {
  if (control == this) control = nullptr;
}

void GameControl::setControlActive() {
  const bool joystick = joystickChosen();
  // A direction held on the control going away must not stay on with the other.
  letGoOfDirections();
  second.letGoOfDirections();
  if (eng::Object* o = Joystick.get()) o->setActive(joystick);
  if (eng::Object* o = ControlPad.get()) o->setActive(!joystick);
  if (eng::Object* o = Joystick2.get()) o->setActive(joystick);
  if (eng::Object* o = ControlPad2.get()) o->setActive(!joystick);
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
    layout->layOut();
    return;
  }
  // A scene without one: each control from its own anchor.
  const float scale = Settings::control->JoystickSize / kDesignedSize;
  placeControl(Joystick.get(), scale);
  // The joystick reads the finger against the place and size it measured last.
  if (eng::VirtualJoystick* j = singleJoystick.get()) j->remeasure();
  placeControl(ControlPad.get(), scale);
}

void GameControl::getJoystickInput(int32_t player) {
  const eng::VirtualJoystick* j = player == 2 ? secondJoystick.get() : player == 1 ? singleJoystick.get() : nullptr;
  if (j) flags(player).steerBy(*j);
}

ControlFlags& GameControl::flags(int32_t player) {
  if (player == 1) return *this;
  if (player == 2) return second;
  nobody_ = {};
  return nobody_;
}

int32_t& GameControl::kills(int32_t player, int32_t kind) {
  static constexpr std::array<int32_t GameControl::*, 4> kFirst{&GameControl::tank1, &GameControl::tank2,
                                                                 &GameControl::tank3, &GameControl::tank4};
  nobodyCount_ = 0;
  if (kind < 1 || kind > 4) return nobodyCount_;
  const auto k = static_cast<size_t>(kind - 1);
  if (player == 1) return this->*kFirst[k];
  if (player == 2) return secondTanks[k];
  return nobodyCount_;
}

int32_t& GameControl::scoreOf(int32_t player) {
  nobodyCount_ = 0;
  if (player == 1) return score;
  if (player == 2) return secondScore;
  return nobodyCount_;
}

int32_t GameControl::bestScore() const { return std::max(score, secondScore); }

void GameControl::clearKills() {
  tank1 = tank2 = tank3 = tank4 = 0;
  secondTanks = {};
}

void GameControl::pauseGame() {
  isStopControl = true;
  ControlFlags::pause();
  second.pause();
  engine().setTimeScale(0);
  engine().device().keepScreenAwake(false);
}

void GameControl::resumeGame() {
  isStopControl = isGameOver || isStageWon;
  ControlFlags::resume();
  second.resume();
  engine().setTimeScale(1);
  engine().device().keepScreenAwake(!isGameOver);
}

void GameControl::winStage() {
  if (isStageWon || isGameOver) return;
  isStageWon = true;
  isStopControl = true;
  Settings* s = Settings::control;
  if (!s || s->trial) return;  // a tried stage counts for nothing
  MapLoad::recordCleared(*s);
  if (bestScore() > s->highScore) s->highScore = bestScore();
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

void GameControl::countExit() {
  leave();
  if (Settings* s = Settings::control) {
    // Every third exit shows a full-screen advert.
    if (++s->deadCount >= 3) {
      if (AdControl* ads = AdControl::control) ads->showGoogleAd();
      s->deadCount = 0;
    }
  }
}

void GameControl::reload() {
  countExit();
  engine().reloadScene();
}

void GameControl::backToMenu() {
  countExit();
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
  if (AdControl* ads = AdControl::control) ads->showGoogleAd();
  co_await eng::seconds(kGameOverSoundDelay);
  if (Settings::control && Settings::control->IsSoundOn)
    if (eng::SoundSource* s = GameOverSound.get()) s->play();
}

namespace {
struct Kill {
  std::string_view kind;
  int32_t number;
  int32_t points;
  eng::TemplateRef GameControl::*popUp;
};

// The first kind that the name contains decides.
constexpr Kill kKills[] = {
    {"EasyTank", 1, 100, &GameControl::score100},
    {"FastTank", 2, 200, &GameControl::score200},
    {"MediumTank", 3, 300, &GameControl::score300},
    {"StrongTank", 4, 400, &GameControl::score400},
};

}  // namespace

void GameControl::countDestroyedTank(eng::Object& tank, int32_t player) {
  GameControl* gc = control;
  if (!gc) return;
  for (const Kill& k : kKills) {
    if (!tank.nameContains(k.kind)) continue;
    gc->kills(player, k.number) += 1;
    gc->scoreOf(player) += k.points;
    if (const eng::Object* popUp = (gc->*k.popUp).get())
      tank.engine().instantiate(*popUp, tank.position(), tank.rotation());
    return;
  }
}
