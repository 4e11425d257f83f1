/*
 * Builds the construction screen from its scene file and passes sessions to the editor.
 * buildEditorScene loads the file, finds the controller on the canvas, then makes palette buttons
 * and check lines from the file's templates and gives the controller references to them by index.
 * openEditorOnStage and openEditorOn each fill an EditorSession and hand it to EditorDraft::leave,
 * one with a grid in memory, the other with just a file path.
 */
#include "scenes/EditorScene.h"

#include <string>
#include <vector>

#include "battle/Rosters.h"
#include "editor/EditorBoard.h"
#include "editor/EditorControl.h"
#include "editor/CustomStages.h"
#include "editor/EditorDraft.h"
#include "editor/RosterLine.h"
#include "engine/audio/SoundSource.h"
#include "engine/core/Engine.h"
#include "engine/scene/SceneFile.h"
#include "engine/ui/ButtonWidget.h"
#include "engine/ui/ImageWidget.h"
#include "engine/ui/Text.h"
#include "foundations/Sound.h"
#include "scenes/MenuTypes.h"
#include "scenes/StartScene.h"

// The construction screen offers every roster the battle has.
static_assert(editor::kRosterStages == rosters::kStages);

namespace {

// The screen is declared in this scene file; the builder adds the palette's kinds and the
// checks' lines, one for each.
constexpr const char* kScreen = "EditorScreens";

}  // namespace

void buildEditorScene(eng::Engine& engine) {
  addMenuSurvivors(engine);
  scenes::registerMenuTypes();
  eng::Engine& e = engine;

  eng::Object& clicks = e.create("Sound");
  {
    auto& sound = clicks.add<Sound>();
    sound.click = &clicks.add<eng::SoundSource>("MenuClick");
    sound.denySound = &clicks.add<eng::SoundSource>("MenuDenied");
  }

  eng::SceneFile::load(e, kScreen);
  eng::Object* canvas = e.findPath("Canvas");
  auto* control = canvas ? canvas->get<editor::EditorControl>() : nullptr;
  eng::Object* frame = canvas ? canvas->find("CanvasEditor/Frame") : nullptr;
  if (!control || !frame) return;  // the file's fault is in the log
  if (eng::Object* board = frame->findChild("Board"))
    if (auto* b = board->get<editor::EditorBoard>()) b->control = control;

  // The palette: each kind's picture and name, in the controller's order.
  if (eng::Object* palette = frame->findChild("Palette")) {
    std::vector<std::string> names;
    // Names count from 1 while the index counts from 0: kKinds[0] is "Kind (1)". The loop below
    // finds the buttons again by these names.
    for (size_t i = 0; i < editor::EditorControl::kKinds.size(); ++i) names.push_back("Kind (" + std::to_string(i + 1) + ")");
    eng::SceneFile::makeFrom(e, kScreen, "KindButton", names, *palette);
    for (size_t i = 0; i < names.size(); ++i) {
      eng::Object* b = palette->findChild(names[i]);
      if (!b) continue;
      control->kindButtons[i] = b->ref();
      // The button's last click handler carries the index as its argument, so the order of kKinds,
      // kindButtons and kindLabels must stay in step.
      if (auto* button = b->get<eng::ButtonWidget>(); button && !button->onClick.empty())
        button->onClick.back().arg = static_cast<int32_t>(i);
      if (eng::Object* tile = b->findChild("Tile"))
        if (auto* image = tile->get<eng::ImageWidget>()) {
          image->picture = editor::EditorBoard::cellPicture(editor::EditorControl::kKinds[i]);
          if (image->picture.empty()) image->tint = {0, 0, 0, 1};  // empty ground is black
        }
      if (eng::Object* caption = b->findChild("Caption")) control->kindLabels[i] = caption->get<eng::Text>();
    }
  }
  if (eng::Object* checks = frame->findChild("Checks")) {
    std::vector<std::string> names;
    // As many lines as the controller has slots; a line that cannot be found afterwards leaves its
    // slot untouched.
    for (size_t i = 0; i < control->checkLines.size(); ++i) names.push_back("Line (" + std::to_string(i + 1) + ")");
    eng::SceneFile::makeFrom(e, kScreen, "CheckLine", names, *checks);
    for (size_t i = 0; i < names.size(); ++i)
      if (eng::Object* line = checks->findChild(names[i])) control->checkLines[i] = line->get<eng::Text>();
  }
}

void openEditorOnStage(eng::Engine& engine, const std::array<std::string, 26>& rows, int32_t roster) {
  editor::EditorSession session;
  const int free = editor::CustomStages(engine.system().dataDir).firstFree();
  // A result of 0 or less falls back to slot 1, so the session's slot number is always above 0.
  session.slot = free > 0 ? free : 1;
  session.grid.load(rows);
  session.grid.markUnsaved();
  // A roster of 0 or less keeps the session's own default.
  if (roster > 0) session.roster = roster;
  // The grid was filled from rows above, so the session is marked as not to be read from disk.
  session.readFromDisk = false;
  editor::EditorDraft::leave(engine, std::move(session));
}

void openEditorOn(eng::Engine& engine, const std::filesystem::path& file) {
  editor::EditorSession session;
  // Only the path is set; the grid is not loaded here and readFromDisk keeps its default.
  session.file = file;
  editor::EditorDraft::leave(engine, std::move(session));
}
