// The roller slides off what stops it: pushed against a stall's corner, a face or a round
// bollard at an angle, the fisherman moves along it (he turns toward the push as he walks,
// as in play), rather than standing wedged.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "EngineFixture.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CylinderCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/player/WalkLimits.h"

using engine::Quat;
using engine::Vec3;

namespace {

constexpr int kFloor = 11, kProps = 12;
constexpr float kStep = 0.02f;
constexpr float kSpeed = 5;         // the fisherman's authored walking speed
constexpr float kTurnPerStep = 0.2f;  // his turning rate times the step

class WalkLimitsSlide : public testing_support::EngineTest {
 protected:
  WalkLimitsSlide() {
    engine::PhysicsWorld::Install(*engine);
    engine::SceneObject& deck = engine->CreateObject("deck");
    deck.transform().SetPosition({0, -0.1f, 0});
    deck.SetLayer(kFloor);
    deck.AddComponent<engine::BoxCollider>()->SetSize({30, 0.2f, 30});
    // The fisherman's own shape: his body's capsule and the roller in front of him.
    root = &engine->CreateObject("fisherman");
    auto* body = root->AddComponent<engine::CapsuleCollider>();
    body->SetCenter({0, 0.9f, 0});
    body->SetRadius(0.35f);
    body->SetHeight(1.8f);
    engine::SceneObject& rollerPart = engine->CreateObject("roller");
    rollerPart.transform().SetParent(&root->transform());
    rollerPart.transform().SetLocalPosition({0, 0.3f, 1.05f});
    auto* roller = rollerPart.AddComponent<engine::BoxCollider>();
    roller->SetSize({0.95f, 0.6f, 0.6f});
    limits = root->AddComponent<QuendoLibrary::WalkLimits>();
    limits->body = engine::Ref<engine::CapsuleCollider>(body);
    limits->roller = engine::Ref<engine::BoxCollider>(roller);
    limits->floorLayers = 1 << kFloor;
    limits->obstacleLayers = 1 << kProps;
  }
  void Stall(Vec3 center, Vec3 size) {
    engine::SceneObject& o = engine->CreateObject("stall");
    o.transform().SetPosition(center);
    o.SetLayer(kProps);
    o.AddComponent<engine::BoxCollider>()->SetSize(size);
  }
  void Bollard(Vec3 at, float radius) {
    engine::SceneObject& o = engine->CreateObject("bollard");
    o.transform().SetPosition(at);
    o.SetLayer(kProps);
    auto* c = o.AddComponent<engine::CylinderCollider>();
    c->SetCenter({0, 0.3f, 0});
    c->SetRadius(radius);
    c->SetHeight(0.6f);
  }
  // Walks him from `start`, facing +z, straight up to what stands ahead, then pushes for
  // `seconds` in the direction `degrees` from +z toward +x. Returns how far the push moved him.
  float Push(Vec3 start, float degrees, float seconds) {
    root->transform().SetPosition(start);
    root->transform().SetRotation(Quat::Identity());
    engine->RunFrame(kStep);
    Walk({0, 0, 1}, 1.5f);  // up against it
    const Vec3 against = root->transform().position();
    const float rad = degrees * 3.14159265f / 180;
    Walk({std::sin(rad), 0, std::cos(rad)}, seconds);
    return (root->transform().position() - against).Magnitude();
  }
  void Walk(Vec3 dir, float seconds) {
    for (int i = 0; i < static_cast<int>(seconds / kStep); ++i) {
      engine::Transform& t = root->transform();
      const Vec3 p = t.position();
      const Vec3 goal = limits->LimitMove(p, p + dir * (kSpeed * kStep));
      t.SetPosition(goal);
      const Quat turned = Quat::Slerp(t.rotation(), Quat::LookRotation(dir, Vec3::Up()), kTurnPerStep);
      t.SetRotation(limits->LimitTurn(goal, t.rotation(), turned));
    }
  }

  engine::SceneObject* root = nullptr;
  QuendoLibrary::WalkLimits* limits = nullptr;
};

struct Case {
  float offset;   // the roller's centre across from the corner or the bollard's axis
  float degrees;  // the push, from straight at it toward the open side
};

// The stall's near face is z = 0, its corner at x = 1; he walks up with the roller partly
// past the corner, or wholly before the face, and pushes at an angle toward the open side.
TEST_F(WalkLimitsSlide, PushedAtAStallsCornerOrFaceAtUpTo60DegreesHeMovesAlongIt) {
  Stall({0, 0.5f, 0.6f}, {2, 1, 1.2f});
  const Case cases[] = {
      {0.8f, 15}, {0.8f, 30}, {0.8f, 45}, {0.8f, 60},  // the roller's edge overhangs the corner
      {0.6f, 15}, {0.6f, 30}, {0.6f, 45}, {0.6f, 60},  // its outer third is past the corner
      {0.2f, 30}, {0.2f, 45}, {0.2f, 60},              // square against the face
      {1.2f, 10}, {1.2f, 30}, {1.3f, 60},              // only the roller's far end catches the corner
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("offset " + std::to_string(c.offset) + ", " + std::to_string(c.degrees) + " degrees");
    const float moved = Push({c.offset, 0, -3}, c.degrees, 1.2f);
    EXPECT_GT(moved, 1.0f) << "he stays wedged";
  }
}

TEST_F(WalkLimitsSlide, PushedAtABollardOffCentreOrAtAnAngleHeGoesRoundIt) {
  Bollard({0, 0, 0}, 0.22f);
  const Case cases[] = {
      {0.0f, 15}, {0.0f, 30}, {0.0f, 60},   // square on, pushing to the side
      {0.25f, 0}, {0.25f, 20}, {0.4f, 0},   // off its axis, pushing straight on
      {0.5f, 45}, {-0.3f, 30}, {0.1f, 60},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("offset " + std::to_string(c.offset) + ", " + std::to_string(c.degrees) + " degrees");
    const float moved = Push({c.offset, 0, -3}, c.degrees, 1.2f);
    EXPECT_GT(moved, 1.0f) << "he stays wedged";
  }
}

// Square against a flat wall there is no end to slide off: he stays where it stopped him.
TEST_F(WalkLimitsSlide, PushedSquareAgainstAWallHeStaysPut) {
  Stall({0, 0.5f, 0.6f}, {8, 1, 1.2f});
  for (float offset : {0.0f, 0.3f, -0.7f}) {
    SCOPED_TRACE("offset " + std::to_string(offset));
    EXPECT_LT(Push({offset, 0, -3}, 0, 1.2f), 0.05f);
  }
}

}  // namespace
