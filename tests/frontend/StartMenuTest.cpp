/*
 * Plays the menu scene as a player would, without a window, and checks the screens, stage buttons,
 * sounds and scene changes that follow. Menu writes an optional save file, starts an engine on it
 * and loads the scene; clicks and controller presses are then fed in as input and take effect as
 * frames are run. Results are read back from the objects on screen, from the recorded audio and
 * log, and from the Settings record. That record is reached through one static pointer, so tests
 * keep a single Menu alive at a time.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioSystem.h"
#include "engine/audio/RecordingAudio.h"
#include "engine/core/Engine.h"
#include "engine/media/Media.h"
#include "engine/ui/ImageWidget.h"
#include "engine/ui/RectLayout.h"
#include "engine/ui/Text.h"
#include "engine/ui/WidgetSystem.h"
#include "foundations/SaveData.h"
#include "foundations/Settings.h"
#include "frontend/StartControl.h"
#include "frontend/getGameOverImage.h"
#include "frontend/getLevelImage.h"
#include "scenes/Scenes.h"
#include "support/GameResources.h"
#include "support/Lookup.h"
#include "support/TempDir.h"

namespace {

// Ends in a slash so that a button's name can be put straight after it. One side of the + has to
// be a std::string, as two character pointers cannot be added.
constexpr const char* kStages = "Canvas/CanvasLevel/PanelLevel/Board/";

// The defaults let a test name just the field it cares about, as in {.screenHeight = 720}, which
// leaves the language at "en".
struct Device {
  std::string language = "en";
  int screenHeight = 1080;
};

// The game on a scratch data folder, opened on the menu scene, with every scene registered.
class Menu {
 public:
  // progress: the save file to start from (none: a first start).
  explicit Menu(const SaveData* progress = nullptr, Device device = {}) {
    // The save file has to be on disk before the scene loads below, because the progress is read
    // during the start.
    if (progress) {
      const std::vector<uint8_t> bytes = progress->encode();
      // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
      // file before the engine opens it.
      std::ofstream(dir_.path() / "Brastovel.data", std::ios::binary)
          .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    eng::Services s = eng::Services::forTests();
    s.system.dataDir = dir_.path();
    s.system.language = device.language;
    s.system.screenHeight = device.screenHeight;
    s.resources = gameResources();
    // Taken before s is moved away; the engine then owns the log, so this pointer is good for as
    // long as the engine is.
    log_ = static_cast<eng::MemoryLog*>(s.log.get());
    engine_ = std::make_unique<eng::Engine>(std::move(s));
    eng::installHeadlessMedia(*engine_);
    scenes::registerAll(*engine_);
    engine_->loadSceneNow("Start");
    engine_->runFrames(1);
  }

  eng::Engine& engine() { return *engine_; }
  eng::MemoryLog& log() { return *log_; }
  // Reads the static pointer afresh at each call and needs a live record, which the menu scene has
  // provided by the end of the constructor.
  Settings& settings() { return *Settings::control; }

  eng::Object& at(const std::string& path) { return testing_support::objectAt(*engine_, path); }
  eng::Object& stage(int n) { return at(kStages + ("Stage (" + std::to_string(n) + ")")); }
  std::string text(const std::string& path) { return at(path).get<eng::Text>()->text; }
  std::string picture(const std::string& path) { return at(path).get<eng::ImageWidget>()->picture; }
  bool shown(const std::string& path) { return at(path).activeInHierarchy(); }
  // Both canvases are checked, so a state with both screens up, or neither, fails here and in
  // onStageSelection().
  bool onStartScreen() { return shown("Canvas/CanvasStart") && !shown("Canvas/CanvasLevel"); }
  bool onStageSelection() { return !shown("Canvas/CanvasStart") && shown("Canvas/CanvasLevel"); }
  StartControl& control() { return *at("Canvas").get<StartControl>(); }

  // A click as the player's pointer makes it, then the frames for it to take effect.
  void click(const std::string& path, int frames = 2) {
    // The command is only handed to the input here; the frames that follow carry it out. Callers
    // pass 1 to look at the state before a scene change has gone through.
    engine_->input().widgetCommand({eng::Input::WidgetCommand::Kind::Click, path, 0});
    engine_->runFrames(frames);
  }
  // A game controller's button pressed and let go.
  void pad(eng::Button b) {
    // Held for one frame and released for another, so that two calls with the same button count as
    // two separate presses.
    engine_->input().setButton(b, true, eng::InputSource::Controller);
    engine_->runFrames(1);
    engine_->input().setButton(b, false, eng::InputSource::Controller);
    engine_->runFrames(1);
  }
  // The clips played so far.
  std::vector<std::string> played() {
    std::vector<std::string> out;
    for (const auto& p : engine_->system<eng::AudioSystem>()->recording()->played()) out.push_back(p.clip);
    return out;
  }

 private:
  // Declared before the engine because members are destroyed in reverse order.
  TempDir dir_;
  eng::MemoryLog* log_ = nullptr;
  // Last: the engine goes first, while the scratch folder still exists.
  std::unique_ptr<eng::Engine> engine_;
};

SaveData progress(std::vector<int32_t> entries, int32_t highScore = 0) {
  // Fills up with locked stages: {1, 0} means stage 1 cleared, stage 2 open and the rest locked.
  // Tests can therefore list just the stages they need.
  entries.resize(SaveData::kStages, SaveData::kLocked);
  return SaveData{entries, highScore};
}

TEST(StartMenu, FirstStartShowsAnEmptyRecordAndOnlyStageOneOpen) {
  Menu m;
  EXPECT_TRUE(m.onStartScreen());
  EXPECT_EQ(m.text("Canvas/CanvasStart/HiScore/Score"), "000000");
  EXPECT_EQ(m.text("Canvas/CanvasStart/Start/Caption"), "START");
  EXPECT_EQ(m.text("Canvas/CanvasStart/HiScore/Label"), "HI-SCORE");
  EXPECT_EQ(m.picture("Canvas/CanvasStart/Title"), "EnglishTitle");

  m.click("Canvas/CanvasStart/Start");
  ASSERT_TRUE(m.onStageSelection());
  EXPECT_EQ(m.text("Canvas/CanvasLevel/Heading"), "SELECT STAGE");
  EXPECT_EQ(m.text("Canvas/CanvasLevel/Completed/Count"), "0");
  for (int n = 1; n <= SaveData::kStages; ++n) {
    const eng::Object& b = m.stage(n);
    SCOPED_TRACE(b.name());
    EXPECT_EQ(b.get<eng::ImageWidget>()->picture, "Stage" + std::to_string(n));
    EXPECT_EQ(b.getInChildren<eng::Text>()->text, std::to_string(n));
    EXPECT_FALSE(b.findChild("Check")->activeSelf());
    // On a first start stage 1 is open and not cleared, so it shows neither mark, while the stages
    // from 2 on show the lock.
    EXPECT_EQ(b.findChild("Lock")->activeSelf(), n > 1);
  }
  // Both screens drawn: every picture and the font were there.
  for (const char* word : {"picture", "font"}) EXPECT_EQ(m.log().count(word), 0) << word;
}

TEST(StartMenu, HighScoreShowsSixDigitsWithLeadingZeros) {
  const std::pair<int32_t, const char*> cases[] = {
      {0, "000000"},      {100, "000100"},    {999, "000999"},   {1000, "001000"}, {1234, "001234"},
      {9999, "009999"},   {10000, "010000"},  {56789, "056789"}, {99999, "099999"}, {100000, "100000"},
      {123456, "123456"}, {1234500, "1234500"}, {50, "00050"},   {-5, "-5"},
  };
  // A number of more than six digits is shown whole, as with 1234500, and a negative one gets no
  // zeros.
  for (const auto& [h, shown] : cases) EXPECT_EQ(StartControl::highScoreText(h), shown) << h;

  // The function is also checked through the screen: the score goes from the save file into the
  // record and on to the label.
  const SaveData saved = progress({1}, 56789);
  Menu m(&saved);
  EXPECT_EQ(m.text("Canvas/CanvasStart/HiScore/Score"), "056789");
}

TEST(StartMenu, StageButtonsShowTheSavedProgress) {
  const SaveData saved = progress({1, 1, 0, -1, 1});
  Menu m(&saved);
  struct Case {
    int stage;
    bool check, lock;
  };
  // Entry 1 gives the check mark, -1 the lock and 0 neither; stage 6 is not listed and is locked
  // by the padding. The stage screen is still hidden here, so each mark's own switch is read with
  // activeSelf() rather than its visibility.
  for (const Case c : {Case{1, true, false}, {2, true, false}, {3, false, false}, {4, false, true},
                       {5, true, false}, {6, false, true}}) {
    EXPECT_EQ(m.stage(c.stage).findChild("Check")->activeSelf(), c.check) << c.stage;
    EXPECT_EQ(m.stage(c.stage).findChild("Lock")->activeSelf(), c.lock) << c.stage;
  }
  m.click("Canvas/CanvasStart/Start");
  // Stages 1, 2 and 5 are cleared. Stage 3, open with a 0, does not count.
  EXPECT_EQ(m.text("Canvas/CanvasLevel/Completed/Count"), "3");
}

TEST(StartMenu, AStageButtonStartsItsStageUnlessLocked) {
  const SaveData saved = progress({1, 0, -1});
  struct Case {
    int stage;
    bool starts;
  };
  for (const Case c : {Case{1, true}, {2, true}, {3, false}, {36, false}}) {
    SCOPED_TRACE(c.stage);
    Menu m(&saved);
    m.click("Canvas/CanvasStart/Start");
    // Measured before the click, since a refused click moves the button.
    const eng::Vec2 rest = m.stage(c.stage).get<eng::RectLayout>()->anchoredPosition;
    // A single frame: the sound has been played, while the scene change or the shake is still to
    // be seen in the next one.
    m.click(kStages + ("Stage (" + std::to_string(c.stage) + ")"), 1);
    const std::vector<std::string> sounds = m.played();
    // The start button's click, then the stage's click or its buzz.
    EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "MenuClick"), c.starts ? 2 : 1);
    EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "MenuDenied"), c.starts ? 0 : 1);
    m.engine().runFrames(1);
    EXPECT_EQ(m.engine().activeScene(), c.starts ? "Main" : "Start");
    // A refused click must leave the default stage 1 chosen.
    EXPECT_EQ(m.settings().Level, c.starts ? c.stage : 1);
    if (!c.starts) {
      // A locked stage shakes its head, then stands where it stood.
      EXPECT_TRUE(m.onStageSelection());
      // Two frames after the click the button is in mid-shake. The 30 frames below give the shake
      // time to end, and it must then stand exactly at rest, with no drift left over.
      EXPECT_NE(m.stage(c.stage).get<eng::RectLayout>()->anchoredPosition, rest);
      m.engine().runFrames(30);
      EXPECT_EQ(m.stage(c.stage).get<eng::RectLayout>()->anchoredPosition, rest);
    }
  }
}

TEST(StartMenu, TheTwoPlayersButtonLeadsToTheStagesAndABattleOfTwo) {
  struct Case {
    const char* button;
    bool two;
  };
  for (const Case c : {Case{"TwoPlayers", true}, Case{"Start", false}}) {
    SCOPED_TRACE(c.button);
    Menu m;
    // Set to the opposite of what the button should choose, so the check below cannot pass on a
    // leftover value.
    m.settings().Players = c.two ? 1 : 2;  // the last battle's choice is replaced
    EXPECT_EQ(m.text("Canvas/CanvasStart/TwoPlayers/Caption"), "2 PLAYERS");
    m.click(std::string("Canvas/CanvasStart/") + c.button);
    EXPECT_TRUE(m.onStageSelection());
    EXPECT_EQ(m.settings().Players, c.two ? 2 : 1);
    m.click(kStages + std::string("Stage (1)"));
    m.engine().runFrames(1);
    ASSERT_EQ(m.engine().activeScene(), "Main");
    // The second player's object must be missing, not merely idle, in a battle for one.
    EXPECT_EQ(m.engine().findPath("Battlefield/Player2") != nullptr, c.two);
  }
}

TEST(StartMenu, ButtonsClickWhileTheSoundIsOn) {
  for (const bool on : {true, false}) {
    SCOPED_TRACE(on);
    Menu m;
    m.settings().IsSoundOn = on;
    m.click("Canvas/CanvasStart/Start");
    m.click("Canvas/CanvasLevel/Back");
    m.click("Canvas/CanvasStart/Start");
    m.click(kStages + std::string("Stage (2)"));  // locked
    // With sound on, the three screen switches click and the locked stage buzzes, in that order.
    // With it off nothing is played at all, the buzz included.
    EXPECT_EQ(m.played(), on ? (std::vector<std::string>{"MenuClick", "MenuClick", "MenuClick", "MenuDenied"})
                             : std::vector<std::string>{});
  }
}

TEST(StartMenu, AControllerAloneStartsABattleAndTheKeyboardGoesBack) {
  const SaveData saved = progress({1, 1, 0});
  Menu m(&saved);
  m.pad(eng::Button::Confirm);  // the focus starts on the start button
  ASSERT_TRUE(m.onStageSelection());
  // Escape (back) leaves the stage selection as its back button does, and comes in again.
  m.engine().input().keyEvent("Escape", true);
  // The key is seen as pressed during this one frame. It is let go before the controller is used
  // again, so that it does not count as held.
  m.engine().runFrames(1);
  m.engine().input().keyEvent("Escape", false);
  EXPECT_TRUE(m.onStartScreen());
  m.pad(eng::Button::Confirm);
  ASSERT_TRUE(m.onStageSelection());
  // The focus is on stage 1, shown since the first press: two stages right.
  for (const eng::Button b : {eng::Button::Right, eng::Button::Right}) m.pad(b);
  // Compared by address, so the focus must be on the very button of stage 3, two steps from stage
  // 1.
  EXPECT_EQ(m.engine().system<eng::WidgetSystem>()->focused(), &m.stage(3));
  m.pad(eng::Button::Confirm);
  m.engine().runFrames(1);
  EXPECT_EQ(m.engine().activeScene(), "Main");
  // Stage 3 is open with a 0 in the save, so Confirm starts it just as a click would.
  EXPECT_EQ(m.settings().Level, 3);
}

TEST(StartMenu, BackFromABattleOpensTheStageSelectionOnce) {
  const SaveData saved = progress({1, 0});
  Menu m(&saved);
  // Changed in the live record and not in the file, so the check mark on stage 2 can only come
  // from the record.
  m.settings().levelCompleted[1] = 1;  // the battle cleared stage 2
  m.settings().IsFromGame = true;
  m.engine().loadScene("Start");
  m.engine().runFrames(2);
  EXPECT_TRUE(m.onStageSelection());
  // The flag is used up by this visit. If it stayed set, the next load would open the stage
  // selection again.
  EXPECT_FALSE(m.settings().IsFromGame);
  EXPECT_EQ(m.text("Canvas/CanvasLevel/Completed/Count"), "2");
  EXPECT_TRUE(m.stage(2).findChild("Check")->activeSelf()) << "the buttons are filled anew";

  // The next visit, not from a battle, opens on the start screen again.
  m.engine().loadScene("Start");
  m.engine().runFrames(2);
  EXPECT_TRUE(m.onStartScreen());
}

TEST(StartMenu, ScreensSwitchAndQuitEndsTheGame) {
  Menu m;
  m.click("Canvas/CanvasStart/Start");
  EXPECT_TRUE(m.onStageSelection());
  m.click("Canvas/CanvasLevel/Back");
  EXPECT_TRUE(m.onStartScreen());
  // Checked before the click, so that the request is known to come from the quit button and not
  // from switching screens.
  EXPECT_FALSE(m.engine().quitRequested());
  m.click("Canvas/CanvasStart/Quit");
  EXPECT_TRUE(m.engine().quitRequested());
}

TEST(StartMenu, WithoutABannerTheStagePanelStandsFiveUnitsUp) {
  for (const int screenHeight : {1080, 720}) {
    SCOPED_TRACE(screenHeight);
    Menu m(nullptr, {.screenHeight = screenHeight});
    auto& panel = *m.at("Canvas/CanvasLevel/PanelLevel").get<eng::RectLayout>();
    // A bottom of 60 is set first, so the 5 found below must have been written by GoSelectLevel(),
    // and the -700 shows that it changes just the vertical part.
    panel.setOffsetMin({-700, 60});
    // Earlier lines are dropped, so the message looked for below belongs to this call.
    m.log().clear();
    m.control().GoSelectLevel();
    EXPECT_EQ(panel.offsetMin().y, 5);
    EXPECT_EQ(panel.offsetMin().x, -700) << "the horizontal part is kept";
    EXPECT_TRUE(m.log().contains("stage panel bottom offset 5"));
  }
  // A banner's pixels become layout units of a 1080-unit-high layout.
  const std::pair<float, float> cases[] = {{1080, 155}, {720, 230}, {2160, 80}};
  // The 150 pixels are scaled by 1080 / screen height and the fixed 5 is added: 150 x 1080 / 720 =
  // 225, plus 5 is 230, and on a 2160-pixel screen 75 plus 5 is 80.
  for (const auto& [screen, v] : cases) EXPECT_FLOAT_EQ(StartControl::panelBottom(150, screen), v) << screen;
}

TEST(StartMenu, StageNumberComesFromTheButtonsName) {
  // The number stands between brackets, round or square. If they hold nothing, or something not
  // made of digits throughout like "1x", or are never closed around a number, the result is 0,
  // which is no stage.
  const std::pair<const char*, int32_t> cases[] = {
      {"Stage (1)", 1}, {"Stage (12)", 12}, {"Stage (36)", 36}, {"Level [7]", 7},
      {"Stage ()", 0},  {"Stage (", 0},     {"Stage (x)", 0},   {"Stage (1x)", 0},
  };
  for (const auto& [name, n] : cases) EXPECT_EQ(getLevelImage::stageNumber(name), n) << name;
}

TEST(StartMenu, TextsAndLetteredPicturesFollowTheDeviceLanguage) {
  struct Case {
    const char* language;
    const char* start;
    const char* hiScore;
    const char* heading;
    const char* title;
    const char* gameOver;
  };
  for (const Case& c : {Case{"en", "START", "HI-SCORE", "SELECT STAGE", "EnglishTitle", "GameOverTextEN"},
                        Case{"zh-CN", "开始游戏", "最高分数", "选择关卡", "ChineseCNTitle", "GameOverTextCN"},
                        Case{"zh-TW", "開始遊戲", "最高分數", "選擇關卡", "ChineseTWTitle", "GameOverTextTW"}}) {
    SCOPED_TRACE(c.language);
    Menu m(nullptr, {.language = c.language});
    EXPECT_EQ(m.text("Canvas/CanvasStart/Start/Caption"), c.start);
    EXPECT_EQ(m.text("Canvas/CanvasStart/HiScore/Label"), c.hiScore);
    EXPECT_EQ(m.text("Canvas/CanvasLevel/Heading"), c.heading);
    EXPECT_EQ(m.picture("Canvas/CanvasStart/Title"), c.title);

    // The menu scene is not where this lettering comes from, so an object for it is put together
    // by hand under the canvas.
    eng::Object& lettering = m.engine().create("GameOverText", &m.at("Canvas"));
    lettering.add<eng::RectLayout>();
    lettering.add<eng::ImageWidget>();
    // Added after the image widget, whose picture it sets. The check that follows runs no frame
    // first, so the picture must be chosen as soon as the component is added.
    lettering.add<getGameOverImage>();
    EXPECT_EQ(lettering.get<eng::ImageWidget>()->picture, c.gameOver);
    // Drawing a frame makes the engine look the pictures up, so a missing one would appear in the
    // log.
    m.engine().runFrames(1);
    EXPECT_EQ(m.log().count("picture"), 0) << "the lettered pictures exist";
  }
}

}  // namespace
