// The touch sandbox scene: the example logs all three callbacks and a tapped crate pops.
#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "engine/core/SceneObject.h"
#include "engine/core/VectorText.h"
#include "engine/data/Content.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "game/GameTypes.h"
#include "game/presentation/ScaleBouncingTween.h"

namespace {

class TouchSandboxTest : public testing_support::EngineTest {
 protected:
  // Sets the pointer state before running the frame, so the components see it during that same
  // frame.
  void Pointer(bool down, bool held, bool up, engine::Vec2 at) {
    engine->input().SetPointer({down, held, up, at});
    Frames(1);
  }
};

TEST_F(TouchSandboxTest, LogsPressHoldAndReleaseAndPopsTheTappedCrate) {
  engine::PhysicsWorld::Install(*engine);
  engine::Content::Install(*engine, game::MakeTypeRegistry(), RR_SOURCE_DIR "/data");
  ASSERT_TRUE(engine->scenes().LoadScene("Touch Sandbox"));
  Frames(2);
  engine::Camera* camera = engine::Camera::FindMain(*engine);
  ASSERT_NE(camera, nullptr);
  QuendoLibrary::ScaleBouncingTween* crate = nullptr;
  // The scene holds several crates with this tween, so the one to tap is picked by its object
  // name.
  for (auto* pop : engine->FindObjectsOfType<QuendoLibrary::ScaleBouncingTween>())
    if (pop->gameObject().GetName() == "Crate C") crate = pop;
  ASSERT_NE(crate, nullptr);
  // The tap point is computed from the crate's world position through the main camera, so it
  // follows the scene data if either is moved.
  const engine::Vec3 screen = camera->WorldToScreenPoint(crate->transform().position());
  const engine::Vec2 at{screen.x, screen.y};

  Pointer(true, true, false, at);
  EXPECT_TRUE(crate->IsPlaying()) << "the crate under the pointer pops";
  // The pointer shifts 10 units for the hold and 20 for the release. The three positions differ,
  // so the text checked below, with x + 20, can only come from the release.
  Pointer(false, true, false, {at.x + 10, at.y});
  Pointer(false, false, true, {at.x + 20, at.y});
  for (const char* prefix : {"QTouch_OnDown - ", "QTouch_OnHold - ", "QTouch_OnExit - "})
    EXPECT_EQ(logs->Count(engine::LogLevel::Info, prefix), 1) << prefix;
  EXPECT_TRUE(logs->Contains(engine::ToString(engine::Vec3{at.x + 20, at.y, 0}))) << "positions in vector text";

  Pointer(true, true, false, {5, 5});  // the water: no crate pops
  // Gives the pop from the first tap time to finish; the crate must then be back at its scale of
  // 1.2, with no new pop started by the press on the water.
  Frames(60);
  EXPECT_FALSE(crate->IsPlaying());
  EXPECT_EQ(crate->transform().localScale(), engine::Vec3(1.2f, 1.2f, 1.2f));

  engine->input().SetKeys({engine::Key::F12}, {engine::Key::F12});
  Frames(1);
  EXPECT_TRUE(logs->Contains("DeveloperHelper: \"Crate A\" has 1 material: #"));
}

}  // namespace
