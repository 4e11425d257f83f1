// The construction screen in the game: drawn with keys and with a finger, checked, saved,
// tried in battle and played from the stage selection to the tally, with the real stages'
// progress left as it was; damaged custom files in the menu.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "battle/EnemySpawning.h"
#include "battle/GameControl.h"
#include "battlefield/MapCheck.h"
#include "battlefield/StageCode.h"
#include "editor/CustomPage.h"
#include "editor/CustomStages.h"
#include "editor/EditorControl.h"
#include "editor/EditorDraft.h"
#include "editor/StageFile.h"
#include "engine/core/Engine.h"
#include "engine/media/Media.h"
#include "engine/platform/Clipboard.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectLayout.h"
#include "engine/ui/Text.h"
#include "foundations/Settings.h"
#include "foundations/Wording.h"
#include "scenes/EditorScene.h"
#include "scenes/Scenes.h"
#include "support/GameResources.h"
#include "support/Lookup.h"
#include "support/TempDir.h"

using editor::CustomStages;
using editor::EditorControl;
using editor::Rows;
namespace fs = std::filesystem;

namespace {

constexpr const char* kFrame = "Canvas/CanvasEditor/Frame/";
constexpr const char* kCustom = "Canvas/CanvasLevel/PanelLevel/Custom/";

// The stream is binary, so the bytes come back unchanged and two reads can be compared exactly. A
// file that cannot be opened gives an empty string.
std::string fileBytes(const fs::path& f) {
  std::ifstream in(f, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// Takes the expected start from a freshly built grid instead of a literal, so the tests follow
// whatever field the editor starts with. Each row is copied out before its temporary grid ends,
// and callers may change the result freely.
Rows newStage() {
  Rows rows;
  for (int r = 0; r < 26; ++r) rows[r] = editor::EditorGrid().rows()[r];
  return rows;
}

// One headless game with a temporary data folder of its own. Build a new one per test: the first
// free slot, the saved files and the undo history are then those of a first start.
class Game {
 public:
  explicit Game(const std::string& language = "en") {
    // The services are filled in before they are moved into the engine, so a setting changed
    // afterwards on this local would not reach it. Media and scenes are added once the engine
    // exists, and before a test opens a scene.
    eng::Services s = eng::Services::forTests();
    s.system.dataDir = dir_.path();
    s.system.language = language;
    s.resources = gameResources();
    engine_ = std::make_unique<eng::Engine>(std::move(s));
    eng::installHeadlessMedia(*engine_);
    scenes::registerAll(*engine_);
  }

  eng::Engine& engine() { return *engine_; }
  const fs::path& data() const { return dir_.path(); }
  // Builds a new store over the folder the engine was given as its data folder, so a test checks
  // what was written there and not what the screen still holds.
  CustomStages store() const { return CustomStages(dir_.path()); }
  void frames(int n) { engine_->runFrames(n); }
  void open(const std::string& scene) {
    // A failed ASSERT leaves only this helper, not the calling test, which runs on with whatever
    // scene is active. The two frames let the new scene start before objects are looked up in it.
    ASSERT_TRUE(engine_->loadSceneNow(scene));
    frames(2);
  }
  eng::Object& at(const std::string& path) { return testing_support::objectAt(*engine_, path); }
  // Looks the control up on the present scene's Canvas. Call it again after a scene change instead
  // of keeping an older reference, as the trial battle's test does once it is back from Main.
  EditorControl& editor() { return *at("Canvas").get<EditorControl>(); }
  std::string text(const std::string& path) { return at(path).get<eng::Text>()->text; }
  std::string words(int32_t index) { return std::string(Settings::control->getWording(index)); }

  void click(const std::string& path) {
    // The click is queued by the widget's path and takes effect while the frames run, so results
    // can be read as soon as this returns. It may change the scene, as Play and Construction do.
    engine_->input().widgetCommand({eng::Input::WidgetCommand::Kind::Click, path, 0});
    frames(2);
  }
  // A button of the keyboard or a controller, held for frames and let go.
  void tap(eng::Button b, int held = 1) {
    // The release gets a frame of its own, so two taps in a row are seen as two presses and not as
    // one long one.
    engine_->input().setButton(b, true, eng::InputSource::Script);
    frames(held);
    engine_->input().setButton(b, false, eng::InputSource::Script);
    frames(1);
  }
  void hold(eng::Button b, bool down) {
    // Leaves the button in the given state, so taps of other buttons can happen while it is down.
    // Each hold with true needs a later one with false, or the stroke stays open.
    engine_->input().setButton(b, down, eng::InputSource::Script);
    frames(1);
  }
  // A finger on the board, from cell to cell, one move a frame.
  void drag(const std::vector<std::pair<int, int>>& cells, int64_t finger = 7) {
    // Cells are given column first, while Rows is indexed row first. The list must not be empty,
    // because the finger is lifted at its last cell. A single cell gives a press and a release on
    // the same spot.
    const eng::Rect board = eng::RectLayout::pixelRectOf(at(std::string(kFrame) + "Board"), eng::Canvas::of(*engine_));
    auto pixel = [&](std::pair<int, int> cell) {
      // The half aims at the middle of a cell, away from the border with its neighbour. On a board
      // 520 wide a cell is 20 wide, so column 3 is touched at 3.5 * 20 = 70 from the left side.
      return eng::Vec2{board.x + (cell.first + 0.5f) * board.w / 26, board.y + (cell.second + 0.5f) * board.h / 26};
    };
    for (size_t i = 0; i < cells.size(); ++i) {
      const eng::Vec2 p = pixel(cells[i]);
      const auto phase = i == 0 ? eng::PointerEvent::Phase::Down : eng::PointerEvent::Phase::Move;
      engine_->input().pointer({phase, finger, p.x, p.y});
      frames(1);
    }
    const eng::Vec2 p = pixel(cells.back());
    engine_->input().pointer({eng::PointerEvent::Phase::Up, finger, p.x, p.y});
    frames(1);
  }

  // The battle on: its enemies gone and no more to come, so the tally follows and then
  // what comes after it. Returns the scene it leads to.
  std::string winBattle(int32_t score) {
    // Call this only from a running battle. The two frames let it get under way before its score,
    // its enemies and its spawner are changed.
    EXPECT_EQ(engine_->activeScene(), "Main");
    frames(2);
    GameControl::control->score = score;
    for (eng::Object* enemy : engine_->findPath("Battlefield/Generated Enemies")->children()) engine_->remove(*enemy);
    // A stage sends twenty enemies and next counts those already sent, so 20 means that none is
    // left to come. Together with the emptied field this is what brings the tally.
    at("Battlefield/EnemySpawn").get<EnemySpawning>()->next = 20;
    // Stops at the first frame outside Main and gives up after 60 * 30 = 1800 frames. A battle
    // that does not end therefore returns "Main", and the caller's comparison fails instead of
    // hanging.
    for (int f = 0; f < 60 * 30 && engine_->activeScene() == "Main"; ++f) frames(1);
    frames(2);
    return engine_->activeScene();
  }

  // Turns the battle's wall objects back into the editor's letters, so a played field can be
  // compared with the drawn rows. Cells without an object stay '.'.
  std::vector<std::string> fieldRows() {
    std::vector<std::string> rows(26, std::string(26, '.'));
    for (eng::Object* cell : engine_->findPath("Battlefield/Generated Walls")->children()) {
      const eng::Vec3 p = cell->position();
      // The world has its middle at the field's middle and y grows upward, while rows count down
      // from the top. An object at x = -11, y = 4 lands in column -11 + 13 = 2 and row 12 - 4 = 8.
      const int c = static_cast<int>(p.x) + 13, r = 12 - static_cast<int>(p.y);
      // An object whose name matches none of the words stays '?', which no drawn row holds, so an
      // unexpected piece makes the comparison fail.
      char k = '?';
      for (const auto& [word, ch] : {std::pair{"Wall", 'o'}, std::pair{"Iron", 'Q'}, std::pair{"Bush", 'b'},
                                     std::pair{"Ice", 'i'}, std::pair{"Water", 'w'}})
        if (cell->nameContains(word)) k = ch;
      rows[static_cast<size_t>(r)][static_cast<size_t>(c)] = k;
    }
    return rows;
  }

 private:
  // Declared before the engine, so it is destroyed after it: the folder is still there while the
  // engine shuts down.
  TempDir dir_;
  std::unique_ptr<eng::Engine> engine_;
};

}  // namespace

// Goes in through the start menu and checks the result on disk twice, in the slot's entry and in
// its picture, which must both give the rows drawn.
TEST(ConstructionScreen, AStageDrawnWithTheKeysIsSavedAndItsPictureConvertsBack) {
  Game game;
  game.open("Start");
  game.click("Canvas/CanvasStart/Construction");
  ASSERT_EQ(game.engine().activeScene(), "Editor");
  EditorControl& ed = game.editor();
  EXPECT_EQ(ed.session().slot, 1) << "the first free slot";
  EXPECT_EQ(ed.cursorC(), 12);

  // The first direction only shows the focus, on the field; then the cursor moves.
  game.tap(eng::Button::Up);
  game.tap(eng::Button::Up);
  // The first Up went to the focus alone, so the second one took the cursor from row 12 to 11, and
  // this Left takes it from column 12 to 11.
  game.tap(eng::Button::Left);
  EXPECT_EQ(ed.cursorC(), 11);
  EXPECT_EQ(ed.cursorR(), 11);
  game.tap(eng::Button::Confirm);  // brick, the palette's first kind
  // The key is held for a frame before its release, so the screen gets to see the press.
  game.engine().input().keyEvent("2", true);  // steel
  game.frames(1);
  game.engine().input().keyEvent("2", false);
  // Fire held while the cursor moves paints the cells it passes, as one stroke.
  game.hold(eng::Button::Fire, true);
  // Starting on column 11, the two steps reach 12 and 13. With the cell under the press that makes
  // three painted cells.
  game.tap(eng::Button::Right);
  game.tap(eng::Button::Right);
  game.hold(eng::Button::Fire, false);
  // The press paints where the cursor stands, over the brick.
  Rows expected = newStage();
  expected[11][11] = expected[11][12] = expected[11][13] = 'Q';
  EXPECT_EQ(ed.grid().rows(), expected);
  game.click(std::string(kFrame) + "Undo");
  // Undo brings back brick here, not an empty cell: the brick was laid by Confirm as an earlier
  // step, and only the steel stroke is taken back.
  expected[11][11] = 'o';
  expected[11][12] = expected[11][13] = '.';
  EXPECT_EQ(ed.grid().rows(), expected) << "the stroke is one step";
  game.click(std::string(kFrame) + "Redo");
  expected[11][11] = expected[11][12] = expected[11][13] = 'Q';
  EXPECT_EQ(ed.grid().rows(), expected);

  game.click(std::string(kFrame) + "Save");
  EXPECT_EQ(game.text(std::string(kFrame) + "Status"), game.words(Words::Saved));
  const CustomStages::Entry saved = game.store().read(1);
  EXPECT_EQ(saved.state, CustomStages::State::Ready);
  EXPECT_EQ(saved.rows, expected);
  EXPECT_EQ(editor::StageFile::readPicture(game.store().picturePath(1), 1).rows, expected);
}

TEST(ConstructionScreen, AStageDrawnWithAFingerPaintsLinesAndIsSavedInTheChosenSlot) {
  Game game;
  game.open("Editor");
  game.click(std::string(kFrame) + "Palette/Kind (5)");  // water
  game.click(std::string(kFrame) + "Slot/Next");
  // Slot 1 is the first free one in an empty folder, so a single Next leads to 2.
  EXPECT_EQ(game.editor().session().slot, 2);
  // A jump from cell to cell paints every cell between.
  game.drag({{3, 6}, {9, 6}, {9, 9}});
  Rows expected = newStage();
  // The corner at column 9, row 6 belongs to both loops: seven cells across and four down make ten
  // painted cells.
  for (int c = 3; c <= 9; ++c) expected[6][c] = 'w';
  for (int r = 6; r <= 9; ++r) expected[r][9] = 'w';
  EXPECT_EQ(game.editor().grid().rows(), expected);
  game.click(std::string(kFrame) + "Undo");
  EXPECT_EQ(game.editor().grid().rows(), newStage()) << "one finger, one step";
  // The line has to be back before the save, since the slot is compared with the painted rows.
  game.click(std::string(kFrame) + "Redo");
  game.click(std::string(kFrame) + "Roster/Next");
  game.click(std::string(kFrame) + "Save");
  const CustomStages::Entry saved = game.store().read(2);
  EXPECT_EQ(saved.rows, expected);
  EXPECT_EQ(saved.roster, 2);
  // Saving in slot 2 must not write to slot 1, the one the screen had chosen at first.
  EXPECT_EQ(game.store().read(1).state, CustomStages::State::Empty);
  EXPECT_EQ(editor::StageFile::readPicture(game.store().picturePath(2), 2).rows, expected);
}

struct CheckCase {
  const char* name;
  // Edits a new stage in place, so a case states only how it differs from a field that passes.
  std::function<void(Rows&)> change;
  std::vector<int32_t> findings;             // the wording entries shown, in order
  std::vector<std::pair<int, int>> marked;   // some cells that must be marked
};
// GoogleTest finds this by its name and the argument's type, and then prints the case's name in
// its messages instead of the raw bytes of the struct.
void PrintTo(const CheckCase& c, std::ostream* os) { *os << c.name; }

class ConstructionChecks : public ::testing::TestWithParam<CheckCase> {};

// Hands the screen a ready drawing instead of painting it, then compares three views of one check:
// the findings, the marked cells and the words shown. Pressing Play shows whether the verdict is
// also obeyed.
TEST_P(ConstructionChecks, ShowWhatFailsInWordsAndOnTheCellsAndOnlyAPassingStagePlays) {
  Game game;
  editor::EditorSession session;
  session.slot = 4;
  Rows rows = newStage();
  GetParam().change(rows);
  session.grid.load(rows);
  session.readFromDisk = false;
  game.open("Start");
  // The session has to be left before the Editor scene opens, because the screen picks it up on
  // opening. It is moved away, so the test goes on with its own rows and the screen's control.
  editor::EditorDraft::leave(game.engine(), std::move(session));
  game.open("Editor");
  EditorControl& ed = game.editor();
  EXPECT_EQ(ed.findings(), GetParam().findings);
  for (auto [c, r] : GetParam().marked) EXPECT_TRUE(ed.marked(c, r)) << c << "," << r;
  int marks = 0;
  for (int r = 0; r < 26; ++r)
    for (int c = 0; c < 26; ++c) marks += ed.marked(c, r);
  // Cells are marked exactly when the stage cannot be played. The ice case shows the difference:
  // it has a finding, but no marked cell, and still plays.
  EXPECT_EQ(marks == 0, ed.check().playable());
  std::string shown;
  // The five lines are joined, so this search only proves that the words appear somewhere in the
  // list. Their order is checked by the comparison of the findings above.
  for (int i = 1; i <= 5; ++i) shown += game.text(std::string(kFrame) + "Checks/Line (" + std::to_string(i) + ")") + "\n";
  for (int32_t w : GetParam().findings) EXPECT_NE(shown.find(game.words(w)), std::string::npos) << shown;

  // Read before the click, because a stage that passes leaves the Editor scene, and the control
  // behind ed belongs to that scene.
  const bool fails = !ed.check().playable();
  game.click(std::string(kFrame) + "Play");
  game.frames(2);
  EXPECT_EQ(game.engine().activeScene(), fails ? "Editor" : "Main");
  if (fails) {
    EXPECT_EQ(game.text(std::string(kFrame) + "Status"), game.words(Words::MendToPlay));
  } else {
    EXPECT_EQ(game.fieldRows(), std::vector<std::string>(rows.begin(), rows.end()));
  }
}

// The changes index row first and the marked cells are given column first: m[25][11] in a change
// is {11, 25} in the marks.
INSTANTIATE_TEST_SUITE_P(
    Cases, ConstructionChecks,
    ::testing::Values(
        CheckCase{"NewStage", [](Rows&) {}, {}, {}},
        CheckCase{"BaseWallOpen", [](Rows& m) { m[25][11] = '.'; m[23][14] = 'w'; }, {Words::BaseWallOpen},
                  {{11, 25}, {14, 23}}},
        CheckCase{"SpawnAndStartBlocked", [](Rows& m) { m[1][24] = 'Q'; m[24][9] = 'w'; },
                  {Words::SpawnBlocked, Words::StartBlocked}, {{24, 1}, {9, 24}}},
        CheckCase{"SecondStartUnderSteel",
                  [](Rows& m) {
                    // The steel covers rows 23 to 25 and columns 15 to 18, so the start's cells,
                    // such as (16, 24) and (17, 25), lie wholly inside it.
                    for (int r = 23; r < 26; ++r)
                      for (int c = 15; c <= 18; ++c) m[r][c] = 'Q';
                  },
                  {Words::StartBlocked}, {{16, 24}, {17, 25}}},
        CheckCase{"SteelAcrossTheField",
                  [](Rows& m) { m[10] = std::string(26, 'Q'); },
                  {Words::SpawnNoWay}, {{0, 0}, {1, 1}, {12, 0}, {25, 1}}},
        CheckCase{"StartWalledIn",
                  [](Rows& m) {
                    // Water down columns 7 and 10 and across row 22 closes a box whose fourth side
                    // is the field's lower edge. The start's own cells stay free, so the finding
                    // is the missing way out and not a blocked start.
                    for (int r = 22; r < 26; ++r) m[r][7] = m[r][10] = 'w';
                    m[22][8] = m[22][9] = 'w';
                  },
                  {Words::StartNoWay}, {{8, 24}, {9, 25}}},
        CheckCase{"IceIsPlayableButTheSlotsPictureShowsItAsSteel", [](Rows& m) { m[5][5] = 'i'; },
                  {Words::IceAsSteel}, {}}));

TEST(ConstructionScreen, PlayTriesTheStageWithTheChosenEnemiesAndComesBackWithTheDrawing) {
  Game game;
  game.open("Start");
  // Progress is noted both in memory and as the bytes of the save file before anything is drawn,
  // so a change in either would show after the battle.
  const std::vector<int32_t> progress = Settings::control->levelCompleted;
  const std::string saveFile = fileBytes(game.data() / "Brastovel.data");
  game.click("Canvas/CanvasStart/Construction");
  game.drag({{2, 8}, {7, 8}});
  // The chooser starts at 1 and goes round at its end, so the first Prev gives 35 and the third
  // 33.
  for (int i = 0; i < 3; ++i) game.click(std::string(kFrame) + "Roster/Prev");  // 35, 34, 33
  game.click(std::string(kFrame) + "Play");
  ASSERT_EQ(game.engine().activeScene(), "Main");
  // The finger painted columns 2 to 7 of row 8 with brick, the kind chosen at the start: six
  // letters from position 2.
  EXPECT_EQ(game.fieldRows()[8].substr(2, 6), "oooooo");
  EXPECT_EQ(game.at("Battlefield/EnemySpawn").get<EnemySpawning>()->tanks[0], 2) << "stage 33's first enemy";

  // The score is far above the stored high score of 0, so a trial that counted its points would
  // change that value below.
  EXPECT_EQ(game.winBattle(900000), "Editor");
  EditorControl& ed = game.editor();
  EXPECT_EQ(ed.grid().at(7, 8), 'o');
  EXPECT_TRUE(ed.grid().canUndo()) << "the history came back too";
  EXPECT_TRUE(ed.unsaved());
  EXPECT_EQ(ed.session().roster, 33);
  EXPECT_FALSE(Settings::control->trial);
  EXPECT_EQ(Settings::control->levelCompleted, progress);
  EXPECT_EQ(Settings::control->highScore, 0);
  EXPECT_EQ(fileBytes(game.data() / "Brastovel.data"), saveFile);

  // Unsaved work: Back warns once, then leaves.
  game.tap(eng::Button::Back);
  // The first Back only shows the warning. The drawing is still unsaved after the trial, so it
  // takes a second Back to leave.
  EXPECT_EQ(game.engine().activeScene(), "Editor");
  EXPECT_EQ(game.text(std::string(kFrame) + "Status"), game.words(Words::NotSaved));
  game.tap(eng::Button::Back);
  EXPECT_EQ(game.engine().activeScene(), "Start");
  // As after no try: the start screen, not the stage selection the battle's way out would open.
  EXPECT_TRUE(game.at("Canvas/CanvasStart").activeInHierarchy());
  EXPECT_FALSE(game.at("Canvas/CanvasLevel").activeInHierarchy());
}

TEST(CustomStagesPage, ACustomStageIsPlayedFromTheSelectionToTheTallyAndTheSelectionComesBack) {
  Game game;
  Rows rows = newStage();
  rows[4] = "....oooo....QQ....bbbb....";
  // save answers with an empty string when it has worked, otherwise with text, which the failed
  // assertion would print.
  ASSERT_EQ(game.store().save(3, rows, 1), "");
  game.open("Start");
  // Read once Start is open, so that anything written while it opens is not taken for a result of
  // the battle.
  const std::string saveFile = fileBytes(game.data() / "Brastovel.data");
  game.click("Canvas/CanvasStart/Start");
  game.click("Canvas/CanvasLevel/ToCustom");
  EXPECT_TRUE(game.at(kCustom).activeInHierarchy());
  EXPECT_FALSE(game.at("Canvas/CanvasLevel/PanelLevel/Board").activeInHierarchy());
  EXPECT_EQ(game.text("Canvas/CanvasLevel/CustomHeading"), game.words(Words::CustomStages));
  game.click(std::string(kCustom) + "Custom(3)");
  ASSERT_EQ(game.engine().activeScene(), "Main");
  EXPECT_EQ(game.fieldRows(), std::vector<std::string>(rows.begin(), rows.end()));

  EXPECT_EQ(game.winBattle(4000), "Start");
  EXPECT_TRUE(game.at("Canvas/CanvasLevel").activeInHierarchy());
  // It is not enough that the stage selection is open again: it must show the custom stages, the
  // page the battle was started from.
  EXPECT_TRUE(game.at("Canvas/CanvasLevel").get<editor::CustomPage>()->customShown());
  EXPECT_EQ(fileBytes(game.data() / "Brastovel.data"), saveFile) << "no progress and no high score";
  EXPECT_FALSE(Settings::control->trial);

  // An empty slot opens the construction screen on it.
  game.click(std::string(kCustom) + "Custom(6)");
  ASSERT_EQ(game.engine().activeScene(), "Editor");
  EXPECT_EQ(game.editor().session().slot, 6);
}

TEST(CustomStagesPage, DamagedAndUnplayableStagesAreListedWithAWarningAndNotPlayed) {
  Game game;
  Rows blocked = newStage();
  // Water on column 12 of the top row lies on the middle spawn point. The save still succeeds: a
  // stage that cannot be played may be kept, and is only refused when it is to be played.
  blocked[0][12] = 'w';
  ASSERT_EQ(game.store().save(2, blocked, 1), "");
  fs::create_directories(game.store().folder());
  // The unnamed stream closes at the end of the statement, so the whole file is on disk before the
  // menu reads the folder.
  std::ofstream(game.store().textPath(5), std::ios::binary) << "\x89PNG not a map at all";
  game.open("Start");
  game.click("Canvas/CanvasStart/Start");
  game.click("Canvas/CanvasLevel/ToCustom");
  for (const auto& [slot, note] : {std::pair{2, Words::NotPlayable}, std::pair{5, Words::DamagedFile}}) {
    const std::string button = std::string(kCustom) + "Custom(" + std::to_string(slot) + ")";
    EXPECT_TRUE(game.at(button + "/Warning").activeInHierarchy()) << slot;
    EXPECT_EQ(game.text(button + "/Warning/Note"), game.words(note));
    game.click(button);
    // Gives a scene change that comes late time to happen, so that staying on Start means the
    // click was really refused.
    game.frames(30);
    EXPECT_EQ(game.engine().activeScene(), "Start") << slot;
  }
  // Slot 1 was never written: a missing file counts as empty and must not be shown as damaged.
  EXPECT_FALSE(game.at(std::string(kCustom) + "Custom(1)/Warning").activeInHierarchy());
  EXPECT_TRUE(game.at(std::string(kCustom) + "Custom(1)/Empty").activeInHierarchy());
}

TEST(ConstructionScreen, OpenedOnAFileSavesItInItsOwnForm) {
  Game game;
  Rows rows = newStage();
  rows[2][2] = 'b';
  const fs::path text = game.data() / "maps" / "map9.txt";
  ASSERT_EQ(editor::StageFile::writeText(text, rows), "");
  const fs::path picture = game.data() / "pictures" / "Quarrenfold_Stage9.png";
  // The text file exists and holds the rows above, while the picture has not been written yet. The
  // second round therefore covers opening a path without a file, which starts from a new stage.
  for (const fs::path& file : {text, picture}) {
    game.open("Start");
    // The file is named before the Editor scene opens, since the screen takes its target on
    // opening. Start is opened again in each round, so the second file does not begin in the first
    // one's editor.
    openEditorOn(game.engine(), file);
    game.open("Editor");
    EXPECT_FALSE(game.at(std::string(kFrame) + "Slot/Next").activeInHierarchy());
    EXPECT_EQ(game.text(std::string(kFrame) + "Slot/Value"), file.filename().string());
    if (file == text) {
      EXPECT_EQ(game.editor().grid().rows(), rows);
    }
    game.drag({{20, 2}});
    game.click(std::string(kFrame) + "Save");
    // A brick on column 20, row 2 is the only change in both rounds. For the picture it lies on a
    // new stage, because there was nothing to load.
    Rows expected = file == text ? rows : newStage();
    expected[2][20] = 'o';
    const editor::StageFile back = editor::StageFile::read(file);
    ASSERT_TRUE(back.ok) << back.why;
    EXPECT_EQ(back.rows, expected);
  }
  // Compares the bytes and not just the rows read back, so an extra line or a changed ending in
  // the text would fail too.
  EXPECT_EQ(fileBytes(text), editor::StageFile::text([&] {
              Rows r = rows;
              r[2][20] = 'o';
              return r;
            }()))
      << "a shipped stage's text keeps to the 26 lines";
  EXPECT_FALSE(fs::exists(game.store().folder())) << "no custom slot was touched";
}

TEST(ConstructionScreen, AStageCodeOpensAsAnUnsavedDrawingThatSaveKeepsInTheFirstFreeSlot) {
  Game game;
  Rows taken = newStage();
  taken[4][4] = 'Q';
  ASSERT_EQ(game.store().save(1, taken, 2), "");
  Rows rows = newStage();
  rows[6][3] = 'w';
  rows[9][20] = 'i';

  game.open("Start");
  // The rows pass through the code and back before they reach the screen, so the water and the ice
  // have to survive both ways. The roster is handed over separately as 7.
  openEditorOnStage(game.engine(), battlefield::StageCode::decode(battlefield::StageCode::encode(rows, 7)).rows, 7);
  game.open("Editor");
  EXPECT_EQ(game.editor().grid().rows(), rows);
  EXPECT_TRUE(game.editor().unsaved()) << "the stage is in no slot yet";
  // Slot 1 was filled above, so 2 is the first free one. It is only proposed here, and nothing is
  // written before Save.
  EXPECT_EQ(game.text(std::string(kFrame) + "Slot/Value"), "#2");
  game.click(std::string(kFrame) + "Save");
  const CustomStages::Entry saved = game.store().read(2);
  EXPECT_EQ(saved.rows, rows);
  EXPECT_EQ(saved.roster, 7);
  EXPECT_EQ(game.store().read(1).rows, taken) << "the taken slot is left alone";
}

TEST(ConstructionScreen, ShareShowsAndCopiesTheCodeAndPasteBringsItBackAsOneUndoableStep) {
  Game game;
  // This is the clipboard the game itself uses: the test reads what Share has put there and later
  // lays down what Paste will find.
  eng::Clipboard& clip = *game.engine().services().clipboard;
  const std::string board = std::string(kFrame) + "Board";
  game.open("Editor");
  game.drag({{2, 2}, {8, 2}});
  game.click(std::string(kFrame) + "Roster/Next");
  game.click(std::string(kFrame) + "Roster/Next");
  const Rows shared = game.editor().grid().rows();

  game.click(std::string(kFrame) + "Share");
  ASSERT_TRUE(game.at(board + "/Code").activeInHierarchy()) << "the code is shown over the field";
  const battlefield::StageCode::Decoded copied = battlefield::StageCode::decode(clip.text());
  ASSERT_TRUE(copied.ok) << clip.text();
  EXPECT_EQ(copied.rows, shared);
  EXPECT_EQ(copied.roster, 3) << "the enemies travel with the stage";
  std::string shown = game.text(board + "/Code/Text");
  // The code is broken into lines to fit over the field, so the line ends are taken out before it
  // is compared with the copied text.
  shown.erase(std::remove(shown.begin(), shown.end(), '\n'), shown.end());
  EXPECT_EQ(shown, clip.text()) << "the shown code is the copied one, to be read off the screen";
  game.click(std::string(kFrame) + "Share");
  EXPECT_FALSE(game.at(board + "/Code").activeInHierarchy()) << "a second SHARE gives the field back";

  // Another stage on the field, then the shared one pasted over it: one step, roster with it.
  game.click(std::string(kFrame) + "Roster/Prev");
  // Prev has taken the roster from 3 to 2, and this stroke changes the field, so both halves of
  // the pasted stage differ from what is there.
  game.drag({{20, 5}, {20, 9}});
  const Rows before = game.editor().grid().rows();
  // The code sits among other text, with blanks in front, another value behind and a line end.
  // Paste has to pick it out by itself.
  clip.setText("  https://example.invalid/?lang=en&map=" + battlefield::StageCode::encode(shared, 3) + "&x=1\n");
  game.click(std::string(kFrame) + "Paste");
  EXPECT_EQ(game.editor().grid().rows(), shared);
  EXPECT_EQ(game.text(std::string(kFrame) + "Roster/Value"), game.words(Words::Enemies) + " 3");
  EXPECT_EQ(game.text(std::string(kFrame) + "Status"), game.words(Words::Pasted));
  EXPECT_TRUE(game.editor().unsaved());
  game.click(std::string(kFrame) + "Undo");
  EXPECT_EQ(game.editor().grid().rows(), before) << "one UNDO takes the whole paste back";
  // The roster belongs to the same step as the rows: the one Undo must return it to 2, and Redo to
  // 3.
  EXPECT_EQ(game.text(std::string(kFrame) + "Roster/Value"), game.words(Words::Enemies) + " 2");
  game.click(std::string(kFrame) + "Redo");
  EXPECT_EQ(game.editor().grid().rows(), shared);
  EXPECT_EQ(game.text(std::string(kFrame) + "Roster/Value"), game.words(Words::Enemies) + " 3");
}

TEST(ConstructionScreen, PasteRefusesWhatIsNoStageCodeAndChangesNothing) {
  Rows rows = newStage();
  rows[3][3] = 'Q';
  std::string cut = battlefield::StageCode::encode(rows, 4);
  std::string mistyped = cut;
  // Puts 'B' where the middle letter is 'A', and 'A' otherwise, so the code is sure to differ in
  // one place while its length stays the same.
  mistyped[mistyped.size() / 2] = mistyped[mistyped.size() / 2] == 'A' ? 'B' : 'A';
  // Shortened only after mistyped was copied from it, so that case keeps its full length and tests
  // a wrong letter alone.
  cut.resize(cut.size() - 5);
  const struct {
    const char* what;
    std::string text;
    int32_t says;
  } kCases[] = {
      {"an empty clipboard", "", Words::NothingToPaste},
      {"a cut code", cut, Words::NotAStageCode},
      {"a mistyped code", mistyped, Words::NotAStageCode},
      {"some other text", "hello, is this the stage?", Words::NotAStageCode},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    // A new game for each case, so the roster starts at 1, no slot folder exists and the history
    // holds only the stroke drawn below.
    Game game;
    game.open("Editor");
    // This stroke gives the last Undo something to take back. If a refused paste had added a step,
    // that Undo would not reach the new stage.
    game.drag({{2, 2}, {6, 2}});
    const Rows before = game.editor().grid().rows();
    game.engine().services().clipboard->setText(c.text);
    game.click(std::string(kFrame) + "Paste");
    EXPECT_EQ(game.editor().grid().rows(), before);
    EXPECT_EQ(game.text(std::string(kFrame) + "Status"), game.words(c.says));
    EXPECT_EQ(game.text(std::string(kFrame) + "Roster/Value"), game.words(Words::Enemies) + " 1");
    game.click(std::string(kFrame) + "Undo");
    EXPECT_EQ(game.editor().grid().rows(), newStage()) << "the stroke before is still the last step";
    EXPECT_FALSE(fs::exists(game.store().folder())) << "nothing is written";
  }
}
