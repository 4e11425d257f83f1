#include "battle/BattleScreenLayout.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectLayout.h"
#include "foundations/Settings.h"

namespace {

// Hangs a widget from the canvas's lower-left corner by its own, at its designed size times
// scale, so its rectangle is exactly the one given.
void place(eng::Object* o, const eng::Rect& r, eng::Vec2 designed, float scale) {
  if (!o) return;
  auto* l = o->get<eng::RectLayout>();
  if (!l) l = &o->add<eng::RectLayout>();
  l->setAnchors({0, 0}, {0, 0});
  l->pivot = {0, 0};
  l->anchoredPosition = r.min();
  l->sizeDelta = designed;
  l->scale = {scale, scale, 1};
}

void place(eng::Object* o, const eng::Rect& r) { place(o, r, {r.w, r.h}, 1); }

// The rectangle of a widget hung from its parent's centre, from that centre.
eng::Rect fromCentre(const eng::RectLayout& l) {
  const float w = l.sizeDelta.x * l.scale.x, h = l.sizeDelta.y * l.scale.y;
  return {l.anchoredPosition.x - l.pivot.x * w, l.anchoredPosition.y - l.pivot.y * h, w, h};
}

eng::Rect unite(const eng::Rect& a, const eng::Rect& b) {
  const float x = std::min(a.x, b.x), y = std::min(a.y, b.y);
  return {x, y, std::max(a.x + a.w, b.x + b.w) - x, std::max(a.y + a.h, b.y + b.h) - y};
}

void align(eng::Text* t, eng::HAlign h) {
  if (t) t->horizontal = h;
}

}  // namespace

BattleLayout::Screen BattleScreenLayout::screen() const {
  const eng::Canvas canvas = eng::Canvas::of(engine());
  return {canvas.pixelWidth(), canvas.pixelHeight(), engine().system().dpi, engine().system().safeArea};
}

// Without a settings record, the designed size.
float BattleScreenLayout::controlSize() const { return Settings::control ? Settings::control->JoystickSize : 10.0f; }

void BattleScreenLayout::start() { layOut(); }

void BattleScreenLayout::update() {
  const BattleLayout::Screen now = screen();
  if (now.width != laidFor_.width || now.height != laidFor_.height || now.dpi != laidFor_.dpi ||
      now.safe != laidFor_.safe || controlSize() != laidSize_)
    layOut();
}

void BattleScreenLayout::layOut() {
  laidFor_ = screen();
  laidSize_ = controlSize();
  layout_ = BattleLayout::compute(laidFor_, laidSize_, players);
  const BattleLayout& l = layout_;

  if (auto* renderer = engine().system<eng::Renderer>()) {
    renderer->setFieldArea(l.fieldPixels);
    holdsField_ = true;
  }
  const eng::Vec2 control{BattleLayout::kControl, BattleLayout::kControl};
  place(ControlPad.get(), l.control, control, l.controlScale);
  place(Joystick.get(), l.control, control, l.controlScale);
  // The joystick reads the finger against the place and size it measured last.
  if (eng::VirtualJoystick* j = singleJoystick.get()) j->remeasure();
  place(Fire.get(), l.fire, {BattleLayout::kFireButton, BattleLayout::kFireButton}, l.controlScale);
  if (l.twoPlayers) {
    place(ControlPad2.get(), l.control2, control, l.controlScale);
    place(Joystick2.get(), l.control2, control, l.controlScale);
    if (eng::VirtualJoystick* j = singleJoystick2.get()) j->remeasure();
    place(Fire2.get(), l.fire2, {BattleLayout::kFireButton, BattleLayout::kFireButton}, l.controlScale);
  }
  const eng::Vec2 button{BattleLayout::kScreenButton, BattleLayout::kScreenButton};
  place(SoundSwitch.get(), l.soundSwitch, button, l.screenButtonScale);
  place(Pause.get(), l.pause, button, l.screenButtonScale);
  if (eng::Object* icons = EnemyIcons.get()) {
    size_t i = 0;
    for (eng::Object* icon : icons->children())
      if (i < l.enemyIcons.size()) place(icon, l.enemyIcons[i++]);
  }
  place(stageLabel ? &stageLabel->object() : nullptr, l.stageLabel);
  place(levelText ? &levelText->object() : nullptr, l.stageNumber);
  // Beside each other under the field the label and the number lean together; stacked
  // beside it, each is centred.
  align(stageLabel.get(), l.portrait ? eng::HAlign::Right : eng::HAlign::Center);
  align(levelText.get(), l.portrait ? eng::HAlign::Left : eng::HAlign::Center);
  place(LivesIcon.get(), l.livesIcon);
  place(livesText ? &livesText->object() : nullptr, l.livesCount);
  align(livesText.get(), eng::HAlign::Left);
  if (l.twoPlayers) {
    place(LivesIcon2.get(), l.livesIcon2);
    place(livesText2 ? &livesText2->object() : nullptr, l.livesCount2);
    align(livesText2.get(), eng::HAlign::Left);
  }

  takeDesigns();
  for (const Overlay& o : overlays_) fit(o);
  fitTally();
}

void BattleScreenLayout::takeDesigns() {
  if (designsTaken_) return;
  designsTaken_ = true;
  for (const eng::ObjectRef& ref : {PauseScreen, GameOverScreen}) {
    eng::Object* screen = ref.get();
    if (!screen) continue;
    Overlay o{ref, {}, {}};
    for (eng::Object* child : screen->children()) {
      const auto* l = child->get<eng::RectLayout>();
      if (!l) continue;
      o.block = o.pieces.empty() ? fromCentre(*l) : unite(o.block, fromCentre(*l));
      o.pieces.push_back({child->ref(), l->anchoredPosition, l->scale.x});
    }
    if (!o.pieces.empty()) overlays_.push_back(std::move(o));
  }
  if (const eng::Object* tally = Tally.get())
    if (const auto* l = tally->get<eng::RectLayout>()) tallySize_ = l->sizeDelta;
}

void BattleScreenLayout::fit(const Overlay& o) const {
  const eng::Vec2 middle{layout_.canvasWidth / 2, eng::Canvas::kReferenceHeight / 2};
  const eng::Vec2 designed = o.block.centre();
  const BattleLayout::Placement p =
      layout_.overlay({o.block.w, o.block.h}, {middle.x + designed.x, middle.y + designed.y});
  const eng::Vec2 centre = p.rect.centre();
  for (const Piece& piece : o.pieces) {
    eng::Object* child = piece.object.get();
    auto* l = child ? child->get<eng::RectLayout>() : nullptr;
    if (!l) continue;
    l->anchoredPosition = {centre.x - middle.x + p.scale * (piece.at.x - designed.x),
                           centre.y - middle.y + p.scale * (piece.at.y - designed.y)};
    l->scale = {piece.scale * p.scale, piece.scale * p.scale, 1};
  }
}

// On the field, as near its middle as the room allows.
void BattleScreenLayout::fitTally() const {
  eng::Object* tally = Tally.get();
  if (!tally || tallySize_.x <= 0) return;
  const BattleLayout::Placement p = layout_.overlay(tallySize_, layout_.field.centre(), layout_.field);
  place(tally, p.rect, tallySize_, p.scale);
}

void BattleScreenLayout::onDestroy() { releaseField(); }

void BattleScreenLayout::releaseField() {
  if (!holdsField_) return;
  holdsField_ = false;
  if (auto* renderer = engine().system<eng::Renderer>()) renderer->setFieldArea(std::nullopt);
}

void BattleScreenLayout::dump(nlohmann::json& out) const {
  SDL_Rect f = layout_.fieldPixels;
  if (const auto* renderer = engine().system<eng::Renderer>()) f = renderer->camera().fieldRect();
  const eng::Canvas canvas = eng::Canvas::of(engine());
  const eng::Vec2 lowerLeft = canvas.toLayout({static_cast<float>(f.x), static_cast<float>(f.y + f.h)});
  out["field"] = {lowerLeft.x, lowerLeft.y, static_cast<float>(f.w) / canvas.scale(),
                  static_cast<float>(f.h) / canvas.scale()};
}
