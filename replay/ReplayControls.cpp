#include "replay/ReplayControls.h"

#include <mutex>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/Engine.h"
#include "engine/scene/ComponentTypes.h"
#include "engine/scene/SceneFile.h"
#include "engine/ui/Text.h"
#include "frontend/MenuKit.h"
#include "frontend/WordText.h"
#include "replay/Replays.h"
#include "replay/ReplaysPage.h"

namespace replay {

namespace {

constexpr int32_t kSpeeds[] = {1, 2, 4};
// Pause while playing, play on while paused.
constexpr const char* kPauseSign = "II";
constexpr const char* kPlaySign = "\u25b6";

// The kinds the controls' file names, for a replay given to the runner, which plays before
// any menu has listed them.
void listKinds() {
  static std::once_flag once;
  std::call_once(once, [] {
    eng::registerEngineTypes();
    eng::ComponentTypes::add<menukit::PressLook>();
    eng::ComponentTypes::add<WordText>();
  });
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
  // The file's: up from the lower-left corner, where the on-screen controls are, which a
  // replay hides; the mark in the other corner, where the fire button was.
  listKinds();
  const nlohmann::json controls{{"name", "ReplayControls"}, {"like", "ReplayControls"}};
  eng::SceneFile::loadJson(e,
                           nlohmann::json{{"include", nlohmann::json::array({ReplaysPage::kFile})},
                                          {"objects", nlohmann::json::array({controls})}},
                           ReplaysPage::kFile);
  eng::Object* o = nullptr;
  for (eng::Object* made : e.allObjects())
    if (!made->parent() && made->name() == "ReplayControls" && !made->removing()) o = made;
  if (!o) o = &e.create("ReplayControls");  // the file's fault is in the log
  e.keepAcrossScenes(*o);
  auto& c = o->add<ReplayControls>();
  if (eng::Object* pause = o->findChild("Pause"))
    if (eng::Object* caption = pause->findChild("Caption")) c.pauseCaption_ = caption->get<eng::Text>();
  for (int i = 0; i < 3; ++i) c.speeds_[i] = o->findChild("Speed" + std::to_string(kSpeeds[i]));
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
