#include "scenes/StartScene.h"

#include <algorithm>
#include <string>

#include "engine/audio/SoundSource.h"
#include "autoplay/AttractMode.h"
#include "engine/core/Engine.h"
#include "engine/ui/ButtonWidget.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/FocusScope.h"
#include "engine/ui/ImageWidget.h"
#include "engine/ui/Panel.h"
#include "engine/ui/RectLayout.h"
#include "engine/ui/Text.h"
#include "ads/AdControl.h"
#include "foundations/SaveData.h"
#include "foundations/Settings.h"
#include "frontend/Sound.h"
#include "frontend/StartControl.h"
#include "frontend/getLevelImage.h"
#include "scenes/CustomStagesPage.h"
#include "scenes/MenuKit.h"

namespace {

using namespace menukit;

// Pixel art and Unifont stay crisp at whole multiples of their own pixels.
constexpr float kStageScale = 2;  // the 82-pixel stage pictures
constexpr float kMarkScale = 3;   // the 16-pixel check mark
constexpr float kLockScale = 4;
constexpr float kTile = 8 * 6;  // a battlefield cell on the start screen

// The stage buttons in four rows of nine.
constexpr int kColumns = 9;
constexpr int kRows = SaveData::kStages / kColumns;
static_assert(kColumns * kRows == SaveData::kStages);

void buildStartScreen(eng::Engine& e, eng::Object& canvas, StartControl& control, eng::Object& clicks, float width) {
  eng::Object& start = screen(e, "CanvasStart", canvas);
  control.CanvasStart = start.ref();

  // The title, five picture pixels per pixel (it narrows only on screens too narrow for it);
  // the Chinese titles are taller with their subtitle, so both fit one box centred high.
  const float titleWidth = std::min(1450.0f, width - 80);
  eng::Object& title = widget(e, "Title", start, {0.5f, 0}, {0.5f, 0.5f}, {0, 730}, {titleWidth, 390});
  auto& titleImage = image(title, "");
  titleImage.preserveAspect = true;
  control.titleImage = &titleImage;

  eng::Object& go = button(e, "Start", start, {0.5f, 0}, {0.5f, 0.5f}, {0, 460}, {512, 112}, &clicks, control.object(),
                           "StartOnePlayer", 64);
  control.startText = go.findChild("Caption")->get<eng::Text>();
  // The player's tank points at the way into the game.
  eng::Object& cursor = widget(e, "Cursor", go, {0, 0.5f}, {1, 0.5f}, {-32, 0}, {80, 80});
  image(cursor, "PlayerL1Right0");
  // The same way in for two players on this device, marked by both players' tanks.
  eng::Object& two = button(e, "TwoPlayers", start, {0.5f, 0}, {0.5f, 0.5f}, {0, 324}, {512, 112}, &clicks,
                            control.object(), "StartTwoPlayers", 64);
  control.twoPlayersText = two.findChild("Caption")->get<eng::Text>();
  image(widget(e, "Cursor", two, {0, 0.5f}, {1, 0.5f}, {-32, 0}, {80, 80}), "PlayerL1Right0");
  image(widget(e, "Cursor2", two, {1, 0.5f}, {0, 0.5f}, {32, 0}, {80, 80}), "Player2L1Left0");

  eng::Object& hi = widget(e, "HiScore", start, {0.5f, 0}, {0.5f, 0.5f}, {0, 224}, {800, 64});
  eng::Object& label = widget(e, "Label", hi, {0.5f, 0.5f}, {1, 0.5f}, {-16, 0}, {384, 64});
  control.hiScoretText = &text(label, 48, kWhite, eng::HAlign::Right);
  eng::Object& score = widget(e, "Score", hi, {0.5f, 0.5f}, {0, 0.5f}, {16, 0}, {384, 64});
  control.highScore = &text(score, 48, kGold, eng::HAlign::Left);

  // The construction screen, in the corner opposite the way out.
  eng::Object& build = button(e, "Construction", start, {0, 1}, {0, 0.5f}, {40, -kTopRow + 8}, {480, 96}, &clicks,
                              control.object(), "GoConstruction", 48);
  control.constructionText = build.findChild("Caption")->get<eng::Text>();

  // Leaving: a sign, not a word, so it reads the same in every language.
  eng::Object& quit = button(e, "Quit", start, {1, 1}, {1, 0.5f}, {-40, -kTopRow}, {128, 128}, &clicks,
                             control.object(), "Quit", 96, "\u23fb");
  // A page cannot close itself: the browser's own back or close leaves it.
  quit.setActive(e.device().canQuit());
  focusScope(start, &go);

  // The ground: a brick wall along the bottom edge, and the base in its brick nest on it.
  // It runs on well past the edges, for the widest screens and windows widened later.
  constexpr int kNightTiles = 100;
  eng::Object& ground = widget(e, "Ground", start, {0.5f, 0}, {0.5f, 0}, {0, 0}, {kNightTiles * kTile, kTile});
  for (int i = 0; i < kNightTiles; ++i)
    image(widget(e, "Brick", ground, {0, 0}, {0, 0}, {static_cast<float>(i) * kTile, 0}, {kTile, kTile}), "Brick5");
  eng::Object& nest = widget(e, "Nest", start, {0.5f, 0}, {0.5f, 0}, {0, kTile}, {4 * kTile, 3 * kTile});
  image(widget(e, "Base", nest, {0.5f, 0}, {0.5f, 0}, {0, 0}, {2 * kTile, 2 * kTile}), "Base");
  for (const eng::Vec2 cell : {eng::Vec2{0, 0}, {0, 1}, {0, 2}, {1, 2}, {2, 2}, {3, 2}, {3, 1}, {3, 0}})
    image(widget(e, "Brick", nest, {0, 0}, {0, 0}, {cell.x * kTile, cell.y * kTile}, {kTile, kTile}), "Brick5");
}

// One stage: its picture is the button; its number on a tab in the upper-left corner, the
// check mark on one in the upper-right corner, and the lock over a dimmed picture.
void buildStageButton(eng::Engine& e, eng::Object& board, int stage, eng::Vec2 at) {
  const float side = 82 * kStageScale;
  eng::Object& b = widget(e, "Stage (" + std::to_string(stage) + ")", board, {0, 1}, {0, 1}, at, {side, side});
  image(b, "");
  auto& look = b.add<PressLook>();
  look.pressedTint = {0.7f, 0.7f, 0.7f, 1};
  auto& button = b.add<eng::ButtonWidget>();
  button.onClick = {{b.ref(), "GoToLevel", {}}};
  button.onPress = {{b.ref(), "Pressed", {}}};
  button.onRelease = {{b.ref(), "Released", {}}};

  auto& levelImage = b.add<getLevelImage>();
  eng::Object& lock = screen(e, "Lock", b);
  lock.add<eng::Panel>().colour = kDim;
  eng::Object& mark = widget(e, "Mark", lock, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {16 * kLockScale, 16 * kLockScale});
  image(mark, "LockMark");
  // The tabs hang from the picture's frame line, in the frame's colour.
  eng::Object& plate = widget(e, "Plate", b, {0, 1}, {0, 1}, {2, -2}, {56, 40});
  plate.add<eng::Panel>().colour = kFrame;
  eng::Object& number = screen(e, "Number", plate);
  text(number, 32, kWhite);

  // The check mark on a tab of its own in the opposite corner.
  eng::Object& check = widget(e, "Check", b, {1, 1}, {1, 1}, {-2, -2}, {56, 56});
  check.add<eng::Panel>().colour = kFrame;
  image(widget(e, "Mark", check, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {16 * kMarkScale, 16 * kMarkScale}),
        "CheckMark");
  levelImage.Check = check.ref();
  levelImage.Lock = lock.ref();
}

void buildStageSelection(eng::Engine& e, eng::Object& canvas, StartControl& control, eng::Object& clicks,
                         float width) {
  eng::Object& level = screen(e, "CanvasLevel", canvas);
  control.CanvasLevel = level.ref();

  eng::Object& heading = widget(e, "Heading", level, {0.5f, 1}, {0.5f, 0.5f}, {0, -kTopRow}, {1000, 64});
  control.selectLevelTitle = &text(heading, 64, kGold);

  // Completed stages out of all, upper right: the count grows to the left.
  eng::Object& tally = widget(e, "Completed", level, {1, 1}, {1, 0.5f}, {-40, -kTopRow}, {240, 64});
  eng::Object& tick = widget(e, "Tick", tally, {1, 0.5f}, {1, 0.5f}, {0, 0}, {48, 48});
  image(tick, "CheckMark");
  eng::Object& of = widget(e, "OutOf", tally, {1, 0.5f}, {1, 0.5f}, {-64, 0}, {72, 64});
  text(of, 48, kWhite, eng::HAlign::Left, "/" + std::to_string(SaveData::kStages));
  eng::Object& count = widget(e, "Count", tally, {1, 0.5f}, {1, 0.5f}, {-136, 0}, {96, 64});
  control.CompletedCount = &text(count, 48, kGold, eng::HAlign::Right);

  eng::Object& back = button(e, "Back", level, {0, 1}, {0, 0.5f}, {40, -kTopRow}, {128, 128}, &clicks, control.object(),
                            "GoStart", 96, "\u2b05");

  // The panel of stage buttons stands on the bottom edge offset that the control sets, so
  // it can leave room for a banner; the board with the buttons hangs inside it.
  constexpr float kGap = 32, kPadding = 48;
  constexpr float kHeadingBand = 192;  // above the panel: the heading, the back button, the count
  constexpr float kBoardLift = 35;
  const float side = 82 * kStageScale;
  const eng::Vec2 boardSize{kColumns * side + (kColumns - 1) * kGap + 2 * kPadding,
                            kRows * side + (kRows - 1) * kGap + 2 * kPadding};
  eng::Object& panel = e.create("PanelLevel", &level);
  auto& pl = panel.add<eng::RectLayout>();
  pl.setAnchors({0.5f, 0}, {0.5f, 1});
  pl.setOffsetMin({-boardSize.x / 2, StartControl::panelBottom(0, eng::Canvas::kReferenceHeight)});
  pl.setOffsetMax({boardSize.x / 2, -kHeadingBand});
  control.panelLevel = &pl;

  // Placed by its centre, kBoardLift above the panel's bottom at full size, so that a
  // narrower screen's smaller board keeps even margins.
  const float panelHeight = pl.rectIn(eng::Canvas().rect()).h;
  eng::Object& board = widget(e, "Board", panel, {0.5f, 0.5f}, {0.5f, 0.5f},
                              {0, kBoardLift + boardSize.y / 2 - panelHeight / 2}, boardSize);
  auto& boardBack = image(board, "PanelBack");
  boardBack.sliceBorder = 8;
  boardBack.borderUnits = 4;
  // Narrower screens than 16:9 shrink the board rather than cut it.
  const float k = std::min(1.0f, (width - 40) / boardSize.x);
  board.get<eng::RectLayout>()->scale = {k, k, 1};

  for (int i = 0; i < SaveData::kStages; ++i)
    buildStageButton(e, board, i + 1,
                     {kPadding + static_cast<float>(i % kColumns) * (side + kGap),
                      -kPadding - static_cast<float>(i / kColumns) * (side + kGap)});

  buildCustomStagesPage(e, level, panel, clicks);

  // The focus starts on the stage last played (stage 1 at first); Back goes back as the
  // button does.
  const int played = Settings::control ? Settings::control->Level : 1;
  eng::Object* current = board.findChild("Stage (" + std::to_string(played) + ")");
  focusScope(level, current ? current : board.findChild("Stage (1)")).onBack =
      back.get<eng::ButtonWidget>()->onClick;
}

}  // namespace

// The record and the advert placement live across scenes; the copies that each later visit
// brings remove themselves.
void addMenuSurvivors(eng::Engine& engine) {
  engine.create("Settings").add<Settings>();
  engine.create("AdControl").add<AdControl>();
}

void buildStartScene(eng::Engine& engine) {
  addMenuSurvivors(engine);

  // The buttons' click, the pause jingle (unused here) and the locked stage's buzz; before
  // the buttons, which bind to it.
  eng::Object& clicks = engine.create("Sound");
  {
    auto& sound = clicks.add<Sound>();
    auto& click = clicks.add<eng::SoundSource>("MenuClick");
    // A stage button's click is heard whole over the move into the battle.
    click.outlivesObject = true;
    sound.click = &click;
    sound.pauseSound = &clicks.add<eng::SoundSource>("PauseJingle");
    sound.denySound = &clicks.add<eng::SoundSource>("MenuDenied");
  }

  eng::Object& canvas = engine.create("Canvas");
  canvas.add<eng::RectLayout>().stretch();
  canvas.add<eng::Panel>().colour = kNight;
  auto& control = canvas.add<StartControl>();
  const float width = eng::Canvas::of(engine).width();
  buildStartScreen(engine, canvas, control, clicks, width);
  buildStageSelection(engine, canvas, control, clicks, width);
  // Left alone on the start screen, the menu shows the demo player in a battle.
  canvas.add<AttractMode>().CanvasStart = control.CanvasStart;
}
