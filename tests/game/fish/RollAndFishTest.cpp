#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "EngineFixture.h"
#include "engine/core/ObjectTemplate.h"
#include "engine/physics/Collision.h"
#include "engine/render/MeshFilter.h"
#include "engine/tween/TweenManager.h"
#include "game/fish/Fish.h"
#include "game/fish/FishMeshBuilder.h"
#include "game/fish/Roll.h"
#include "game/roe/Roe.h"

using engine::Vec3;

namespace {

class Carrier : public engine::Component, public IRoller {
 public:
  void OnRolling(float h) override { reports.push_back(h); }
  std::vector<float> reports;
};

// A fish of hardness 1 with a real fish mesh, a roe kind whose template records each roe
// it makes, and a roller on a carrier. Game time is set exactly through 0.25 s frames.
class FishWorld : public testing_support::EngineTest {
 protected:
  FishWorld() {
    engine->scenes().codeScenes().Register("Main", [](engine::Scene&, engine::Engine&) {});
    engine->scenes().LoadScene("Main");
    engine::TweenManager::Of(*engine);
    roeTemplate = std::make_shared<engine::CodeTemplate>("Roe", [this](engine::SceneObject& o) {
      made.push_back(&o);
      o.AddComponent<Roe>()->brain = roeData.get();
    });
    roeData->prefab = roeTemplate.get();
    roeData->duration = 0.5f;
    roeData->numJumps = 1;
    positions->collection = {{2, 0, 0}};
    fishBrain->hardness = 1;
    fishBrain->capacity = 3;
    fishBrain->roeCooldown = 1;
    fishBrain->cooldown = 2;
    fishBrain->roe = roeData.get();
    fishBrain->roePositions = positions.get();
    rollBrain->forces = {2, 3, 5};

    fish = MakeFish(FishMeshBuilder::Build());
    auto& man = engine->CreateObject("Carrier");
    carrier = man.AddComponent<Carrier>();
    auto& rollerObject = engine->CreateObject("Roller", nullptr, &man.transform());
    engine->HoldConstruction();
    roll = rollerObject.AddComponent<Roll>();
    roll->brain = rollBrain.get();
    engine->ReleaseConstruction();
  }

  Fish* MakeFish(std::shared_ptr<engine::Mesh> mesh) {
    auto& o = engine->CreateObject("Fish");
    o.SetTag("Fish");
    o.AddComponent<engine::MeshFilter>()->SetSharedMesh(mesh.get());  // lent, as a mesh asset
    meshes.push_back(std::move(mesh));
    engine->HoldConstruction();
    auto* f = o.AddComponent<Fish>();
    f->brain = fishBrain.get();
    f->deformable = o.AddComponent<Deformable>();
    f->deformable->forceMultiplier = 1;
    engine->ReleaseConstruction();
    return f;
  }
  engine::Collision Touch(engine::SceneObject& other) {
    engine::Collision c;
    c.gameObject = &other;
    c.contactCount = 1;
    c.points[0] = {{0, 0.4f, 0}, {0, 1, 0}, -0.01f};
    return c;
  }
  // Advances game time by `seconds`, a multiple of 0.25, exactly.
  void Advance(float seconds) {
    for (float t = 0; t < seconds; t += 0.25f) engine->time().BeginFrame(0.25f);
  }
  void Press(Fish* f) {
    float hardness = 0;
    f->OnGrinding({0, 0.4f, 0}, 2, hardness);
  }

  std::shared_ptr<RoeData> roeData = std::make_shared<RoeData>();
  std::shared_ptr<engine::CodeTemplate> roeTemplate;
  std::shared_ptr<Vector3Collection> positions = std::make_shared<Vector3Collection>();
  std::shared_ptr<FishBrain> fishBrain = std::make_shared<FishBrain>();
  std::shared_ptr<RollBrain> rollBrain = std::make_shared<RollBrain>();
  std::vector<engine::SceneObject*> made;
  std::vector<std::shared_ptr<engine::Mesh>> meshes;
  Fish* fish = nullptr;
  Carrier* carrier = nullptr;
  Roll* roll = nullptr;
};

TEST_F(FishWorld, RollerPressesWithItsLevelsForceAndReportsHardnessOverForce) {
  struct Case { int level; float factor; };
  for (Case c : {Case{0, 0.5f}, Case{2, 0.2f}, Case{7, 0.2f}}) {  // 7: past the end, last entry
    rollBrain->level = c.level;
    roll->OnContactStay(Touch(fish->gameObject()));
    EXPECT_FLOAT_EQ(carrier->reports.back(), c.factor) << "level " << c.level;
    EXPECT_FLOAT_EQ(roll->hardness, 1);
  }
  EXPECT_EQ(logs->Count(engine::LogLevel::Warning, "RollBrain level 7"), 1);
  // A tagged object without a fish is not pressed, but ending its contact still resets.
  auto& bare = engine->CreateObject("Stone");
  bare.SetTag("Fish");
  size_t before = carrier->reports.size();
  roll->OnContactStay(Touch(bare));
  EXPECT_EQ(carrier->reports.size(), before);
  roll->OnContactEnd(Touch(bare));
  EXPECT_FLOAT_EQ(carrier->reports.back(), 1);
  // An untagged fish is ignored altogether.
  fish->gameObject().SetTag("Untagged");
  roll->OnContactEnd(Touch(fish->gameObject()));
  EXPECT_EQ(carrier->reports.size(), before + 1);
}

TEST_F(FishWorld, ZeroForceLeavesTheSpeedFactorAtOne) {
  rollBrain->forces = {0};
  roll->OnContactStay(Touch(fish->gameObject()));
  roll->OnContactStay(Touch(fish->gameObject()));
  EXPECT_EQ(carrier->reports, (std::vector<float>{1, 1}));
  EXPECT_EQ(logs->Count(engine::LogLevel::Warning, "force is 0"), 1);
}

TEST_F(FishWorld, PushesAtMostOncePerCooldownAndEmptiesAtCapacity) {
  std::vector<float> percent;
  fish->OnCapacityPercent.AddListener([&](float p) { percent.push_back(p); });
  Press(fish);  // game time 0: still within the first cooldown, only dents
  EXPECT_TRUE(made.empty());
  Advance(5);
  Press(fish);
  ASSERT_EQ(made.size(), 1u);
  EXPECT_EQ(fish->lastGrindingTime, 5.0f);
  Advance(1);  // exactly 1.00 s later: still on cooldown
  Press(fish);
  EXPECT_EQ(made.size(), 1u);
  Advance(0.25f);
  Press(fish);
  Advance(1.25f);
  Press(fish);
  Advance(1.25f);
  Press(fish);  // empty now: dents, pushes nothing
  EXPECT_EQ(made.size(), 3u);
  EXPECT_EQ(percent, (std::vector<float>{2.0f / 3, 1.0f / 3, 0}));
}

// Presses the fish on every physics step and notes the steps on which a roe came out.
class StepPresser : public engine::Component {
 public:
  Fish* fish = nullptr;
  const std::vector<engine::SceneObject*>* made = nullptr;
  std::vector<int> pushSteps;
  int step = 0;
  void OnPhysicsStep() override {
    ++step;
    const size_t before = made->size();
    float hardness = 0;
    fish->OnGrinding({0, 0.4f, 0}, 2, hardness);
    if (made->size() > before) pushSteps.push_back(step);
  }
};

TEST_F(FishWorld, ThePushCooldownEndsOnThePhysicsStepItNames) {
  fishBrain->roeCooldown = 0.05f;
  auto* presser = engine->CreateObject("presser").AddComponent<StepPresser>();
  presser->fish = fish;
  presser->made = &made;
  // Frames of 1/30 s: step 1 at 0.02 s in frame 1, steps 2 and 3 at 0.04 and 0.06 s in frame
  // 2, steps 4 and 5 at 0.08 and 0.10 s in frame 3. The cooldown from time 0 ends after
  // 0.05 s: on the second step of frame 2, and the next one not before 0.11 s.
  Frames(3);
  EXPECT_EQ(presser->pushSteps, (std::vector<int>{3}));
  EXPECT_NEAR(fish->lastGrindingTime, 0.06f, 1e-5f);
}

TEST_F(FishWorld, RoeLeavesTheMouthForATargetAtHeightOneNearTheOffset) {
  fish->transform().SetPosition({10, 0.3f, -4});
  Vec3 mouth = fish->GetMouthPosition();
  Vec3 tip = fish->transform().TransformPoint(fish->deformable->deformingMesh()->vertices[2916]);
  EXPECT_NEAR((mouth - (tip - Vec3{0, 0, 0.1f})).Magnitude(), 0, 1e-5f);
  for (int i = 0; i < 50; ++i) {
    Vec3 t = fish->GetLaunchTarget();
    EXPECT_EQ(t.y, 1.0f);
    EXPECT_NEAR(t.x, 12, 0.5f);
    EXPECT_NEAR(t.z, -4, 0.5f);
  }
}

TEST_F(FishWorld, MissingMouthVertexOrTargetsFallBackWithOneWarningEach) {
  auto small = std::make_shared<engine::Mesh>();
  small->vertices = {{0, 0, 0}, {0, 0, 0.7f}, {0.2f, 0, 0.1f}};
  Fish* odd = MakeFish(small);
  EXPECT_NEAR(odd->GetMouthPosition().z, 0.6f, 1e-6f);
  odd->GetMouthPosition();
  EXPECT_EQ(logs->Count(engine::LogLevel::Warning, "front-most"), 1);
  positions->collection.clear();
  for (int i = 0; i < 2; ++i) {
    Vec3 t = odd->GetLaunchTarget();
    EXPECT_NEAR(t.x, 0, 0.5f);
    EXPECT_NEAR(t.z, 0, 0.5f);
  }
  EXPECT_EQ(logs->Count(engine::LogLevel::Warning, "no roe positions"), 1);
}

TEST_F(FishWorld, ReloadsOnlyWhenLeavingTheViewAfterTheCooldown) {
  std::vector<float> percent;
  fish->OnCapacityPercent.AddListener([&](float p) { percent.push_back(p); });
  fish->OnBecameInvisible();  // never pushed: nothing
  EXPECT_EQ(logs->Count(engine::LogLevel::Info, "Fish reloaded"), 0);
  Advance(5);
  Press(fish);
  Advance(0.5f);
  Press(fish);  // within the push cooldown: the dent of the first press shows, nothing is pushed
  fish->OnBecameInvisible();  // 0.5 s after the push, cooldown 2
  EXPECT_EQ(logs->Count(engine::LogLevel::Info, "Fish reloaded"), 0);
  Advance(2);
  Vec3 dented = fish->deformable->displacedVertex(1500);
  ASSERT_GT((dented - fish->deformable->originalVertex(1500)).Magnitude(), 0.0f);
  fish->OnBecameInvisible();
  EXPECT_EQ(logs->Count(engine::LogLevel::Info, "Fish reloaded"), 1);
  EXPECT_EQ(percent.back(), 1.0f);
  EXPECT_EQ(fish->RoeCount(), 3);
  EXPECT_FALSE(fish->isDeformed);
  Frames(40);  // the reload's second of spring steps
  EXPECT_LT((fish->deformable->displacedVertex(1500) - fish->deformable->originalVertex(1500)).Magnitude(),
            (dented - fish->deformable->originalVertex(1500)).Magnitude());
  fish->OnBecameInvisible();  // full again: nothing until it pushes
  EXPECT_EQ(logs->Count(engine::LogLevel::Info, "Fish reloaded"), 1);
}

}  // namespace
