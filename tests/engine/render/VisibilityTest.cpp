#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/Frustum.h"
#include "engine/render/HeadlessBackend.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/render/RenderSystem.h"

namespace engine {
namespace {

// Has to sit on the same object as the renderer, whose event it counts.
class InvisibleCounter : public Component {
 public:
  int count = 0;
  void OnBecameInvisible() override { ++count; }
};

// A headless engine with a camera at z = -10 looking along +z and a unit cube at the origin.
class VisibilityTest : public ::testing::Test {
 protected:
  VisibilityTest() {
    // The system is in place before the cube's renderer exists. The opposite order has a test of
    // its own, RenderersEnabledBeforeTheSystemAreFound.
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
  // The cube has to be seen first, since only a renderer that was visible can become invisible.
  Frames(2);
  EXPECT_TRUE(renderer->isVisible());
  cube->transform().SetPosition({100, 0, 0});
  // Five frames out of view but one event: it marks the change, not the state.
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
  // With false the cube keeps its local position, so from here on its place in the world depends
  // on the parent.
  cube->transform().SetParent(&holder.transform(), false);
  Frames(2);
  EXPECT_TRUE(renderer->isVisible());
  holder.transform().SetPosition({100, 0, 0});  // only the parent moves
  Frames(2);
  EXPECT_FALSE(renderer->isVisible());
  EXPECT_EQ(counter->count, 1);

  // The cube's local position is still zero, so the change of parent alone takes its world x from
  // 100 to 0. A box cached under the old parent would still be out of view.
  auto& elsewhere = e.CreateObject("elsewhere");
  cube->transform().SetParent(&elsewhere.transform(), false);  // back at the origin
  Frames(2);
  EXPECT_TRUE(renderer->isVisible());
  // Shrunk almost to a point, so that the cube's own size cannot reach into the view and only its
  // place decides.
  renderer->gameObject().transform().SetLocalScale({0.001f, 0.001f, 0.001f});
  // Without this turn the cube would end up at (0, 0, 40), straight ahead of the camera, so the
  // check below fails if the parent's rotation is ignored.
  elsewhere.transform().SetRotation(Quat::Euler(0, 90, 0));
  cube->transform().SetLocalPosition({0, 0, 40});  // turned by the parent: x = 40, out of view
  Frames(2);
  EXPECT_FALSE(renderer->isVisible());
}

TEST_F(VisibilityTest, ABoxThatStillTouchesTheViewStaysVisible) {
  Frames(1);
  // The right edge of the view at depth 10; the cube's half width keeps a corner inside.
  const float edge = std::tan(cam->fieldOfView * 0.5f * kDeg2Rad) * 10 * cam->aspect();
  // The left face is at edge + 0.4 - 0.5 = edge - 0.1, so a strip 0.1 wide is still inside
  // although the cube's centre is not.
  cube->transform().SetPosition({edge + 0.4f, 0, 0});
  Frames(2);
  EXPECT_TRUE(renderer->isVisible());
  // Wholly outside: past the edge even at the depth of its far face (10.5).
  cube->transform().SetPosition({edge * 1.05f + 0.6f, 0, 0});
  // The view widens with depth, to edge * 1.05 at the far face. The left face is now at edge *
  // 1.05 + 0.6 - 0.5, which is 0.1 beyond that.
  Frames(1);
  EXPECT_EQ(counter->count, 1);
}

TEST_F(VisibilityTest, NeverSeenRaisesNothingAndEveryCameraCounts) {
  // Moved away before the first frame, so no camera has ever seen it.
  cube->transform().SetPosition({100, 0, 0});
  Frames(3);
  EXPECT_EQ(counter->count, 0);
  // A second camera that sees the cube keeps it visible when the first loses it.
  auto& c2 = e.CreateObject("side camera");
  c2.transform().SetPosition({100, 0, -10});
  c2.AddComponent<Camera>();
  Frames(1);
  EXPECT_TRUE(renderer->isVisible());
  // The first camera still looks past the cube at x = 100. The second one sees it, and one camera
  // is enough to hold the event back.
  cam->gameObject().transform().SetPosition({0, 0, -5});
  Frames(1);
  EXPECT_EQ(counter->count, 0);
  // Nothing moves here: switching off the only camera that sees the cube is enough to raise the
  // event.
  c2.SetActive(false);
  Frames(1);
  EXPECT_EQ(counter->count, 1);
}

TEST_F(VisibilityTest, ANewOrReshapedMeshMovesTheBoxWithoutAMove) {
  auto* filter = cube->GetComponent<MeshFilter>();
  auto kept = Primitives::Cube();  // still alive after the swap
  filter->SetSharedMesh(kept);
  cube->transform().SetPosition({30, 0, 0});  // out of view
  Frames(2);
  EXPECT_FALSE(renderer->isVisible());
  // The new box is 80 long around x = 30, so it spans -10 to 70 and crosses the middle of the
  // view. The transform stays as it was, so only the change of mesh can refresh the box.
  filter->SetSharedMesh(Primitives::Cube({80, 1, 1}));  // long enough to reach into view
  Frames(1);
  EXPECT_TRUE(renderer->isVisible());
  Mesh* own = filter->mesh();
  // The length goes from 80 to 0.8, so the box spans 29.6 to 30.4 and is out of view again.
  // MarkChanged alone has to bring the box up to date, as RecalculateBounds is not called.
  for (Vec3& v : own->vertices) v.x *= 0.01f;
  own->MarkChanged();
  Frames(1);
  EXPECT_FALSE(renderer->isVisible());
  EXPECT_EQ(counter->count, 1);
  e.DestroyImmediate(filter);  // no mesh: a point at the object's place, out of view
  cube->transform().SetPosition({0, 0, 0});
  Frames(1);
  EXPECT_TRUE(renderer->isVisible());
}

// Half sizes 1, 2 and 3 after scaling become 3, 2 and 1, because a quarter turn about y swaps x
// and z. No frame runs, so bounds() has to work from the transform as it stands when called.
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
  // Installed last, so the system has to pick up the camera and the renderer that are already
  // there.
  RenderSystem::Install(other, std::make_unique<HeadlessBackend>());
  other.RunFrame(1 / 30.f);
  EXPECT_TRUE(r->isVisible());
}

// The box from scratch: the mesh's vertices now, through the transform chain now.
Bounds UncachedBounds(const MeshRenderer& r) {
  Mesh* mesh = nullptr;
  if (auto* filter = r.GetComponent<MeshFilter>()) mesh = filter->sharedMesh();
  Bounds local;
  if (mesh && !mesh->vertices.empty()) {
    Vec3 lo = mesh->vertices[0], hi = lo;
    for (Vec3 v : mesh->vertices) {
      lo = {std::min(lo.x, v.x), std::min(lo.y, v.y), std::min(lo.z, v.z)};
      hi = {std::max(hi.x, v.x), std::max(hi.y, v.y), std::max(hi.z, v.z)};
    }
    local = Bounds::FromMinMax(lo, hi);
  }
  std::vector<const Transform*> chain;  // root first
  for (const Transform* t = &r.transform(); t; t = t->parent()) chain.insert(chain.begin(), t);
  Matrix4 m;  // the 4x4 products of the local matrices
  for (const Transform* t : chain) m = m * Matrix4::TRS(t->localPosition(), t->localRotation(), t->localScale());
  Bounds world;
  world.center = m.MultiplyPoint3x4(local.center);
  for (int row = 0; row < 3; ++row) {
    float e = 0;
    for (int c = 0; c < 3; ++c) e += std::fabs(m.at(row, c)) * local.extents[c];
    world.extents[row] = e;
  }
  return world;
}

// Random moves, reparenting, reshaped and swapped meshes, lost filters, renderers and
// cameras switched off and on: after every frame each renderer's answer and the events
// raised are those of testing boxes computed from scratch.
TEST(VisibilityCache, AnswersAsIfEveryBoxWereComputedAfresh) {
  Engine e{EngineConfig::Quiet()};
  RenderSystem::Install(e, std::make_unique<HeadlessBackend>());
  std::vector<Camera*> cameras;
  for (int i = 0; i < 2; ++i) {
    auto& c = e.CreateObject("camera");
    c.transform().SetPosition({i * 6.0f, 0, -12});
    cameras.push_back(c.AddComponent<Camera>());
  }
  std::vector<std::shared_ptr<Mesh>> meshes{Primitives::Cube(), Primitives::Sphere(0.5f), Primitives::Cube({3, 1, 1})};
  struct Item {
    SceneObject* object;
    MeshRenderer* renderer;
    InvisibleCounter* counter;
    bool wasVisible = false;
    int expectedEvents = 0;
  };
  std::vector<Item> items;
  // A fixed seed, so that a failure comes back at the same frame when the same build runs again.
  std::mt19937 rng(15);
  auto uniform = [&](float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(rng); };
  for (int i = 0; i < 24; ++i) {
    auto& o = e.CreateObject("r" + std::to_string(i));
    // The first eight start without a parent and the other sixteen hang below them, for example
    // r17 under r1. Moving one of the eight must therefore move its children's boxes too.
    if (i >= 8) o.transform().SetParent(&items[size_t(i) % 8].object->transform(), false);
    o.transform().SetLocalPosition({uniform(-12, 12), uniform(-4, 4), uniform(-2, 10)});
    o.AddComponent<MeshFilter>()->SetSharedMesh(meshes[size_t(i) % meshes.size()]);
    items.push_back({&o, o.AddComponent<MeshRenderer>(), o.AddComponent<InvisibleCounter>()});
  }
  for (int frame = 0; frame < 400; ++frame) {
    for (int change = 0; change < 3; ++change) {
      // Drawn anew for each change, so one item can be changed several times before a frame sees
      // it.
      Item& it = items[rng() % items.size()];
      Transform& t = it.object->transform();
      switch (rng() % 12) {
        case 0: t.SetLocalPosition({uniform(-14, 14), uniform(-5, 5), uniform(-2, 12)}); break;
        case 1: t.SetLocalRotation(Quat::Euler(uniform(0, 360), uniform(0, 360), 0)); break;
        case 2: t.SetLocalScale({uniform(0.2f, 3), uniform(0.2f, 3), uniform(0.2f, 3)}); break;
        // Both values of the last argument are drawn, so the switch is tried with and without
        // keeping the local placement. The first eight can get parents as well, which makes longer
        // chains.
        case 3: t.SetParent(rng() % 2 ? nullptr : &items[rng() % 8].object->transform(), rng() % 2 == 0); break;
        case 4: {  // a mesh of its own, stretched
          if (auto* f = it.object->GetComponent<MeshFilter>()) {
            Mesh* own = f->mesh();
            const float k = uniform(0.5f, 4);
            for (Vec3& v : own->vertices) v.x *= k;
            own->MarkChanged();
          }
          break;
        }
        case 5: {  // a shared mesh edited in place: every user's box changes
          Mesh& shared = *meshes[rng() % meshes.size()];
          for (Vec3& v : shared.vertices) v.y *= uniform(0.7f, 1.4f);
          // Each call is used alone, so either one has to be enough to refresh the box of every
          // renderer using this mesh.
          if (rng() % 2) shared.MarkChanged();
          else shared.RecalculateBounds();  // the box set by whoever edited the vertices
          break;
        }
        case 6:
          if (auto* f = it.object->GetComponent<MeshFilter>()) f->SetSharedMesh(meshes[rng() % meshes.size()]);
          break;
        case 7:
          if (auto* f = it.object->GetComponent<MeshFilter>()) e.DestroyImmediate(f);
          else it.object->AddComponent<MeshFilter>()->SetSharedMesh(meshes[rng() % meshes.size()]);
          break;
        case 8: it.renderer->SetEnabled(!it.renderer->enabled()); break;
        case 9: it.object->SetActive(!it.object->activeSelf()); break;
        case 10: cameras[rng() % 2]->transform().SetPosition({uniform(-6, 6), uniform(-2, 2), uniform(-16, -8)}); break;
        // Only the second camera is ever switched off, so at least one view remains.
        case 11: cameras[1]->SetEnabled(!cameras[1]->enabled()); break;
      }
    }
    e.RunFrame(1 / 30.f);
    std::vector<Frustum> views;
    for (Camera* c : cameras)
      if (c->isActiveAndEnabled()) views.emplace_back(c->viewProjectionMatrix());
    for (Item& it : items) {
      bool expected = false;
      // One camera that sees the box is enough, and a renderer that is switched off is never
      // visible.
      if (it.renderer->isActiveAndEnabled())
        for (const Frustum& f : views) expected = expected || f.Intersects(UncachedBounds(*it.renderer));
      // A renderer that disappears because it was switched off raises nothing. wasVisible then
      // turns false, so switching it on again out of view raises nothing either.
      if (it.wasVisible && !expected && it.renderer->isActiveAndEnabled()) ++it.expectedEvents;
      it.wasVisible = expected;
      ASSERT_EQ(it.renderer->isVisible(), expected) << it.object->GetName() << " at frame " << frame;
      // Boxes are compared even for renderers that are switched off, and without a tolerance. The
      // cached box has to come from the same arithmetic as UncachedBounds, so reordering the sums
      // in one of them can break this.
      const Bounds cached = it.renderer->bounds(), fresh = UncachedBounds(*it.renderer);
      for (int k = 0; k < 3; ++k) {
        ASSERT_EQ(cached.center[k], fresh.center[k]) << it.object->GetName();
        ASSERT_EQ(cached.extents[k], fresh.extents[k]) << it.object->GetName();
      }
      ASSERT_EQ(it.counter->count, it.expectedEvents) << it.object->GetName() << " at frame " << frame;
    }
  }
}

}  // namespace
}  // namespace engine
