// Audio sources on the silent device: play, delayed play, pitch, loop and play-at-start
// keep the state a listener would observe.
#include <gtest/gtest.h>

#include <memory>

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/AudioTypes.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/data/TypeRegistry.h"

using engine::AudioClip;
using engine::AudioSource;

namespace {

// One step is 50 clip frames at the 1000 per second that Clip uses, at pitch 1.
constexpr float kFrame = 0.05f;

class AudioSourceTest : public ::testing::Test {
 protected:
  // The audio system has to be installed before a source plays. engine and logs are already built
  // when this body runs, although they are declared further down.
  AudioSourceTest() : engine(engine::EngineConfig::Quiet()) {
    engine.log().AddSink(logs);
    engine::AudioSystem::Install(engine, engine::AudioBackend::Silent);
  }
  // A clip of `seconds` at 1000 frames per second.
  std::shared_ptr<AudioClip> Clip(float seconds, int channels = 1) {
    auto frames = static_cast<size_t>(seconds * 1000);
    // Multiplying by channels keeps the clip's length in seconds the same for mono and stereo.
    return AudioClip::FromSamples("tone", std::vector<int16_t>(frames * channels, 100), channels, 1000);
  }
  // The object is switched off while the source is set up, so that the clip and the play-on-awake
  // flag are in place when it is first enabled. Set on an active object, they would come too late
  // for that start. The tests hold the clip in a local for as long as they use the source.
  AudioSource& Source(AudioClip& clip, bool playOnAwake = false) {
    auto& object = engine.CreateObject("speaker");
    object.SetActive(false);
    auto* s = object.AddComponent<AudioSource>();
    s->SetClip(&clip);
    s->SetPlayOnAwake(playOnAwake);
    object.SetActive(true);
    return *s;
  }
  void Run(float seconds) {
    // The small margin stops rounding in the summed steps from adding a frame: Run(0.6f) is meant
    // to be exactly 12 frames.
    for (float t = 0; t < seconds - 1e-4f; t += kFrame) engine.RunFrame(kFrame);
  }

  engine::Engine engine;
  std::shared_ptr<engine::CaptureSink> logs = std::make_shared<engine::CaptureSink>();
};

}  // namespace

TEST_F(AudioSourceTest, PlayRunsForTheClipLengthDividedByThePitch) {
  struct Case {
    float pitch, heardFor;
  };
  // A clip of one second at pitch 2 is heard for 0.5 s. After 0.4 s it still plays and time() is
  // 0.8, as that is the place in the clip and not the time elapsed. Another 0.15 s takes it past
  // the end, where time() goes back to 0.
  for (Case c : {Case{1, 1.0f}, Case{2, 0.5f}, Case{0.5f, 2.0f}}) {
    auto clip = Clip(1.0f);
    AudioSource& s = Source(*clip);
    s.SetPitch(c.pitch);
    EXPECT_FALSE(s.isPlaying());
    s.Play();
    EXPECT_TRUE(s.isPlaying());
    Run(c.heardFor - 0.1f);
    EXPECT_TRUE(s.isPlaying()) << "pitch " << c.pitch;
    EXPECT_NEAR(s.time(), (c.heardFor - 0.1f) * c.pitch, 1e-3) << "pitch " << c.pitch;
    Run(0.15f);
    EXPECT_FALSE(s.isPlaying()) << "pitch " << c.pitch;
    EXPECT_EQ(s.time(), 0);
  }
}

TEST_F(AudioSourceTest, PlayRestartsAndStopEnds) {
  auto clip = Clip(1.0f);
  AudioSource& s = Source(*clip);
  s.Play();
  Run(0.6f);
  s.Play();
  EXPECT_EQ(s.time(), 0);
  // The two runs add up to 1.2 s, longer than the clip, so it still plays only if the second Play
  // went back to the start.
  Run(0.6f);
  EXPECT_TRUE(s.isPlaying());
  s.Stop();
  EXPECT_FALSE(s.isPlaying());
  EXPECT_EQ(s.time(), 0);
}

TEST_F(AudioSourceTest, SoundsIgnoreTheGameTimeScale) {
  auto clip = Clip(0.5f);
  AudioSource& s = Source(*clip);
  // Scale 0 freezes game time, so the clip can only end if playback counts the unscaled frame
  // time.
  engine.time().SetTimeScale(0);
  s.Play();
  Run(0.6f);
  EXPECT_FALSE(s.isPlaying());
}

TEST_F(AudioSourceTest, LoopingClipPlaysOnAndWraps) {
  auto clip = Clip(0.3f);
  AudioSource& s = Source(*clip);
  s.SetLoop(true);
  s.Play();
  Run(1.0f);
  EXPECT_TRUE(s.isPlaying());
  EXPECT_NEAR(s.time(), 0.1f, 1e-3);  // 1.0 s into a 0.3 s loop
  s.SetLoop(false);                    // the current pass ends it
  // The clip stands at 0.1 s of 0.3 s, so 0.2 s are left and 0.25 s is enough to reach its end.
  Run(0.25f);
  EXPECT_FALSE(s.isPlaying());
}

TEST_F(AudioSourceTest, DelayedPlayStartsAfterItsDelay) {
  auto clip = Clip(1.0f);
  AudioSource& s = Source(*clip);
  // While it waits, the source is scheduled but not playing. Sound starts at 0.5 s and ends at 1.5
  // s: the runs below stop at 0.45, 0.55, 1.45 and 1.6 s, on either side of both moments.
  s.PlayDelayed(0.5f);
  EXPECT_TRUE(s.isScheduled());
  Run(0.45f);
  EXPECT_FALSE(s.isPlaying());
  EXPECT_EQ(s.time(), 0);
  Run(0.1f);
  EXPECT_TRUE(s.isPlaying());
  EXPECT_FALSE(s.isScheduled());
  Run(0.9f);
  EXPECT_TRUE(s.isPlaying());
  Run(0.15f);
  EXPECT_FALSE(s.isPlaying());
}

TEST_F(AudioSourceTest, StopOrPlayCancelsAPendingDelay) {
  auto clip = Clip(1.0f);
  AudioSource& stopped = Source(*clip);
  AudioSource& replayed = Source(*clip);
  stopped.PlayDelayed(0.3f);
  replayed.PlayDelayed(0.3f);
  stopped.Stop();
  replayed.Play();
  EXPECT_TRUE(replayed.isPlaying());
  Run(0.5f);
  EXPECT_FALSE(stopped.isPlaying());
  // Had the old delay still fired at 0.3 s, the time here would be 0.2.
  EXPECT_NEAR(replayed.time(), 0.5f, 1e-3);  // not restarted by the old delay
}

TEST_F(AudioSourceTest, PlayAtStartPlaysEachTimeTheSourceIsEnabled) {
  auto clip = Clip(1.0f);
  AudioSource& autoPlay = Source(*clip, true);
  AudioSource& manual = Source(*clip, false);
  EXPECT_TRUE(autoPlay.isPlaying());
  EXPECT_FALSE(manual.isPlaying());
  // Switching the object off ends playback instead of pausing it, so switching it on again starts
  // from 0.
  autoPlay.gameObject().SetActive(false);
  EXPECT_FALSE(autoPlay.isPlaying());
  Run(0.2f);
  autoPlay.gameObject().SetActive(true);
  EXPECT_TRUE(autoPlay.isPlaying());
  EXPECT_EQ(autoPlay.time(), 0);
}

TEST_F(AudioSourceTest, OutOfRangeSettingsAreClampedAndAnEmptyClipDoesNotPlay) {
  auto clip = Clip(1.0f);
  AudioSource& s = Source(*clip);
  // Volume is held to at most 1 and pitch to at least 0.
  s.SetVolume(3);
  s.SetPitch(-1);
  EXPECT_EQ(s.volume(), 1);
  EXPECT_EQ(s.pitch(), 0);
  auto empty = AudioClip::FromSamples("empty", {}, 1, 1000);
  s.SetClip(empty.get());
  // Play with a clip of no samples, or with a null clip, leaves the source stopped.
  s.Play();
  EXPECT_FALSE(s.isPlaying());
  s.SetClip(nullptr);
  s.Play();
  EXPECT_FALSE(s.isPlaying());
}

TEST(AudioSourceWithoutSystemTest, PlaysNothingAndSaysSo) {
  // No AudioSystem is installed on this engine. Play and PlayDelayed both find it missing, yet the
  // warning is logged once.
  engine::Engine engine(engine::EngineConfig::Quiet());
  auto logs = std::make_shared<engine::CaptureSink>();
  engine.log().AddSink(logs);
  auto clip = AudioClip::FromSamples("tone", std::vector<int16_t>(100, 1), 1, 1000);
  auto* s = engine.CreateObject("speaker").AddComponent<AudioSource>();
  s->SetClip(clip.get());
  s->Play();
  s->PlayDelayed(1);
  engine.RunFrame(0.1f);
  EXPECT_FALSE(s->isPlaying());
  EXPECT_EQ(logs->Count(engine::LogLevel::Warning, "No audio system"), 1);
}

TEST_F(AudioSourceTest, ContentCanAddSourcesAndWireTheirOperations) {
  engine::TypeRegistry registry;
  engine::RegisterAudioTypes(registry);
  auto clip = Clip(1.0f);
  AudioSource& s = Source(*clip);
  const engine::OperationInfo* delayed = registry.FindOperation(s, "PlayDelayed");
  ASSERT_TRUE(delayed);
  EXPECT_EQ(delayed->arg, engine::ArgKind::Float);
  // The wired value has to hold the kind that arg names, a float here. Stop below takes no
  // argument and gets an empty value.
  delayed->call(s, engine::WiredValue{0.2f});
  EXPECT_TRUE(s.isScheduled());
  registry.FindOperation(s, "Stop")->call(s, engine::WiredValue{});
  EXPECT_FALSE(s.isScheduled());
  EXPECT_TRUE(dynamic_cast<AudioSource*>(registry.CreateComponent("AudioSource").get()));
}
