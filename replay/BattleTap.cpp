#include "replay/BattleTap.h"

#include "battle/GameControl.h"
#include "engine/core/Engine.h"
#include "engine/scene/SceneFile.h"
#include "replay/Replays.h"
#include "replay/ReplaysPage.h"

namespace replay {

void BattleTap::declareMessages(eng::Messages<BattleTap>& m) { m.on("watch", &BattleTap::watch); }

void BattleTap::start() {
  const Replays* r = Replays::find(engine());
  const GameControl* gc = GameControl::control;
  eng::Object* screen = gc ? gc->GameOverScreen.get() : nullptr;
  if (!r || r->playing() || !screen || screen->findChild("Watch")) return;
  // A piece of the game-over screen, under retry and menu (upright, the third of their
  // column): the screen's layout takes it in.
  eng::SceneFile::makeFrom(engine(), ReplaysPage::kFile, "Watch", {"Watch"}, *screen);
}

void BattleTap::update() {
  Replays* r = Replays::find(engine());
  if (!r) return;
  if (first_ && r->playing())
    if (const GameControl* gc = GameControl::control) {
      // Nobody drives a battle played back: its controls make room for the replay's.
      for (const PlayerSeat& seat : gc->seats)
        for (const eng::ObjectRef* o : {&seat.controlPad, &seat.joystick})
          if (eng::Object* c = o->get()) c->setActive(false);
      for (const char* fire : {"Canvas/Fire", "Canvas/Fire2"})
        if (eng::Object* f = engine().findPath(fire)) f->setActive(false);
    }
  first_ = false;
  r->updateStage();
}

void BattleTap::onDestroy() {
  if (Replays* r = Replays::find(engine())) r->battleEnded();
}

void BattleTap::watch() {
  if (Replays* r = Replays::find(engine())) r->watchThisBattle();
}

}  // namespace replay
