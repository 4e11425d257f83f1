#include "scenes/EditorScene.h"

#include <algorithm>
#include <string>

#include "editor/EditorBoard.h"
#include "editor/EditorControl.h"
#include "editor/CustomStages.h"
#include "editor/EditorDraft.h"
#include "engine/audio/SoundSource.h"
#include "engine/core/Engine.h"
#include "engine/ui/ButtonWidget.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/FocusScope.h"
#include "engine/ui/ImageWidget.h"
#include "engine/ui/Panel.h"
#include "engine/ui/RectLayout.h"
#include "engine/ui/Text.h"
#include "frontend/Sound.h"
#include "scenes/MenuKit.h"
#include "scenes/StartScene.h"

using namespace menukit;

namespace {

// Laid out on a 1920 x 1080 frame (shrunk on narrower screens), from its top-left corner.
constexpr float kCell = 32;  // four picture pixels a pixel: the field is 832 units square
constexpr float kBoardLeft = 380, kBoardTop = 176;
constexpr float kPaletteLeft = 40, kPaletteWidth = 292, kPaletteRow = 104, kPaletteGap = 16;
constexpr float kSideLeft = 1268, kSideWidth = 612;

eng::Object& at(eng::Engine& e, const std::string& name, eng::Object& parent, float left, float top, eng::Vec2 size) {
  return widget(e, name, parent, {0, 1}, {0, 1}, {left, -top}, size);
}

// "◀ value ▶": two arrow buttons around a text.
eng::Text& chooser(eng::Engine& e, eng::Object& row, eng::Object& clicks, eng::Object& control, const char* prev,
                   const char* next, bool clickSound) {
  eng::Object* sound = clickSound ? &clicks : nullptr;
  button(e, "Prev", row, {0, 0.5f}, {0, 0.5f}, {0, 0}, {96, 96}, sound, control, prev, 48, "\u25c0");
  button(e, "Next", row, {1, 0.5f}, {1, 0.5f}, {0, 0}, {96, 96}, sound, control, next, 48, "\u25b6");
  eng::Object& value = e.create("Value", &row);
  value.add<eng::RectLayout>().stretch({112, 0}, {112, 0});
  return text(value, 48, kWhite);
}

}  // namespace

void buildEditorScene(eng::Engine& engine) {
  addMenuSurvivors(engine);
  eng::Engine& e = engine;

  eng::Object& clicks = e.create("Sound");
  {
    auto& sound = clicks.add<Sound>();
    sound.click = &clicks.add<eng::SoundSource>("MenuClick");
    sound.denySound = &clicks.add<eng::SoundSource>("MenuDenied");
  }

  eng::Object& canvas = e.create("Canvas");
  canvas.add<eng::RectLayout>().stretch();
  canvas.add<eng::Panel>().colour = kNight;
  auto& control = canvas.add<editor::EditorControl>();

  eng::Object& page = screen(e, "CanvasEditor", canvas);
  eng::Object& frame = widget(e, "Frame", page, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0},
                              {eng::Canvas::kReferenceWidth, eng::Canvas::kReferenceHeight});
  const float k = std::min(1.0f, eng::Canvas::of(e).width() / eng::Canvas::kReferenceWidth);
  frame.get<eng::RectLayout>()->scale = {k, k, 1};

  eng::Object& heading = widget(e, "Heading", frame, {0.5f, 1}, {0.5f, 0.5f}, {0, -kTopRow}, {1000, 64});
  control.heading = &text(heading, 64, kGold);
  eng::Object& back = button(e, "Back", frame, {0, 1}, {0, 0.5f}, {40, -kTopRow}, {128, 128}, nullptr, canvas,
                             "Back", 96, "\u2b05");

  // The field, in a frame of the stage pictures' frame colour.
  const float side = kCell * editor::EditorGrid::kSize;
  eng::Object& rim = at(e, "Rim", frame, kBoardLeft - 8, kBoardTop - 8, {side + 16, side + 16});
  rim.add<eng::Panel>().colour = kFrame;
  eng::Object& board = at(e, "Board", frame, kBoardLeft, kBoardTop, {side, side});
  board.add<editor::EditorBoard>().control = &control;
  control.board = board.ref();

  // The palette down the left side: each kind's picture and name.
  eng::Object& palette = at(e, "Palette", frame, kPaletteLeft, kBoardTop, {kPaletteWidth, side});
  for (size_t i = 0; i < editor::EditorControl::kKinds.size(); ++i) {
    const float top = static_cast<float>(i) * (kPaletteRow + kPaletteGap);
    eng::Object& b = button(e, "Kind (" + std::to_string(i + 1) + ")", palette, {0, 1}, {0, 1}, {0, -top},
                            {kPaletteWidth, kPaletteRow}, &clicks, canvas, "SelectKind", 48, "",
                            static_cast<int32_t>(i));
    control.kindButtons[i] = b.ref();
    eng::Object& tile = widget(e, "Tile", b, {0, 0.5f}, {0, 0.5f}, {24, 2}, {64, 64});
    const std::string pic = editor::EditorBoard::cellPicture(editor::EditorControl::kKinds[i]);
    auto& tileImage = image(tile, pic);
    if (pic.empty()) tileImage.tint = {0, 0, 0, 1};  // empty ground is black
    eng::Object* caption = b.findChild("Caption");
    caption->get<eng::RectLayout>()->stretch({104, 4}, {8, 0});
    auto* label = caption->get<eng::Text>();
    label->horizontal = eng::HAlign::Left;
    control.kindLabels[i] = label;
  }

  // Down the right side: the slot and the enemies, the actions, then what the checks say.
  eng::Object& slot = at(e, "Slot", frame, kSideLeft, kBoardTop, {kSideWidth, 96});
  control.slotChooser = slot.ref();
  control.slotText = &chooser(e, slot, clicks, canvas, "PrevSlot", "NextSlot", false);
  eng::Object& roster = at(e, "Roster", frame, kSideLeft, kBoardTop + 112, {kSideWidth, 96});
  control.rosterText = &chooser(e, roster, clicks, canvas, "PrevRoster", "NextRoster", true);

  const float half = (kSideWidth - 24) / 2;
  struct Action {
    const char* name;
    float left, top, height;
    bool clickSound;
    eng::ComponentRef<eng::Text>* label;
    eng::ObjectRef* ref;
  };
  const Action actions[] = {{"Undo", kSideLeft, kBoardTop + 240, 96, true, &control.undoLabel, &control.undoButton},
                            {"Redo", kSideLeft + half + 24, kBoardTop + 240, 96, true, &control.redoLabel,
                             &control.redoButton},
                            {"Save", kSideLeft, kBoardTop + 352, 112, false, &control.saveLabel, nullptr},
                            {"Play", kSideLeft + half + 24, kBoardTop + 352, 112, false, &control.playLabel,
                             &control.playButton}};
  for (const Action& a : actions) {
    eng::Object& b = button(e, a.name, frame, {0, 1}, {0, 1}, {a.left, -a.top}, {half, a.height},
                            a.clickSound ? &clicks : nullptr, canvas, a.name, 48);
    *a.label = b.findChild("Caption")->get<eng::Text>();
    if (a.ref) *a.ref = b.ref();
  }

  eng::Object& checks = at(e, "Checks", frame, kSideLeft, kBoardTop + 496, {kSideWidth, 240});
  for (size_t i = 0; i < control.checkLines.size(); ++i)
    control.checkLines[i] = &text(at(e, "Line (" + std::to_string(i + 1) + ")", checks, 0,
                                     static_cast<float>(i) * 48, {kSideWidth, 40}),
                                  32, kRed, eng::HAlign::Left);
  eng::Object& status = at(e, "Status", frame, kSideLeft, kBoardTop + side - 64, {kSideWidth, 64});
  auto& statusText = text(status, 32, kGold, eng::HAlign::Left);
  statusText.vertical = eng::VAlign::Bottom;
  control.statusText = &statusText;

  // The focus starts on the field; Back leaves as the button does.
  focusScope(page, &board).onBack = back.get<eng::ButtonWidget>()->onClick;
}

void openEditorOnStage(eng::Engine& engine, const std::array<std::string, 26>& rows, int32_t roster) {
  editor::EditorSession session;
  const int free = editor::CustomStages(engine.system().dataDir).firstFree();
  session.slot = free > 0 ? free : 1;
  session.grid.load(rows);
  session.grid.markUnsaved();
  if (roster > 0) session.roster = roster;
  session.readFromDisk = false;
  editor::EditorDraft::leave(engine, std::move(session));
}

void openEditorOn(eng::Engine& engine, const std::filesystem::path& file) {
  editor::EditorSession session;
  session.file = file;
  editor::EditorDraft::leave(engine, std::move(session));
}
