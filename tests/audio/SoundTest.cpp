/*
 * Checks how sounds behave from clip file to playback: which WAV headers are accepted, how long a
 * clip plays, when a source falls silent and which backend takes over. Clips are silent PCM built
 * in memory and written to a temporary folder; the parameterised test reads them directly, while
 * the fixture puts them in the engine's resources so that sources find them by name. Each fixture
 * test installs the simulation itself, as the options differ, and does so before using the audio
 * system. Headless runs are judged by the recorder's lists of played and playing sounds.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

#include "engine/audio/AudioSystem.h"
#include "engine/audio/SoundSource.h"
#include "engine/audio/WaveFile.h"
#include "engine/core/Engine.h"
#include "engine/media/Media.h"
#include "support/TempDir.h"

namespace {

// A PCM WAV of silence; dataBytes, when given, is what the header claims.
std::vector<char> wav(int rate, int channels, double seconds, int64_t claimedBytes = -1) {
  // Whole frames first, then two bytes per sample and channel: 22000 Hz, stereo, 0.25 s gives 5500
  // frames and 22000 bytes.
  const uint32_t bytes = static_cast<uint32_t>(rate * seconds) * 2 * static_cast<uint32_t>(channels);
  std::vector<char> out;
  auto str = [&](const char* s) { out.insert(out.end(), s, s + 4); };
  // Low byte first, as WAV requires, whatever the host's byte order: 8000 (0x1F40) goes out as 40
  // 1F 00 00.
  auto u32 = [&](uint32_t v) { for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>(v >> (8 * i))); };
  auto u16 = [&](uint16_t v) { out.push_back(static_cast<char>(v)); out.push_back(static_cast<char>(v >> 8)); };
  str("RIFF");
  u32(36 + bytes);
  str("WAVE");
  str("fmt ");
  u32(16);
  u16(1);
  u16(static_cast<uint16_t>(channels));
  u32(static_cast<uint32_t>(rate));
  u32(static_cast<uint32_t>(rate * 2 * channels));
  u16(static_cast<uint16_t>(2 * channels));
  u16(16);
  str("data");
  // Only this size can lie; the RIFF size above and the samples appended below keep to the real
  // count.
  u32(claimedBytes < 0 ? bytes : static_cast<uint32_t>(claimedBytes));
  out.resize(out.size() + bytes, 0);
  return out;
}

// The temporary stream closes at the end of the statement, so the file is complete before anything
// reads it.
void write(const std::filesystem::path& p, const std::vector<char>& bytes) {
  std::ofstream(p, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

struct Header {
  const char* name;
  std::vector<char> bytes;
  double seconds;  // negative: not playable
};
// GoogleTest finds this by argument type and shows the case's name in place of its raw bytes.
void PrintTo(const Header& c, std::ostream* os) { *os << c.name; }

class WaveHeader : public ::testing::TestWithParam<Header> {};

TEST_P(WaveHeader, GivesThePlayingLengthOrAReason) {
  TempDir dir;
  write(dir.path() / "clip.wav", GetParam().bytes);
  std::string why;
  auto w = eng::WaveFile::read(dir.path() / "clip.wav", &why);
  if (GetParam().seconds < 0) {
    EXPECT_FALSE(w);
    EXPECT_FALSE(why.empty());
  } else {
    ASSERT_TRUE(w) << why;
    EXPECT_NEAR(w->seconds, GetParam().seconds, 1e-6);
  }
}

// The header takes 44 bytes, with the data chunk starting at 36, so cutting to 36 leaves a format
// and no samples. Byte 27 is the top byte of the rate, turning 8000 into 0x9E001F40. The cut-off
// clip holds 4000 bytes but claims 8000: its length must come out as 0.25 s, not 0.5 s.
INSTANTIATE_TEST_SUITE_P(
    Sound, WaveHeader,
    ::testing::Values(Header{"Mono", wav(8000, 1, 0.5), 0.5}, Header{"Stereo", wav(22000, 2, 0.25), 0.25},
                      Header{"CutOffPlaysWhatIsThere", wav(8000, 1, 0.25, 8000), 0.25},
                      Header{"NotRiff", std::vector<char>(64, 'x'), -1},
                      Header{"NoSamples", [] { auto b = wav(8000, 1, 0); b.resize(36); return b; }(), -1},
                      Header{"Empty", {}, -1},
                      // A rate no int holds would make the length negative.
                      Header{"RateOutOfRange", [] { auto b = wav(8000, 1, 0.25); b[27] = '\x9e'; return b; }(), -1}),
    [](const auto& p) { return std::string(p.param.name); });

// The folder is declared before the engine and so outlives it: members are destroyed in reverse
// order.
struct SoundTest : ::testing::Test {
  TempDir dir;
  std::unique_ptr<eng::Engine> engine;
  void SetUp() override {
    write(dir.path() / "Shot.wav", wav(8000, 1, 0.5));
    write(dir.path() / "Engine.wav", wav(8000, 1, 0.1));
    std::vector<char> junk = wav(8000, 1, 0.1);
    junk[8] = 'X';  // "WAVE" spoilt
    write(dir.path() / "Broken.wav", junk);
    engine = std::make_unique<eng::Engine>(eng::Services::forTests());
    engine->resources().prepend(dir.path());
  }
  eng::MemoryLog& log() { return static_cast<eng::MemoryLog&>(engine->log()); }
  eng::AudioSystem& audio() { return *engine->system<eng::AudioSystem>(); }
};

TEST_F(SoundTest, HeadlessPlaysAreRecordedAndLastTheClipsLength) {
  eng::installSimulation(*engine, eng::MediaOptions{});
  ASSERT_NE(audio().recording(), nullptr);
  auto& shot = engine->create("Tank").add<eng::SoundSource>("Shot");
  // Moves off frame 0, so that the frame and time recorded below can't pass by being zero.
  engine->runFrames(3);
  shot.play();
  EXPECT_TRUE(shot.isPlaying());
  // At 60 frames a second the half-second clip lasts 30 frames: 29 fall just short of its end, and
  // two more go past it.
  engine->runFrames(29);  // 0.48 s
  EXPECT_TRUE(shot.isPlaying());
  engine->runFrames(2);
  EXPECT_FALSE(shot.isPlaying());

  shot.volume = 0.5f;
  shot.play();
  shot.play();  // starts over
  const auto& played = audio().recording()->played();
  // One play from the start and two just now: a restart counts as a play of its own.
  ASSERT_EQ(played.size(), 3u);
  EXPECT_EQ(played[0].clip, "Shot");
  EXPECT_EQ(played[0].frame, 3);
  EXPECT_NEAR(played[0].time, 3.0 / 60, 1e-9);
  EXPECT_EQ(played[2].volume, 0.5f);
  shot.stop();
  EXPECT_FALSE(shot.isPlaying());
}

TEST_F(SoundTest, ALoopPlaysUntilStoppedOrItsObjectIsHidden) {
  eng::installSimulation(*engine, eng::MediaOptions{});
  eng::Object& tank = engine->create("Tank");
  auto& idle = tank.add<eng::SoundSource>("Engine", true);
  idle.play();
  // Two seconds, twenty times the clip's length, so only looping can keep it playing.
  engine->runFrames(120);
  EXPECT_TRUE(idle.isPlaying());
  EXPECT_TRUE(audio().recording()->played()[0].loop);
  tank.setActive(false);
  EXPECT_FALSE(idle.isPlaying());
  idle.play();
  EXPECT_FALSE(idle.isPlaying()) << "a hidden source stays silent";
  EXPECT_EQ(audio().recording()->played().size(), 1u);
}

TEST_F(SoundTest, OnlyAOneShotMarkedToOutliveItsObjectPlaysOnOnceTheObjectIsRemoved) {
  eng::installSimulation(*engine, eng::MediaOptions{});
  struct Case {
    const char* clip;
    bool loop, outlives, removed;
    bool playsOn;
  };
  const Case cases[] = {
      {"Shot", false, true, true, true},    // a click as its scene goes
      {"Shot", false, false, true, false},  // any other sound goes with its object
      {"Engine", true, true, true, false},  // a loop would never end
      {"Shot", false, true, false, false},  // hidden, not removed: silent as ever
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.clip) + (c.loop ? " looping" : "") + (c.outlives ? " outliving" : "") +
                 (c.removed ? " removed" : " hidden"));
    // A shot that outlived the previous case's object would otherwise still be in the playing
    // list.
    audio().stopAll();
    eng::Object& button = engine->create("Button");
    auto& s = button.add<eng::SoundSource>(c.clip, c.loop);
    s.outlivesObject = c.outlives;
    s.play();
    engine->runFrames(1);
    if (c.removed) engine->remove(button);
    else button.setActive(false);
    engine->runFrames(1);
    // Only two frames have run since the play, less than either clip's length, so an empty list
    // means the sound was stopped, not that it ran out.
    const std::vector<std::string> expected = c.playsOn ? std::vector<std::string>{c.clip} : std::vector<std::string>{};
    EXPECT_EQ(audio().recording()->playing(), expected);
    if (!c.removed) engine->remove(button);
  }
  engine->runFrames(30);  // the half-second shot is over
  EXPECT_EQ(audio().recording()->playing(), std::vector<std::string>{});
}

TEST_F(SoundTest, MissingOrDamagedClipsGiveOneLineAndSilence) {
  eng::installSimulation(*engine, eng::MediaOptions{});
  eng::Object& o = engine->create("Tank");
  // Each bad clip is asked for twice, by separate sources, to show that the log line comes once
  // per clip and not once per play.
  for (const char* clip : {"Broken", "Nowhere", "Broken", "Nowhere"}) {
    auto& s = o.add<eng::SoundSource>(clip);
    s.play();
    EXPECT_FALSE(s.isPlaying());
  }
  EXPECT_EQ(log().count("sound damaged: Broken"), 1);
  EXPECT_EQ(log().count("sound not found: Nowhere"), 1);
  EXPECT_TRUE(audio().recording()->played().empty());
  auto& ok = o.add<eng::SoundSource>("Shot");
  ok.play();
  EXPECT_TRUE(ok.isPlaying()) << "the game goes on";
}

TEST_F(SoundTest, TheDesktopPlaysOnTheAudioDeviceOrFallsBackToTheRecorder) {
  eng::MediaOptions desktop;
  desktop.headless = false;
  const char* was = ::getenv("SDL_AUDIODRIVER");
  // Copied because setenv may invalidate the pointer getenv returned; later, was is only tested
  // for null.
  const std::string before = was ? was : "";
  ::setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  {
    // An engine of its own keeps the "no audio device" line out of the fixture's log, which must
    // be empty at the end.
    eng::Engine e(eng::Services::forTests());
    eng::installSimulation(e, desktop);
    EXPECT_NE(e.system<eng::AudioSystem>()->recording(), nullptr);
    EXPECT_EQ(static_cast<eng::MemoryLog&>(e.log()).count("no audio device"), 1);
  }
  ::setenv("SDL_AUDIODRIVER", "dummy", 1);
  // SDL's dummy driver opens without sound hardware, so the real backend can run on any machine.
  eng::installSimulation(*engine, desktop);
  // Restored before the first assertion that could leave the test early, so later tests in the
  // process see the environment as it was.
  if (was) ::setenv("SDL_AUDIODRIVER", before.c_str(), 1);
  else ::unsetenv("SDL_AUDIODRIVER");
  ASSERT_EQ(audio().recording(), nullptr) << log().lines().back();
  EXPECT_STREQ(audio().backendName(), "SDL_mixer");
  auto& idle = engine->create("Tank").add<eng::SoundSource>("Engine", true);
  idle.play();
  EXPECT_TRUE(idle.isPlaying());
  idle.setVolume(0.2f);
  idle.stop();
  EXPECT_FALSE(idle.isPlaying());
  EXPECT_TRUE(log().lines().empty());
}

}  // namespace
