// The committed sound effects are what the synthesiser makes, load as clips, and are
// short, unclipped and silent at both ends (no clicks).
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"

namespace fs = std::filesystem;

namespace {

const char* const kSounds[] = {"roe_pop", "roe_collect", "coin",  "purchase",      "land_unlock",
                               "fail",    "click",       "squish", "container_full"};

fs::path Committed(const std::string& name) { return fs::path(RR_SOURCE_DIR) / "data/sounds" / (name + ".wav"); }

}  // namespace

TEST(GameSoundsTest, EverySoundIsShortUnclippedAndStartsAndEndsInSilence) {
  engine::Log log;
  for (const char* name : kSounds) {
    auto clip = engine::AudioClip::FromWav(Committed(name), log);
    ASSERT_TRUE(clip) << name;
    EXPECT_EQ(clip->channels(), 1) << name;
    EXPECT_GT(clip->length(), 0.02f) << name;
    EXPECT_LE(clip->length(), 0.6f) << name;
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
  for (const char* name : kSounds) {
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
