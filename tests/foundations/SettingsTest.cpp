/*
 * Starts the game on a scratch data folder and checks what the Settings record then holds in
 * memory and what reaches the disk. A test prepares the save file or the preferences first, then
 * builds a GameRun, whose engine loads the menu scene, and reads the result through the static
 * Settings::control. That pointer is shared state and is null once a run's engine is gone, so a
 * restart is played by ending one run before the next begins. Joystick and vibration choices live
 * in the preferences while stage progress and high score live in the save file, so a test can vary
 * one and leave the other alone.
 */
#include "foundations/Settings.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <iterator>
#include <memory>

#include "engine/core/Engine.h"
#include "foundations/SaveData.h"
#include "scenes/StartScene.h"
#include "support/Files.h"
#include "support/TempDir.h"

namespace fs = std::filesystem;

namespace {

// One run of the game on a data folder: an engine with the menu scene loaded.
class GameRun {
 public:
  // The save file and the preferences must be in place before construction, because the menu scene
  // is loaded in here. Without prefs the run keeps the store that forTests() supplies; with a
  // shared one the caller can still read it after the run. The device hook is a plain function
  // pointer, so a lambda passed to it cannot capture.
  explicit GameRun(const fs::path& dataDir, std::shared_ptr<eng::Preferences> prefs = nullptr,
               void (*device)(eng::SystemInfo&) = nullptr) {
    eng::Services s = eng::Services::forTests();
    s.system.dataDir = dataDir;
    // The menu's screens come from its scene files.
    s.resources = std::make_shared<eng::Resources>(std::vector<fs::path>{BRASTOVEL_ASSETS_DIR});
    // Screen and platform have to be changed before the engine exists, since the first joystick
    // size is worked out from them during the start.
    if (device) device(s.system);
    if (prefs) s.preferences = std::move(prefs);
    // The raw pointer is taken before s is moved into the engine. The cast is unchecked and relies
    // on forTests() supplying a MemoryLog.
    log = static_cast<eng::MemoryLog*>(s.log.get());
    engine = std::make_unique<eng::Engine>(std::move(s));
    engine->registerScene("Start", buildStartScene);
    engine->loadSceneNow("Start");
    engine->runFrames(5);
  }
  eng::Preferences& prefs() { return engine->preferences(); }

  std::unique_ptr<eng::Engine> engine;
  // Borrowed from the engine's services: do not use it after the engine is reset.
  eng::MemoryLog* log = nullptr;
};

class SettingsTest : public ::testing::Test {
 protected:
  // The fixture is built anew for each test, so no test sees another's files, while several runs
  // inside one test share this folder.
  TempDir dir;
  fs::path saveFile() const { return dir.path() / "Brastovel.data"; }
};

TEST_F(SettingsTest, FirstStartCreatesTheDefaultsAndStoresThem) {
  GameRun run(dir.path());
  Settings* s = Settings::control;
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(&s->object(), run.engine->find("Settings"));
  EXPECT_TRUE(s->object().persistent());
  EXPECT_EQ(s->Level, 1);
  EXPECT_FALSE(s->IsFromGame);
  EXPECT_TRUE(s->IsSoundOn);
  EXPECT_FALSE(s->IsJoystick);
  EXPECT_EQ(s->JoystickSize, 12.0f);  // 1920 x 1080
  EXPECT_EQ(s->deadCount, 0);
  EXPECT_EQ(s->levelCompleted, SaveData::defaults().levelCompleted);
  EXPECT_EQ(s->highScore, 0);

  // The whole file is compared, so a first start must write exactly the encoded defaults, with
  // nothing added.
  EXPECT_EQ(readBytes(saveFile()), SaveData::defaults().encode());
  EXPECT_EQ(run.prefs().getInt("JoystickSize"), 12);
  // Asking has() as well makes sure that the 0 read next was really stored and does not stand for
  // a missing key.
  EXPECT_TRUE(run.prefs().has("IsJoystick"));
  EXPECT_EQ(run.prefs().getInt("IsJoystick"), 0);
  // A missing save file is the normal first start, so it must not be logged as a problem.
  EXPECT_TRUE(run.log->lines().empty());
}

TEST_F(SettingsTest, StoredPreferencesAndTheFirstRunSize) {
  struct Case {
    int storedSize, storedJoystick;
    void (*device)(eng::SystemInfo&);
    float size;
    bool joystick;
    int sizeAfter;
  };
  // A stored size of 0 counts as not chosen yet and is worked out from the device, while 15 is
  // kept. 1024 x 768 gives 9 and 1000 x 670 gives 12. The last case has the same 16:9 shape as the
  // 1920 x 1080 that gives 12 above, yet yields 9 with its platform and dpi, so shape alone does
  // not decide. The joystick choice has to come through unchanged even when the size is filled in.
  const Case cases[] = {
      {15, 1, nullptr, 15, true, 15},
      {0, 0, [](eng::SystemInfo& d) { d.screenWidth = 1024; d.screenHeight = 768; }, 9, false, 9},
      {0, 1, [](eng::SystemInfo& d) { d.screenWidth = 1000; d.screenHeight = 670; }, 12, true, 12},
      {0, 0,
       [](eng::SystemInfo& d) {
         d.screenWidth = 2560;
         d.screenHeight = 1440;
         d.dpi = 200;
         d.platform = eng::Platform::Android;
       },
       9, false, 9},
  };
  // The runs share one folder, so later cases find the save file of the first; the preferences are
  // new for each case, which keeps the sizes independent.
  for (const Case& c : cases) {
    auto prefs = std::make_shared<eng::MemoryPreferences>();
    prefs->setInt("JoystickSize", c.storedSize);
    prefs->setInt("IsJoystick", c.storedJoystick);
    GameRun run(dir.path(), prefs, c.device);
    EXPECT_EQ(Settings::control->JoystickSize, c.size) << c.storedSize;
    EXPECT_EQ(Settings::control->IsJoystick, c.joystick) << c.storedSize;
    EXPECT_EQ(prefs->getInt("JoystickSize"), c.sizeAfter) << c.storedSize;
    EXPECT_EQ(prefs->getInt("IsJoystick"), c.storedJoystick);
  }
}

TEST_F(SettingsTest, TheVibrationSwitchIsOnUnlessStoredOff) {
  for (const int stored : {-1, 0, 1}) {
    auto prefs = std::make_shared<eng::MemoryPreferences>();
    // -1 stands for a key that was never written. It must give the same result as a stored 1,
    // hence the expectation stored != 0.
    if (stored >= 0) prefs->setInt(Settings::kVibrationKey, stored);
    GameRun run(dir.path(), prefs);
    EXPECT_EQ(Settings::control->IsVibrationOn, stored != 0) << stored;
  }
}

TEST_F(SettingsTest, BackInTheMenuTheLiveRecordStaysAsItIs) {
  GameRun run(dir.path());
  Settings* live = Settings::control;
  // These values differ from the defaults and are set in memory without Save(), so a reload from
  // disk or a fresh record would show up below.
  live->Level = 7;
  live->IsSoundOn = false;
  live->deadCount = 2;
  live->levelCompleted[3] = 1;
  writeBytes(saveFile(), SaveData{{1, 1, 1, 1, 1}, 999}.encode());  // must not be read again

  run.engine->registerScene("Main", [](eng::Engine& e) { e.create("Battle"); });
  run.engine->loadScene("Main");
  run.engine->runFrames(2);
  run.engine->loadScene("Start");
  run.engine->runFrames(2);

  EXPECT_EQ(Settings::control, live);
  EXPECT_EQ(live->Level, 7);
  EXPECT_FALSE(live->IsSoundOn);
  EXPECT_EQ(live->deadCount, 2);
  EXPECT_EQ(live->levelCompleted[3], 1);
  // The file now says 999, so the 0 proves that it was not read again on the way back.
  EXPECT_EQ(live->highScore, 0);
  // The pointer alone would not reveal a second record left behind by the second menu load, so the
  // objects that carry one are counted.
  int settingsObjects = 0;
  for (eng::Object* o : run.engine->allObjects())
    settingsObjects += o->get<Settings>() != nullptr;
  EXPECT_EQ(settingsObjects, 1);
}

TEST_F(SettingsTest, ProgressSurvivesARestart) {
  {
    GameRun first(dir.path());
    Settings::control->levelCompleted[0] = 1;
    // 0 marks a stage that is open but not cleared. It has to come back as 0, distinct from the -1
    // of the untouched third entry.
    Settings::control->levelCompleted[1] = 0;
    Settings::control->highScore = 4200;
    Settings::control->Save();
  }
  EXPECT_EQ(Settings::control, nullptr) << "the record lets go of its object";
  GameRun second(dir.path());
  EXPECT_EQ(Settings::control->levelCompleted[1], 0);
  EXPECT_EQ(Settings::control->levelCompleted[2], -1);
  EXPECT_EQ(Settings::control->highScore, 4200);
}

TEST_F(SettingsTest, ShortStoredArrayIsPaddedInMemoryOnly) {
  const Bytes stored = SaveData{{1, 1, 0}, 50}.encode();
  writeBytes(saveFile(), stored);
  GameRun run(dir.path());
  // The three stored entries are filled up to 36 with -1, giving 1, 1, 0, -1 and so on, so stages
  // missing from the file count as locked.
  std::vector<int32_t> expected(36, -1);
  expected[0] = expected[1] = 1;
  expected[2] = 0;
  EXPECT_EQ(Settings::control->levelCompleted, expected);
  EXPECT_EQ(Settings::control->highScore, 50);
  // Loading must not write the padded form back: the file stays byte for byte as it was.
  EXPECT_EQ(readBytes(saveFile()), stored);
}

TEST_F(SettingsTest, DamagedFileIsKeptAsideAndTheGameGoesOnWithTheDefaults) {
  const Bytes garbage = {0x00, 0x01, 0x02, 0x03};
  writeBytes(saveFile(), garbage);
  GameRun run(dir.path());
  EXPECT_EQ(Settings::control->levelCompleted, SaveData::defaults().levelCompleted);
  // The damaged bytes are moved to a side file before the defaults take the old name, so nothing
  // is lost by the new write.
  EXPECT_EQ(readBytes(dir.path() / "Brastovel.data.bad"), garbage);
  EXPECT_EQ(readBytes(saveFile()), SaveData::defaults().encode());
  EXPECT_EQ(run.log->count("Brastovel.data.bad"), 1);
  EXPECT_EQ(run.log->lines().size(), 1u);
}

TEST_F(SettingsTest, DamagedFileThatCannotBeMovedAsideIsNotOverwritten) {
  const Bytes garbage = {0x0C, 0x0C};
  writeBytes(saveFile(), garbage);
  // The oldest kept place holds a folder with files in it: no room to keep another.
  fs::create_directories(dir.path() / "Brastovel.data.bad.2" / "in the way");
  GameRun run(dir.path());
  // Play still goes on with the defaults, but the damaged file stays in place, since writing the
  // defaults would destroy its last copy.
  EXPECT_EQ(Settings::control->levelCompleted, SaveData::defaults().levelCompleted);
  EXPECT_EQ(readBytes(saveFile()), garbage);
  EXPECT_EQ(run.log->lines().size(), 1u);
}

TEST_F(SettingsTest, AFileThatCannotBeOpenedIsNeverWrittenOver) {
  // A folder stands where the file should be: the file cannot be opened, which says
  // nothing about the progress that the real file may hold once it can be read again.
  fs::create_directories(saveFile() / "kept");
  GameRun run(dir.path());
  Settings* s = Settings::control;
  EXPECT_EQ(s->levelCompleted, SaveData::defaults().levelCompleted);
  EXPECT_EQ(s->highScore, 0);
  ASSERT_EQ(run.log->lines().size(), 1u);
  EXPECT_NE(run.log->lines()[0].find("cannot be read"), std::string::npos) << run.log->lines()[0];

  // Nor does a later save of this run's progress replace it.
  s->levelCompleted[0] = SaveData::kCompleted;
  s->highScore = 900;
  s->Save();
  EXPECT_TRUE(fs::is_directory(saveFile() / "kept"));
  EXPECT_FALSE(fs::exists(dir.path() / "Brastovel.data.bad"));
  EXPECT_EQ(run.log->lines().size(), 1u);

  // Once the file can be read again, its progress is all there.
  run.engine.reset();
  // The engine was reset just above, so s no longer points to a live record. The folder is not
  // empty, so remove_all is needed to free the name for a real file.
  fs::remove_all(saveFile());
  writeBytes(saveFile(), SaveData{{1, 1, 0}, 4200}.encode());
  GameRun later(dir.path());
  EXPECT_EQ(Settings::control->highScore, 4200);
}

TEST_F(SettingsTest, WordingFollowsTheDeviceLanguageAtEachCall) {
  GameRun run(dir.path());
  // A reference into the running engine, so a change of language takes effect without a restart.
  // Wording 4 is asked for three times from the same record, which rules out a text cached at the
  // start.
  eng::SystemInfo& device = run.engine->services().system;
  device.language = "zh-Hant-TW";
  EXPECT_EQ(Settings::control->getWording(4), "開始遊戲");
  device.language = "zh";
  EXPECT_EQ(Settings::control->getWording(4), "开始游戏");
  device.language = "ja-JP";
  EXPECT_EQ(Settings::control->getWording(4), "START");
}

TEST_F(SettingsTest, SecondHeadlessStartReadsEverythingAndWritesNothing) {
  const fs::path prefsFile = dir.path() / "preferences.json";
  // Each call opens the same file through a new object, as a new process would. The log is
  // declared outside the runs and outlives them.
  auto filePrefs = [&](eng::MemoryLog& log) { return std::make_shared<eng::FilePreferences>(prefsFile, log); };
  eng::MemoryLog prefsLog;
  {
    GameRun first(dir.path(), filePrefs(prefsLog));
    EXPECT_EQ(readBytes(saveFile()), SaveData::defaults().encode());
  }
  {
    eng::FilePreferences stored(prefsFile, prefsLog);
    EXPECT_EQ(stored.getInt("JoystickSize"), 12);
    EXPECT_TRUE(stored.has("IsJoystick"));
  }

  // Date everything back, so that any write shows.
  const auto past = fs::file_time_type::clock::now() - std::chrono::hours(24);
  std::vector<fs::path> before;
  for (const auto& e : fs::directory_iterator(dir.path())) {
    fs::last_write_time(e.path(), past);
    before.push_back(e.path());
  }
  {
    GameRun second(dir.path(), filePrefs(prefsLog));
    EXPECT_EQ(Settings::control->JoystickSize, 12.0f);
    EXPECT_FALSE(Settings::control->IsJoystick);
    EXPECT_EQ(Settings::control->levelCompleted, SaveData::defaults().levelCompleted);
    EXPECT_TRUE(second.log->lines().empty());
  }
  std::vector<fs::path> after;
  for (const auto& e : fs::directory_iterator(dir.path())) {
    after.push_back(e.path());
    EXPECT_EQ(fs::last_write_time(e.path()), past) << e.path();
  }
  // Directory order is unspecified, so both lists are sorted before they are compared. A file
  // added or removed by the second run makes them differ.
  std::sort(before.begin(), before.end());
  std::sort(after.begin(), after.end());
  EXPECT_EQ(after, before);
  EXPECT_TRUE(prefsLog.lines().empty());
}

}  // namespace
