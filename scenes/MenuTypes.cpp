/*
 * Tells the engine's type registry which components a scene file may name, so that loading one can
 * build them. The battle and start screen builders each call the one function here before they
 * load their file; only the first call does the work.
 */
#include "scenes/MenuTypes.h"

#include <mutex>

#include "autoplay/AttractMode.h"
#include "battle/CountTanks.h"
#include "battle/GameOverPanel.h"
#include "battle/HowToPlay.h"
#include "battle/ScoreCounter.h"
#include "battle/StageCard.h"
#include "editor/CustomPage.h"
#include "editor/EditorBoard.h"
#include "editor/EditorControl.h"
#include "editor/MapPreview.h"
#include "engine/scene/ComponentTypes.h"
#include "frontend/ActiveSwitch.h"
#include "frontend/ControlPadOnOFf.h"
#include "frontend/JoystickOnOff.h"
#include "frontend/ControlSetup.h"
#include "frontend/StartControl.h"
#include "frontend/WordText.h"
#include "frontend/VibrationSwitch.h"
#include "frontend/changeSize.h"
#include "frontend/changeSoundIcon.h"
#include "frontend/getGameOverImage.h"
#include "frontend/getLevelImage.h"
#include "frontend/MenuKit.h"
#include "replay/ReplaysPage.h"

namespace scenes {

void registerMenuTypes() {
  // Scenes are rebuilt on each visit, so this runs again and again. The flag is static and lasts
  // for the whole process, not for one engine or scene.
  static std::once_flag once;
  std::call_once(once, [] {
    eng::registerEngineTypes();
    // Whichever scene is built first fills the list for the others, so battle and editor
    // components stand here beside the menus'. A new component that a scene file names needs its
    // own line.
    eng::ComponentTypes::add<StartControl>();
    eng::ComponentTypes::add<AttractMode>();
    eng::ComponentTypes::add<getLevelImage>();
    eng::ComponentTypes::add<editor::CustomPage>();
    eng::ComponentTypes::add<editor::MapPreview>();
    eng::ComponentTypes::add<menukit::PressLook>();
    eng::ComponentTypes::add<WordText>();
    eng::ComponentTypes::add<ActiveSwitch>();
    eng::ComponentTypes::add<ControlSetup>();
    eng::ComponentTypes::add<changeSize>();
    eng::ComponentTypes::add<VibrationSwitch>();
    eng::ComponentTypes::add<CountTanks>();
    eng::ComponentTypes::add<GameOverPanel>();
    eng::ComponentTypes::add<getGameOverImage>();
    eng::ComponentTypes::add<editor::EditorControl>();
    eng::ComponentTypes::add<editor::EditorBoard>();
    eng::ComponentTypes::add<ScoreCounter>();
    eng::ComponentTypes::add<StageCard>();
    eng::ComponentTypes::add<HowToPlay>();
    eng::ComponentTypes::add<ControlPadOnOFf>();
    eng::ComponentTypes::add<JoystickOnOff>();
    eng::ComponentTypes::add<changeSoundIcon>();
    eng::ComponentTypes::add<replay::ReplaysPage>();
  });
}

}  // namespace scenes
