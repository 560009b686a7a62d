// The walk limits keep the shape of the body and roller they measured while the transforms
// and sizes it comes from are the same. After each kind of change (the character moved,
// turned or re-parented, a part moved or scaled, a collider resized or replaced) moves and
// turns by a crate and along the deck's edge end where limits measuring afresh end them.
// The pose they last found clear and on the floor is kept while no collider of their layers
// changed: after a floor or a prop moved, came or went, the next move is checked again.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "EngineFixture.h"
#include "engine/math/SameBits.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/player/WalkLimits.h"

using engine::Quat;
using engine::Vec3;

namespace {

constexpr int kFloor = 11, kProps = 12;


class WalkLimitsShape : public testing_support::EngineTest {
 protected:
  WalkLimitsShape() {
    engine::PhysicsWorld::Install(*engine);
    deck = &Box("deck", {0, -0.1f, 0}, {6, 0.2f, 6}, kFloor);
    Box("crate", {0, 0.5f, 1.5f}, {2, 1, 0.6f}, kProps);
    holder = &engine->CreateObject("holder");
    root = &engine->CreateObject("fisherman");
    root->transform().SetParent(&holder->transform());
    engine::SceneObject& bodyPart = Part("body", {0, 0.6f, 0});
    body = bodyPart.AddComponent<engine::CapsuleCollider>();
    body->SetRadius(0.3f);
    body->SetHeight(1.2f);
    roller = Part("roller", {0, 0.2f, 0.6f}).AddComponent<engine::BoxCollider>();
    roller->SetSize({0.8f, 0.4f, 0.4f});
    other = Part("other roller", {0.1f, 0.2f, 0.7f}).AddComponent<engine::BoxCollider>();
    other->SetSize({1.0f, 0.4f, 0.3f});
    kept = Limits();
    engine->RunFrame(engine->time().fixedDeltaTime());
  }
  engine::BoxCollider& Box(const char* name, Vec3 at, Vec3 size, int layer) {
    engine::SceneObject& o = engine->CreateObject(name);
    o.transform().SetPosition(at);
    o.SetLayer(layer);
    auto* box = o.AddComponent<engine::BoxCollider>();
    box->SetSize(size);
    return *box;
  }
  engine::SceneObject& Part(const char* name, Vec3 at) {
    engine::SceneObject& o = engine->CreateObject(name);
    o.transform().SetParent(&root->transform());
    o.transform().SetLocalPosition(at);
    return o;
  }
  QuendoLibrary::WalkLimits* Limits() {
    auto* limits = root->AddComponent<QuendoLibrary::WalkLimits>();
    limits->body = engine::Ref<engine::CapsuleCollider>(body);
    limits->roller = engine::Ref<engine::BoxCollider>(kept ? kept->roller.Get() : roller);
    limits->floorLayers = 1 << kFloor;
    limits->obstacleLayers = 1 << kProps;
    return limits;
  }
  // Asks the kept limits and new ones the same moves and turns near the crate and the edge.
  // Each asks from a pose of its own, so that neither has checked it before.
  void ExpectSameAnswers(const char* what) {
    const Vec3 root0 = root->transform().position();
    const Quat turn0 = root->transform().rotation();
    for (int i = 0; i < 6; ++i) {
      const Vec3 from = root0 + Vec3(-1.2f + 0.47f * static_cast<float>(i), 0, 0.1f * static_cast<float>(i));
      for (Vec3 move : {Vec3(0, 0, 0.6f), Vec3(0.3f, 0, 0.5f), Vec3(0, 0, -3.5f), Vec3(3, 0, 0)}) {
        QuendoLibrary::WalkLimits* fresh = Limits();
        EXPECT_TRUE(SameBits(kept->LimitMove(from, from + move), fresh->LimitMove(from, from + move)))
            << what << ", from " << i << " by " << move.x << ", " << move.z;
        const Quat to = Quat::Euler({0, 40.0f + 25.0f * static_cast<float>(i), 0}) * turn0;
        const Vec3 at = from + move * 0.5f;
        EXPECT_TRUE(SameBits(kept->LimitTurn(at, turn0, to), fresh->LimitTurn(at, turn0, to)))
            << what << ", turning at " << i;
        engine->DestroyImmediate(fresh);
      }
    }
  }

  engine::BoxCollider* deck = nullptr;
  engine::SceneObject* holder = nullptr;
  engine::SceneObject* root = nullptr;
  engine::CapsuleCollider* body = nullptr;
  engine::BoxCollider* roller = nullptr;
  engine::BoxCollider* other = nullptr;
  QuendoLibrary::WalkLimits* kept = nullptr;
};

TEST_F(WalkLimitsShape, AKeptShapeAnswersAsOneMeasuredAfresh) {
  struct Change {
    const char* what;
    std::function<void()> act;
  };
  const std::vector<Change> changes = {
      {"as placed", [] {}},
      {"moved", [&] { root->transform().SetPosition({0.2f, 0, -0.3f}); }},
      {"turned", [&] { root->transform().SetRotation(Quat::Euler({0, 30, 0})); }},
      {"carried", [&] { holder->transform().SetPosition({-0.25f, 0, 0.15f}); }},
      {"carried and turned", [&] { holder->transform().SetRotation(Quat::Euler({0, -20, 0})); }},
      {"roller moved", [&] { roller->transform().SetLocalPosition({0.05f, 0.2f, 0.75f}); }},
      {"roller scaled", [&] { roller->transform().SetLocalScale({1.4f, 1, 1.2f}); }},
      {"roller resized", [&] { roller->SetSize({1.2f, 0.4f, 0.5f}); }},
      {"roller's centre", [&] { roller->SetCenter({0.1f, 0, 0.15f}); }},
      {"body moved", [&] { body->transform().SetLocalPosition({0.1f, 0.6f, -0.05f}); }},
      {"body's radius", [&] { body->SetRadius(0.4f); }},
      {"body's height", [&] { body->SetHeight(2.0f); }},
      {"body's centre", [&] { body->SetCenter({0, 0.3f, 0.1f}); }},
      {"another roller", [&] { kept->roller = engine::Ref<engine::BoxCollider>(other); }},
      {"no roller", [&] { kept->roller = engine::Ref<engine::BoxCollider>(); }},
  };
  for (const Change& c : changes) {
    c.act();
    ExpectSameAnswers(c.what);
  }
}

// He stands clear on the deck, near its left edge, and has just walked; then the world
// around him changes between two steps. The pose he stands in must be checked again, as
// limits that never saw it would check it.
TEST_F(WalkLimitsShape, AColliderThatMovedOrCameSinceTheLastStepIsSeenByTheNext) {
  struct Change {
    const char* what;
    std::function<void(Vec3 at)> act;
  };
  engine::BoxCollider* dropped = nullptr;
  const std::vector<Change> changes = {
      // Off the floor nothing holds him; limits trusting the old pose would keep him stuck.
      {"the deck moved away", [&](Vec3) { deck->transform().SetPosition({20, -0.1f, 0}); }},
      // Inside a prop that came onto him he may walk out, along the edge too.
      {"a crate dropped on him", [&](Vec3 at) { dropped = &Box("crate", at + Vec3(0, 0.5f, 0), {1.6f, 1, 1.6f}, kProps); }},
  };
  for (const Change& c : changes) {
    const Vec3 start(-2.5f, 0, -1.0f);
    const Vec3 at = kept->LimitMove(start, start + Vec3(-0.05f, 0, 0));
    ASSERT_TRUE(SameBits(at, start + Vec3(-0.05f, 0, 0))) << c.what;
    c.act(at);
    engine->RunFrame(engine->time().fixedDeltaTime());
    QuendoLibrary::WalkLimits* fresh = Limits();
    // Out over the edge and along it (only the part along it can be walked), and inward.
    for (Vec3 move : {Vec3(-0.4f, 0, 0.3f), Vec3(0.3f, 0, 0)})
      EXPECT_TRUE(SameBits(kept->LimitMove(at, at + move), fresh->LimitMove(at, at + move)))
          << c.what << ", by " << move.x << ", " << move.z;
    engine->DestroyImmediate(fresh);
    deck->transform().SetPosition({0, -0.1f, 0});
    if (dropped) engine->DestroyImmediate(&dropped->gameObject());
    dropped = nullptr;
    engine->RunFrame(engine->time().fixedDeltaTime());
  }
}

}  // namespace
