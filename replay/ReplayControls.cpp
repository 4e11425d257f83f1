#include "replay/ReplayControls.h"

#include <string>

#include "engine/core/Engine.h"
#include "engine/ui/FocusScope.h"
#include "engine/ui/Panel.h"
#include "engine/ui/RectLayout.h"
#include "engine/ui/Text.h"
#include "foundations/Settings.h"
#include "foundations/Wording.h"
#include "replay/Replays.h"
#include "frontend/MenuKit.h"

namespace replay {

namespace {

constexpr int32_t kSpeeds[] = {1, 2, 4};
// Pause while playing, play on while paused.
constexpr const char* kPauseSign = "II";
constexpr const char* kPlaySign = "\u25b6";

std::string word(int32_t index) {
  const Settings* s = Settings::control;
  return s ? std::string(s->getWording(index)) : std::string();
}

}  // namespace

void ReplayControls::declareMessages(eng::Messages<ReplayControls>& m) {
  m.on("togglePause", &ReplayControls::togglePause)
      .on("setSpeed", &ReplayControls::setSpeed)
      .on("leave", &ReplayControls::leave);
}

ReplayControls& ReplayControls::show(eng::Engine& e) {
  for (eng::Object* o : e.allObjects())
    if (auto* c = o->get<ReplayControls>(); c && !o->removing()) return *c;
  eng::Object& o = e.create("ReplayControls");
  e.keepAcrossScenes(o);
  o.add<eng::RectLayout>().stretch();
  o.add<eng::Panel>().colour = {0, 0, 0, 0};  // takes every touch, shows nothing
  auto& c = o.add<ReplayControls>();
  // Up from the lower-left corner, where the on-screen controls are, which a replay hides.
  const eng::Vec2 corner{0, 0};
  const auto row = [](int i) { return eng::Vec2{40, 40 + 90.0f * static_cast<float>(i)}; };
  const eng::Vec2 size{160, 80};
  // The mark in the other corner, where the fire button was.
  eng::Object& mark = menukit::widget(e, "Mark", o, {1, 0}, {1, 0}, {-40, 40}, {320, 64});
  menukit::text(mark, 44, menukit::kRed, eng::HAlign::Right, word(Words::Replay));
  eng::Object& pause =
      menukit::button(e, "Pause", o, corner, corner, row(4), size, nullptr, o, "togglePause", 40, kPauseSign);
  c.pauseCaption_ = pause.findChild("Caption")->get<eng::Text>();
  for (int i = 0; i < 3; ++i) {
    const std::string n = std::to_string(kSpeeds[i]);
    c.speeds_[i] = menukit::button(e, "Speed" + n, o, corner, corner, row(3 - i), size, nullptr, o, "setSpeed", 40,
                                   "\u00d7" + n, int32_t{kSpeeds[i]});
  }
  menukit::button(e, "Back", o, corner, corner, row(0), size, nullptr, o, "leave", 36, word(Words::Back));
  auto& scope = menukit::focusScope(o, &pause);
  scope.onBack = {{o.ref(), "leave", {}}};
  c.showState();
  return c;
}

void ReplayControls::hide(eng::Engine& e) {
  for (eng::Object* o : e.allObjects())
    if (o->get<ReplayControls>() && !o->removing()) e.remove(*o);
}

void ReplayControls::togglePause() {
  if (Replays* r = Replays::find(engine())) r->setPaused(!r->paused());
  showState();
}

void ReplayControls::setSpeed(int32_t speed) {
  if (Replays* r = Replays::find(engine())) r->setSpeed(speed);
  showState();
}

void ReplayControls::leave() {
  if (Replays* r = Replays::find(engine())) r->stop();
}

void ReplayControls::showState() {
  const Replays* r = Replays::find(engine());
  if (eng::Text* t = pauseCaption_.get()) t->setText(r && r->paused() ? kPlaySign : kPauseSign);
  for (int i = 0; i < 3; ++i)
    if (eng::Object* b = speeds_[i].get())
      if (eng::Text* t = b->findChild("Caption")->get<eng::Text>())
        t->colour = r && r->speed() == kSpeeds[i] ? menukit::kRed : menukit::kInk;
}

}  // namespace replay
