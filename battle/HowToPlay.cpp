#include "battle/HowToPlay.h"

#include <algorithm>
#include <cmath>

#include "battle/BattleScreenLayout.h"
#include "battle/GameControl.h"
#include "engine/core/Engine.h"
#include "engine/ui/RectLayout.h"
#include "engine/ui/Text.h"
#include "foundations/Settings.h"
#include "foundations/Wording.h"

namespace {
constexpr float kFont = 32;
constexpr float kPadding = 24;

// A line's width in font sizes: the pixel font's Latin letters are half as wide as they are
// high, its Chinese ones as wide.
float widthInFonts(const std::string& text) {
  float w = 0, widest = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    const auto c = static_cast<unsigned char>(text[i]);
    if (c == '\n') {
      widest = std::max(widest, w);
      w = 0;
    } else if (c < 0x80) {
      w += 0.5f;
    } else if (c >= 0xC0) {
      w += c >= 0xE3 ? 1.0f : 0.5f;  // from U+3000 on: the wide scripts
    }
  }
  return std::max(widest, w);
}
}  // namespace

std::vector<std::string> HowToPlay::lines(const eng::Engine& engine) {
  const Settings* s = Settings::control;
  if (!s) return {};
  auto word = [s](int32_t entry) { return std::string(s->getWording(entry)); };
  std::vector<std::string> out{word(Words::HowToGoal)};
  if (engine.system().platform != eng::Platform::Desktop) {
    out.push_back(word(s->IsJoystick ? Words::HowToDriveJoystick : Words::HowToDrivePad));
    out.push_back(word(Words::HowToFireButton));
  } else if (s->Players > 1) {
    out.push_back(word(Words::HowToPlayer1Keys));
    out.push_back(word(Words::HowToPlayer2Keys));
  } else {
    out.push_back(word(Words::HowToDriveKeys));
    out.push_back(word(Words::HowToFireKeys));
  }
  if (engine.system().platform == eng::Platform::Desktop) out.push_back(word(Words::HowToPauseKeys));
  return out;
}

void HowToPlay::start() {
  Settings* s = Settings::control;
  // Once a run, and never for the attract battle, which nobody plays.
  if (!s || s->shownHowToPlay || s->isDemo) {
    object().setActive(false);
    return;
  }
  s->shownHowToPlay = true;
  std::string text;
  for (const std::string& line : lines(engine())) text += (text.empty() ? "" : "\n") + line;
  if (eng::Text* t = object().getInChildren<eng::Text>()) t->text = text;
  placeOverField();
}

void HowToPlay::update() {
  left_ -= engine().time().frameDuration;
  if (left_ <= 0 || engine().input().anyPress()) {
    object().setActive(false);
    return;
  }
  placeOverField();
}

// A panel across the lower part of the field, clear of the stage's card in its middle.
void HowToPlay::placeOverField() {
  const GameControl* gc = GameControl::control;
  const BattleScreenLayout* screen = gc ? gc->screenLayout.get() : nullptr;
  auto* panel = object().get<eng::RectLayout>();
  if (!screen || !panel) return;
  const eng::Rect field = screen->layout().field;
  // Placed again only when the field moved (a turned screen, another size of controls).
  if (placedFor_ && *placedFor_ == field) return;
  placedFor_ = field;
  eng::Text* t = object().getInChildren<eng::Text>();
  if (!t) return;
  const float width = std::min(field.w - 2 * kPadding, 900.0f);
  // The pixel font stays crisp at whole multiples of 16: half size where the lines are long.
  const float font = widthInFonts(t->text) * kFont <= width - 2 * kPadding ? kFont : kFont / 2;
  t->fontSize = font;
  const auto count = static_cast<float>(std::count(t->text.begin(), t->text.end(), '\n') + 1);
  panel->setAnchors({0, 0}, {0, 0});
  panel->pivot = {0.5f, 0.5f};
  panel->anchoredPosition = {field.centre().x, field.y + field.h * 0.27f};
  panel->sizeDelta = {width, count * font * 1.5f + 2 * kPadding};
}
