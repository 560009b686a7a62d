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
  // The engine member is built before this body runs, and the camera belongs to an object in it,
  // so cam is a plain pointer that must not be used after e is gone.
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
    // A ray only runs forward, so a point behind the camera would give a negative distance along
    // it below.
    if (s.z <= cam->nearClipPlane) continue;
    const Ray ray = cam->ScreenPointToRay(Vec2{s.x, s.y});
    EXPECT_NEAR(ray.direction.Magnitude(), 1.0f, 1e-5f);
    // The projection onto the ray is a distance only because the direction has length 1. It gives
    // the ray's nearest point to p, which equals p just when the ray passes through it.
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

// With fitAspect a screen narrower than that shape keeps the same width of the world in view
// (the vertical field opens up); a wider one keeps the vertical field. The drawn projection
// and the screen points agree on every shape.
TEST(CameraScreen, ANarrowScreenKeepsTheWidthInViewThatTheFitShapeHas) {
  Engine e(engine::EngineConfig::Quiet());
  auto& o = e.CreateObject("cam");
  o.transform().SetPosition({0, 0, -10});
  auto* cam = o.AddComponent<Camera>();
  cam->fieldOfView = 48;
  cam->fitAspect = 9.0f / 16;
  const float tanV = std::tan(48 * 0.5f * kDeg2Rad);
  const Vec3 side{tanV * 9.0f / 16 * 10, 0, 0};  // the right edge of the view at 9:16
  const Vec3 top{0, tanV * 10, 0};               // the top edge of the view at 9:16
  struct Case {
    Vec2i screen;
    bool sideAtEdge, topAtEdge;
    float fieldOfView;
  } cases[] = {
      {{540, 960}, true, true, 48},                  // the fit shape itself: nothing changes
      {{390, 844}, true, false, 0},                  // narrower: the sides stay, more above and below
      {{360, 840}, true, false, 0},
      {{768, 1024}, false, true, 48},                // wider: the vertical field stays
      {{844, 390}, false, true, 48},
  };
  for (const Case& c : cases) {
    e.input().SetScreenSize(c.screen);
    const std::string shape = std::to_string(c.screen.x) + "x" + std::to_string(c.screen.y);
    const Vec3 s = cam->WorldToScreenPoint(side), t = cam->WorldToScreenPoint(top);
    if (c.sideAtEdge) {
      EXPECT_NEAR(s.x, float(c.screen.x), 1e-2f) << shape;
    }
    if (c.topAtEdge) {
      EXPECT_NEAR(t.y, float(c.screen.y), 1e-2f) << shape;
    } else {
      EXPECT_LT(t.y, float(c.screen.y) - 1) << shape;
    }
    if (c.fieldOfView > 0) {
      EXPECT_FLOAT_EQ(cam->viewFieldOfView(), c.fieldOfView) << shape;
    }
    // The projection the renderer and the visibility test use puts the same point there.
    const Vec3 ndc = cam->viewProjectionMatrix().MultiplyPoint(side);
    EXPECT_NEAR((ndc.x + 1) * 0.5f * float(c.screen.x), s.x, 1e-2f) << shape;
  }
  cam->fitAspect = 0;  // off: the vertical field holds on every shape
  e.input().SetScreenSize({360, 840});
  EXPECT_FLOAT_EQ(cam->viewFieldOfView(), 48);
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
