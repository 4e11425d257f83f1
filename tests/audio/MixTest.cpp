// The mix of the game's own sounds: what the device gets when several play at once.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/audio/Mixer.h"

namespace {

constexpr int kRate = 22050;  // the generated clips' rate

// The samples of a generated clip (16-bit mono PCM after a 44-byte header), -1 to 1.
std::vector<float> clip(const std::string& name) {
  std::ifstream in(std::filesystem::path(BRASTOVEL_BINARY_DIR) / "resources" / "sounds" / (name + ".wav"),
                   std::ios::binary);
  std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::vector<float> out;
  for (size_t i = 44; i + 1 < bytes.size(); i += 2)
    out.push_back(static_cast<float>(static_cast<int16_t>(static_cast<uint8_t>(bytes[i]) |
                                                          static_cast<uint8_t>(bytes[i + 1]) << 8)) /
                  32768.0f);
  return out;
}

struct Start {
  const char* clip;
  double at;  // seconds into the moment
  bool loop = false;
};

struct Moment {
  const char* name;
  std::vector<Start> sounds;
  double seconds;
};
void PrintTo(const Moment& m, std::ostream* os) { *os << m.name; }

// Mixes the moment in blocks of a device's size; the peak of the output, and how many
// samples reached full scale, with the mix limited and plainly summed.
struct Result {
  float peak = 0, plainPeak = 0;
  int clipped = 0;
};
Result mixMoment(const Moment& m) {
  eng::Mixer mixer(1, kRate);
  std::vector<std::vector<float>> clips;
  for (size_t i = 0; i < m.sounds.size(); ++i) {
    clips.push_back(clip(m.sounds[i].clip));
    EXPECT_FALSE(clips.back().empty()) << m.sounds[i].clip;
    mixer.setClip(static_cast<int>(i), clips.back());
  }
  Result r;
  const size_t block = 512;
  const auto total = static_cast<size_t>(m.seconds * kRate);
  std::vector<float> out(block);
  std::vector<bool> started(m.sounds.size(), false);
  for (size_t at = 0; at < total; at += block) {
    for (size_t i = 0; i < m.sounds.size(); ++i)
      if (!started[i] && static_cast<size_t>(m.sounds[i].at * kRate) <= at) {
        started[i] = true;
        mixer.play(static_cast<int>(i), m.sounds[i].loop, 1);
      }
    mixer.mix(out.data(), block);
    for (size_t k = 0; k < block; ++k) {
      r.peak = std::max(r.peak, std::fabs(out[k]));
      if (std::fabs(out[k]) >= 1.0f) ++r.clipped;
      // The same sum without the limiter, block-aligned as the starts are.
      float plain = 0;
      for (size_t i = 0; i < m.sounds.size(); ++i) {
        if (!started[i]) continue;
        const std::vector<float>& c = clips[i];
        size_t pos = at + k - static_cast<size_t>(std::ceil(m.sounds[i].at * kRate / block)) * block;
        if (m.sounds[i].loop) pos %= c.size();
        if (pos < c.size()) plain += c[pos];
      }
      r.plainPeak = std::max(r.plainPeak, std::fabs(plain));
    }
  }
  return r;
}

class LoudMoment : public ::testing::TestWithParam<Moment> {};

TEST_P(LoudMoment, NeverGoesPastFullScale) {
  const Result r = mixMoment(GetParam());
  EXPECT_EQ(r.clipped, 0);
  EXPECT_LE(r.peak, eng::Mixer::kCeiling);
  // Limited, not silenced: the loudest part stays about as loud as it can.
  EXPECT_GE(r.peak, std::min(r.plainPeak, eng::Mixer::kCeiling) * 0.95f) << "plain peak " << r.plainPeak;
}

INSTANTIATE_TEST_SUITE_P(
    Battle, LoudMoment,
    ::testing::Values(
        Moment{"TheStageTuneOverTheEngine", {{"EngineMoving", 0, true}, {"StageStart", 0}}, 2.5},
        Moment{"TheBaseFallsAsTheLastShotLands",
               {{"EngineMoving", 0, true}, {"PlayerShot", 0}, {"EnemyExplosion", 0.05}, {"BaseDestruction", 0.05},
                {"PlayerExplosion", 0.1}},
               2.5},
        Moment{"EverythingAtOnce",
               {{"EngineMoving", 0, true}, {"StageStart", 0}, {"PlayerShot", 0}, {"BrickHit", 0}, {"SteelHit", 0},
                {"ArmourHit", 0}, {"EnemyExplosion", 0}, {"PlayerExplosion", 0}, {"BaseDestruction", 0},
                {"PowerUpAppear", 0}, {"PowerUpTaken", 0}},
               2.5}),
    [](const auto& p) { return std::string(p.param.name); });

TEST(Mixer, AQuietMixPassesUnchangedAndALoudOneComesBackAfter) {
  eng::Mixer mixer(1, kRate);
  const std::vector<float> idle = clip("EngineIdle");
  ASSERT_FALSE(idle.empty());
  mixer.setClip(0, idle);
  mixer.setClip(1, std::vector<float>(kRate / 10, 0.9f));  // a tenth of a second, loud
  mixer.play(0, true, 1);
  std::vector<float> out(idle.size());
  mixer.mix(out.data(), out.size());
  EXPECT_EQ(out, idle);

  mixer.play(1, false, 1);
  mixer.mix(out.data(), kRate / 10);
  EXPECT_LE(*std::max_element(out.begin(), out.begin() + kRate / 10), eng::Mixer::kCeiling);
  // Soon after the loud part the engine is at its own level again.
  std::vector<float> after(static_cast<size_t>(kRate));
  mixer.mix(after.data(), after.size());
  const size_t from = (kRate / 10) % idle.size();  // where the loop is
  for (size_t i = kRate * 4 / 5; i < after.size(); ++i)
    ASSERT_NEAR(after[i], idle[(from + i) % idle.size()], 1e-3) << i;
}

TEST(Mixer, AOneShotEndsWithItsClipALoopPlaysUntilStopped) {
  eng::Mixer mixer(2, kRate);
  mixer.setClip(0, std::vector<float>(200, 0.1f));  // 100 stereo frames
  const uint32_t shot = mixer.play(0, false, 1);
  const uint32_t loop = mixer.play(0, true, 0.5f);
  EXPECT_EQ(mixer.play(7, false, 1), 0u) << "no such clip";
  std::vector<float> out(2 * 60);
  mixer.mix(out.data(), 60);
  EXPECT_FLOAT_EQ(out[0], 0.15f);
  EXPECT_TRUE(mixer.isPlaying(shot));
  mixer.mix(out.data(), 60);
  EXPECT_FALSE(mixer.isPlaying(shot));
  EXPECT_FLOAT_EQ(out.back(), 0.05f);
  EXPECT_TRUE(mixer.isPlaying(loop));
  mixer.stopAll();
  EXPECT_FALSE(mixer.isPlaying(loop));
  mixer.mix(out.data(), 60);
  EXPECT_EQ(*std::max_element(out.begin(), out.end()), 0.0f);
}

}  // namespace
