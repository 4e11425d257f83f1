#include "replay/BattleTap.h"

#include "battle/GameControl.h"
#include "engine/core/Engine.h"
#include "engine/ui/FocusScope.h"
#include "engine/ui/PortraitRect.h"
#include "foundations/Settings.h"
#include "foundations/Wording.h"
#include "replay/Replays.h"
#include "frontend/MenuKit.h"

namespace replay {

void BattleTap::declareMessages(eng::Messages<BattleTap>& m) { m.on("watch", &BattleTap::watch); }

void BattleTap::start() {
  const Replays* r = Replays::find(engine());
  const GameControl* gc = GameControl::control;
  eng::Object* screen = gc ? gc->GameOverScreen.get() : nullptr;
  if (!r || r->playing() || !screen || !Settings::control || screen->findChild("Watch")) return;
  // Under retry and menu, as wide as both; upright, the third of their column.
  const eng::Vec2 middle{0.5f, 0.5f};
  eng::Object& watch = menukit::button(engine(), "Watch", *screen, middle, middle, {0, -328}, {768, 96},
                                       engine().find("Sound"), object(), "watch", 32,
                                       std::string(Settings::control->getWording(Words::Watch)));
  auto& upright = watch.add<eng::PortraitRect>();
  upright.anchoredPosition = {0, -372};
  upright.sizeDelta = {440, 112};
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
