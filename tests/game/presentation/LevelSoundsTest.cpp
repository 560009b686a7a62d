// The shipped levels play their sounds through the audio manager of their "Sounds" object,
// with the clips read from the content folder's sounds/.
#include <gtest/gtest.h>

#include "BaseScene.h"
#include "EngineFixture.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/io/Prefs.h"
#include "engine/core/Scene.h"
#include "engine/data/Content.h"
#include "game/GameTypes.h"
#include "game/currency/CurrencyManager.h"
#include "game/economy/ToolShop.h"
#include "game/fish/Fish.h"
#include "game/frame/RisingCount.h"
#include "game/presentation/AudioManager.h"
#include "game/presentation/ScaleBouncingTween.h"
#include "game/roe/ContainerFullLabel.h"
#include "game/ui/PauseMenu.h"
#include "engine/io/Prefs.h"
#include "engine/platform/Window.h"

namespace {

using QuendoLibrary::Audio::AudioManager;
using QuendoLibrary::Audio::QAudioClip;

// Loads the shipped scenes from the source tree's data folder with silent audio, raises the game's
// own events or changes the wallet, and checks which named entry or tween reacts. What is tested
// is therefore mostly the wiring authored in the scenes. Content has to be installed before a
// scene is loaded.
class LevelSoundsTest : public testing_support::EngineTest {
 protected:
  LevelSoundsTest() {
    engine::AudioSystem::Install(*engine, engine::AudioBackend::Silent);
    engine::Content::Install(*engine, game::MakeTypeRegistry(), RR_SOURCE_DIR "/data");
  }
  const QAudioClip& Entry(const AudioManager& m, const std::string& name) {
    for (const auto& e : m._audios)
      if (e._name == name) return e;
    // Marks the test as failed but still returns a valid reference, so the caller can go on. This
    // needs a manager with at least one entry.
    ADD_FAILURE() << "no entry " << name;
    return m._audios.front();
  }
};

TEST_F(LevelSoundsTest, FishPopsAndEarnedGoldPlayTheirSoundsAndTheLevelStartIsSilent) {
  ASSERT_TRUE(testing_support::LoadBaseScene(*engine));
  // Lets the level start run, so that a sound it set off would show in the loop below.
  Frames(2);
  engine::Scene* level = engine->scenes().GetSceneByName("Level 1");
  ASSERT_NE(level, nullptr);
  auto* audio = level->Find("Sounds")->GetComponent<AudioManager>();
  ASSERT_NE(audio, nullptr);
  for (const auto& e : audio->_audios) {
    ASSERT_TRUE(e.clip) << e._name;
    EXPECT_EQ(e.source->clip(), e.clip.Get()) << e._name;
    EXPECT_FALSE(e.source->isPlaying()) << e._name << " plays at the level start";
  }

  // Raises the event directly: this covers the link from the fish to the sound, not the conditions
  // under which a fish pushes roe.
  engine->FindObjectOfType<Fish>()->OnRoePush.Invoke();
  EXPECT_TRUE(Entry(*audio, "roe_pop").source->isPlaying());

  QuendoScripting::RisingCount* coin = nullptr;
  // The scene may hold several of these counters, so the gold one is picked by its object's name.
  for (auto* r : engine->FindObjectsOfType<QuendoScripting::RisingCount>())
    if (r->gameObject().GetName() == "Coin") coin = r;
  ASSERT_NE(coin, nullptr);
  coin->Report(0);  // the gold listener published 0 at the level start: no rise
  EXPECT_FALSE(Entry(*audio, "coin").source->isPlaying());
  // A rise from 0 to 5, the first one this counter sees.
  coin->Report(5);
  EXPECT_TRUE(Entry(*audio, "coin").source->isPlaying());
}

TEST_F(LevelSoundsTest, EarnedGoldPopsTheGoldCounterAndSpentGoldDoesNot) {
  ASSERT_TRUE(testing_support::LoadBaseScene(*engine));
  Frames(2);
  QuendoLibrary::ScaleBouncingTween* pop = nullptr;
  for (auto* p : engine->FindObjectsOfType<QuendoLibrary::ScaleBouncingTween>())
    if (p->gameObject().GetName() == "GoldLabel") pop = p;
  ASSERT_NE(pop, nullptr);
  EXPECT_FALSE(pop->IsPlaying()) << "the balance published at the level start does not pop";
  auto* wallet = QCurrency::CurrencyManager::Instance();
  ASSERT_NE(wallet, nullptr);
  // Goes through the wallet, unlike the coin test above, so the whole chain from balance to
  // counter to tween has to be connected.
  wallet->Add(12, QCurrency::CurrencyType::GOLD);
  EXPECT_TRUE(pop->IsPlaying());
  Frames(30);
  EXPECT_FALSE(pop->IsPlaying());
  // The bounce must end at exactly the normal size; a small remainder would add up over many
  // gains.
  EXPECT_EQ(pop->transform().localScale(), engine::Vec3::One());
  wallet->Add(-5, QCurrency::CurrencyType::GOLD);
  EXPECT_FALSE(pop->IsPlaying());
}

TEST_F(LevelSoundsTest, AMissingSoundFileFailsTheSceneWithOneErrorNamingIt) {
  // Works on a copy, so the shipped data stays whole when the sound file is removed.
  testing_support::TempDir copy;
  std::filesystem::copy(RR_SOURCE_DIR "/data", copy.path() / "data", std::filesystem::copy_options::recursive);
  std::filesystem::remove(copy.path() / "data/sounds/coin.wav");
  // Takes the place of the content folder that the constructor installed; the load below reads the
  // damaged copy.
  engine::Content::Install(*engine, game::MakeTypeRegistry(), copy.path() / "data");
  EXPECT_FALSE(engine->scenes().LoadScene("Level 1"));
  EXPECT_EQ(logs->Count(engine::LogLevel::Error, "coin"), 1);
  // A failed load must not leave a half-built level behind.
  EXPECT_EQ(engine->FindObjectOfType<AudioManager>(true), nullptr);
}

}  // namespace

namespace {

// Every event a player hears has its own sound: an upgrade, a container filling up and a
// completed level each play theirs, and the music loops until the pause menu turns it off.
TEST_F(LevelSoundsTest, UpgradesAFullContainerAndTheLevelEndHaveTheirSoundsAndTheMusicLoops) {
  ASSERT_TRUE(testing_support::LoadBaseScene(*engine));
  Frames(2);
  engine::Scene* base = engine->scenes().GetSceneByName("Base");
  engine::Scene* level = engine->scenes().GetSceneByName("Level 1");
  ASSERT_TRUE(base && level);
  // Each scene has its own "Sounds" object: the level's end sound is in Base, while the purchase
  // and full container sounds belong to Level 1.
  auto* screens = base->Find("Sounds")->GetComponent<AudioManager>();
  EXPECT_EQ(Entry(*screens, "level_complete").clip->GetName(), "level_complete");
  auto* sounds = level->Find("Sounds")->GetComponent<AudioManager>();
  engine->FindObjectOfType<ToolShop>(true)->OnUpgrade.Invoke();
  EXPECT_TRUE(Entry(*sounds, "purchase").source->isPlaying());
  engine->FindObjectOfType<ContainerFullLabel>()->OnFull.Invoke();
  EXPECT_TRUE(Entry(*sounds, "container_full").source->isPlaying());

  auto* music = base->Find("Music")->GetComponent<engine::AudioSource>();
  ASSERT_NE(music, nullptr);
  EXPECT_TRUE(music->isPlaying());
  EXPECT_TRUE(music->loop());
  auto* menu = engine->FindObjectOfType<QuendoGames::UITemplate::PauseMenu>();
  ASSERT_NE(menu, nullptr);
  // The authored volume is kept so that switching the music back on can be checked against it
  // instead of against an assumed 1.
  const float volume = music->volume();
  EXPECT_GT(volume, 0.0f);
  menu->ToggleMusic();
  // The music is turned off by its volume, which is why turning it on again has to bring the old
  // value back.
  EXPECT_EQ(music->volume(), 0.0f);
  // The fallback is the opposite of the expected value, so a preference that was never written
  // would fail here. The two fullscreen checks below do the same.
  EXPECT_EQ(engine->prefs().GetInt("Music_On", 1), 0);
  // An OFF toggle is greyed, so it does not look like the ON one beside it.
  ASSERT_TRUE(menu->musicButton && menu->soundButton && menu->musicLabel);
  EXPECT_EQ(menu->musicLabel->text(), "MUSIC: OFF");
  EXPECT_EQ(menu->musicButton->color(), menu->offColor);
  EXPECT_EQ(menu->soundButton->color(), menu->onColor);
  // If both colours were the same, the colour checks around this one would prove nothing.
  EXPECT_NE(menu->onColor, menu->offColor);
  menu->ToggleMusic();
  EXPECT_EQ(music->volume(), volume);
  EXPECT_EQ(menu->musicButton->color(), menu->onColor);

  // The fullscreen toggle keeps the choice where the program reads it (as F11 does).
  ASSERT_TRUE(menu->fullscreenButton && menu->fullscreenLabel);
  EXPECT_EQ(menu->fullscreenLabel->text(), "FULLSCREEN: OFF");
  EXPECT_EQ(menu->fullscreenButton->color(), menu->offColor);
  menu->ToggleFullscreen();
  EXPECT_EQ(engine->prefs().GetInt(engine::kFullscreenPref, 0), 1);
  EXPECT_EQ(menu->fullscreenLabel->text(), "FULLSCREEN: ON");
  EXPECT_EQ(menu->fullscreenButton->color(), menu->onColor);
  menu->ToggleFullscreen();
  EXPECT_EQ(engine->prefs().GetInt(engine::kFullscreenPref, 1), 0);
}

}  // namespace
