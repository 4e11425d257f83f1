#include "foundations/Settings.h"

#include "engine/core/Engine.h"
#include "foundations/DeviceScreen.h"
#include "foundations/SaveFile.h"
#include "foundations/Wording.h"

Settings* Settings::control = nullptr;

namespace {
constexpr const char* kJoystickSizeKey = "JoystickSize";
constexpr const char* kIsJoystickKey = "IsJoystick";
}  // namespace

void Settings::awake() {
  eng::Engine& e = engine();
  if (!control) {
    e.keepAcrossScenes(object());
    control = this;
  } else if (control != this) {
    // A later load of the menu brings a second record; the live one stays as it is, and
    // this one still reads its own fields below.
    e.remove(object());
  }

  Load();

  eng::Preferences& prefs = e.preferences();
  if (const int stored = prefs.getInt(kJoystickSizeKey); stored != 0) {
    JoystickSize = static_cast<float>(stored);
  } else {
    JoystickSize = static_cast<float>(firstRunJoystickSize(e.system()));
    prefs.setInt(kJoystickSizeKey, static_cast<int>(JoystickSize));
  }

  if (prefs.getInt(kIsJoystickKey) != 0) {
    IsJoystick = true;
  } else {
    IsJoystick = false;
    // A stored 0 already says the control pad; only a missing key needs writing.
    if (!prefs.has(kIsJoystickKey)) prefs.setInt(kIsJoystickKey, 0);
  }
  // On unless turned off: a missing key is the first start's choice.
  IsVibrationOn = !prefs.has(kVibrationKey) || prefs.getInt(kVibrationKey) != 0;
}

void Settings::vibrateForHit() {
  if (IsVibrationOn && !isDemo) engine().device().vibrate(kHitBuzzMilliseconds);
}

void Settings::onDestroy() { letGo(); }

Settings::~Settings() { letGo(); }

void Settings::letGo() {
  if (control == this) control = nullptr;
}

bool Settings::IsTablet() const { return isTabletScreen(engine().system()); }

std::vector<std::string> Settings::preferenceKeys() { return {kJoystickSizeKey, kIsJoystickKey, kVibrationKey}; }

std::filesystem::path Settings::savePath() const { return engine().system().dataDir / "Brastovel.data"; }

void Settings::Save() {
  if (saveHeld_ || isDemo) return;
  SaveFile(savePath()).save(SaveData{levelCompleted, highScore}, engine().log());
}

void Settings::Load() {
  SaveFile::Result r = SaveFile(savePath()).load(engine().log());
  // The file may hold the player's real progress, unreadable only for now (a lock, an I/O
  // error): this run's progress from the defaults must not replace it.
  saveHeld_ = r.status == SaveFile::Status::Unreadable;
  if (r.status == SaveFile::Status::Loaded) {
    r.data.padStages();
    levelCompleted = std::move(r.data.levelCompleted);
    highScore = r.data.highScore;
    return;
  }
  const SaveData fresh = SaveData::defaults();
  levelCompleted = fresh.levelCompleted;
  highScore = fresh.highScore;
  // A damaged file that could not be moved aside is not overwritten with nothing in it.
  if (r.status != SaveFile::Status::Stuck) Save();
}

std::string_view Settings::getWording(int32_t index) const {
  return WordingTable::game().text(wordingColumnFor(engine().system().language), index);
}

Settings::Snapshot Settings::snapshot() const {
  return {Level, Players, IsFromGame, IsSoundOn, IsJoystick, isDemo, JoystickSize, levelCompleted, highScore,
          deadCount, trial};
}

void Settings::restore(const Snapshot& k) {
  Level = k.Level;
  Players = k.Players;
  IsFromGame = k.IsFromGame;
  IsSoundOn = k.IsSoundOn;
  IsJoystick = k.IsJoystick;
  isDemo = k.isDemo;
  JoystickSize = k.JoystickSize;
  levelCompleted = k.levelCompleted;
  highScore = k.highScore;
  deadCount = k.deadCount;
  trial = k.trial;
}
