// A level file edited while the game runs: the level restarts with the edit where the
// player stands (balances kept, play goes on at the screen it was on), and a bad edit
// leaves the running level as it was.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "BaseScene.h"
#include "EngineFixture.h"
#include "engine/core/Scene.h"
#include "engine/data/Content.h"
#include "engine/data/LiveContent.h"
#include "game/GameTypes.h"
#include "game/currency/CurrencyManager.h"
#include "game/frame/LevelManager.h"
#include "game/frame/LiveLevelRestart.h"
#include "game/ui/GameplayUIScreen.h"
#include "game/ui/MainUIScreen.h"

namespace {

namespace fs = std::filesystem;
using QCurrency::CurrencyType;
using QuendoLibrary::LevelManager;

class LiveLevelRestartTest : public testing_support::EngineTest {
 protected:
  LiveLevelRestartTest() {
    fs::copy(RR_SOURCE_DIR "/data", content.path(), fs::copy_options::recursive);
    installed = engine::Content::Install(*engine, game::MakeTypeRegistry(), content.path());
    live = std::make_unique<engine::LiveContent>(installed);
  }
  fs::path LevelFile() const { return content.path() / "scenes" / "Level 1.json"; }
  std::string Read() const {
    std::stringstream text;
    text << std::ifstream(LevelFile()).rdbuf();
    return text.str();
  }
  // Saved as an editor does: the new text renamed over the old file.
  void Save(const std::string& text) {
    std::ofstream(LevelFile().string() + ".tmp") << text;
    fs::rename(LevelFile().string() + ".tmp", LevelFile());
  }
  engine::LiveContent::Outcome Take() {
    auto outcome = live->Apply({LevelFile()}, "Level 1", {"Base", "Level 1"});
    if (outcome.rebuildRunning) {
      EXPECT_TRUE(QuendoLibrary::LiveLevelRestart::Restart(*engine));
    }
    Frames(3);
    return outcome;
  }
  engine::Vec3 FishAt() const {
    engine::Scene* level = engine->scenes().GetSceneByName("Level 1");
    engine::SceneObject* fish = level ? level->Find("Fish Soft") : nullptr;
    return fish ? fish->transform().position() : engine::Vec3{-99, -99, -99};
  }
  template <class Screen>
  bool Open() const {
    const auto* screen = engine->FindObjectOfType<Screen>();
    return screen && screen->IsActive();
  }

  testing_support::TempDir content;
  std::shared_ptr<engine::Content> installed;
  std::unique_ptr<engine::LiveContent> live;
};

TEST_F(LiveLevelRestartTest, AnEditedLevelRestartsWhereThePlayerStandsAndABadEditKeepsItRunning) {
  ASSERT_TRUE(testing_support::LoadBaseScene(*engine));
  Frames(2);
  const std::string authored = Read();
  const std::string place = "\"position\": [-2.2, 0.85, 2.5]";
  ASSERT_NE(authored.find(place), std::string::npos) << "the soft fish has moved in the shipped level";
  EXPECT_NEAR(FishAt().x, -2.2f, 1e-4f);

  // On the main screen, an edit keeps the main screen.
  std::string moved = authored;
  moved.replace(moved.find(place), place.size(), "\"position\": [1.5, 0.85, 2.5]");
  Save(moved);
  EXPECT_TRUE(Take().rebuildRunning);
  EXPECT_NEAR(FishAt().x, 1.5f, 1e-4f);
  EXPECT_TRUE(Open<QuendoGames::UITemplate::MainUIScreen>());

  // During play, with gold earned: play goes on with the gold.
  LevelManager::OnLevelStart().Invoke(LevelManager::Level());
  Frames(2);
  ASSERT_TRUE(Open<QuendoGames::UITemplate::GameplayUIScreen>());
  QCurrency::CurrencyManager::Instance()->Add(37, CurrencyType::GOLD);
  std::string movedAgain = authored;
  movedAgain.replace(movedAgain.find(place), place.size(), "\"position\": [0.5, 0.85, 2.5]");
  Save(movedAgain);
  EXPECT_TRUE(Take().rebuildRunning);
  EXPECT_NEAR(FishAt().x, 0.5f, 1e-4f);
  EXPECT_TRUE(Open<QuendoGames::UITemplate::GameplayUIScreen>());
  EXPECT_FALSE(Open<QuendoGames::UITemplate::MainUIScreen>());
  EXPECT_EQ(QCurrency::CurrencyManager::Instance()->GetCount(CurrencyType::GOLD), 37);

  // A bad edit: the level plays on as it was, and the problem names the place.
  std::string broken = movedAgain;
  broken.replace(broken.find("[0.5, 0.85, 2.5]"), 16, "[0.5, 0.85 2.5]");
  Save(broken);
  EXPECT_FALSE(Take().rebuildRunning);
  ASSERT_EQ(live->problems().size(), 1u);
  EXPECT_NE(live->problems().begin()->second.find("Level 1.json: line "), std::string::npos);
  EXPECT_NE(live->problems().begin()->second.find(", column "), std::string::npos);
  EXPECT_NEAR(FishAt().x, 0.5f, 1e-4f);
  EXPECT_TRUE(Open<QuendoGames::UITemplate::GameplayUIScreen>());
  EXPECT_TRUE(engine->scenes().firstLoadFailure().empty());

  Save(authored);
  EXPECT_TRUE(Take().rebuildRunning);
  EXPECT_TRUE(live->problems().empty());
  EXPECT_NEAR(FishAt().x, -2.2f, 1e-4f);
  EXPECT_EQ(QCurrency::CurrencyManager::Instance()->GetCount(CurrencyType::GOLD), 37);
}

}  // namespace
