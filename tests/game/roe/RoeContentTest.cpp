// The shipped roe and wallet assets load through the content files and fit together.
#include <gtest/gtest.h>

#include <string>

#include "EngineFixture.h"
#include "engine/data/Content.h"
#include "engine/data/TypeRegistry.h"
#include "game/content/GameTypes.h"
#include "game/currency/CurrencyManager.h"
#include "game/roe/ContainerBrain.h"
#include "game/roe/Roe.h"
#include "game/roe/RoeData.h"

namespace {

class RoeContentTest : public testing_support::EngineTest {
 protected:
  RoeContentTest() {
    content = engine::Content::Install(*engine, game::MakeTypeRegistry(), RR_SOURCE_DIR "/data");
  }
  template <class T>
  T* Load(const std::string& name) {
    std::string error;
    auto* asset = dynamic_cast<T*>(content->LoadAsset(T::StaticTypeName(), name, error));
    EXPECT_NE(asset, nullptr) << name << ": " << error;
    return asset;
  }
  std::shared_ptr<engine::Content> content;
};

TEST_F(RoeContentTest, TheWalletHoldsGoldAndFourRoeBalances) {
  QCurrency::CurrencyManager* wallet = QCurrency::CurrencyManager::Instance();
  ASSERT_NE(wallet, nullptr);
  ASSERT_TRUE(wallet->data);
  EXPECT_EQ(wallet->data->CurrencyCount(), 5u);
  for (int t = 0; t < 5; ++t)
    EXPECT_EQ(static_cast<int>(wallet->data->GetCurrency(static_cast<QCurrency::CurrencyType>(t))->Type()), t);
}

TEST_F(RoeContentTest, ContainerCapacitiesGrowWithTheLevel) {
  ContainerBrain* brain = Load<ContainerBrain>("ContainerBrain");
  ASSERT_NE(brain, nullptr);
  EXPECT_EQ(brain->Level(), 0);
  ASSERT_FALSE(brain->capacities.empty());
  for (size_t i = 1; i < brain->capacities.size(); ++i) EXPECT_GT(brain->capacities[i], brain->capacities[i - 1]);
}

TEST_F(RoeContentTest, EachRoeKindMakesARoeOfItsOwnKind) {
  for (const char* type : {"MeshFilter", "MeshRenderer", "SphereCollider", "Rigidbody"})
    if (!content->registry()->Find(type)) GTEST_SKIP() << "content cannot name " << type << " yet";
  engine->scenes().library().Register("Main", [](engine::Scene&, engine::Engine&) {});
  engine->scenes().LoadScene("Main");
  for (int i = 0; i < 4; ++i) {
    RoeData* data = Load<RoeData>("RoeData" + std::to_string(i));
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(static_cast<int>(data->type), i + 1);
    EXPECT_GT(data->duration, 0.0f);
    EXPECT_GT(data->collectDelay, data->duration);  // a roe lands before its timer fires
    ASSERT_TRUE(data->prefab) << i;
    engine::SceneObject* made = engine->Instantiate(*data->prefab, {1, 0, 2}, {});
    ASSERT_NE(made, nullptr) << (logs->entries.empty() ? "" : logs->entries.back().message);
    Roe* roe = made->GetComponent<Roe>();
    ASSERT_NE(roe, nullptr);
    EXPECT_EQ(roe->brain.Get(), data);
    EXPECT_TRUE(made->CompareTag("Roe"));
  }
}

}  // namespace
