// The scripted player's walk map on a small world: a deck with a crate across its middle and
// an island out of reach. Paths go round the crate, none reaches the island, and a search
// gives the same path whatever searches ran before it on the same map.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

#include "app/WalkMap.h"
#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/data/Content.h"
#include "engine/runtime/Runtime.h"
#include "game/GameTypes.h"
#include "game/economy/Land.h"
#include "game/player/Fisherman.h"
#include "game/player/WalkLimits.h"

namespace {

using engine::Vec3;

constexpr int kFloor = 11, kProps = 12;

struct WalkMapWorld : ::testing::Test {
  engine::Engine engine{engine::EngineConfig{.dataDirectory = {}, .seed = 5489u, .consoleLog = false}};
  engine::PhysicsWorld& world = engine::PhysicsWorld::Install(engine);
  engine::BoxCollider* crate = nullptr;
  engine::BoxCollider* island = nullptr;
  engine::BoxCollider* plank = nullptr;

  WalkMapWorld() {
    Box("deck", {0, -0.1f, 0}, {12, 0.2f, 20}, kFloor);
    crate = &Box("crate", {0, 0.5f, 0}, {5, 1, 1}, kProps);
    island = &Box("island", {12, -0.1f, 0}, {3, 0.2f, 3}, kFloor);
    engine.RunFrame(engine.time().fixedDeltaTime());
  }
  engine::BoxCollider& Box(const char* name, Vec3 at, Vec3 size, int layer) {
    engine::SceneObject& o = engine.CreateObject(name);
    o.transform().SetPosition(at);
    o.SetLayer(layer);
    auto* box = o.AddComponent<engine::BoxCollider>();
    box->SetSize(size);
    return *box;
  }
  static app::WalkMap Measured() {
    app::WalkMap map;
    map.Build(1u << kFloor, 1u << kProps);
    return map;
  }
};

bool Same(const std::vector<Vec3>& a, const std::vector<Vec3>& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (a[i].x != b[i].x || a[i].y != b[i].y || a[i].z != b[i].z) return false;
  return true;
}

TEST_F(WalkMapWorld, PathsGoRoundPropsAndNotOverWater) {
  app::WalkMap map = Measured();
  ASSERT_TRUE(map.built());
  const Vec3 south(0, 0, -7), north(0.5f, 0, 7), island(12, 0, 0);
  const std::vector<Vec3> across = map.Path(south, north);
  ASSERT_FALSE(across.empty());
  EXPECT_LT(std::hypot(across.back().x - north.x, across.back().z - north.z), 0.5f);
  for (const Vec3& p : across) {
    EXPECT_FALSE(std::fabs(p.x) < 3.0f && std::fabs(p.z) < 1.0f) << "through the crate at " << p.x << ", " << p.z;
    EXPECT_LT(std::fabs(p.x), 6.0f) << "off the deck";
  }
  EXPECT_TRUE(map.Path(south, island).empty());
  EXPECT_FALSE(map.Clear(south, north)) << "the crate stands between them";
  EXPECT_TRUE(map.Clear(south, Vec3(0, 0, -3)));

  // Other searches on the same map, then the first one again, and on a map measured afresh.
  for (auto [from, to] : {std::pair{north, south}, {Vec3(-2, 0, 5), Vec3(2, 0, -5)}, {south, island}})
    map.Path(from, to);
  EXPECT_TRUE(Same(map.Path(south, north), across));
  app::WalkMap fresh = Measured();
  EXPECT_TRUE(Same(fresh.Path(south, north), across));
}

// Which straight ways over the deck stay on open cells: a picture of the whole map.
std::vector<bool> Openings(const app::WalkMap& map) {
  std::vector<bool> out;
  for (float z = -9; z <= 9; z += 0.5f)
    for (float x = -5.5f; x <= 5.5f; x += 0.5f) out.push_back(map.Clear(Vec3(x, 0, z), Vec3(x + 0.5f, 0, z + 0.5f)));
  return out;
}

// A map measured again takes what was measured for the same colliders before, and measures
// afresh near what changed: moved, resized or gone, the crate, a floor that moves, a floor
// added and taken away. Each time the map holds the cells of one measured afresh.
TEST_F(WalkMapWorld, MeasuresAgainOnlyWhatChanged) {
  app::WalkMap map = Measured();
  const std::vector<bool> first = Openings(map);
  const Vec3 south(0, 0, -7), north(0.5f, 0, 7);
  ASSERT_FALSE(map.Clear(south, north));
  struct Change {
    const char* what;
    std::function<void()> act;
    bool clear;  // whether the straight way past the crate's place is open
  };
  const std::vector<Change> changes = {
      {"moved aside", [&] { crate->transform().SetPosition({-3.5f, 0.5f, 0}); }, true},
      {"back in place", [&] { crate->transform().SetPosition({0, 0.5f, 0}); }, false},
      {"made smaller", [&] { crate->SetSize({0.5f, 1, 1}); }, false},
      {"its size back", [&] { crate->SetSize({5, 1, 1}); }, false},
      {"disabled", [&] { crate->SetEnabled(false); }, true},
      {"enabled", [&] { crate->SetEnabled(true); }, false},
      {"the island beside the deck", [&] { island->transform().SetPosition({7.4f, -0.1f, -7}); }, false},
      {"a plank out to it", [&] { plank = &Box("plank", {6.6f, -0.1f, -7}, {2, 0.2f, 1.6f}, kFloor); }, false},
      {"the plank turned", [&] { plank->transform().SetRotation(engine::Quat::Euler({0, 35, 0})); }, false},
      {"the plank gone", [&] { engine.DestroyImmediate(&plank->gameObject()); }, false},
      {"the island back", [&] { island->transform().SetPosition({12, -0.1f, 0}); }, false},
  };
  for (const Change& c : changes) {
    c.act();
    engine.RunFrame(engine.time().fixedDeltaTime());
    map.Build(1u << kFloor, 1u << kProps);
    EXPECT_EQ(map.Clear(south, north), c.clear) << c.what;
    EXPECT_EQ(Openings(map), Openings(Measured())) << c.what << ": not as measured afresh";
    EXPECT_TRUE(map.SameCells(Measured())) << c.what << ": not as measured afresh";
  }
  EXPECT_EQ(Openings(map), first);
}

// The shipped level with its fisherman, whose walk limits say which layers are floor and
// which are props.
struct WalkMapShippedLevel : ::testing::Test {
  engine::Engine e{engine::EngineConfig::Quiet()};
  const QuendoLibrary::WalkLimits* limits = nullptr;

  void SetUp() override {
    engine::InstallHeadlessRuntime(e);
    engine::Content::Install(e, game::MakeTypeRegistry(), RR_SOURCE_DIR "/data");
    e.scenes().LoadScene("Base");
    for (int i = 0; i < 30 && !e.FindObjectOfType<Fisherman>(); ++i) e.RunFrame(1.0f / 30.0f);
    const Fisherman* fisherman = e.FindObjectOfType<Fisherman>();
    ASSERT_NE(fisherman, nullptr);
    limits = fisherman->GetComponent<QuendoLibrary::WalkLimits>();
    ASSERT_NE(limits, nullptr);
  }
  uint32_t floors() const { return static_cast<uint32_t>(limits->floorLayers); }
  uint32_t props() const { return static_cast<uint32_t>(limits->obstacleLayers); }
  static void Buy(Land& land) {
    if (land.brain) land.brain->isUnlocked = true;
    land.Open(true);
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) e.RunFrame(1.0f / 30.0f);
  }
};

// Its plots closed and then all open: the map measured with the physics world's shortcuts
// (floor rays asked a row at a time, answers taken from the colliders' boxes) holds the same
// cells as the map measured with every query asked of Bullet.
TEST_F(WalkMapShippedLevel, MeasuresAsBulletAnswersEveryCell) {
  engine::PhysicsWorld& world = *engine::PhysicsWorld::Of(e);
  for (bool plotsOpen : {false, true}) {
    if (plotsOpen) {
      for (Land* land : e.FindObjectsOfType<Land>(true)) Buy(*land);
      Frames(90);  // the plots rise into place
    }
    app::WalkMap fast, full;
    world.SetShortcuts(true);
    fast.Build(floors(), props());
    world.SetShortcuts(false);
    full.Build(floors(), props());
    world.SetShortcuts(true);
    EXPECT_TRUE(fast.SameCells(full)) << (plotsOpen ? "all plots open" : "no plot open");
    app::WalkMap noFloor;
    noFloor.Build(0, props());
    EXPECT_FALSE(fast.SameCells(noFloor)) << "the level's floor was not measured";
  }
}

// As the game measures it: one map kept while plot after plot is bought (each measured again
// near the plot that rose) holds the cells of a map measured afresh.
TEST_F(WalkMapShippedLevel, PlotsBoughtOneByOneMeasureAsAFreshMap) {
  app::WalkMap kept;
  kept.Build(floors(), props());
  std::vector<Land*> lands = e.FindObjectsOfType<Land>(true);
  ASSERT_GE(lands.size(), 2u);
  for (size_t i = 0; i < lands.size(); ++i) {
    Buy(*lands[i]);
    for (int frames : {5, 40}) {  // as the plot rises, and once it stands
      Frames(frames);
      kept.Build(floors(), props());
      app::WalkMap fresh;
      fresh.Build(floors(), props());
      EXPECT_TRUE(kept.SameCells(fresh)) << "plot " << i << " after " << frames << " frames";
    }
  }
}

}  // namespace
