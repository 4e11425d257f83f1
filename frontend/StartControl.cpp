/*
 * Runs the menu scene by switching between two canvases: start() picks the first, and messages
 * from the buttons move between them. Settings::control holds the state shared with other scenes:
 * IsFromGame decides the opening screen, Players is set before the selection shows, and
 * levelCompleted gives the count of completed stages. The banner's height raises the stage panel
 * whenever the selection opens, and the start screen through a check in each update(). The
 * device's back handling follows the screen shown.
 */
#include "frontend/StartControl.h"

#include "engine/scene/Fields.h"
#include <algorithm>
#include <sstream>

#include "ads/AdControl.h"
#include "engine/core/Engine.h"
#include "engine/ui/ImageWidget.h"
#include "engine/ui/RectLayout.h"
#include "engine/ui/Text.h"
#include "foundations/Settings.h"
#include "foundations/Wording.h"

namespace {

// A reference that resolves to no object is skipped, so a field left unset does no harm here.
void show(const eng::ObjectRef& o, bool on) {
  if (eng::Object* obj = o.get()) obj->setActive(on);
}

void write(const eng::ComponentRef<eng::Text>& text, std::string value) {
  if (eng::Text* t = text.get()) t->setText(std::move(value));
}

}  // namespace

void StartControl::declareFields(eng::Fields<StartControl>& f) {
  f.on("CanvasStart", &StartControl::CanvasStart)
      .on("CanvasLevel", &StartControl::CanvasLevel)
      .on("CompletedCount", &StartControl::CompletedCount)
      .on("highScore", &StartControl::highScore)
      .on("startText", &StartControl::startText)
      .on("twoPlayersText", &StartControl::twoPlayersText)
      .on("hiScoretText", &StartControl::hiScoretText)
      .on("selectLevelTitle", &StartControl::selectLevelTitle)
      .on("titleImage", &StartControl::titleImage)
      .on("panelLevel", &StartControl::panelLevel)
      .on("constructionText", &StartControl::constructionText);
}

void StartControl::declareMessages(eng::Messages<StartControl>& m) {
  m.on("GoStart", &StartControl::GoStart)
      .on("GoSelectLevel", &StartControl::GoSelectLevel)
      .on("StartOnePlayer", &StartControl::StartOnePlayer)
      .on("StartTwoPlayers", &StartControl::StartTwoPlayers)
      .on("setPanelPosition", &StartControl::setPanelPosition)
      .on("Quit", &StartControl::Quit)
      .on("GoConstruction", &StartControl::GoConstruction);
}

void StartControl::start() {
  Settings* settings = Settings::control;
  if (!settings) {
    engine().log().error("StartControl: no settings record; the menu stays empty");
    return;
  }
  if (AdControl* ads = AdControl::control) ads->showBanner();
  // The flag is used up here: once cleared, the next load of the menu opens the start screen
  // unless something sets it again.
  if (settings->IsFromGame) {
    GoSelectLevel();
    settings->IsFromGame = false;
  } else {
    GoStart();
  }
  write(highScore, highScoreText(settings->highScore));
  // The bare numbers in this block are indices of Words: 4 is Start, 5 is HiScore and 1 is
  // SelectStage. Index 3 is TitlePicture, a picture's name, so it goes to setPicture() and not to
  // a text.
  write(startText, std::string(settings->getWording(4)));
  write(twoPlayersText, std::string(settings->getWording(Words::TwoPlayers)));
  write(hiScoretText, std::string(settings->getWording(5)));
  write(selectLevelTitle, std::string(settings->getWording(1)));
  write(constructionText, std::string(settings->getWording(Words::Construction)));
  if (eng::ImageWidget* title = titleImage.get()) title->setPicture(std::string(settings->getWording(3)));
}

void StartControl::update() {
  eng::Object* screen = CanvasStart.get();
  auto* layout = screen ? screen->get<eng::RectLayout>() : nullptr;
  if (!layout) return;
  const float lift = bannerLift(engine());
  // The offset is written only when it differs, so a steady banner changes no layout, while one
  // that appears later is still followed.
  if (layout->offsetMin().y != lift) layout->setOffsetMin({layout->offsetMin().x, lift});
}

float StartControl::bannerLift(eng::Engine& engine) {
  const float banner = AdControl::control ? AdControl::control->bannerHeight() : 0;
  // Subtracting panelBottom(0, 1) takes off the fixed 5 units and leaves the banner's share alone,
  // so without a banner the lift is 0.
  return panelBottom(banner, static_cast<float>(engine.system().screenHeight)) - panelBottom(0, 1);
}

void StartControl::GoStart() {
  show(CanvasStart, true);
  show(CanvasLevel, false);
  engine().device().setBackLeavesGame(true);
}

void StartControl::GoSelectLevel() {
  setPanelPosition();
  show(CanvasStart, false);
  show(CanvasLevel, true);
  engine().device().setBackLeavesGame(false);
  if (const Settings* settings = Settings::control) {
    // Only entries equal to 1 count; 0 and the -1 of a locked stage do not.
    const auto completed = std::count(settings->levelCompleted.begin(), settings->levelCompleted.end(), 1);
    write(CompletedCount, std::to_string(completed));
  }
}

void StartControl::StartOnePlayer() {
  if (Settings* s = Settings::control) s->Players = 1;
  GoSelectLevel();
}

void StartControl::StartTwoPlayers() {
  if (Settings* s = Settings::control) s->Players = 2;
  GoSelectLevel();
}

void StartControl::setPanelPosition() {
  const float banner = AdControl::control ? AdControl::control->bannerHeight() : 0;
  const float v = panelBottom(banner, static_cast<float>(engine().system().screenHeight));
  std::ostringstream line;
  line << "stage panel bottom offset " << v;
  engine().log().info(line.str());
  if (eng::RectLayout* panel = panelLevel.get()) panel->setOffsetMin({panel->offsetMin().x, v});
}

// GoStart() may have left this on, and it belongs to the device and not to the scene, so it is
// switched off when the menu goes.
void StartControl::onDestroy() { engine().device().setBackLeavesGame(false); }

void StartControl::Quit() {
  if (engine().device().canQuit()) engine().quit();
}

void StartControl::GoConstruction() { engine().loadScene("Editor"); }

// The zeros are fixed for each range, not counted from the digits: 500 becomes 000500, 7500
// becomes 007500 and 12300 becomes 012300. From 100000 up the number is written as it is.
std::string StartControl::highScoreText(int32_t h) {
  const std::string digits = std::to_string(h);
  if (h == 0) return "000000";
  if (h >= 1 && h <= 999) return "000" + digits;
  if (h >= 1000 && h <= 9999) return "00" + digits;
  if (h >= 10000 && h <= 99999) return "0" + digits;
  return digits;
}

// Scales the banner from screen pixels to layout units: 160 pixels on a screen 2160 high give 160
// * 1080 / 2160 = 80, plus 5 makes 85. A screen height of 0 gives just the 5 and avoids the
// division.
float StartControl::panelBottom(float bannerPixels, float screenPixels) {
  const float b = bannerPixels * eng::Canvas::kReferenceHeight;
  return (screenPixels > 0 ? b / screenPixels : 0) + 5;
}
