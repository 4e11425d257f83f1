/*
 * Turns one computed BattleLayout into widget positions and the renderer's field area. Each
 * frame's update() compares the present screen and control size with those saved by the last pass,
 * and layOut() runs again when they differ. Widgets handed over through takeSeat() are only
 * stored, and take their places at the next pass. The field area set on the renderer is held until
 * onDestroy() clears it.
 */
#include "battle/BattleScreenLayout.h"


#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ImageWidget.h"
#include "engine/ui/RectLayout.h"
#include "foundations/Settings.h"

namespace {

// Hangs a widget from the canvas's lower-left corner by its own, at its designed size times
// scale, so its rectangle is exactly the one given.
void place(eng::Object* o, const eng::Rect& r, eng::Vec2 designed, float scale) {
  if (!o) return;
  auto* l = o->get<eng::RectLayout>();
  if (!l) l = &o->add<eng::RectLayout>();
  // With both anchors on one corner, sizeDelta is the whole size, not an addition to the canvas's.
  // The rectangle's own width and height are not read here, so the caller's designed size times
  // scale has to equal them.
  l->setAnchors({0, 0}, {0, 0});
  l->pivot = {0, 0};
  l->anchoredPosition = r.min();
  l->sizeDelta = designed;
  l->scale = {scale, scale, 1};
}

// Here the rectangle's size becomes the widget's own size, so its content gets a larger or smaller
// box instead of being zoomed.
void place(eng::Object* o, const eng::Rect& r) { place(o, r, {r.w, r.h}, 1); }

// Controls that lie over the field's edges let it show through.
constexpr float kOverFieldAlpha = 0.5f;
void seeThrough(eng::Object* o, bool overField) {
  if (!o) return;
  // Alpha is written in both cases, so a control turns opaque again once a new layout takes it off
  // the field.
  for (eng::ImageWidget* image : o->getAllInChildren<eng::ImageWidget>()) image->tint.a = overField ? kOverFieldAlpha : 1;
}

void align(eng::Text* t, eng::HAlign h) {
  if (t) t->horizontal = h;
}

}  // namespace

BattleLayout::Screen BattleScreenLayout::screen() const {
  const eng::Canvas canvas = eng::Canvas::of(engine());
  const eng::SafeArea& safe = engine().system().safeArea;
  BattleLayout::Screen s{canvas.pixelWidth(), canvas.pixelHeight(), engine().system().dpi};
  s.safeLeft = safe.left;
  s.safeTop = safe.top;
  s.safeRight = safe.right;
  s.safeBottom = safe.bottom;
  return s;
}

// Without a settings record, the designed size.
float BattleScreenLayout::controlSize() const { return Settings::control ? Settings::control->JoystickSize : 10.0f; }

// Call it before start(), or follow it with layOut(): update() does not compare the player count,
// so a second seat taken later would wait for some other change.
void BattleScreenLayout::takeSeat(size_t seat, const SeatWidgets& w) {
  auto take = [&w](eng::ObjectRef& pad, eng::ObjectRef& joystick, eng::ComponentRef<eng::VirtualJoystick>& stick,
                   eng::ObjectRef& fire, eng::ObjectRef& livesIcon, eng::ComponentRef<eng::Text>& lives,
                   eng::ComponentRef<eng::Text>& score) {
    pad = w.controlPad;
    joystick = w.joystick;
    stick = w.stick;
    fire = w.fire;
    livesIcon = w.livesIcon;
    lives = w.livesText;
    score = w.scoreText;
  };
  if (seat == 0) take(ControlPad, Joystick, singleJoystick, Fire, LivesIcon, livesText, scoreText);
  if (seat == 1) {
    players = 2;
    take(ControlPad2, Joystick2, singleJoystick2, Fire2, LivesIcon2, livesText2, scoreText2);
  }
}

void BattleScreenLayout::start() { layOut(); }

void BattleScreenLayout::update() {
  const BattleLayout::Screen now = screen();
  // Exact comparison is enough, as both sides are read from the same sources. If the control size
  // goes from 10 to 12, this pass lays out and stores 12, and the next finds them equal.
  if (now.width != laidFor_.width || now.height != laidFor_.height || now.dpi != laidFor_.dpi ||
      now.safeLeft != laidFor_.safeLeft || now.safeTop != laidFor_.safeTop || now.safeRight != laidFor_.safeRight ||
      now.safeBottom != laidFor_.safeBottom || controlSize() != laidSize_)
    layOut();
}

void BattleScreenLayout::layOut() {
  laidFor_ = screen();
  laidSize_ = controlSize();
  layout_ = BattleLayout::compute(laidFor_, laidSize_, players);
  const BattleLayout& l = layout_;

  if (auto* renderer = engine().system<eng::Renderer>()) {
    renderer->setFieldArea(l.fieldPixels);
    // Set only once a renderer has taken the area, so releaseField() never clears one that this
    // layout did not set.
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
  // Both conditions count: even in a layout with controls over the field, a control that itself
  // lies clear of it stays opaque.
  auto over = [&l](const eng::Rect& r) { return l.controlsOverField && r.overlaps(l.field, 0.5f); };
  seeThrough(ControlPad.get(), over(l.control));
  seeThrough(Joystick.get(), over(l.control));
  seeThrough(Fire.get(), over(l.fire));
  seeThrough(ControlPad2.get(), over(l.control2));
  seeThrough(Joystick2.get(), over(l.control2));
  seeThrough(Fire2.get(), over(l.fire2));
  // The flag keeps repeated layouts, such as those while the size slider moves, from logging this
  // again.
  if (l.fingertipMm < BattleLayout::kFingertipMillimetres && !toldSmallButtons_) {
    toldSmallButtons_ = true;
    engine().log().info("layout: a screen under 2.5 inches on its short side: buttons come down to 7 mm");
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
  place(scoreText ? &scoreText->object() : nullptr, l.score);
  // Set on every pass, so a score hidden by one layout comes back when the next has room for it.
  if (scoreText) scoreText->object().setActive(l.showsScore);
  if (l.twoPlayers) {
    place(LivesIcon2.get(), l.livesIcon2);
    place(livesText2 ? &livesText2->object() : nullptr, l.livesCount2);
    align(livesText2.get(), eng::HAlign::Left);
    place(scoreText2 ? &scoreText2->object() : nullptr, l.score2);
    if (scoreText2) scoreText2->object().setActive(l.showsScore);
  }

  place(Field.get(), l.field);
}

void BattleScreenLayout::onDestroy() { releaseField(); }

void BattleScreenLayout::releaseField() {
  if (!holdsField_) return;
  // Cleared first, so a second call does nothing.
  holdsField_ = false;
  if (auto* renderer = engine().system<eng::Renderer>()) renderer->setFieldArea(std::nullopt);
}

void BattleScreenLayout::dump(nlohmann::json& out) const {
  // Without a renderer the computed square stands in for the drawn one.
  SDL_Rect f = layout_.fieldPixels;
  if (const auto* renderer = engine().system<eng::Renderer>()) f = renderer->camera().fieldRect();
  const eng::Canvas canvas = eng::Canvas::of(engine());
  // Pixel rows count downward, so the lower edge is y + h: a field at y 100 and 600 high ends at
  // 700. At a canvas scale of 2, its 600 pixels are reported as 300 units.
  const eng::Vec2 lowerLeft = canvas.toLayout({static_cast<float>(f.x), static_cast<float>(f.y + f.h)});
  out["field"] = {lowerLeft.x, lowerLeft.y, static_cast<float>(f.w) / canvas.scale(),
                  static_cast<float>(f.h) / canvas.scale()};
}
