// The walk area on a small world: a deck with a crate across its middle and an island out
// of reach. Paths go round the crate, none reaches the island, a search gives the same path
// whatever searches ran before it, and the area follows every change of the colliders.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <optional>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/data/Content.h"
#include "engine/runtime/Runtime.h"
#include "game/GameTypes.h"
#include "game/economy/Land.h"
#include "game/player/Fisherman.h"
#include "game/player/WalkArea.h"
#include "game/player/WalkLimits.h"

namespace {

using engine::Vec3;
using QuendoLibrary::WalkArea;

constexpr int kFloor = 11, kProps = 12, kOther = 3;
constexpr float kRoom = 0.8f;

struct WalkAreaWorld : ::testing::Test {
  engine::Engine engine{engine::EngineConfig{.dataDirectory = {}, .seed = 5489u, .consoleLog = false}};
  engine::PhysicsWorld& world = engine::PhysicsWorld::Install(engine);
  engine::BoxCollider* crate = nullptr;
  engine::BoxCollider* island = nullptr;
  engine::BoxCollider* plank = nullptr;

  WalkAreaWorld() {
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
  WalkArea Measured() {
    WalkArea area;
    area.Update(engine, 1u << kFloor, 1u << kProps, kRoom);
    return area;
  }
};

bool Same(const std::vector<Vec3>& a, const std::vector<Vec3>& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (a[i].x != b[i].x || a[i].y != b[i].y || a[i].z != b[i].z) return false;
  return true;
}

TEST_F(WalkAreaWorld, PathsGoRoundPropsAndNotOverWater) {
  WalkArea map = Measured();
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
  // Keeping off a spot in the gap right of the crate takes the way left of it; with both
  // gaps kept off it goes through one of them all the same.
  const std::vector<Vec3> right = {Vec3(4.25f, 0, 0)}, both = {Vec3(4.25f, 0, 0), Vec3(-4.25f, 0, 0)};
  const std::vector<Vec3> left = map.Path(south, north, right, 1.8f);
  ASSERT_FALSE(left.empty());
  for (const Vec3& p : left) {
    if (std::fabs(p.z) < 1.0f) {
      EXPECT_LT(p.x, 0.0f) << "past the spot kept off";
    }
  }
  EXPECT_FALSE(map.Path(south, north, both, 1.8f).empty());
  EXPECT_FALSE(map.Clear(south, north)) << "the crate stands between them";
  EXPECT_TRUE(map.Clear(south, Vec3(0, 0, -3)));

  // Other searches on the same map, then the first one again, and on a map measured afresh.
  for (auto [from, to] : {std::pair{north, south}, {Vec3(-2, 0, 5), Vec3(2, 0, -5)}, {south, island}})
    map.Path(from, to);
  EXPECT_TRUE(Same(map.Path(south, north), across));
  WalkArea fresh = Measured();
  EXPECT_TRUE(Same(fresh.Path(south, north), across));
}

// The spot farthest from a few points is one he can reach: on the deck's far corner from
// them, never on the island out of reach, and none from off the area.
TEST_F(WalkAreaWorld, FarthestSpotIsOneHeCanReach) {
  WalkArea map = Measured();
  const std::vector<Vec3> fish = {Vec3(-4, 0, -8), Vec3(4, 0, -8)};
  const std::optional<Vec3> spot = map.FarthestFrom(Vec3(0, 0, -7), fish);
  ASSERT_TRUE(spot);
  EXPECT_GT(spot->z, 7.5f) << "not the far end of the deck";
  EXPECT_LT(std::fabs(spot->x), 6.0f) << "off the deck, on the island";
  EXPECT_FALSE(map.Path(Vec3(0, 0, -7), *spot).empty());
  EXPECT_FALSE(map.FarthestFrom(Vec3(30, 0, 30), fish));
}

// Which straight ways over the deck stay on open cells: a picture of the whole area.
std::vector<bool> Openings(const WalkArea& map) {
  std::vector<bool> out;
  for (float z = -9; z <= 9; z += 0.5f)
    for (float x = -5.5f; x <= 5.5f; x += 0.5f) out.push_back(map.Clear(Vec3(x, 0, z), Vec3(x + 0.5f, 0, z + 0.5f)));
  return out;
}

// The area kept is measured again after every kind of change of a collider on its layers,
// and then holds the cells of one measured afresh; while nothing changed it is not measured.
TEST_F(WalkAreaWorld, MeasuresAgainAfterEveryChange) {
  WalkArea map = Measured();
  const std::vector<bool> first = Openings(map);
  const Vec3 south(0, 0, -7), north(0.5f, 0, 7);
  ASSERT_FALSE(map.Clear(south, north));
  engine.RunFrame(engine.time().fixedDeltaTime());
  EXPECT_FALSE(map.Update(engine, 1u << kFloor, 1u << kProps, kRoom)) << "measured again with nothing changed";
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
      {"moved to a layer that is no prop", [&] { crate->gameObject().SetLayer(kOther); }, true},
      {"a prop again", [&] { crate->gameObject().SetLayer(kProps); }, false},
      {"the island beside the deck", [&] { island->transform().SetPosition({7.4f, -0.1f, -7}); }, false},
      {"a plank out to it", [&] { plank = &Box("plank", {6.6f, -0.1f, -7}, {2, 0.2f, 1.6f}, kFloor); }, false},
      {"the plank turned", [&] { plank->transform().SetRotation(engine::Quat::Euler({0, 35, 0})); }, false},
      {"the plank gone", [&] { engine.DestroyImmediate(&plank->gameObject()); }, false},
      {"the island back", [&] { island->transform().SetPosition({12, -0.1f, 0}); }, false},
  };
  for (const Change& c : changes) {
    c.act();
    engine.RunFrame(engine.time().fixedDeltaTime());
    EXPECT_TRUE(map.Update(engine, 1u << kFloor, 1u << kProps, kRoom)) << c.what << ": not noticed";
    EXPECT_EQ(map.Clear(south, north), c.clear) << c.what;
    EXPECT_EQ(Openings(map), Openings(Measured())) << c.what << ": not as measured afresh";
    EXPECT_TRUE(map.SameCells(Measured())) << c.what << ": not as measured afresh";
  }
  EXPECT_EQ(Openings(map), first);
}

// The area's bounds are the floor's: a deck far out, joined by a long plank, is walked to,
// and the more room asked for, the fewer ways fit.
TEST_F(WalkAreaWorld, ReachesWhereverTheFloorGoes) {
  Box("pier", {31, -0.1f, 0}, {50.4f, 0.2f, 2.4f}, kFloor);
  Box("far deck", {60, -0.1f, 30}, {8, 0.2f, 62}, kFloor);
  engine.RunFrame(engine.time().fixedDeltaTime());
  WalkArea map = Measured();
  const std::vector<Vec3> out = map.Path(Vec3(0, 0, -7), Vec3(60, 0, 55));
  ASSERT_FALSE(out.empty());
  EXPECT_LT(std::hypot(out.back().x - 60, out.back().z - 55), 0.5f);
  WalkArea wide;
  wide.Update(engine, 1u << kFloor, 1u << kProps, 1.3f);
  EXPECT_TRUE(wide.Path(Vec3(0, 0, -7), Vec3(60, 0, 55)).empty()) << "the pier is too narrow for that room";
}

// The shipped level with its fisherman, whose walk limits say which layers are floor and
// which are props.
struct WalkAreaShippedLevel : ::testing::Test {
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
  static void Buy(Land& land) {
    if (land.brain) land.brain->isUnlocked = true;
    land.Open(true);
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) e.RunFrame(1.0f / 30.0f);
  }
};

// Its plots closed and then all open: the area measured with the physics world's shortcuts
// (floor rays asked a row at a time, answers taken from the colliders' boxes) holds the same
// cells as the area measured with every query asked of Bullet.
TEST_F(WalkAreaShippedLevel, MeasuresAsBulletAnswersEveryCell) {
  engine::PhysicsWorld& world = *engine::PhysicsWorld::Of(e);
  for (bool plotsOpen : {false, true}) {
    if (plotsOpen) {
      for (Land* land : e.FindObjectsOfType<Land>(true)) Buy(*land);
      Frames(90);  // the plots rise into place
    }
    WalkArea fast, full;
    world.SetShortcuts(true);
    fast.Update(*limits);
    world.SetShortcuts(false);
    full.Update(*limits);
    world.SetShortcuts(true);
    EXPECT_TRUE(fast.SameCells(full)) << (plotsOpen ? "all plots open" : "no plot open");
  }
}

// As the game keeps it: one area brought up to date while plot after plot is bought holds
// the cells of an area measured afresh.
TEST_F(WalkAreaShippedLevel, PlotsBoughtOneByOneMeasureAsAFreshArea) {
  WalkArea kept;
  kept.Update(*limits);
  std::vector<Land*> lands = e.FindObjectsOfType<Land>(true);
  ASSERT_GE(lands.size(), 2u);
  for (size_t i = 0; i < lands.size(); ++i) {
    Buy(*lands[i]);
    for (int frames : {5, 40}) {  // as the plot rises, and once it stands
      Frames(frames);
      kept.Update(*limits);
      WalkArea fresh;
      fresh.Update(*limits);
      EXPECT_TRUE(kept.SameCells(fresh)) << "plot " << i << " after " << frames << " frames";
    }
  }
}

}  // namespace
