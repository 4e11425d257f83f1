#include "autoplay/AttractBattle.h"

#include <string>

#include "autoplay/AutoPlay.h"
#include "battle/GameControl.h"
#include "engine/core/Engine.h"
#include "engine/ui/ImageWidget.h"
#include "engine/ui/Panel.h"
#include "engine/ui/RectLayout.h"
#include "engine/ui/Text.h"
#include "foundations/Settings.h"
#include "foundations/Wording.h"

namespace {

// The menu's night blue, thinned so that the battle shows through; its gold and white.
constexpr eng::Color kVeil{0.055f, 0.063f, 0.09f, 0.45f};
constexpr eng::Color kGold{1, 0.82f, 0.3f, 1};
constexpr eng::Color kWhite{0.95f, 0.93f, 0.88f, 1};

eng::Text& caption(eng::Engine& e, eng::Object& parent, const char* name, float y, float size, eng::Color colour,
                   std::string text) {
  eng::Object& o = e.create(name, &parent);
  eng::RectLayout::addTo(o, {0.5f, 0}, {0.5f, 0.5f}, {0, y}, {1400, size + 16});
  auto& t = o.add<eng::Text>();
  t.text = std::move(text);
  t.fontSize = size;
  t.colour = colour;
  return t;
}

}  // namespace

AttractBattle* AttractBattle::playing(eng::Engine& engine) {
  for (eng::Object* o : engine.allObjects())
    if (auto* a = o->get<AttractBattle>(); a && !o->removing()) return a;
  return nullptr;
}

void AttractBattle::begin(eng::Engine& engine, int stage) {
  Settings* s = Settings::control;
  if (!s || playing(engine)) return;
  eng::Object& o = engine.create("AttractBattle");
  engine.keepAcrossScenes(o);
  auto& a = o.add<AttractBattle>();
  // A script's test verbs do not reach the demo's battle: they stay off while the record says
  // a demo plays.
  a.kept_ = s->snapshot();
  // The game-over screen is left for the menu, not retried.
  o.add<AutoPlay>().retry = false;
  addTitle(engine, o);
  s->isDemo = true;
  s->IsSoundOn = false;
  s->IsFromGame = false;
  s->Level = stage;
  engine.loadScene("Main");
}

// Over the whole battle screen: it also takes every pointer, so a click ends the demo and
// reaches nothing under it.
void AttractBattle::addTitle(eng::Engine& e, eng::Object& o) {
  o.add<eng::RectLayout>().stretch();
  o.add<eng::Panel>().colour = kVeil;
  const Settings* s = Settings::control;
  eng::Object& title = e.create("Title", &o);
  eng::RectLayout::addTo(title, {0.5f, 0}, {0.5f, 0.5f}, {0, 730}, {1450, 390});
  auto& image = title.add<eng::ImageWidget>();
  image.preserveAspect = true;
  image.tint = {1, 1, 1, 0.8f};
  if (s) image.picture = std::string(s->getWording(3));
  caption(e, o, "Demo", 420, 72, kGold, s ? std::string(s->getWording(Words::Demo)) : std::string());
  caption(e, o, "PressAnyKey", 300, 48, kWhite, s ? std::string(s->getWording(Words::PressAnyKey)) : std::string());
}

void AttractBattle::update() {
  eng::Engine& e = engine();
  // Until the battle scene is there the menu still shows; after it, the last stage won
  // leads back to the menu by itself.
  if (e.activeScene() != "Main") {
    if (inBattle_) end();
    return;
  }
  inBattle_ = true;
  if (e.input().anyPress()) {
    end();
    return;
  }
  const float dt = e.time().unscaledFrameDuration;
  elapsed_ += dt;
  const GameControl* gc = GameControl::control;
  const eng::Object* screen = gc ? gc->GameOverScreen.get() : nullptr;
  gameOver_ = screen && screen->activeInHierarchy() ? gameOver_ + dt : 0;
  if (elapsed_ >= kLongest || gameOver_ >= kAfterGameOver) end();
}

void AttractBattle::end() {
  if (restored_) return;
  restore();
  eng::Engine& e = engine();
  // A pause pressed on the way out must not carry a stopped clock into the menu.
  e.setTimeScale(1);
  if (e.activeScene() == "Main") e.loadScene("Start");
  e.remove(object());
}

void AttractBattle::onDestroy() { restore(); }

void AttractBattle::restore() {
  if (restored_) return;
  restored_ = true;
  Settings* s = Settings::control;
  if (!s) return;
  s->restore(kept_);
}
