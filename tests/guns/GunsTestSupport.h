#pragma once
// A small battle for the guns: an engine with headless media, the settings record, the battle
// controller, the folders, the bullet templates of the battle scene, and tanks and cells that
// the tests place themselves. Stand-ins for the tank state and the base note the messages.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "battle/GameControl.h"
#include "combat/Bullet.h"
#include "combat/Shooting.h"
#include "engine/anim/Animator.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/RecordingAudio.h"
#include "engine/core/Engine.h"
#include "engine/media/Media.h"
#include "engine/physics/Body.h"
#include "foundations/ArgsPointer.h"
#include "foundations/Settings.h"
#include "scenes/BattleWeapons.h"
#include "scenes/Layers.h"
#include "scenes/StartScene.h"
#include "support/TempDir.h"

namespace gunstest {

// Notes every message it gets as "Name arg"; answers "GetLives" with lives, and keeps an
// enemy's "lives" parameter as the enemy's own component would.
struct Inbox : eng::Behaviour<Inbox> {
  std::vector<std::string> got;
  int32_t lives = 0;

  static void declareMessages(eng::Messages<Inbox>& m) {
    m.on("SetLevel", &Inbox::SetLevel)
        .on("GetLives", &Inbox::GetLives)
        .on("ResetPosition", &Inbox::ResetPosition)
        .on("SetShield", &Inbox::SetShield)
        .on("FinishGame", &Inbox::FinishGame)
        .on("Hit", &Inbox::Hit)
        .on("SetLives", &Inbox::SetLives)
        .on("SetBonus", &Inbox::SetBonus)
        .on("ShowPowerUp", &Inbox::ShowPowerUp);
  }
  void SetLevel(int32_t v) { got.push_back("SetLevel " + std::to_string(v)); }
  void GetLives(ArgsPointer<int32_t>& box) {
    got.push_back("GetLives");
    box.Args({lives});
  }
  void ResetPosition() { got.push_back("ResetPosition"); }
  void SetShield(int32_t v) { got.push_back("SetShield " + std::to_string(v)); }
  void FinishGame() { got.push_back("FinishGame"); }
  void Hit() { got.push_back("Hit"); }
  void SetLives(int32_t v) {
    got.push_back("SetLives " + std::to_string(v));
    if (auto* a = object().get<eng::Animator>()) a->setInt("lives", v);
  }
  void SetBonus(int32_t v) { got.push_back("SetBonus " + std::to_string(v)); }
  void ShowPowerUp(int32_t v) { got.push_back("ShowPowerUp " + std::to_string(v)); }
};

class GunsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    eng::Services s = eng::Services::forTests();
    s.system.dataDir = dir.path();
    s.resources = std::make_shared<eng::Resources>(std::vector<std::filesystem::path>{
        std::filesystem::path(BRASTOVEL_SOURCE_DIR) / "assets" / "anim", std::filesystem::path(BRASTOVEL_BINARY_DIR) / "resources"});
    engine = std::make_unique<eng::Engine>(std::move(s));
    eng::installHeadlessMedia(*engine);
    addMenuSurvivors(*engine);
    Settings::control->IsSoundOn = true;
    gc = &engine->create("GameControl").add<GameControl>();
    eng::Object& templates = engine->create("Templates");
    templates.setActive(false);
    holder = &templates;
    walls = &engine->create("Generated Walls");
    bullets = &engine->create("Generated Bullets");
    powerUp = &engine->create("PowerUp");
    powerUpInbox = &powerUp->add<Inbox>();
    eagle = &engine->create("Eagle");
    eagleInbox = &eagle->add<Inbox>();
    weapons = addBulletTemplates(*engine, templates, *walls, *powerUp);
  }

  // A tank with its animation, a tank's body and an inbox for the messages it gets.
  eng::Object& tank(const char* name, const char* machine, eng::Vec3 at, eng::Vec2 facing) {
    eng::Object& t = engine->create(name);
    t.setPosition(at);
    auto& a = t.add<eng::Animator>(machine);
    a.setFloat("input_x", facing.x);
    a.setFloat("input_y", facing.y);
    auto& body = t.add<eng::Body>();
    body.type = eng::BodyType::Dynamic;
    body.category = layers::kTank;
    body.mask = layers::kTank | layers::kWall | layers::kBorder | layers::kBullet;
    body.addBox({1.95f, 1.95f});
    t.add<Inbox>();
    return t;
  }
  Shooting& armed(eng::Object& t, bool isNPC) {
    equipGun(t, weapons, *bullets, *eagle, isNPC, 1);
    return *t.get<Shooting>();
  }

  // A brick ("Wall") or steel ("Iron") cell over the unit square up and right of (x, y).
  eng::Object& cell(const char* kind, float x, float y, float numpad = 5) {
    const bool brick = std::string(kind) == "Wall";
    eng::Object& c = engine->create(kind, walls);
    c.setPosition({x, y, 0});
    auto& a = c.add<eng::Animator>(brick ? "BrickWall" : "SteelWall");
    if (brick) a.setFloat("left_numpad", numpad);
    auto& body = c.add<eng::Body>();
    body.category = layers::kWall;
    body.mask = layers::kTank | layers::kBullet;
    body.addBox({1, 1}, {0.5f, 0.5f});
    return c;
  }

  // A bullet as a gun leaves it: copied under the bullet folder, aimed and live.
  eng::Object& shot(const eng::TemplateRef& kind, eng::Vec3 at, eng::Vec2 dir, eng::Object* shooter = nullptr) {
    eng::Object& b = engine->instantiate(*kind.get(), at, 0, bullets);
    b.get<eng::Animator>()->setFloat("input_x", dir.x);
    b.get<eng::Animator>()->setFloat("input_y", dir.y);
    b.send("SetIsTemplate", false);
    if (shooter) b.send("SetShooterTank", shooter->ref());
    return b;
  }

  static eng::Animator& anim(eng::Object& o) { return *o.get<eng::Animator>(); }
  static bool hit(eng::Object& o) { return anim(o).getBool("hit"); }
  static std::vector<std::string>& inbox(eng::Object& o) { return o.get<Inbox>()->got; }

  std::vector<std::string> played() const {
    std::vector<std::string> out;
    for (const auto& p : engine->system<eng::AudioSystem>()->recording()->played()) out.push_back(p.clip);
    return out;
  }
  std::vector<std::string> playedSince(size_t count) const {
    std::vector<std::string> all = played();
    all.erase(all.begin(), all.begin() + static_cast<long>(std::min(count, all.size())));
    return all;
  }
  // Physics steps of 0.02 s, one per frame.
  void steps(int n) {
    for (int i = 0; i < n; ++i) engine->frame(0.02);
  }

  TempDir dir;
  std::unique_ptr<eng::Engine> engine;
  GameControl* gc = nullptr;
  eng::Object* holder = nullptr;
  eng::Object* walls = nullptr;
  eng::Object* bullets = nullptr;
  eng::Object* powerUp = nullptr;
  Inbox* powerUpInbox = nullptr;
  eng::Object* eagle = nullptr;
  Inbox* eagleInbox = nullptr;
  BattleWeapons weapons;
};

}  // namespace gunstest
