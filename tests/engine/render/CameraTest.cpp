#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/render/Camera.h"

namespace engine {
namespace {

struct Pose {
  Vec3 position;
  Vec3 euler;
};

class CameraTest : public ::testing::TestWithParam<Pose> {
 protected:
  CameraTest() {
    auto& o = e.CreateObject("Main Camera");
    o.SetTag(Camera::kMainCameraTag);
    o.transform().SetPosition(GetParam().position);
    o.transform().SetEulerAngles(GetParam().euler);
    cam = o.AddComponent<Camera>();
  }
  Engine e{EngineConfig::Quiet()};
  Camera* cam = nullptr;
};

void ExpectNear(Vec3 a, Vec3 b, float tolerance) {
  EXPECT_NEAR(a.x, b.x, tolerance);
  EXPECT_NEAR(a.y, b.y, tolerance);
  EXPECT_NEAR(a.z, b.z, tolerance);
}

const Vec3 kWorldPoints[] = {{0, 0, 0}, {1.5f, -2, 3}, {-4, 0.5f, 8}, {2, 3, -1}};

TEST_P(CameraTest, WorldToScreenToWorldAtTheSameDepthReturnsThePoint) {
  for (Vec3 p : kWorldPoints) {
    const Vec3 s = cam->WorldToScreenPoint(p);
    if (s.z <= cam->nearClipPlane) continue;  // behind the camera
    ExpectNear(cam->ScreenToWorldPoint(s), p, 1e-3f);
  }
}

TEST_P(CameraTest, RayThroughTheScreenPointOfAWorldPointPassesThroughIt) {
  for (Vec3 p : kWorldPoints) {
    const Vec3 s = cam->WorldToScreenPoint(p);
    if (s.z <= cam->nearClipPlane) continue;
    const Ray ray = cam->ScreenPointToRay(Vec2{s.x, s.y});
    EXPECT_NEAR(ray.direction.Magnitude(), 1.0f, 1e-5f);
    const float along = Vec3::Dot(p - ray.origin, ray.direction);
    EXPECT_GT(along, 0);
    ExpectNear(ray.GetPoint(along), p, 1e-3f);
  }
}

INSTANTIATE_TEST_SUITE_P(Poses, CameraTest,
                         ::testing::Values(Pose{{0, 0, -10}, {0, 0, 0}}, Pose{{0, 11, -10}, {45, 0, 0}},
                                           Pose{{3, 5, -6}, {30, -20, 5}}, Pose{{-2, 1, 12}, {10, 180, 0}}));

TEST(CameraScreen, PixelsRunRightAndUpFromTheBottomLeftCorner) {
  Engine e(engine::EngineConfig::Quiet());
  e.input().SetScreenSize({540, 960});
  auto& o = e.CreateObject("cam");
  o.transform().SetPosition({0, 0, -10});
  auto* cam = o.AddComponent<Camera>();
  const Vec3 centre = cam->WorldToScreenPoint({0, 0, 0});
  EXPECT_NEAR(centre.x, 270, 1e-3f);
  EXPECT_NEAR(centre.y, 480, 1e-3f);
  EXPECT_NEAR(centre.z, 10, 1e-4f);
  const Vec3 rightUp = cam->WorldToScreenPoint({1, 1, 0});
  EXPECT_GT(rightUp.x, centre.x);
  EXPECT_GT(rightUp.y, centre.y);
  // A point on the edge of the vertical field of view lands on the top row.
  const float half = std::tan(cam->fieldOfView * 0.5f * kDeg2Rad) * 10;
  EXPECT_NEAR(cam->WorldToScreenPoint({0, half, 0}).y, 960, 1e-2f);
  // Screen point at the depth of the world origin plane, as screen-to-world icons use it.
  const Vec3 w = cam->ScreenToWorldPoint({100, 700, -o.transform().position().z});
  EXPECT_NEAR(w.z, 0, 1e-4f);
  EXPECT_NEAR(cam->WorldToScreenPoint(w).x, 100, 1e-2f);
}

TEST(CameraMain, IsTheEnabledCameraTaggedMainCamera) {
  Engine e(engine::EngineConfig::Quiet());
  auto& other = e.CreateObject("other");
  other.AddComponent<Camera>();
  EXPECT_EQ(Camera::FindMain(e), nullptr);
  auto& o = e.CreateObject("main");
  o.SetTag(Camera::kMainCameraTag);
  auto* cam = o.AddComponent<Camera>();
  EXPECT_EQ(Camera::FindMain(e), cam);
  o.SetActive(false);
  EXPECT_EQ(Camera::FindMain(e), nullptr);
}

}  // namespace
}  // namespace engine
