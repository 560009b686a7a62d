// The shipped levels keep the fisherman on their walkable area: a thumb pushing the stick
// toward every edge for 10 s leaves him and his roller on the start ground of each level
// (railings, open edges and props stop him), and a crate stops him at its side.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "EngineFixture.h"
#include "engine/io/Prefs.h"
#include "engine/core/Scene.h"
#include "engine/data/Content.h"
#include "engine/input/ScriptedInputSource.h"
#include "engine/physics/BoxCollider.h"
#include "engine/runtime/Runtime.h"
#include "engine/ui/Joystick.h"
#include "game/GameTypes.h"
#include "game/frame/LevelManager.h"
#include "game/player/Fisherman.h"

using engine::InputTime;
using engine::Vec2;
using engine::Vec3;

namespace {

// Whether a point of the ground plane lies on a level's start ground, `margin` inside its edge.
using Area = std::function<bool(Vec3 p, float margin)>;

Area Rect(float left, float right, float back, float front) {
  return [=](Vec3 p, float m) { return p.x >= left + m && p.x <= right - m && p.z >= back + m && p.z <= front - m; };
}
Area Disc(float x, float z, float radius) {
  return [=](Vec3 p, float m) { return std::hypot(p.x - x, p.z - z) <= radius - m; };
}
Area Either(Area a, Area b) {
  return [=](Vec3 p, float m) { return a(p, m) || b(p, m); };
}

struct LevelGround {
  int level;  // as stored under the level preference
  const char* scene;
  Area area;
};

// The ground each level opens with, before any plot is bought.
const LevelGround kLevels[] = {
    {1, "Level 1", Rect(-5.0f, 5.0f, -9.6f, 10.8f)},  // the dock's deck
    {2, "Level 2", Either(Disc(0.0f, 2.0f, 8.7f), Rect(5.6f, 11.6f, -4.0f, -2.0f))},  // the island and its jetty
    {3, "Level 3", Rect(-8.8f, 8.8f, -11.8f, 7.8f)},  // the quay
    {4, "Level 0", Rect(-11.3f, 11.3f, -12.5f, 8.0f)},  // the beach to its waterline
};

class WalkableArea : public testing_support::EngineTest {
 protected:
  void Boot(int level) {
    engine->prefs().SetInt(QuendoLibrary::LevelManager::LEVEL_PREFS, level);
    auto input = std::make_unique<engine::ScriptedInputSource>(*engine);
    thumb = input.get();
    engine::InstallHeadlessRuntime(*engine, std::move(input));
    engine::Content::Install(*engine, game::MakeTypeRegistry(), RR_SOURCE_DIR "/data");
    engine->scenes().LoadScene("Base");
    for (int i = 0; i < 90 && !fisherman; ++i) {
      Frames(1);
      fisherman = engine->FindObjectOfType<Fisherman>();
    }
    ASSERT_NE(fisherman, nullptr);
    Frames(2);
    start = fisherman->transform().position();
  }
  // Holds the stick fully toward `direction` (x, z on the ground) for `seconds`.
  void Push(Vec2 direction, float seconds) {
    const Vec2 centre = fisherman->joystick->screenPosition();
    const float radius = fisherman->joystick->screenSize().x * 0.5f;
    thumb->Press(InputTime::Frame(thumb->nextFrame()), centre);
    Frames(1);
    for (int i = 0; i < static_cast<int>(seconds * 30); ++i) {
      thumb->Move(InputTime::Frame(thumb->nextFrame()), centre + direction.Normalized() * radius);
      Frames(1);
      if (each_) each_();
    }
    thumb->Release(InputTime::Frame(thumb->nextFrame()));
    Frames(1);
  }
  Vec3 RollerCorner(float side, float end) const {
    const engine::BoxCollider* roller =
        fisherman->transform().Find("Roller")->gameObject().GetComponent<engine::BoxCollider>();
    const Vec3 half = roller->size() * 0.5f;
    return roller->transform().TransformPoint(roller->center() + Vec3(side * half.x, 0, end * half.z));
  }
  std::string ActiveScene() const {
    const engine::Scene* s = engine->scenes().GetActiveScene();
    return s ? s->name() : "";
  }

  engine::ScriptedInputSource* thumb = nullptr;
  Fisherman* fisherman = nullptr;
  Vec3 start{};
  std::function<void()> each_;  // run after every frame of a push
};

TEST_F(WalkableArea, PushingTowardEveryEdgeForTenSecondsLeavesHimAndHisRollerOnTheGround) {
  const Vec2 directions[] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}, {-1, -1}, {1, -1}, {-1, 1}, {1, 1}};
  for (const LevelGround& ground : kLevels) {
    SCOPED_TRACE(ground.scene);
    RestartEngine();
    fisherman = nullptr;
    Boot(ground.level);
    if (HasFatalFailure()) return;
    ASSERT_EQ(ActiveScene(), ground.scene);
    for (Vec2 d : directions) {
      fisherman->transform().SetPosition(start);
      fisherman->transform().SetRotation(engine::Quat::Identity());
      Frames(2);
      Push(d, 10);
      const Vec3 p = fisherman->transform().position();
      const std::string push = "pushed " + std::to_string(d.x) + "," + std::to_string(d.y);
      EXPECT_TRUE(ground.area(p, 0.3f)) << push << ": at " << p.x << ", " << p.z;
      for (float side : {-1.0f, 1.0f})
        for (float end : {-1.0f, 1.0f}) {
          const Vec3 c = RollerCorner(side, end);
          EXPECT_TRUE(ground.area(c, -0.05f)) << push << ": roller at " << c.x << ", " << c.z;
        }
      EXPECT_GT((p - start).Magnitude(), 2.0f) << push << ": he should have walked up to the edge";
      EXPECT_NEAR(p.y, start.y, 1e-3f) << push;
    }
  }
}

// Pushed square at a crate narrower than his roller, the crate stops the roller at its side
// and he slides off its end and walks on beside it; the roller never enters it.
TEST_F(WalkableArea, ACrateStopsHisRollerAndHeSlidesOffItsEnd) {
  Boot(1);
  if (HasFatalFailure()) return;
  // "Crate D" stands on the right of the dock, level with his start, turned by 12 degrees.
  engine::BoxCollider* crate = nullptr;
  for (engine::BoxCollider* b : engine->FindObjectsOfType<engine::BoxCollider>())
    if (b->gameObject().GetName() == "Crate D") crate = b;
  ASSERT_NE(crate, nullptr);
  const Vec3 c = crate->transform().position();
  fisherman->transform().SetPosition({start.x, start.y, c.z});
  Frames(2);
  const Vec3 half = crate->size() * 0.5f;
  float deepest = -1;  // how far a point of the roller's front got into the crate, at most
  float nearest = 1e9f;
  each_ = [&] {
    for (float side = -1; side <= 1; side += 0.25f) {
      const Vec3 p = crate->transform().InverseTransformPoint(RollerCorner(side, 1)) - crate->center();
      deepest = std::fmax(deepest, std::fmin(half.x - std::fabs(p.x), half.z - std::fabs(p.z)));
    }
    nearest = std::fmin(nearest, c.x - std::fmax(RollerCorner(-1, 1).x, RollerCorner(1, 1).x));
  };
  Push({1, 0}, 10);
  each_ = nullptr;
  EXPECT_LE(deepest, 0.03f) << "the roller went into the crate";
  EXPECT_LE(nearest, 0.35f + 0.25f) << "he stopped short of the crate";
  // Off its end he walks on to the railing beyond it.
  EXPECT_GT(std::fabs(fisherman->transform().position().z - c.z), 0.5f) << "he did not slide off its end";
  EXPECT_GT(fisherman->transform().position().x, c.x - 1.05f) << "he did not walk on past it";
}

}  // namespace
