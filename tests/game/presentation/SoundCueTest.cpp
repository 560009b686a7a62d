// Sound cues: a sound named in scene data reaches the audio source, a missing one leaves the
// scene silent, and a balance published at level start does not play.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneObject.h"
#include "game/presentation/SoundCue.h"

namespace {

class SoundCueTest : public ::testing::Test {
 protected:
  // The sink is added before anything else is set up, so warnings logged from here on can be
  // counted.
  SoundCueTest() : engine(engine::EngineConfig::Quiet()) {
    engine.log().AddSink(logs);
    engine::AudioSystem::Install(engine, engine::AudioBackend::Silent);
  }
  void LoadSound(const std::string& name) {
    clip = engine::AudioClip::FromSamples(name, std::vector<int16_t>(1000, 100), 1, 1000);
    engine.resources().Add(clip);
  }
  // The object is kept inactive while it is put together, because the cue looks up its sound by
  // name when it becomes active. A sound the test needs must therefore be loaded before this call.
  SoundCue& Cue(const std::string& name) {
    auto& object = engine.CreateObject("speaker");
    object.SetActive(false);
    source = object.AddComponent<engine::AudioSource>();
    auto* cue = object.AddComponent<SoundCue>();
    cue->clip = name;
    object.SetActive(true);
    return *cue;
  }

  engine::Engine engine;
  std::shared_ptr<engine::CaptureSink> logs = std::make_shared<engine::CaptureSink>();
  std::shared_ptr<engine::AudioClip> clip;
  // Owned by the object made in Cue, and null until then.
  engine::AudioSource* source = nullptr;
};

TEST_F(SoundCueTest, GivesTheNamedSoundToTheSourceAndPlaysIt) {
  LoadSound("roe_pop");
  SoundCue& cue = Cue("roe_pop");
  EXPECT_EQ(source->clip(), clip.get());
  // Handing over the clip must not start it; only Play does.
  EXPECT_FALSE(source->isPlaying());
  cue.Play();
  EXPECT_TRUE(source->isPlaying());
}

TEST_F(SoundCueTest, AMissingSoundWarnsOnceAndStaysSilent) {
  SoundCue& cue = Cue("roe_pop");
  // Enabling the cue again gives it a second chance to look for the sound, and the warning must
  // still appear only once.
  cue.SetEnabled(false);
  cue.SetEnabled(true);
  EXPECT_EQ(logs->Count(engine::LogLevel::Warning, "No sound named \"roe_pop\""), 1);
  EXPECT_EQ(source->clip(), nullptr);
  cue.Play();
  EXPECT_FALSE(source->isPlaying());
}

TEST_F(SoundCueTest, PlaysOnlyWhenTheCountRisesAboveTheLastOne) {
  LoadSound("roe_collect");
  SoundCue& cue = Cue("roe_collect");
  cue.PlayOnRise(5);  // the balance as the level starts
  EXPECT_FALSE(source->isPlaying());
  cue.PlayOnRise(3);  // spent
  EXPECT_FALSE(source->isPlaying());
  // 4 is below the first 5 but above the last 3. The cue compares with the last count, not the
  // highest, so earning after a spend is heard.
  cue.PlayOnRise(4);
  EXPECT_TRUE(source->isPlaying());
}

}  // namespace
