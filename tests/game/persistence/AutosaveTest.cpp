// Saves during play: soon after the gold balance changes, every 30 s of game time for other
// changes, never for nothing, and at most once a second however often gold changes.
#include <gtest/gtest.h>

#include <filesystem>

#include "EngineFixture.h"
#include "engine/io/FileIO.h"
#include "engine/io/Prefs.h"
#include "engine/core/Resources.h"
#include "game/currency/CurrencyData.h"
#include "game/persistence/ScriptableObjectJSONSerializer.h"
#include "tests/game/persistence/SavedAssetTypes.h"

namespace {

using QCurrency::CurrencyType;
using QuendoLibrary::ScriptableObjectJSONSerializer;

class AutosaveTest : public testing_support::EngineTest {
 protected:
  AutosaveTest() {
    auto w = std::make_shared<QCurrency::CurrencyData>();
    w->SetName("CurrencyData");
    wallet = static_cast<QCurrency::CurrencyData*>(engine->resources().Add(w));
    auto c = std::make_shared<persistence_test::Container>();
    c->SetName("ContainerBrain");
    c->capacities = {10, 20};
    box = static_cast<persistence_test::Container*>(engine->resources().Add(c));
    engine->HoldConstruction();
    auto* s = engine->CreateObject("SavedData").AddComponent<ScriptableObjectJSONSerializer>();
    s->datas.emplace_back(wallet);
    s->datas.emplace_back(box);
    engine->ReleaseConstruction();
  }
  std::string Read(const std::string& name) const {
    return engine::fileio::ReadText(dir.path() / "SO_Data" / (name + ".json")).value_or("<none>");
  }
  int Saves() const { return logs->Count(engine::LogLevel::Info, "Progress saved at"); }
  void Seconds(float s) { Frames(static_cast<int>(s * 30.0f + 0.5f)); }
  void AddGold(int32_t n) { wallet->GetCurrency(CurrencyType::GOLD)->Add(n); }

  QCurrency::CurrencyData* wallet = nullptr;
  persistence_test::Container* box = nullptr;
};

TEST_F(AutosaveTest, AGoldChangeIsSavedWithinASecondAndOnlyChangedAssetsAreWritten) {
  Seconds(2);
  AddGold(100);
  Frames(1);  // no save for over a second: at once
  EXPECT_NE(Read("CurrencyData").find(R"({"count":100,"type":0})"), std::string::npos);
  EXPECT_EQ(Read("ContainerBrain"), "<none>");  // unchanged since it was loaded
  AddGold(20);
  Seconds(0.5f);
  EXPECT_NE(Read("CurrencyData").find(R"({"count":100,"type":0})"), std::string::npos);  // under a second ago
  Seconds(0.6f);
  EXPECT_NE(Read("CurrencyData").find(R"({"count":120,"type":0})"), std::string::npos);
  EXPECT_EQ(Saves(), 2);

  box->level = 1;  // an upgrade is paid in gold: both go out together
  AddGold(-50);
  Seconds(1.1f);
  EXPECT_NE(Read("CurrencyData").find(R"({"count":70,"type":0})"), std::string::npos);
  EXPECT_EQ(Read("ContainerBrain"), R"({"level":1,"capacities":[10,20]})");
}

TEST_F(AutosaveTest, OtherChangesWaitForThirtySecondsOfGameTimeAndNothingIsWrittenForNothing) {
  Seconds(1);
  wallet->GetCurrency(CurrencyType::ROE_1)->Add(3);  // a roe collected: no purchase
  Seconds(27);
  EXPECT_EQ(Read("CurrencyData"), "<none>");
  Seconds(3);
  EXPECT_NE(Read("CurrencyData").find(R"({"count":3,"type":2})"), std::string::npos);
  EXPECT_EQ(Saves(), 1);

  Seconds(95);  // nothing changed since
  EXPECT_EQ(Saves(), 1);
}

TEST_F(AutosaveTest, GoldChangingEveryFrameIsSavedAtMostOnceASecond) {
  for (int frame = 0; frame < 150; ++frame) {  // 5 s of instalments
    AddGold(1);
    Frames(1);
  }
  EXPECT_GE(Saves(), 4);
  EXPECT_LE(Saves(), 5);
  Seconds(1.1f);
  EXPECT_NE(Read("CurrencyData").find(R"({"count":150,"type":0})"), std::string::npos);
}

TEST_F(AutosaveTest, APauseSavesEverythingAndRestartsTheCount) {
  AddGold(5);
  engine->SetPaused(true);
  EXPECT_NE(Read("CurrencyData").find(R"({"count":5,"type":0})"), std::string::npos);
  EXPECT_EQ(Read("ContainerBrain"), R"({"level":0,"capacities":[10,20]})");
  Seconds(40);
  EXPECT_EQ(Saves(), 0);  // everything was already written
}

// The level number and a plot's level are preferences; the gold and plots behind them are
// assets. A preference written between two autosaves carries the assets changed since, in
// the same save, so a kill right after it never finds the new level beside the old gold.
TEST_F(AutosaveTest, APreferenceIsSavedWithTheAssetsChangedSinceTheLastSave) {
  Seconds(2);
  AddGold(80);
  Frames(1);  // saved at once
  AddGold(20);
  box->level = 1;
  engine->prefs().SetInt("Player_Level", 2);
  engine->prefs().Flush();  // as the frame's end does, under a second after the autosave
  EXPECT_NE(Read("CurrencyData").find(R"({"count":100,"type":0})"), std::string::npos);
  EXPECT_EQ(Read("ContainerBrain"), R"({"level":1,"capacities":[10,20]})");
  EXPECT_NE(engine::fileio::ReadText(dir.path() / "prefs.json").value_or("").find(R"("Player_Level":2)"),
            std::string::npos);
  EXPECT_FALSE(std::filesystem::exists(dir.path() / "save.journal"));
  EXPECT_EQ(Saves(), 2);
  Seconds(40);
  EXPECT_EQ(Saves(), 2);  // all of it was written with the preference

  // Without assets to carry, the store is written alone; once the serializer is gone its
  // route is too.
  engine->prefs().SetInt("Player_Level", 3);
  engine->prefs().Flush();
  EXPECT_EQ(Saves(), 2);
  ScriptableObjectJSONSerializer* serializer = nullptr;
  for (ScriptableObjectJSONSerializer* s : engine->ComponentsOfType<ScriptableObjectJSONSerializer>()) serializer = s;
  ASSERT_NE(serializer, nullptr);
  engine->DestroyImmediate(serializer);
  AddGold(1);
  engine->prefs().SetInt("Player_Level", 4);
  engine->prefs().Flush();
  EXPECT_NE(engine::fileio::ReadText(dir.path() / "prefs.json").value_or("").find(R"("Player_Level":4)"),
            std::string::npos);
  EXPECT_NE(Read("CurrencyData").find(R"({"count":100,"type":0})"), std::string::npos);
}

TEST_F(AutosaveTest, AReferenceIsComparedByTheNameItIsWrittenAs) {
  auto a = std::make_shared<persistence_test::Land>();
  a->SetName("LandA");
  auto* landA = static_cast<persistence_test::Land*>(engine->resources().Add(a));
  auto b = std::make_shared<persistence_test::Land>();
  b->SetName("LandB");
  auto* landB = static_cast<persistence_test::Land*>(engine->resources().Add(b));
  landA->reachable.emplace_back(landB);
  engine->HoldConstruction();
  auto* s = engine->CreateObject("LandData").AddComponent<ScriptableObjectJSONSerializer>();
  s->datas.emplace_back(landA);
  engine->ReleaseConstruction();
  EXPECT_FALSE(s->SaveChanged());  // as loaded
  landB->SetName("LandC");          // the same target, written under another name
  EXPECT_TRUE(s->SaveChanged());
  EXPECT_NE(Read("LandA").find(R"("reachable":[{"asset":"LandC"}])"), std::string::npos);
  EXPECT_FALSE(s->SaveChanged());
}

}  // namespace
