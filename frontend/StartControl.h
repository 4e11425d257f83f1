#pragma once
// The menu scene's two screens, the start screen and the stage selection: which one shows,
// and the texts and the title picture that fill them.
#include <cstdint>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace eng {
template <class T>
class Fields;
class Text;
class ImageWidget;
class RectLayout;
}  // namespace eng

class StartControl : public eng::Behaviour<StartControl> {
 public:
  eng::ObjectRef CanvasStart;
  eng::ObjectRef CanvasLevel;
  eng::ComponentRef<eng::Text> CompletedCount;
  eng::ComponentRef<eng::Text> highScore;
  eng::ComponentRef<eng::Text> startText;
  eng::ComponentRef<eng::Text> twoPlayersText;  // caption of the start button for two players
  eng::ComponentRef<eng::Text> hiScoretText;
  eng::ComponentRef<eng::Text> selectLevelTitle;
  eng::ComponentRef<eng::ImageWidget> titleImage;
  eng::ComponentRef<eng::RectLayout> panelLevel;
  eng::ComponentRef<eng::Text> constructionText;  // caption of the way to the construction screen

  static void declareFields(eng::Fields<StartControl>& f);

  static void declareMessages(eng::Messages<StartControl>& m);

  void start() override;
  // The start screen stands on the banner, which then covers none of its ground and base.
  void update() override;
  void onDestroy() override;

  void GoStart();
  void GoSelectLevel();
  // The start buttons: the stage selection, for a battle of one player or of two.
  void StartOnePlayer();
  void StartTwoPlayers();
  void setPanelPosition();
  void Quit();
  // The construction screen, to draw custom stages.
  void GoConstruction();

  // The high score as the start screen writes it: six digits while it is a multiple of 100
  // below one million.
  static std::string highScoreText(int32_t h);
  // The stage panel's bottom edge: 5 units, plus the banner's height in a layout 1080 units
  // high.
  static float panelBottom(float bannerPixels, float screenPixels);
  // How far the menu's screens rise to clear the banner, in layout units.
  static float bannerLift(eng::Engine& engine);
};
