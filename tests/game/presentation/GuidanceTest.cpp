// What the game shows the player about what to do and what happened: the arrow's choice of
// objective, the "FULL" label over a full container and the "+N" labels of gold earned.
#include <gtest/gtest.h>

#include <memory>

#include "WalletFixture.h"
#include "engine/core/Resources.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/WorldLabel.h"
#include "game/economy/IdleFisherman.h"
#include "game/economy/Land.h"
#include "game/economy/LandBrain.h"
#include "game/economy/RoeShop.h"
#include "game/economy/ToolShop.h"
#include "game/fish/Fish.h"
#include "game/frame/RisingCount.h"
#include "game/presentation/GainLabels.h"
#include "game/presentation/ObjectivePointer.h"
#include "game/roe/ContainerFullLabel.h"
#include "game/roe/RoeContainer.h"

namespace {

using QCurrency::CurrencyType;
using QuendoLibrary::ObjectivePointer;
using Objective = ObjectivePointer::Objective;

class GuidanceTest : public testing_support::WalletTest {
 protected:
  template <class T>
  T* At(const std::string& name, engine::Vec3 at) {
    engine::SceneObject& o = engine->CreateObject(name);
    o.transform().SetPosition(at);
    return o.AddComponent<T>();
  }
  Land* Plot(const std::string& name, engine::Vec3 at, int32_t price, bool reachable = true) {
    auto brain = std::make_shared<LandBrain>();
    brain->SetName(name);
    brain->currency.Add(price);
    brain->isReachable = reachable;
    Land* land = At<Land>(name, at);
    land->brain = static_cast<LandBrain*>(engine->resources().Add(brain));
    return land;
  }
  ObjectivePointer::Goal Goal() { return ObjectivePointer::Choose(*engine, {0, 0, 0}); }
  void SetGold(int32_t gold) {
    const int32_t now = wallet->GetCount(CurrencyType::GOLD);
    if (gold > now) wallet->Add(gold - now, CurrencyType::GOLD);
    if (gold < now) wallet->Remove(now - gold, CurrencyType::GOLD);
  }
};

// Full container: sell. Gold for something: the cheapest thing it pays for in full (a plot
// not on sale, or dearer than the gold, does not count). Otherwise the nearest fish that
// holds roe, then the shop while any roe is carried, then somewhere that gets him going.
TEST_F(GuidanceTest, TheArrowPointsAtTheNextThingToDo) {
  auto* container = At<RoeContainer>("Container", {0, 0, 0});
  At<RoeShop>("Roe Shop", {-3, 0, 0});
  auto* tools = At<ToolShop>("Tool Shop", {3, 0, 0});
  auto toolBrain = std::make_shared<ToolShopBrain>();
  toolBrain->rollLevelCosts = {50};
  toolBrain->rollBrain = Asset<RollBrain>("RollBrain");
  toolBrain->rollBrain->forces = {1, 2};
  tools->shopBrain = static_cast<ToolShopBrain*>(engine->resources().Add(toolBrain));
  Plot("Hidden Plot", {0, 0, 9}, 10, false);
  Plot("Dear Plot", {0, 0, 6}, 80);
  Plot("Plot", {0, 0, 4}, 40);
  auto* nearEmpty = At<Fish>("Empty Fish", {1, 0, 1});
  auto* far = At<Fish>("Far Fish", {0, 0, -7});
  auto* near = At<Fish>("Near Fish", {0, 0, -5});
  far->SetRoeCount(3);
  near->SetRoeCount(2);
  nearEmpty->SetRoeCount(0);

  struct Case {
    float fill;
    int32_t gold;
    Objective kind;
    engine::Vec3 at;
  } cases[] = {
      {1.0f, 500, Objective::Sell, {-3, 0, 0}}, {0.5f, 45, Objective::Buy, {0, 0, 4}},
      {0.5f, 60, Objective::Buy, {0, 0, 4}},    {0.5f, 39, Objective::Roll, {0, 0, -5}},
  };
  for (const Case& c : cases) {
    container->fillPercent = c.fill;
    SetGold(c.gold);
    const auto goal = Goal();
    EXPECT_EQ(goal.kind, c.kind) << "fill " << c.fill << ", gold " << c.gold;
    EXPECT_EQ(goal.at, c.at) << "fill " << c.fill << ", gold " << c.gold;
  }
  // The upgrade is the cheapest once the plot is bought.
  for (Land* l : engine->FindObjectsOfType<Land>())
    if (l->brain->GetName() == "Plot") l->brain->isUnlocked = true;
  SetGold(60);
  EXPECT_EQ(Goal().kind, Objective::Buy);
  EXPECT_EQ(Goal().at, (engine::Vec3{3, 0, 0}));

  SetGold(0);
  near->SetRoeCount(0);
  far->SetRoeCount(0);
  EXPECT_EQ(Goal().kind, Objective::Sell) << "roe carried and nothing else to do";
  // Nothing to buy, roll or sell: never no lead. The shop or plot farthest from the fish,
  // where they leave the view and refill, and the idle fisherman once there is one.
  container->fillPercent = 0;
  EXPECT_EQ(Goal().kind, Objective::Idle);
  EXPECT_EQ(Goal().at, (engine::Vec3{-3, 0, 0}));
  At<IdleFisherman>("Idle Fisherman", {5, 0, 5});
  EXPECT_EQ(Goal().kind, Objective::Idle);
  EXPECT_EQ(Goal().at, (engine::Vec3{5, 0, 5}));
}

TEST_F(GuidanceTest, FullShowsWhileTheContainerIsFullAndItsSoundOnlyWhenItFills) {
  auto* container = At<RoeContainer>("Container", {0, 0, 0});
  engine::SceneObject& text = engine->CreateObject("Text");
  auto* full = At<ContainerFullLabel>("Full Label", {0, 0, 0});
  full->container = container;
  full->label = &text;
  int sounds = 0;
  full->OnFull.AddListener([&] { ++sounds; });
  Frames(1);
  EXPECT_FALSE(text.activeSelf());
  container->fillPercent = 1;
  Frames(3);
  EXPECT_TRUE(text.activeSelf());
  EXPECT_EQ(sounds, 1) << "once per filling, not every frame it stays full";
  container->fillPercent = 0.7f;
  Frames(1);
  EXPECT_FALSE(text.activeSelf());
  container->fillPercent = 1;
  Frames(1);
  EXPECT_EQ(sounds, 2);
}

// Each gain takes a label that rises and fades and then goes; more gains than labels
// reuse the oldest. Only a rise of the balance shows, by how much it rose.
TEST_F(GuidanceTest, GainsRiseAsPlusLabelsAndFadeOut) {
  engine::SceneObject& canvas = engine->CreateObject("Canvas");
  canvas.AddComponent<engine::Canvas>();
  auto* target = &engine->CreateObject("Fisherman");
  engine::SceneObject& o = engine->CreateObject("Gain Labels", nullptr, &canvas.transform());
  auto* gains = o.AddComponent<QuendoLibrary::GainLabels>();
  gains->duration = 1;
  std::vector<engine::WorldLabel*> labels;
  for (int i = 0; i < 2; ++i) {
    auto* l = engine->CreateObject("Gain", nullptr, &o.transform()).AddComponent<engine::WorldLabel>();
    l->target = target;
    labels.push_back(l);
    gains->labels.push_back(l);
  }
  auto* count = o.AddComponent<QuendoScripting::RisingCount>();
  count->OnGain.AddListener([gains](int32_t n) { gains->Show(n); });
  o.SetActive(false);
  o.SetActive(true);  // enabling again takes the labels as they are authored

  count->Report(100);  // the baseline: no label
  count->Report(80);   // a spend: no label
  EXPECT_FALSE(labels[0]->gameObject().activeSelf());
  count->Report(1280);
  EXPECT_TRUE(labels[0]->gameObject().activeSelf());
  EXPECT_EQ(labels[0]->text(), "+" + QCurrency::CurrencyManager::GetCurrencyText(1200));
  const float start = labels[0]->screenOffset.y;
  Frames(20);
  EXPECT_GT(labels[0]->screenOffset.y, start);
  EXPECT_LT(labels[0]->alpha(), 1.0f);
  count->Report(1290);
  count->Report(1300);  // both labels taken: the oldest is reused
  EXPECT_EQ(labels[0]->text(), "+10");
  EXPECT_EQ(labels[1]->text(), "+10");
  Frames(40);
  EXPECT_FALSE(labels[0]->gameObject().activeSelf());
  EXPECT_FALSE(labels[1]->gameObject().activeSelf());
}

}  // namespace
