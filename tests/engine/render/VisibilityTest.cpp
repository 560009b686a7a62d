#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/HeadlessBackend.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/render/RenderSystem.h"

namespace engine {
namespace {

class InvisibleCounter : public Component {
 public:
  int count = 0;
  void OnBecameInvisible() override { ++count; }
};

// A headless engine with a camera at z = -10 looking along +z and a unit cube at the origin.
class VisibilityTest : public ::testing::Test {
 protected:
  VisibilityTest() {
    RenderSystem::Install(e, std::make_unique<HeadlessBackend>());
    auto& c = e.CreateObject("Main Camera");
    c.SetTag(Camera::kMainCameraTag);
    c.transform().SetPosition({0, 0, -10});
    cam = c.AddComponent<Camera>();
    cube = &e.CreateObject("cube");
    cube->AddComponent<MeshFilter>()->SetSharedMesh(Primitives::Cube());
    renderer = cube->AddComponent<MeshRenderer>();
    counter = cube->AddComponent<InvisibleCounter>();
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) e.RunFrame(1 / 30.f);
  }
  Engine e{EngineConfig::Quiet()};
  Camera* cam = nullptr;
  SceneObject* cube = nullptr;
  MeshRenderer* renderer = nullptr;
  InvisibleCounter* counter = nullptr;
};

TEST_F(VisibilityTest, LeavingTheViewRaisesBecameInvisibleOnce) {
  Frames(2);
  EXPECT_TRUE(renderer->isVisible());
  cube->transform().SetPosition({100, 0, 0});
  Frames(5);
  EXPECT_FALSE(renderer->isVisible());
  EXPECT_EQ(counter->count, 1);
  // Back in view and out again: a second event.
  cube->transform().SetPosition({0, 0, 0});
  Frames(1);
  cube->transform().SetPosition({0, 0, -30});  // behind the camera
  Frames(3);
  EXPECT_EQ(counter->count, 2);
}

TEST_F(VisibilityTest, MovingAParentOrReparentingMovesTheCachedBoxToo) {
  auto& holder = e.CreateObject("holder");
  cube->transform().SetParent(&holder.transform(), false);
  Frames(2);
  EXPECT_TRUE(renderer->isVisible());
  holder.transform().SetPosition({100, 0, 0});  // only the parent moves
  Frames(2);
  EXPECT_FALSE(renderer->isVisible());
  EXPECT_EQ(counter->count, 1);

  auto& elsewhere = e.CreateObject("elsewhere");
  cube->transform().SetParent(&elsewhere.transform(), false);  // back at the origin
  Frames(2);
  EXPECT_TRUE(renderer->isVisible());
  renderer->gameObject().transform().SetLocalScale({0.001f, 0.001f, 0.001f});
  elsewhere.transform().SetRotation(Quat::Euler(0, 90, 0));
  cube->transform().SetLocalPosition({0, 0, 40});  // turned by the parent: x = 40, out of view
  Frames(2);
  EXPECT_FALSE(renderer->isVisible());
}

TEST_F(VisibilityTest, ABoxThatStillTouchesTheViewStaysVisible) {
  Frames(1);
  // The right edge of the view at depth 10; the cube's half width keeps a corner inside.
  const float edge = std::tan(cam->fieldOfView * 0.5f * kDeg2Rad) * 10 * cam->aspect();
  cube->transform().SetPosition({edge + 0.4f, 0, 0});
  Frames(2);
  EXPECT_TRUE(renderer->isVisible());
  // Wholly outside: past the edge even at the depth of its far face (10.5).
  cube->transform().SetPosition({edge * 1.05f + 0.6f, 0, 0});
  Frames(1);
  EXPECT_EQ(counter->count, 1);
}

TEST_F(VisibilityTest, NeverSeenRaisesNothingAndEveryCameraCounts) {
  cube->transform().SetPosition({100, 0, 0});
  Frames(3);
  EXPECT_EQ(counter->count, 0);
  // A second camera that sees the cube keeps it visible when the first loses it.
  auto& c2 = e.CreateObject("side camera");
  c2.transform().SetPosition({100, 0, -10});
  c2.AddComponent<Camera>();
  Frames(1);
  EXPECT_TRUE(renderer->isVisible());
  cam->gameObject().transform().SetPosition({0, 0, -5});
  Frames(1);
  EXPECT_EQ(counter->count, 0);
  c2.SetActive(false);
  Frames(1);
  EXPECT_EQ(counter->count, 1);
}

TEST_F(VisibilityTest, ScaledAndRotatedBoundsFollowTheTransform) {
  cube->transform().SetPosition({1, 2, 3});
  cube->transform().SetLocalScale({2, 4, 6});
  cube->transform().SetEulerAngles({0, 90, 0});
  const Bounds b = renderer->bounds();
  EXPECT_NEAR(b.center.x, 1, 1e-4f);
  EXPECT_NEAR(b.center.y, 2, 1e-4f);
  EXPECT_NEAR(b.extents.x, 3, 1e-4f);  // the z size turned onto x
  EXPECT_NEAR(b.extents.y, 2, 1e-4f);
  EXPECT_NEAR(b.extents.z, 1, 1e-4f);
}

TEST_F(VisibilityTest, RenderersEnabledBeforeTheSystemAreFound) {
  Engine other(engine::EngineConfig::Quiet());
  auto& c = other.CreateObject("cam");
  c.transform().SetPosition({0, 0, -10});
  c.AddComponent<Camera>();
  auto& o = other.CreateObject("cube");
  o.AddComponent<MeshFilter>()->SetSharedMesh(Primitives::Cube());
  auto* r = o.AddComponent<MeshRenderer>();
  RenderSystem::Install(other, std::make_unique<HeadlessBackend>());
  other.RunFrame(1 / 30.f);
  EXPECT_TRUE(r->isVisible());
}

}  // namespace
}  // namespace engine
