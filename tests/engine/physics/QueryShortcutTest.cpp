// Sweeps and overlap tests that pass well away from every collider are answered without
// Bullet; every answer must be the one Bullet gives with the shortcuts off.
#include <string>
#include <vector>

#include "PhysicsFixture.h"
#include "engine/physics/CylinderCollider.h"

namespace physics_test {
namespace {

struct QueryShortcutFixture : PhysicsFixture {

  // Props of every kind: turned and scaled boxes, a box off its object's centre under a
  // scaled parent, a cylinder, a ball, a capsule on a moving body, a mesh, a trigger and a
  // box on another layer.
  void Props() {
    Box("crate", {-2, 0.5f, -2}, {1, 1, 1}).transform().SetRotation(Quat::Euler(0, 30, 0));
    BoxCollider& rail = Box("rail", {2, 0.4f, 0}, {1, 1, 1});
    rail.transform().SetLocalScale({0.1f, 0.8f, 5});
    rail.transform().SetRotation(Quat::Euler(0, -15, 4));
    SceneObject& parent = Make("parent", {-3, 0, 3});
    parent.transform().SetLocalScale({2, 1, 0.5f});
    BoxCollider& offset = *Make("offset", {-3, 0.3f, 3}, &parent.transform()).AddComponent<BoxCollider>();
    offset.SetCenter({0.5f, 0, 1});
    offset.SetSize({0.6f, 0.6f, 2});
    SceneObject& barrel = Make("barrel", {3, 0.5f, -3});
    barrel.transform().SetLocalScale({0.8f, 1, 0.8f});
    barrel.AddComponent<CylinderCollider>();
    Make("ball", {0, 0.6f, 3}).AddComponent<SphereCollider>()->SetRadius(0.6f);
    SceneObject& walker = Make("walker", {0, 0.8f, 0});
    Body(walker, true);
    walker.AddComponent<CapsuleCollider>();
    walker.AddComponent<Mover>()->velocity = {1.5f, 0, 0.5f};
    SceneObject& ramp = Make("ramp", {0, 0.2f, -4});
    ramp.transform().SetRotation(Quat::Euler(10, 0, 0));
    ramp.AddComponent<MeshCollider>()->SetMesh(MakeGrid(4, 2));
    Box("trigger", {4.5f, 0.5f, 4.5f}, {1, 1, 1}).SetTrigger(true);
    Box("other layer", {-4.5f, 0.5f, -4.5f}, {1, 1, 1}, 5);
    Step(2);
  }

  template <class Query>
  void Compare(const char* what, Vec3 at, std::vector<std::string>& wrong, Query query) {
    RaycastHit fast, full;
    world.SetShortcuts(true);
    const bool a = query(fast);
    world.SetShortcuts(false);
    const bool b = query(full);
    world.SetShortcuts(true);
    if (a == b && (!a || (fast.distance == full.distance && fast.collider.Get() == full.collider.Get()))) return;
    wrong.push_back(std::string(what) + " at " + std::to_string(at.x) + ", " + std::to_string(at.y) + ", " +
                    std::to_string(at.z) + (b ? ": Bullet meets something" : ": Bullet meets nothing"));
  }

  // Sweeps of a ball and a turned box in five directions and overlap tests of both, from
  // every point of a grid over the props, near, inside and far from each.
  std::vector<std::string> Disagreements() {
    std::vector<std::string> wrong;
    const Vec3 directions[] = {{1, 0, 0}, {0, 0, -1}, {-0.6f, 0, 0.8f}, {0.5f, -0.5f, 0.7f}, {0, 1, 0}};
    const struct {
      LayerMask mask;
      QueryTriggers triggers;
    } filters[] = {{LayerMask::All(), QueryTriggers::Collide}, {LayerMask::Of(0), QueryTriggers::Ignore}};
    const Quat turn = Quat::Euler(0, 37, 0);
    const Vec3 half(0.3f, 0.2f, 0.15f);
    for (const auto& f : filters)
      for (float y : {0.3f, 1.1f})
        for (float z = -6; z <= 6; z += 0.37f)
          for (float x = -6; x <= 6; x += 0.37f) {
            const Vec3 at(x, y, z);
            for (float radius : {0.2f, 0.45f})
              Compare("ball overlap", at, wrong,
                      [&](RaycastHit&) { return world.CheckSphere(at, radius, f.mask, f.triggers); });
            Compare("box overlap", at, wrong,
                    [&](RaycastHit&) { return world.CheckBox(at, half, turn, f.mask, f.triggers); });
            for (Vec3 d : directions) {
              Compare("ball sweep", at, wrong,
                      [&](RaycastHit& h) { return world.SphereCast(at, 0.3f, d, h, 0.6f, f.mask, f.triggers); });
              Compare("box sweep", at, wrong,
                      [&](RaycastHit& h) { return world.BoxCast(at, half, turn, d, h, 0.6f, f.mask, f.triggers); });
            }
          }
    // Balls dropped straight down, as the walk map finds props: from above everything, from
    // just over the props' tops, and stopping short of them.
    for (const auto& f : filters)
      for (float top : {6.0f, 1.3f, 1.02f})
        for (float depth : {12.0f, 0.9f})
          for (float z = -6; z <= 6; z += 0.11f)
            for (float x = -6; x <= 6; x += 0.11f) {
              const Vec3 at(x, top, z);
              for (float radius : {0.18f, 0.5f})
                Compare("ball dropped", at, wrong, [&](RaycastHit&) {
                  return world.SphereCast(at, radius, {0, -1, 0}, depth, f.mask, f.triggers);
                });
            }
    return wrong;
  }
};

TEST_F(QueryShortcutFixture, AnswersAsBulletDoesNearAndFarFromEveryShape) {
  Props();
  std::vector<std::string> wrong = Disagreements();
  EXPECT_TRUE(wrong.empty()) << wrong.size() << " queries disagree, first " << wrong.front();
  // The walker's body has moved on, and a crate was added and another one moved: the kept
  // lists of colliders must follow.
  Box("new crate", {1, 0.5f, 1}, {0.8f, 0.8f, 0.8f});
  Step(5);
  wrong = Disagreements();
  EXPECT_TRUE(wrong.empty()) << wrong.size() << " queries disagree after the changes, first " << wrong.front();
}

// A sweep that met nothing meets a prop placed in its way, seen from the next step as
// Bullet sees it, and nothing again once the prop is disabled.
TEST_F(QueryShortcutFixture, FollowsPropsThatComeAndGo) {
  BoxCollider& crate = Box("crate", {5, 0.5f, 0}, {1, 1, 1});
  Step(1);
  auto meets = [&] {
    RaycastHit hit;
    return world.SphereCast({0, 0.5f, 0}, 0.3f, {1, 0, 0}, hit, 2, LayerMask::All()) ||
           world.CheckBox({1.5f, 0.5f, 0}, {0.4f, 0.4f, 0.4f}, Quat::Identity(), LayerMask::All());
  };
  EXPECT_FALSE(meets());
  crate.transform().SetPosition({1.5f, 0.5f, 0});
  Step(1);
  EXPECT_TRUE(meets()) << "moved into the way";
  crate.SetEnabled(false);
  EXPECT_FALSE(meets()) << "disabled";
  crate.SetEnabled(true);
  EXPECT_TRUE(meets()) << "enabled again";
}

}  // namespace
}  // namespace physics_test
