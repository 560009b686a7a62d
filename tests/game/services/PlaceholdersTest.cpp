// The service placeholders are in the base scene and take no fields.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "EngineFixture.h"
#include "engine/data/Content.h"
#include "game/GameTypes.h"
#include "game/services/LocalNotificationManager.h"
#include "game/services/Q_AdmobAdvertisement.h"
#include "game/services/Q_InAppReview.h"
#include "game/services/Q_InAppUpdate.h"
#include "game/services/Q_Popup.h"
#include "game/services/QuendoScreenShooter.h"

namespace {

using namespace QuendoLibrary;

class PlaceholdersTest : public testing_support::EngineTest {};

TEST_F(PlaceholdersTest, TheBaseSceneCarriesEveryPlaceholder) {
  // The content must be installed before the scene is loaded, because the scene and its component
  // types are looked up through it.
  engine::Content::Install(*engine, game::MakeTypeRegistry(), RR_SOURCE_DIR "/data");
  ASSERT_TRUE(engine->scenes().LoadScene("Base"));
  EXPECT_NE(engine->FindObjectOfType<Q_AdmobAdvertisement>(), nullptr);
  EXPECT_NE(engine->FindObjectOfType<Q_InAppReview>(), nullptr);
  EXPECT_NE(engine->FindObjectOfType<Q_InAppUpdate>(), nullptr);
  EXPECT_NE(engine->FindObjectOfType<LocalNotificationManager>(), nullptr);
  EXPECT_NE(engine->FindObjectOfType<QuendoScreenShooter>(), nullptr);
  EXPECT_NE(engine->FindObjectOfType<Q_Popup>(), nullptr);
  // The short name is enough in scene files, but the full type name carries the namespace.
  EXPECT_EQ(engine->FindObjectOfType<Q_Popup>()->FullTypeName(), "QuendoLibrary.Q_Popup");
}

TEST_F(PlaceholdersTest, AFieldOnAPlaceholderIsBadContent) {
  // The directories come first, because opening a file for writing does not create them.
  std::filesystem::create_directories(dir.path() / "content" / "scenes");
  // The stream is a temporary, so the file is flushed and closed at the end of this statement,
  // before the content is installed and reads it.
  std::ofstream(dir.path() / "content" / "scenes" / "Popup.json")
      << R"({"objects": [{"name": "Popup", "components": [{"type": "Q_Popup", "fields": {"title": "Hi"}}]}]})";
  engine::Content::Install(*engine, game::MakeTypeRegistry(), dir.path() / "content");
  // One unknown field rejects the scene as a whole: no popup is left behind, and a single error
  // names the field.
  EXPECT_FALSE(engine->scenes().LoadScene("Popup"));
  EXPECT_EQ(engine->FindObjectOfType<Q_Popup>(true), nullptr);
  EXPECT_EQ(logs->Count(engine::LogLevel::Error, "title"), 1);
}

}  // namespace
