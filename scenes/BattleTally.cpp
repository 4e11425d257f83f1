#include "scenes/BattleTally.h"

#include <array>
#include <string>

#include "battle/CountTanks.h"
#include "battle/DestroyScore.h"
#include "battle/GameOverPanel.h"
#include "engine/anim/Animator.h"
#include "engine/audio/SoundSource.h"
#include "engine/ui/ButtonWidget.h"
#include "engine/ui/FocusScope.h"
#include "engine/ui/ImageWidget.h"
#include "engine/ui/Panel.h"
#include "engine/ui/RectLayout.h"
#include "engine/ui/Text.h"
#include "frontend/getGameOverImage.h"
#include "foundations/Settings.h"
#include "foundations/Wording.h"
#include "scenes/Layers.h"

namespace {

// Opaque: the bricks under the tally do not show through its rows.
constexpr eng::Color kDark{0.05f, 0.05f, 0.08f, 1};
constexpr eng::Color kRule{1, 1, 1, 0.5f};
constexpr eng::Color kWhite{1, 1, 1, 1};
constexpr eng::Color kRed{0.85f, 0.2f, 0.1f, 1};
constexpr eng::Color kGold{1, 0.75f, 0.2f, 1};
// Text sizes and places are multiples of 16, so the lettering stays crisp.
constexpr float kFont = 32;
constexpr eng::Vec2 kPanelSize{832, 768};

// A text hung from the panel's top centre, in a box of its width.
eng::Text& label(eng::Engine& e, eng::Object& parent, const std::string& name, eng::Vec2 at, eng::Color colour,
                 eng::HAlign h, float width = 320) {
  eng::Object& o = e.create(name, &parent);
  const float pivotX = h == eng::HAlign::Left ? 0.0f : h == eng::HAlign::Right ? 1.0f : 0.5f;
  eng::RectLayout::addTo(o, {0.5f, 1}, {pivotX, 0.5f}, at, {width, 48});
  auto& t = o.add<eng::Text>();
  t.fontSize = kFont;
  t.colour = colour;
  t.horizontal = h;
  return t;
}

// A gold button whose caption the game-over panel fills; returns the caption.
eng::Text& button(eng::Engine& e, eng::Object& parent, const std::string& name, eng::Vec2 at, GameControl& gc,
                  const std::string& message, eng::Object* clicks) {
  eng::Object& o = e.create(name, &parent);
  eng::RectLayout::addTo(o, {0.5f, 0.5f}, {0.5f, 0.5f}, at, {256, 96});
  auto& back = o.add<eng::ImageWidget>();
  back.picture = "ButtonBack";
  back.sliceBorder = 8;
  back.borderUnits = 4;
  auto& b = o.add<eng::ButtonWidget>();
  if (clicks) b.onClick.push_back({clicks->ref(), "playSound", {}});
  b.onClick.push_back({gc.object().ref(), message, {}});
  eng::Object& c = e.create("Caption", &o);
  c.add<eng::RectLayout>().stretch({0, 4}, {0, 0});
  auto& t = c.add<eng::Text>();
  t.fontSize = kFont;
  t.colour = {0.1f, 0.1f, 0.1f, 1};
  return t;
}

// A picture hung from the panel's top centre.
void icon(eng::Engine& e, eng::Object& parent, const std::string& name, const std::string& picture, eng::Vec2 at,
          float side) {
  eng::Object& o = e.create(name, &parent);
  eng::RectLayout::addTo(o, {0.5f, 1}, {0.5f, 0.5f}, at, {side, side});
  o.add<eng::ImageWidget>().picture = picture;
}

}  // namespace

// The counter reaches the live controller itself, so it needs no handle to it. For one
// player each kind's row reads points, count, the enemy; for two the enemies stand in the
// middle, the first player's column to their left and the second's to their right, under
// each player's tank.
eng::Object& addTally(eng::Engine& e, eng::Object& canvas, GameControl& /*gc*/, bool twoPlayers) {
  eng::Object& tally = e.create("CountTanks", &canvas);
  eng::RectLayout::addTo(tally, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, kPanelSize);
  tally.add<eng::Panel>().colour = kDark;
  // Added before the counter, so its handle is set when the first showing begins.
  auto& tick = tally.add<eng::SoundSource>("TallyTick");
  auto& c = tally.add<CountTanks>();
  c.CountSound = &tick;
  c.stage = &label(e, tally, "Stage", {0, -64}, kWhite, eng::HAlign::Center);
  c.highScoreText = &label(e, tally, "HighScoreText", {-32, -128}, kRed, eng::HAlign::Right);
  c.highScore = &label(e, tally, "HighScore", {32, -128}, kGold, eng::HAlign::Left);
  const std::array<const char*, 4> kinds{"EasyTank", "FastTank", "MediumTank", "StrongTank"};
  const std::array<eng::ComponentRef<eng::Text>*, 4> counts{&c.Count1, &c.Count2, &c.Count3, &c.Count4};
  const std::array<eng::ComponentRef<eng::Text>*, 4> points{&c.PTS1, &c.PTS2, &c.PTS3, &c.PTS4};
  if (twoPlayers) {
    icon(e, tally, "Player1", "PlayerL1Up0", {-208, -176}, 48);
    icon(e, tally, "Player2", "Player2L1Up0", {208, -176}, 48);
  }
  for (size_t k = 0; k < kinds.size(); ++k) {
    const std::string n = std::to_string(k + 1);
    const std::string enemy = std::string(kinds[k]) + "Up0";
    if (twoPlayers) {
      const float y = -240 - 80 * static_cast<float>(k);
      // Each column as the one player's, mirrored about the enemies.
      *points[k] = &label(e, tally, "PTS" + n, {-176, y}, kWhite, eng::HAlign::Right, 224);
      *counts[k] = &label(e, tally, "Count" + n, {-64, y}, kWhite, eng::HAlign::Right, 96);
      icon(e, tally, "Icon" + n, enemy, {0, y}, 64);
      c.SecondCounts[k] = &label(e, tally, "SecondCount" + n, {64, y}, kWhite, eng::HAlign::Left, 96);
      c.SecondPTS[k] = &label(e, tally, "SecondPTS" + n, {176, y}, kWhite, eng::HAlign::Left, 224);
    } else {
      const float y = -224 - 80 * static_cast<float>(k);
      // "8000 PTS" at most, then the count of at most two digits, each in its own box.
      *points[k] = &label(e, tally, "PTS" + n, {-64, y}, kWhite, eng::HAlign::Right, 224);
      *counts[k] = &label(e, tally, "Count" + n, {48, y}, kWhite, eng::HAlign::Right, 96);
      icon(e, tally, "Icon" + n, enemy, {128, y}, 64);
    }
  }
  // Under a rule, the total of the kills: under the counts, "TOTAL" under the points (or
  // between the two players' counts).
  eng::Object& rule = e.create("Rule", &tally);
  eng::RectLayout::addTo(rule, {0.5f, 1}, {0.5f, 0.5f}, {0, twoPlayers ? -520.0f : -504.0f}, {576, 4});
  rule.add<eng::Panel>().colour = kRule;
  if (twoPlayers) {
    c.totalText = &label(e, tally, "TotalText", {0, -560}, kWhite, eng::HAlign::Center, 96);
    c.Total = &label(e, tally, "Total", {-64, -560}, kWhite, eng::HAlign::Right, 96);
    c.SecondTotal = &label(e, tally, "SecondTotal", {64, -560}, kWhite, eng::HAlign::Left, 96);
    c.scoreText = &label(e, tally, "ScoreText", {0, -640}, kRed, eng::HAlign::Center, 96);
    c.Score = &label(e, tally, "Score", {-64, -640}, kGold, eng::HAlign::Right, 224);
    c.SecondScore = &label(e, tally, "SecondScore", {64, -640}, kGold, eng::HAlign::Left, 224);
  } else {
    c.totalText = &label(e, tally, "TotalText", {-64, -544}, kWhite, eng::HAlign::Right, 224);
    c.Total = &label(e, tally, "Total", {48, -544}, kWhite, eng::HAlign::Right, 96);
    c.scoreText = &label(e, tally, "ScoreText", {-32, -640}, kRed, eng::HAlign::Right);
    c.Score = &label(e, tally, "Score", {32, -640}, kGold, eng::HAlign::Left);
  }
  tally.setActive(false);
  return tally;
}

void addScorePopUps(eng::Engine& e, eng::Object& templates, GameControl& gc) {
  const std::array<eng::TemplateRef*, 5> slots{&gc.score100, &gc.score200, &gc.score300, &gc.score400, &gc.score500};
  for (size_t k = 0; k < slots.size(); ++k) {
    const std::string points = std::to_string(100 * (k + 1));
    eng::Object& o = e.create("Score" + points, &templates);
    o.add<eng::Animator>("PopUp" + points).layer = layers::kEffectLayer;
    o.add<DestroyScore>();
    *slots[k] = o;
  }
}

void addGameOverScreen(eng::Engine& e, eng::Object& canvas, GameControl& gc, eng::Object* clicks, bool twoPlayers) {
  eng::Object& screen = e.create("GameOverScreen", &canvas);
  screen.add<eng::RectLayout>().stretch();
  screen.add<eng::Panel>().colour = kDark;
  eng::Object& picture = e.create("GameOverImage", &screen);
  // The whole screen is 600 units wide at most, so that an upright phone keeps its buttons
  // a fingertip wide.
  eng::RectLayout::addTo(picture, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 176}, {600, 210});
  auto& image = picture.add<eng::ImageWidget>();
  image.preserveAspect = true;
  if (const Settings* settings = Settings::control) image.picture = std::string(settings->getWording(10));
  picture.add<getGameOverImage>();
  // The score between the picture and the buttons: its label to the left, the points to the
  // right, as on the tally.
  eng::Object& score = e.create("Score", &screen);
  eng::RectLayout::addTo(score, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, -48}, {592, 64});
  auto& panel = screen.add<GameOverPanel>();
  if (twoPlayers) {
    // Each player's points beside their tank, the label between them.
    panel.scoreText = &label(e, score, "ScoreText", {0, -32}, kRed, eng::HAlign::Center);
    panel.Score = &label(e, score, "Points", {-152, -32}, kGold, eng::HAlign::Right);
    panel.SecondScore = &label(e, score, "SecondPoints", {152, -32}, kGold, eng::HAlign::Left);
    icon(e, score, "Player1", "PlayerL1Up0", {-112, -32}, 48);
    icon(e, score, "Player2", "Player2L1Up0", {112, -32}, 48);
  } else {
    panel.scoreText = &label(e, score, "ScoreText", {-16, -32}, kRed, eng::HAlign::Right);
    panel.Score = &label(e, score, "Points", {16, -32}, kGold, eng::HAlign::Left);
  }
  for (const auto* t : {&panel.scoreText, &panel.Score, &panel.SecondScore}) {
    if (!t->get()) continue;
    t->get()->fontSize = 48;
    t->get()->object().get<eng::RectLayout>()->sizeDelta = {twoPlayers ? 144.0f : 280.0f, 64};
  }
  if (twoPlayers) panel.scoreText.get()->object().get<eng::RectLayout>()->sizeDelta = {160, 64};
  panel.retryText = &button(e, screen, "Restart", {-136, -192}, gc, "reloadGameOver", clicks);
  panel.menuText = &button(e, screen, "Menu", {136, -192}, gc, "backToMenuGameOver", clicks);
  auto& scope = screen.add<eng::FocusScope>();
  scope.first = screen.findChild("Restart")->ref();
  scope.ring = kWhite;
  gc.GameOverSound = &screen.add<eng::SoundSource>("GameOverTune");
  gc.GameOverScreen = screen;
  screen.setActive(false);
}
