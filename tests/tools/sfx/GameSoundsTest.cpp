// The committed sounds are what the synthesiser makes, load as clips, and are unclipped and
// silent at both ends (no clicks); the effects are short, the music is a whole number of
// bars, so it loops without a seam.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"

namespace fs = std::filesystem;

namespace {

struct Sound {
  const char* name;
  float longest;  // seconds
};
const Sound kSounds[] = {{"roe_pop", 0.6f},        {"roe_collect", 0.6f}, {"coin", 0.6f},   {"purchase", 0.6f},
                         {"land_unlock", 0.6f},    {"fail", 0.6f},        {"click", 0.6f},  {"squish", 0.6f},
                         {"container_full", 0.6f}, {"level_complete", 1.5f}, {"music", 8.0f}};

fs::path Committed(const std::string& name) { return fs::path(RR_SOURCE_DIR) / "data/sounds" / (name + ".wav"); }

}  // namespace

TEST(GameSoundsTest, EverySoundIsShortUnclippedAndStartsAndEndsInSilence) {
  engine::Log log;
  for (const auto& [name, longest] : kSounds) {
    auto clip = engine::AudioClip::FromWav(Committed(name), log);
    ASSERT_TRUE(clip) << name;
    EXPECT_EQ(clip->channels(), 1) << name;
    EXPECT_GT(clip->length(), 0.02f) << name;
    EXPECT_LE(clip->length(), longest) << name;
    const auto& s = clip->samples();
    int peak = 0;
    for (int16_t v : s) peak = std::max(peak, std::abs(static_cast<int>(v)));
    EXPECT_GT(peak, 16000) << name;
    EXPECT_LT(peak, 32000) << name;
    EXPECT_LE(std::abs(s.front()), 300) << name;
    EXPECT_LE(std::abs(s.back()), 300) << name;
  }
}

TEST(GameSoundsTest, CommittedFilesMatchTheSynthesiser) {
  const fs::path tool = fs::path(RR_BINARY_DIR) / "tools/sfx/rr-sfx";
  if (!fs::exists(tool)) GTEST_SKIP() << "rr-sfx is not built";
  const fs::path out = fs::temp_directory_path() / ("rr-sfx-check-" + std::to_string(::getpid()));
  ASSERT_EQ(std::system((tool.string() + " " + out.string()).c_str()), 0);
  engine::Log log;
  for (const auto& [name, longest] : kSounds) {
    auto fresh = engine::AudioClip::FromWav(out / (std::string(name) + ".wav"), log);
    auto committed = engine::AudioClip::FromWav(Committed(name), log);
    ASSERT_TRUE(fresh && committed) << name;
    ASSERT_EQ(fresh->samples().size(), committed->samples().size()) << name << ": run `ninja sounds`";
    // A different maths library may round a sample the other way.
    for (size_t i = 0; i < fresh->samples().size(); ++i)
      ASSERT_LE(std::abs(fresh->samples()[i] - committed->samples()[i]), 2) << name << " sample " << i;
  }
  fs::remove_all(out);
}

// Four bars at 120 beats a minute: the loop point falls on a beat.
TEST(GameSoundsTest, TheMusicIsFourWholeBars) {
  engine::Log log;
  auto music = engine::AudioClip::FromWav(Committed("music"), log);
  ASSERT_TRUE(music);
  EXPECT_EQ(music->samples().size(), static_cast<size_t>(8 * music->sampleRate()));
}
