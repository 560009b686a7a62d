// Rays and spheres straight down that only ask whether they hit (floor probes, the walk
// map) are answered without Bullet where that is certain; the answer must always be Bullet's.
#include <algorithm>
#include <functional>
#include <limits>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "PhysicsFixture.h"
#include "engine/physics/CylinderCollider.h"

namespace physics_test {
namespace {

struct DownRayFixture : PhysicsFixture {
  // Whether the hit-or-miss answer differs from the full ray test's; "" when they agree.
  std::string Disagreement(Vec3 from, float length, LayerMask mask, QueryTriggers triggers) {
    RaycastHit hit;
    const Ray ray{from, {0, -1, 0}};
    const bool full = world.Raycast(ray, hit, length, mask, triggers);
    if (world.Raycast(ray, length, mask, triggers) == full) return "";
    return "at " + std::to_string(from.x) + ", " + std::to_string(from.y) + ", " + std::to_string(from.z) +
           (full ? ": Bullet hits" : ": Bullet misses");
  }

  // A deck turned and scaled, a box off its object's centre under a scaled parent, a round
  // patch, a tilted ramp, a ball, a trigger and a deck on another layer.
  void Floors() {
    BoxCollider& deck = Box("deck", {0, -0.1f, 0}, {1, 1, 1});
    deck.transform().SetLocalScale({5, 0.202f, 6});
    deck.transform().SetRotation(Quat::Euler(0, 30, 0));
    SceneObject& parent = Make("parent", {-4, 0, 3});
    parent.transform().SetLocalScale({2, 1, 0.5f});
    BoxCollider& offset = *Make("offset", {-4, -0.3f, 3}, &parent.transform()).AddComponent<BoxCollider>();
    offset.SetCenter({0.5f, 0, 1});
    offset.SetSize({1.5f, 0.4f, 3});
    SceneObject& patch = Make("patch", {3, -0.25f, -3});
    patch.transform().SetLocalScale({3, 0.5f, 3});
    patch.AddComponent<CylinderCollider>();
    Box("ramp", {-3, -0.2f, -3}, {2, 0.3f, 2}).transform().SetRotation(Quat::Euler(12, 0, 5));
    Make("ball", {4, 0, 3}).AddComponent<SphereCollider>()->SetRadius(0.8f);
    Box("trigger", {0, 0, 4.5f}, {2, 0.5f, 1}).SetTrigger(true);
    Box("other layer", {0, 0, -4.5f}, {3, 0.2f, 1}, 5);
    Step(1);
  }
};

// Floors of every kind, probed on a fine grid that crosses every edge, from above, from
// inside and from too high to reach; and swept by a small sphere.
TEST_F(DownRayFixture, AnswersAsBulletDoesAcrossEveryEdge) {
  Floors();
  std::vector<std::string> wrong;
  for (LayerMask mask : {LayerMask::All(), LayerMask::Of(0)})
    for (QueryTriggers triggers : {QueryTriggers::Ignore, QueryTriggers::Collide})
      for (float top : {1.0f, -0.05f, 2.5f})
        for (float z = -6; z <= 6; z += 0.043f)
          for (float x = -6; x <= 6; x += 0.043f)
            if (std::string d = Disagreement({x, top, z}, 2, mask, triggers); !d.empty()) wrong.push_back(d);
  EXPECT_TRUE(wrong.empty()) << wrong.size() << " rays disagree, first " << wrong.front();

  // Spheres swept straight down, as the walk map finds props.
  int sweepsWrong = 0;
  for (float z = -6; z <= 6; z += 0.087f)
    for (float x = -6; x <= 6; x += 0.087f) {
      RaycastHit hit;
      const Vec3 from(x, 3, z);
      sweepsWrong += world.SphereCast(from, 0.18f, {0, -1, 0}, hit, 6, LayerMask::All()) !=
                     world.SphereCast(from, 0.18f, {0, -1, 0}, 6, LayerMask::All());
    }
  EXPECT_EQ(sweepsWrong, 0);
}

// Rays asked together answer as each asked alone with the shortcuts off, in order; asked to
// stop at a miss they end with the first one. A malformed ray among them hits nothing.
TEST_F(DownRayFixture, RaysAskedTogetherAnswerAsEachAlone) {
  Floors();
  const float nan = std::numeric_limits<float>::quiet_NaN();
  int wrong = 0;
  for (QueryTriggers triggers : {QueryTriggers::Ignore, QueryTriggers::Collide})
    for (float z = -6; z <= 6; z += 0.21f) {
      std::vector<Vec3> row;
      for (int i = 0; i < 150; ++i) row.push_back({-2.2f + 0.03f * i, i == 100 ? nan : 1.0f, z});  // over 64: batches
      std::vector<bool> alone;
      world.SetShortcuts(false);
      for (Vec3 from : row) alone.push_back(world.Raycast({from, {0, -1, 0}}, 2, LayerMask::All(), triggers));
      world.SetShortcuts(true);
      for (bool stopAtMiss : {false, true}) {
        std::unique_ptr<bool[]> hits(new bool[row.size()]);
        const size_t answered = world.RaycastEach(row, {0, -1, 0}, 2, LayerMask::All(), triggers, stopAtMiss,
                                                  {hits.get(), row.size()});
        const size_t firstMiss = std::find(alone.begin(), alone.end(), false) - alone.begin();
        const size_t expected = stopAtMiss ? std::min(firstMiss + 1, row.size()) : row.size();
        wrong += answered != expected;
        for (size_t i = 0; i < std::min(answered, expected); ++i) wrong += hits[i] != alone[i];
      }
    }
  EXPECT_EQ(wrong, 0);
}

// The answer follows every change of what the ray could see.
TEST_F(DownRayFixture, FollowsEveryChangeOfTheFloor) {
  BoxCollider& deck = Box("deck", {0, 0, 0}, {2, 0.2f, 2});
  const Ray ray{{0.5f, 1, 0.5f}, {0, -1, 0}};
  const LayerMask mask = LayerMask::Of(0);
  BoxCollider* added = nullptr;
  struct Change {
    const char* what;
    std::function<void()> act;
    bool hit;
  };
  const std::vector<Change> changes = {
      {"as placed", [] {}, true},
      {"moved away, seen at the next step", [&] { deck.transform().SetPosition({3, 0, 0}); Step(1); }, false},
      {"grown back under the ray", [&] { deck.SetSize({8, 0.2f, 2}); }, true},
      {"made a trigger", [&] { deck.SetTrigger(true); }, false},
      {"solid again", [&] { deck.SetTrigger(false); }, true},
      {"disabled", [&] { deck.SetEnabled(false); }, false},
      {"a new deck under the ray", [&] { added = &Box("new", {0, -0.5f, 0}, {2, 0.2f, 2}); }, true},
      {"its object leaves the layer", [&] { added->gameObject().SetLayer(3); }, false},
  };
  for (const Change& c : changes) {
    c.act();
    EXPECT_EQ(world.Raycast(ray, 2, mask, QueryTriggers::Ignore), c.hit) << c.what;
    EXPECT_EQ(Disagreement(ray.origin, 2, mask, QueryTriggers::Ignore), "") << c.what;
  }
}

// Random levels of every collider kind (boxes, balls, capsules along each axis, cylinders and
// bumpy meshes, turned, tilted, scaled, some of them triggers or on another layer), probed
// at random points by rays and small balls going straight down: every hit-or-miss answer
// must be the one Bullet gives with the shortcuts off. The seed is in every message.
TEST_F(DownRayFixture, AnswersAsBulletDoesOverRandomLevelsOfEveryKind) {
  for (uint32_t seed = 1; seed <= 6; ++seed) {
    std::mt19937 random(seed);
    auto uniform = [&](float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(random); };
    std::vector<SceneObject*> made;
    for (int i = 0; i < 14; ++i) {
      SceneObject& o = Make("prop " + std::to_string(i), {uniform(-5, 5), uniform(-0.6f, 0.6f), uniform(-5, 5)});
      o.transform().SetRotation(Quat::Euler(i % 3 == 0 ? uniform(-20, 20) : 0, uniform(0, 360), 0));
      o.transform().SetLocalScale({uniform(0.5f, 2), uniform(0.3f, 1.5f), uniform(0.5f, 2)});
      Collider* c = nullptr;
      switch (i % 5) {
        case 0: {
          auto* box = o.AddComponent<BoxCollider>();
          box->SetSize({uniform(0.3f, 2), uniform(0.1f, 1), uniform(0.3f, 2)});
          box->SetCenter({uniform(-0.5f, 0.5f), 0, uniform(-0.5f, 0.5f)});
          c = box;
          break;
        }
        case 1:
          c = o.AddComponent<SphereCollider>();
          static_cast<SphereCollider*>(c)->SetRadius(uniform(0.2f, 1));
          break;
        case 2: {
          auto* capsule = o.AddComponent<CapsuleCollider>();
          capsule->SetRadius(uniform(0.1f, 0.5f));
          capsule->SetHeight(uniform(1, 2.5f));
          capsule->SetDirection(i % 3);
          c = capsule;
          break;
        }
        case 3: {
          auto* cylinder = o.AddComponent<CylinderCollider>();
          cylinder->SetRadius(uniform(0.2f, 1));
          cylinder->SetHeight(uniform(0.2f, 1.5f));
          c = cylinder;
          break;
        }
        default: {
          auto grid = MakeGrid(5, uniform(1, 3));
          for (Vec3& v : grid->vertices) v.y = uniform(-0.2f, 0.2f);
          c = o.AddComponent<MeshCollider>();
          static_cast<MeshCollider*>(c)->SetMesh(grid);
        }
      }
      if (i == 6) c->SetTrigger(true);
      if (i == 9) o.SetLayer(5);
      made.push_back(&o);
    }
    Step(1);

    std::vector<std::string> wrong;
    auto compare = [&](const char* what, Vec3 at, auto query) {
      world.SetShortcuts(true);
      const bool fast = query();
      world.SetShortcuts(false);
      const bool bullet = query();
      world.SetShortcuts(true);
      if (fast != bullet)
        wrong.push_back(std::string(what) + " at " + std::to_string(at.x) + ", " + std::to_string(at.y) + ", " +
                        std::to_string(at.z) + (bullet ? ": Bullet hits" : ": Bullet misses"));
    };
    for (int n = 0; n < 3000; ++n) {
      const Vec3 at(uniform(-6, 6), uniform(-0.5f, 2.5f), uniform(-6, 6));
      const float length = uniform(0.2f, 4);
      const LayerMask mask = n % 2 ? LayerMask::All() : LayerMask::Of(0);
      const QueryTriggers triggers = n % 3 ? QueryTriggers::Ignore : QueryTriggers::Collide;
      compare("ray", at, [&] { return world.Raycast({at, {0, -1, 0}}, length, mask, triggers); });
      if (n % 4 == 0) {
        const float radius = uniform(0.05f, 0.5f);
        compare("ball", at, [&] { return world.SphereCast(at, radius, {0, -1, 0}, length, mask, triggers); });
      }
    }
    EXPECT_TRUE(wrong.empty()) << "seed " << seed << ": " << wrong.size() << " answers disagree, first "
                               << wrong.front();
    for (SceneObject* o : made) engine.Destroy(o);
    Step(1);
  }
}

}  // namespace
}  // namespace physics_test
