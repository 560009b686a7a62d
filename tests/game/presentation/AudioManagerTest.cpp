// The audio manager: named entries with their own sources, random pitch, and the run-wide
// play slots.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <vector>

#include "EngineFixture.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "game/presentation/AudioManager.h"

namespace {

using namespace QuendoLibrary::Audio;

// Builds audio managers on a silent backend and checks them through the sources they create: a
// test fills in entries, Manager() wakes a manager on them, and Source() reads back clip, volume,
// pitch and play state. The clips are held by the fixture because an entry is given only the bare
// pointer from clip.get().
class AudioManagerTest : public testing_support::EngineTest {
 protected:
  AudioManagerTest() { engine::AudioSystem::Install(*engine, engine::AudioBackend::Silent); }
  static QAudioClip Entry(const std::string& name, std::shared_ptr<engine::AudioClip> clip) {
    QAudioClip e;
    e._name = name;
    e.clip = clip.get();
    return e;
  }
  // A manager whose entries are set before it is created, as scene data does.
  AudioManager& Manager(std::vector<QAudioClip> entries, const char* name = "Audio") {
    auto& object = engine->CreateObject(name);
    // Keeps the component asleep while its entries are filled in. The manager wakes at
    // SetActive(true) below and must find them by then, as it makes the sources and starts any
    // playOnAwake entry at that point.
    object.SetActive(false);
    auto* manager = object.AddComponent<AudioManager>();
    manager->_audios = std::move(entries);
    object.SetActive(true);
    return *manager;
  }
  static std::shared_ptr<engine::AudioClip> Clip(const char* name) {
    return engine::AudioClip::FromSamples(name, std::vector<int16_t>(4000, 100), 1, 1000);  // 4 s
  }
  // Valid only once the manager has woken, since that is when an entry gets its source.
  static engine::AudioSource& Source(const AudioManager& m, size_t i) { return *m._audios[i].source; }

  std::shared_ptr<engine::AudioClip> pop = Clip("pop"), coin = Clip("coin");
};

TEST_F(AudioManagerTest, EachEntryGetsItsOwnConfiguredSource) {
  QAudioClip e = Entry("coin", coin);
  e.volume = 0.7f;
  e.defaultPitch = 0.8f;
  e.loop = true;
  AudioManager& m = Manager({Entry("pop", pop), e});
  ASSERT_TRUE(m._audios[0].source && m._audios[1].source);
  EXPECT_NE(&Source(m, 0), &Source(m, 1));
  // The sources sit on the manager's own object.
  EXPECT_EQ(&Source(m, 1).gameObject(), &m.gameObject());
  EXPECT_EQ(Source(m, 1).clip(), coin.get());
  EXPECT_FLOAT_EQ(Source(m, 1).volume(), 0.7f);
  EXPECT_FLOAT_EQ(Source(m, 1).pitch(), 0.8f);
  EXPECT_TRUE(Source(m, 1).loop());
  EXPECT_FALSE(Source(m, 0).isPlaying());
}

TEST_F(AudioManagerTest, OnlyTheFirstOfTwoEntriesWithOneNamePlaysAndNamesAreExact) {
  AudioManager& m = Manager({Entry("pop", pop), Entry("pop", coin)});
  for (const char* name : {"", "Pop", "pop "}) m.PlayAudio(name);
  EXPECT_FALSE(Source(m, 0).isPlaying());
  m.PlayAudio("pop");
  m.PlayAudio("pop", 0.5f);
  Frames(20);
  EXPECT_TRUE(Source(m, 0).isPlaying());
  EXPECT_FALSE(Source(m, 1).isPlaying());
  // Not playing and not scheduled: the immediate and the delayed call both stop at the first
  // match.
  EXPECT_FALSE(Source(m, 1).isScheduled());
}

TEST_F(AudioManagerTest, RandomPitchIsPickedOnEveryPlayImmediateOrDelayed) {
  QAudioClip random = Entry("pop", pop);
  random.randomPitch = true;
  random.randomPitchValue = {0.9f, 1.1f};
  QAudioClip reversed = Entry("rev", pop);
  reversed.randomPitch = true;
  reversed.randomPitchValue = {1.1f, 0.9f};  // the range in either order
  QAudioClip fixed = Entry("coin", coin);
  fixed.defaultPitch = 0.75f;
  AudioManager& m = Manager({random, reversed, fixed});
  std::set<float> seen;
  for (int i = 0; i < 20; ++i) {
    for (size_t e = 0; e < 2; ++e) {
      const std::string& name = m._audios[e]._name;
      // Odd rounds play at once and even rounds after 0.25 s. The pitch is read straight after the
      // call with no frame run, so a delayed play has to pick it when it is asked for, not when it
      // starts.
      i % 2 ? m.PlayAudio(name) : m.PlayAudio(name, 0.25f);
      const float pitch = Source(m, e).pitch();
      EXPECT_GE(pitch, 0.9f);
      EXPECT_LE(pitch, 1.1f);
      seen.insert(pitch);
    }
    i % 2 ? m.PlayAudio("coin") : m.PlayAudio("coin", 0.25f);
    EXPECT_FLOAT_EQ(Source(m, 2).pitch(), 0.75f);
  }
  // 20 rounds over two random entries make 40 picks. A pitch picked once per entry would leave 2
  // values in the set, while 30 leaves room for a few chance repeats.
  EXPECT_GT(seen.size(), 30u) << "a new pitch each time";
  EXPECT_TRUE(Source(m, 0).isScheduled() || Source(m, 0).isPlaying());
}

TEST_F(AudioManagerTest, PlayOnAwakePlaysAtCreationBeforeAnyCall) {
  QAudioClip music = Entry("music", coin);
  music.playOnAwake = true;
  music.loop = true;
  AudioManager& m = Manager({Entry("pop", pop), music});
  // No frame has run since the manager woke, so waking alone must start the music.
  EXPECT_TRUE(Source(m, 1).isPlaying());
  EXPECT_TRUE(Source(m, 1).playOnAwake());
  EXPECT_FALSE(Source(m, 0).isPlaying());
}

TEST_F(AudioManagerTest, TheSlotsLeadToTheManagerEnabledLastAndAreEmptyOnceOneIsDisabled) {
  AudioManager::Play("pop");  // no manager yet: nothing to play, nothing to fail
  AudioManager& first = Manager({Entry("pop", pop)}, "First");
  AudioManager& second = Manager({Entry("pop", pop)}, "Second");
  // Both managers have a "pop", so the source that plays tells which manager the slot leads to.
  AudioManager::Play("pop");
  EXPECT_TRUE(Source(second, 0).isPlaying());
  EXPECT_FALSE(Source(first, 0).isPlaying());
  AudioManager::PlayDelayed("pop", 1);
  EXPECT_TRUE(Source(second, 0).isScheduled());

  first.SetEnabled(false);  // clears the slots whichever manager set them
  EXPECT_FALSE(AudioManager::Slots().Play);
  EXPECT_FALSE(AudioManager::Slots().PlayDelayed);
  EXPECT_FALSE(AudioManager::Slots().OnStateEvent);
  // Ends the sound started above, so that the check below sees only what the two calls after it
  // do. The second manager is still enabled, but with empty slots nothing reaches it.
  second._audios[0].source->Stop();
  AudioManager::Play("pop");
  AudioManager::PlayDelayed("pop", 0);
  EXPECT_FALSE(Source(second, 0).isPlaying());

  // Enabling fills the slots again, this time with the first manager.
  first.SetEnabled(true);
  AudioManager::Play("pop");
  EXPECT_TRUE(Source(first, 0).isPlaying());
}

TEST_F(AudioManagerTest, AVolumeOutsideZeroToOneIsClampedWithOneWarning) {
  QAudioClip loud = Entry("loud", pop);
  loud.volume = 1.5f;
  QAudioClip negative = Entry("negative", pop);
  negative.volume = -0.2f;
  AudioManager& m = Manager({loud, negative, Entry("fine", coin)});
  EXPECT_FLOAT_EQ(Source(m, 0).volume(), 1);
  EXPECT_FLOAT_EQ(Source(m, 1).volume(), 0);
  EXPECT_FLOAT_EQ(Source(m, 2).volume(), 1);
  EXPECT_EQ(logs->Count(engine::LogLevel::Warning, "\"loud\" is outside 0 to 1; using 1"), 1);
  EXPECT_EQ(logs->Count(engine::LogLevel::Warning, "\"negative\" is outside 0 to 1; using 0"), 1);
  // Two in all: one for each bad entry and none for the default volume of "fine".
  EXPECT_EQ(logs->Count(engine::LogLevel::Warning, "outside 0 to 1"), 2);
}

}  // namespace
