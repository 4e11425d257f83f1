/*
 * Runs the real battle scene on an empty map under input scripts and checks which sounds play
 * after the sound is switched off, the game is paused or the battle is left. A test hands the same
 * script to successive ranges of frames and looks at the sounds between them, so the ranges must
 * follow on without a gap. Sounds are seen in two ways: through the sound sources of the objects
 * in the scene, and through the audio system's recording, which can still be read once the scene
 * has changed.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "battle/BattleScreen.h"
#include "combat/PlayerMovement.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/RecordingAudio.h"
#include "engine/audio/SoundSource.h"

using battletest::BattleScreen;
using battletest::emptyRows;

namespace {

class BattleSoundTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Written before the start, so that the battle finds this map; with no walls the tank has a
    // clear way up.
    battle.writeMap(5, emptyRows());
    battle.start(5, {}, 480, 270);
  }
  // Runs frames under an input script as the runner does, from frame `from` on.
  void play(const std::string& script, int from, int to) { battle.play(script, from, to); }
  // The clips of the battle's sound sources that are playing now.
  std::vector<std::string> playing() {
    std::vector<std::string> out;
    for (const eng::Object* o : battle.engine().allObjects())
      for (const auto& c : o->components())
        if (const auto* s = dynamic_cast<const eng::SoundSource*>(c.get()); s && s->isPlaying()) out.push_back(s->clip);
    return out;
  }
  // Looked up afresh at each call, since the reference belongs to the running battle and would
  // dangle after another start.
  const eng::SoundSource& movingSound() {
    return *battle.component<PlayerMovement>("Battlefield/Player").movingSound.get();
  }

  BattleScreen battle;
};

TEST_F(BattleSoundTest, SwitchingTheSoundOffSilencesEverythingAndNothingStartsAgain) {
  // Up is never released, so the tank keeps giving the moving sound a reason to start again after
  // the switch.
  const std::string script = "1 press up\n30 click Canvas/SoundSwitch\n";
  play(script, 1, 29);
  const std::vector<std::string> before = playing();
  // Silence later proves something only if sounds were playing just before the click.
  ASSERT_NE(std::find(before.begin(), before.end(), "StageStart"), before.end());
  ASSERT_TRUE(movingSound().isPlaying());
  play(script, 30, 30);
  ASSERT_FALSE(battle.settings().IsSoundOn);
  // Counted after the click's own frame, so a sound played in that frame is not taken for a later
  // one.
  const size_t plays = battle.engine().system<eng::AudioSystem>()->recording()->played().size();
  play(script, 31, 300);  // still driving up
  EXPECT_EQ(playing(), std::vector<std::string>{});
  // Catches a sound that started and ended between the two looks, which the list of playing clips
  // would miss.
  EXPECT_EQ(battle.engine().system<eng::AudioSystem>()->recording()->played().size(), plays);
}

TEST_F(BattleSoundTest, TheEngineFallsSilentWhileTheGameIsPausedAndRunsAgainAfter) {
  const std::string script = "1 press up\n60 click Canvas/Pause\n120 click Canvas/Resume/Button\n";
  play(script, 1, 59);
  ASSERT_TRUE(movingSound().isPlaying());
  play(script, 60, 61);
  ASSERT_EQ(battle.engine().timeScale(), 0);
  EXPECT_FALSE(movingSound().isPlaying());
  play(script, 62, 119);
  EXPECT_FALSE(movingSound().isPlaying());
  // Up is still held from frame 1, so the sound must return without a new key press.
  play(script, 120, 125);
  EXPECT_TRUE(movingSound().isPlaying());
}

TEST_F(BattleSoundTest, AButtonsClickIsHeardWholeAfterItsSceneIsGoneAndTheBattlesSoundsAreNot) {
  // Restart and the menu: each leaves the battle in the frame of its click.
  for (const char* exit : {"Canvas/Resume/Restart", "Canvas/Resume/Menu"}) {
    SCOPED_TRACE(exit);
    // The std::string makes this a comparison of text; two plain char pointers would be compared
    // by address.
    const bool toMenu = exit == std::string("Canvas/Resume/Menu");
    battle.start(5, {}, 480, 270);
    // Fetched after the start, which replaces the engine that owns the recording.
    eng::RecordingAudio& audio = *battle.engine().system<eng::AudioSystem>()->recording();
    const std::string script = std::string("1 press up\n20 click Canvas/Pause\n21 click ") + exit + "\n";
    play(script, 1, 20);
    const std::vector<std::string> before = audio.playing();
    ASSERT_NE(std::find(before.begin(), before.end(), "StageStart"), before.end());
    play(script, 21, 21);
    ASSERT_EQ(battle.engine().activeScene(), toMenu ? "Start" : "Main");
    const std::vector<std::string> after = audio.playing();
    // Exactly one: the click is neither cut off with its scene nor played twice.
    EXPECT_EQ(std::count(after.begin(), after.end(), "MenuClick"), 1);
    // The menu plays none of the battle's sounds: none of them is left over.
    if (toMenu) {
      // Checked for the menu only, because a restarted battle may play the same clips anew.
      for (const char* battleSound : {"EngineMoving", "EngineIdle", "StageStart"})
        EXPECT_EQ(std::count(after.begin(), after.end(), battleSound), 0) << battleSound;
    }
    // To its end, and no further.
    play("", 22, 22 + 60);
    const std::vector<std::string> later = audio.playing();
    EXPECT_EQ(std::count(later.begin(), later.end(), "MenuClick"), 0);
  }
}

}  // namespace
