// The object pool: a given-back object is gone for whoever held it and comes back placed as
// a fresh instance would be; one that is gone, or of another template, is never handed out.
#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "engine/core/ObjectPool.h"
#include "engine/core/ObjectTemplate.h"
#include "engine/core/Scene.h"

namespace {

using engine::Quat;
using engine::Vec3;
using testing_support::EngineTest;

class ObjectPoolTest : public EngineTest {
 protected:
  ObjectPoolTest() {
    engine->scenes().codeScenes().Register("Empty", [](engine::Scene&, engine::Engine&) {});
    engine->scenes().LoadScene("Empty");
    engine->RunFrame(1.0f / 30.0f);
  }
  // An icon of scale 0.5 with one child, as the conversion's icons are.
  engine::CodeTemplate icon{"Icon", [](engine::SceneObject& o) {
                              o.transform().SetLocalScale({0.5f, 0.5f, 0.5f});
                              o.engine().CreateObject("Rim", o.scene(), &o.transform());
                            }};
  engine::ObjectPool pool;
};

void ExpectNear(Vec3 a, Vec3 b) {
  EXPECT_NEAR(a.x, b.x, 1e-4f);
  EXPECT_NEAR(a.y, b.y, 1e-4f);
  EXPECT_NEAR(a.z, b.z, 1e-4f);
}

TEST_F(ObjectPoolTest, AGivenBackObjectComesBackPlacedAsAFreshOne) {
  engine::SceneObject& parent = engine->CreateObject("Pill");
  parent.transform().SetPosition({100, 200, 0});
  engine::SceneObject* first = pool.Take(*engine, icon, {1, 2, 3}, Quat::Identity());
  ASSERT_NE(first, nullptr);
  // Its user moves, turns and shrinks it, then gives it back.
  first->transform().SetPosition({9, 9, 9});
  first->transform().SetRotation(Quat::Euler(0, 90, 0));
  first->transform().SetLocalScale({0, 0, 0});
  engine::Ref<engine::SceneObject> held(first);
  engine::Ref<engine::SceneObject> heldChild(&first->transform().GetChild(0)->gameObject());
  pool.Give(*first);
  EXPECT_FALSE(held) << "a reference to a given-back object reads as none, as after destruction";
  EXPECT_FALSE(heldChild);
  EXPECT_FALSE(first->activeInHierarchy());
  EXPECT_FALSE(first->transform().GetChild(0)->gameObject().activeInHierarchy());
  EXPECT_EQ(first->transform().parent(), nullptr);

  const Quat turned = Quat::Euler(0, 0, 30);
  engine::SceneObject* again = pool.Take(*engine, icon, {110, 190, 0}, turned, &parent.transform());
  EXPECT_EQ(again, first);
  EXPECT_TRUE(again->transform().GetChild(0)->gameObject().activeInHierarchy());
  EXPECT_EQ(again->transform().parent(), &parent.transform());
  ExpectNear(again->transform().position(), {110, 190, 0});
  ExpectNear(again->transform().localPosition(), {10, -10, 0});
  ExpectNear(again->transform().rotation() * Vec3{1, 0, 0}, turned * Vec3{1, 0, 0});
  ExpectNear(again->transform().localScale(), {0.5f, 0.5f, 0.5f});
  EXPECT_EQ(pool.parked(), 0u);
}

TEST_F(ObjectPoolTest, AParkedObjectThatIsGoneOrOfAnotherTemplateIsNeverHandedOut) {
  engine::SceneObject* a = pool.Take(*engine, icon, {}, Quat::Identity());
  engine::SceneObject* b = pool.Take(*engine, icon, {}, Quat::Identity());
  ASSERT_TRUE(a && b);
  pool.Give(*a);
  pool.Give(*b);
  engine->Destroy(b);  // the parked object last given back, destroyed by someone else
  engine->RunFrame(1.0f / 30.0f);
  EXPECT_EQ(pool.Take(*engine, icon, {}, Quat::Identity()), a);

  pool.Give(*a);
  engine::Ref<engine::SceneObject> parked(a);
  engine::CodeTemplate other{"Other", [](engine::SceneObject&) {}};
  engine::SceneObject* c = pool.Take(*engine, other, {}, Quat::Identity());
  EXPECT_NE(c, a);
  engine->RunFrame(1.0f / 30.0f);
  EXPECT_FALSE(parked) << "the other template's parked objects are destroyed";
}

}  // namespace
