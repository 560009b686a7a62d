#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "engine/render/Matrix4.h"

namespace {

using engine::Matrix4;
using engine::Quat;
using engine::Transform;
using engine::Vec3;
using TransformTest = testing_support::EngineTest;

// The map afresh: the 4x4 products of every local matrix along the chain, root first.
Matrix4 ChainProduct(const Transform& t) {
  const Matrix4 local = Matrix4::TRS(t.localPosition(), t.localRotation(), t.localScale());
  return t.parent() ? ChainProduct(*t.parent()) * local : local;
}

// A point taken to the world the plain way: through each level's scale, rotation and
// position in turn, up to the root.
Vec3 WalkToRoot(const Transform& t, Vec3 p) {
  for (const Transform* level = &t; level; level = level->parent())
    p = level->localPosition() + level->localRotation() * Vec3::Scale(level->localScale(), p);
  return p;
}

// A forest of transforms under random edits: moves, turns and scales (local and world),
// re-parenting with and without keeping the world pose, and values set to what they
// already are. Between edits a random few are read, so the kept maps are a mix of fresh and
// stale. After every edit each transform's kept map must have the bits of the chain's 4x4
// products, and points must land where the walk to the root puts them.
TEST_F(TransformTest, KeptWorldMapsFollowRandomEditsAndReparenting) {
  std::mt19937 rng(7);
  auto uniform = [&](float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(rng); };
  auto randomVec = [&](float lo, float hi) { return Vec3{uniform(lo, hi), uniform(lo, hi), uniform(lo, hi)}; };
  std::vector<Transform*> all;
  for (int i = 0; i < 14; ++i) {
    Transform* parent = i >= 3 ? all[rng() % all.size()] : nullptr;
    Transform& t = engine->CreateObject("t" + std::to_string(i), nullptr, parent).transform();
    t.SetLocalPosition(randomVec(-5, 5));
    t.SetLocalRotation(Quat::Euler(randomVec(0, 360)));
    all.push_back(&t);
  }
  const Vec3 probe{0.7f, -1.3f, 2.1f};
  for (int edit = 0; edit < 1500; ++edit) {
    for (int r = 0; r < 3; ++r) (void)all[rng() % all.size()]->position();
    Transform& t = *all[rng() % all.size()];
    switch (rng() % 8) {
      case 0: t.SetLocalPosition(randomVec(-5, 5)); break;
      case 1: t.SetLocalRotation(Quat::Euler(randomVec(0, 360))); break;
      case 2: t.SetLocalScale(randomVec(0.3f, 2.5f)); break;
      case 3: t.SetPosition(randomVec(-20, 20)); break;
      case 4: t.SetRotation(Quat::Euler(randomVec(0, 360))); break;
      case 5: t.SetParent(rng() % 3 ? all[rng() % all.size()] : nullptr, rng() % 2 == 0); break;  // cycles refused
      case 6: t.SetLocalPosition(t.localPosition()); break;
      case 7: t.SetLocalScale(Vec3{1, 1, 1}); break;
    }
    for (const Transform* each : all) {
      const Matrix4 fresh = ChainProduct(*each);
      const Matrix4 kept = Matrix4::FromAffine(each->localToWorld());
      for (int i = 0; i < 16; ++i) ASSERT_EQ(kept.m[i], fresh.m[i]) << "entry " << i << " after edit " << edit;
      const Vec3 pos = each->position(), point = each->TransformPoint(probe);
      for (int k = 0; k < 3; ++k) ASSERT_EQ(pos[k], fresh.at(k, 3)) << "after edit " << edit;
      const Vec3 walked = WalkToRoot(*each, probe);
      // Scales up to 2.5 over a few levels put points tens of units out: a relative bound.
      const float tolerance = 1e-5f * (1 + walked.Magnitude());
      for (int k = 0; k < 3; ++k) ASSERT_NEAR(point[k], walked[k], tolerance) << "after edit " << edit;
    }
  }
}

// What counts as a change: a value with other bits (a zero's sign included) marks the
// transform and all below it stale; the same bits mark nothing.
TEST_F(TransformTest, OnlyAChangedValueMarksTheSubtreeStale) {
  Transform& top = engine->CreateObject("top").transform();
  Transform& child = engine->CreateObject("child", nullptr, &top).transform();
  top.SetLocalPosition({0, 1, 2});
  top.SetLocalRotation(Quat::Euler(10, 20, 30));
  struct Case {
    const char* what;
    void (*set)(Transform&);
    bool changes;
  };
  const Case cases[] = {
      {"the same position", [](Transform& t) { t.SetLocalPosition({0, 1, 2}); }, false},
      {"the same rotation", [](Transform& t) { t.SetLocalRotation(Quat::Euler(10, 20, 30)); }, false},
      {"the same world position", [](Transform& t) { t.SetPosition(t.position()); }, false},
      {"the same scale", [](Transform& t) { t.SetLocalScale({1, 1, 1}); }, false},
      {"a zero of the other sign", [](Transform& t) { t.SetLocalPosition({-0.0f, 1, 2}); }, true},
      {"another position", [](Transform& t) { t.SetLocalPosition({0, 1, 3}); }, true},
      {"another scale", [](Transform& t) { t.SetLocalScale({1, 2, 1}); }, true},
  };
  for (const Case& c : cases) {
    const Vec3 before = child.position();
    const uint64_t topVersion = top.worldVersion(), childVersion = child.worldVersion();
    c.set(top);
    EXPECT_EQ(top.worldVersion() != topVersion, c.changes) << c.what;
    EXPECT_EQ(child.worldVersion() != childVersion, c.changes) << c.what;
    if (!c.changes) {
      EXPECT_TRUE(child.position() == before) << c.what;
    }
  }
}

}  // namespace
