#include "battle/GameControl.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/ui/Text.h"
#include "foundations/Settings.h"

GameControl* GameControl::control = nullptr;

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
      .on("soundOnOff", &GameControl::soundOnOff);
}

void GameControl::awake() {
  if (!control) control = this;
  else if (control != this) engine().remove(object());
}

void GameControl::update() {
  if (Settings::control)
    if (eng::Object* o = levelText.get())
      if (auto* t = o->get<eng::Text>()) t->setText(std::to_string(Settings::control->Level));
}

void GameControl::onDestroy() { letGo(); }
GameControl::~GameControl() { letGo(); }
void GameControl::letGo() {
  if (control == this) control = nullptr;
}

void GameControl::setDirectionFromReading(eng::Vec2 r) {
  const float ax = std::fabs(r.x), ay = std::fabs(r.y);
  isRightButtonPress = r.x > 0 && ax > ay;
  isLeftButtonPress = !isRightButtonPress && r.x < 0 && ax > ay;
  isUpButtonPress = !(ax > ay) && r.y > 0 && ay > ax;
  isDownButtonPress = !(ax > ay) && !isUpButtonPress && r.y < 0 && ay > ax;
}

void GameControl::pauseGame() {
  isStopControl = true;
  engine().setTimeScale(0);
}

void GameControl::resumeGame() {
  isStopControl = false;
  engine().setTimeScale(1);
}

void GameControl::soundOnOff() {
  if (Settings::control) Settings::control->IsSoundOn = !Settings::control->IsSoundOn;
}
