// The shipped roe and wallet assets load through the content files and fit together.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "BaseScene.h"
#include "EngineFixture.h"
#include "engine/anim/Animator.h"
#include "engine/data/Content.h"
#include "engine/data/TypeRegistry.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "game/GameTypes.h"
#include "game/fish/FishMesh.h"
#include "game/currency/CurrencyManager.h"
#include "game/roe/ContainerBrain.h"
#include "game/roe/Roe.h"
#include "game/roe/RoeContainer.h"
#include "game/roe/RoeData.h"

namespace {

class RoeContentTest : public testing_support::EngineTest {
 protected:
  // The content is installed from the source tree's data directory, so these tests read the real
  // assets and not files made for the test. The registry must be complete before it is handed
  // over.
  RoeContentTest() {
    auto registry = game::MakeTypeRegistry();
    // The engine types the templates use, in case the game's registry does not list them
    // yet (registering twice is harmless).
    if (!registry->Find("MeshRenderer")) {
      registry->Component<engine::MeshFilter>();
      registry->Component<engine::MeshRenderer>();
      registry->Component<engine::SphereCollider>();
      registry->Component<engine::Rigidbody>();
      registry->Component<engine::Animator>();
      registry->Asset<engine::Material>();
    }
    content = engine::Content::Install(*engine, registry, RR_SOURCE_DIR "/data");
  }
  // A missing asset and one of another type both end as null through the cast. The expectation
  // records the loader's error but does not stop the test, so a caller must check the pointer
  // before using it.
  template <class T>
  T* Load(const std::string& name) {
    std::string error;
    auto* asset = dynamic_cast<T*>(content->LoadAsset(T::StaticTypeName(), name, error));
    EXPECT_NE(asset, nullptr) << name << ": " << error;
    return asset;
  }
  // Templates are instantiated into a scene, so tests that make objects call this first. The scene
  // is built by an empty function and adds nothing of its own.
  void LoadMainScene() {
    engine->scenes().codeScenes().Register("Main", [](engine::Scene&, engine::Engine&) {});
    engine->scenes().LoadScene("Main");
  }
  std::shared_ptr<engine::Content> content;
};

TEST_F(RoeContentTest, TheWalletHoldsGoldAndFourRoeBalances) {
  QCurrency::CurrencyManager* wallet = QCurrency::CurrencyManager::Instance();
  ASSERT_NE(wallet, nullptr);
  ASSERT_TRUE(wallet->data);
  EXPECT_EQ(wallet->data->CurrencyCount(), 5u);
  // Looks each balance up by its type and checks that it answers with that same type, which ties
  // the asset to the numbering 0 to 4 of the enum.
  for (int t = 0; t < 5; ++t)
    EXPECT_EQ(static_cast<int>(wallet->data->GetCurrency(static_cast<QCurrency::CurrencyType>(t))->Type()), t);
}

TEST_F(RoeContentTest, ContainerCapacitiesGrowWithTheLevel) {
  ContainerBrain* brain = Load<ContainerBrain>("ContainerBrain");
  ASSERT_NE(brain, nullptr);
  EXPECT_EQ(brain->Level(), 0);
  ASSERT_FALSE(brain->capacities.empty());
  // Each entry must be strictly greater than the one before it, so an upgrade within the table
  // always adds room. Starting at 1 keeps the look back inside the table.
  for (size_t i = 1; i < brain->capacities.size(); ++i) EXPECT_GT(brain->capacities[i], brain->capacities[i - 1]);
}

TEST_F(RoeContentTest, EachRoeKindMakesARoeOfItsOwnKind) {
  LoadMainScene();
  for (int i = 0; i < 4; ++i) {
    RoeData* data = Load<RoeData>("RoeData" + std::to_string(i));
    ASSERT_NE(data, nullptr);
    // The asset names count from 0 but the roe types from 1, so RoeData0 holds type 1 and RoeData3
    // holds type 4.
    EXPECT_EQ(static_cast<int>(data->type), i + 1);
    EXPECT_GT(data->duration, 0.0f);
    EXPECT_GT(data->collectDelay, data->duration);  // a roe lands before its timer fires
    ASSERT_TRUE(data->prefab) << i;
    engine::SceneObject* made = engine->Instantiate(*data->prefab, {1, 0, 2}, {});
    // When the template cannot be built, the newest log entry is shown as the likely reason; the
    // check for an empty log keeps back() valid.
    ASSERT_NE(made, nullptr) << (logs->entries.empty() ? "" : logs->entries.back().message);
    Roe* roe = made->GetComponent<Roe>();
    ASSERT_NE(roe, nullptr);
    // Compares pointers: the roe made from the template must refer to the very asset that was
    // loaded, not to an equal copy. This closes the circle from data to prefab and back.
    EXPECT_EQ(roe->brain.Get(), data);
    EXPECT_TRUE(made->CompareTag("Roe"));
  }
}

// A player tells the roe kinds apart by colour and knows which fish gave which: each kind's
// roe takes the strongest colour of its fish's back, and no two kinds look alike.
TEST_F(RoeContentTest, EachRoeKindHasItsFishsColourAndLooksUnlikeTheOthers) {
  // The order matters: fish i is paired with RoeMaterial i, so the meshes must be listed in the
  // order of the roe kinds.
  const char* fish[] = {"FishMeshSoft", "FishMeshMedium", "FishMeshHard", "FishMeshGiant"};
  // Gives 0 for red, 1 for green and 2 for blue. A tie goes to the earlier channel: (0.4, 0.4,
  // 0.1) counts as red.
  auto strongest = [](engine::Rgba c) { return c.r >= c.g && c.r >= c.b ? 0 : c.g >= c.b ? 1 : 2; };
  std::vector<engine::Rgba> roe;
  for (int i = 0; i < 4; ++i) {
    FishMesh* mesh = Load<FishMesh>(fish[i]);
    auto* material = Load<engine::Material>("RoeMaterial" + std::to_string(i));
    ASSERT_TRUE(mesh && material);
    roe.push_back(material->color());
    EXPECT_EQ(strongest(roe.back()), strongest(mesh->style.back)) << fish[i];
  }
  // Compares each of the six pairs once by the straight distance between their colours. A
  // difference of 0.2 in two channels is about 0.28 and still too close.
  for (size_t a = 0; a < roe.size(); ++a)
    for (size_t b = a + 1; b < roe.size(); ++b)
      EXPECT_GT(std::hypot(roe[a].r - roe[b].r, roe[a].g - roe[b].g, roe[a].b - roe[b].b), 0.3f)
          << "roe kinds " << a << " and " << b << " look alike";
}

TEST_F(RoeContentTest, TheContainerTemplateDrivesItsFillsAndLid) {
  LoadMainScene();
  std::string error;
  auto* tmpl = dynamic_cast<engine::ObjectTemplate*>(content->LoadAsset("ObjectTemplate", "RoeContainer", error));
  ASSERT_NE(tmpl, nullptr) << error;
  engine::SceneObject* made = engine->Instantiate(*tmpl, {0, 1, 0}, {});
  ASSERT_NE(made, nullptr) << (logs->entries.empty() ? "" : logs->entries.back().message);
  auto* container = made->GetComponent<RoeContainer>();
  ASSERT_NE(container, nullptr);
  ASSERT_EQ(container->containerObj.size(), 5u);

  auto* wallet = QCurrency::CurrencyManager::Instance();
  const int32_t capacity = container->brain->Capacity();
  // Half the capacity falls between the thresholds 0.4 and 0.6 of the five fill objects, which
  // keeps the expected count independent of the capacity in the asset. The amount goes in as one
  // roe type, since the fill is the sum of them.
  wallet->Add(capacity / 2, QCurrency::CurrencyType::ROE_1);
  container->OnUpdate();
  int shown = 0;
  for (auto& fill : container->containerObj) shown += fill->activeSelf() ? 1 : 0;
  EXPECT_EQ(shown, 3);  // 0, 0.2 and 0.4 are at most half

  engine::Transform* lid = made->transform().Find("Lid");
  ASSERT_NE(lid, nullptr);
  // The resting rotation is read before the lid moves, so both angles below are measured from it.
  // Thirty frames are one second, enough for either movement to finish.
  const engine::Quat closed = lid->localRotation();
  container->Open();
  Frames(30);
  EXPECT_GT(engine::Quat::Angle(closed, lid->localRotation()), 90.0f);
  container->Close();
  Frames(30);
  EXPECT_LT(engine::Quat::Angle(closed, lid->localRotation()), 1.0f);
}

// A fresh start has no roe, so the container shows its first fill bar only, as its first
// refresh would leave it (a refresh that finds the fill unchanged touches nothing).
TEST_F(RoeContentTest, OnAFreshStartTheContainerShowsOnlyItsFirstFillBar) {
  // One character per fill object, in order, so a failure prints the whole row. An empty reference
  // counts as hidden.
  auto shown = [](const RoeContainer& c) {
    std::string bars;
    for (const auto& fill : c.containerObj) bars += fill && fill->activeSelf() ? '1' : '0';
    return bars;
  };
  // The base scene is loaded before the levels, and the test stops here if that fails, since the
  // levels depend on it.
  ASSERT_TRUE(testing_support::LoadBaseScene(*engine));
  for (const char* level : {"Level 0", "Level 1", "Level 2", "Level 3"}) {
    engine::Scene* scene = engine->scenes().LoadScene(level);
    ASSERT_NE(scene, nullptr) << level;
    engine::SceneObject* object = scene->Find("Fisherman/Container");
    ASSERT_NE(object, nullptr) << level;
    auto* container = object->GetComponent<RoeContainer>();
    ASSERT_NE(container, nullptr) << level;
    // Checked before any explicit update, then again after one. The first check covers the state
    // the level starts in, the second that a refresh agrees with it.
    EXPECT_EQ(shown(*container), "10000") << level;
    container->OnUpdate();
    EXPECT_EQ(container->fillPercent, 0.0f) << level;
    EXPECT_EQ(shown(*container), "10000") << level;
  }
}

}  // namespace
