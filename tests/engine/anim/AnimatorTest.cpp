/*
 * Checks that animator parameters (floats, bools and triggers) hold what was set and that bindings
 * turn them into motion of child transforms. A test fills an AnimatorBinding, adds it to the
 * animator on the fixture's body object, sets a parameter and runs frames, because the child's
 * transform follows the parameter only when a frame runs. The children are made under body and
 * carry the name that the binding gives as its target.
 */
#include "engine/anim/Animator.h"

#include <gtest/gtest.h>

#include "engine/core/Engine.h"

namespace engine {
namespace {

class AnimatorTest : public ::testing::Test {
 protected:
  // The default step is a thirtieth of a second, so Frames(60) is two seconds of engine time.
  void Frames(int n, float dt = 1 / 30.0f) {
    for (int i = 0; i < n; ++i) e.RunFrame(dt);
  }
  // Must stay the first member: body and animator are initialised from it, in the order of
  // declaration.
  Engine e{engine::EngineConfig::Quiet()};
  SceneObject& body = e.CreateObject("Body");
  Animator& animator = *body.AddComponent<Animator>();
};

TEST_F(AnimatorTest, DampedFloatFollowsTheEnginesSmoothDampWithItsOwnTimeStep) {
  float reference = 0, velocity = 0;
  // No frame runs here. The step of 0.02 is passed in, so ten passes cover 0.2 s, and velocity
  // carries the reference's state from one pass to the next.
  for (int i = 0; i < 10; ++i) {
    animator.SetFloat("Speed", 2, 0.1f, 0.02f);
    reference = mathf::SmoothDamp(reference, 2, velocity, 0.1f, 0.02f);
    EXPECT_FLOAT_EQ(animator.GetFloat("Speed"), reference);
  }
  EXPECT_GT(animator.GetFloat("Speed"), 1.0f);
  EXPECT_LT(animator.GetFloat("Speed"), 2.0f);
  for (int i = 0; i < 200; ++i) animator.SetFloat("Speed", 2, 0.1f, 0.02f);
  EXPECT_NEAR(animator.GetFloat("Speed"), 2, 1e-3f);
  // A plain set jumps there and forgets the damping velocity.
  animator.SetFloat("Speed", 0);
  EXPECT_EQ(animator.GetFloat("Speed"), 0);
  // The target is already reached, so a velocity left over from the climb could show up as a value
  // other than an exact 0.
  animator.SetFloat("Speed", 0, 0.1f, 0.02f);
  EXPECT_EQ(animator.GetFloat("Speed"), 0);
}

TEST_F(AnimatorTest, BoolsTriggersAndUnknownNames) {
  EXPECT_FALSE(animator.GetBool("isOpen"));
  EXPECT_EQ(animator.GetFloat("nothing"), 0);
  animator.SetBool("isOpen", true);
  EXPECT_TRUE(animator.GetBool("isOpen"));
  animator.SetBool("isOpen", false);
  EXPECT_FALSE(animator.GetBool("isOpen"));
  animator.SetTrigger("Jump");
  EXPECT_TRUE(animator.GetTrigger("Jump"));
  Frames(3);  // no binding reads it: it stays set
  EXPECT_TRUE(animator.GetTrigger("Jump"));
  animator.ResetTrigger("Jump");
  EXPECT_FALSE(animator.GetTrigger("Jump"));
}

TEST_F(AnimatorTest, ALidFollowsABoolThroughItsBindingWithSmoothing) {
  Transform& lid = e.CreateObject("Lid", nullptr, &body.transform()).transform();
  // An offset other than zero lets the later check tell a position left alone from one reset to
  // the origin.
  lid.SetLocalPosition({0, 1, 0});
  AnimatorBinding b;
  b.target = "Lid";
  b.parameter = "isOpen";
  b.property = AnimatorProperty::Rotation;
  b.axis = {1, 0, 0};
  // False rests at outMin and true at outMax, here -100 degrees about x. Quat::Angle has no sign,
  // so the checks below expect 100.
  b.outMin = 0;
  b.outMax = -100;
  b.smoothing = 0.1f;
  animator.bindings.push_back(b);

  Frames(1);
  EXPECT_EQ(lid.localRotation(), Quat::Identity());
  animator.SetBool("isOpen", true);
  // One frame of 1/30 s is shorter than the 0.1 smoothing, so the lid has to be caught between its
  // two ends.
  Frames(1);
  float partWay = Quat::Angle(Quat::Identity(), lid.localRotation());
  EXPECT_GT(partWay, 1.0f);
  EXPECT_LT(partWay, 99.0f);
  Frames(60);
  EXPECT_NEAR(Quat::Angle(Quat::Identity(), lid.localRotation()), 100, 0.1f);
  EXPECT_EQ(lid.localPosition(), Vec3(0, 1, 0));  // only its rotation is driven
  animator.SetBool("isOpen", false);
  Frames(60);
  EXPECT_NEAR(Quat::Angle(Quat::Identity(), lid.localRotation()), 0, 0.1f);
}

TEST_F(AnimatorTest, AWalkBobSwingsWithSpeedAndRestsWhenStill) {
  Transform& mesh = e.CreateObject("Mesh", nullptr, &body.transform()).transform();
  AnimatorBinding b;
  b.target = "Mesh";
  b.parameter = "Speed";
  b.property = AnimatorProperty::Position;
  b.axis = {0, 1, 0};
  // With a frequency set, the mapped output is the size of the swing: Speed 1 gives 0.1 to both
  // sides of rest, Speed 0 gives none.
  b.inMax = 1;
  b.outMax = 0.1f;
  b.frequency = 2;
  animator.bindings.push_back(b);

  // Both start at 0, so a bob that only went up would leave lowest at 0 and fail.
  float highest = 0, lowest = 0;
  animator.SetFloat("Speed", 1);
  for (int i = 0; i < 30; ++i) {
    Frames(1);
    highest = std::max(highest, mesh.localPosition().y);
    lowest = std::min(lowest, mesh.localPosition().y);
  }
  EXPECT_NEAR(highest, 0.1f, 0.01f);
  EXPECT_NEAR(lowest, -0.1f, 0.01f);
  // No smoothing is set on this binding, so a single frame has to bring the mesh exactly to rest,
  // wherever it was in its swing.
  animator.SetFloat("Speed", 0);
  Frames(1);
  EXPECT_EQ(mesh.localPosition(), Vec3(0, 0, 0));
}

TEST_F(AnimatorTest, ABindingConsumesItsTriggerAndAMissingChildWarnsOnce) {
  auto logs = std::make_shared<CaptureSink>();
  e.log().AddSink(logs);
  Transform& head = e.CreateObject("Head", nullptr, &body.transform()).transform();
  AnimatorBinding nod;
  nod.target = "Head";
  nod.parameter = "Nod";
  nod.property = AnimatorProperty::Scale;
  nod.axis = {0, 1, 0};
  nod.outMin = 1;
  nod.outMax = 2;
  // Copied once nod is complete, so it differs only in its target, a name that no child has. Both
  // bindings read the same trigger.
  AnimatorBinding lost = nod;
  lost.target = "Tail";
  animator.bindings = {nod, lost};

  animator.SetTrigger("Nod");
  // The trigger counts as on for this one frame, which puts y at outMax, and is cleared by its
  // end. The next frame falls back to outMin.
  Frames(1);
  EXPECT_EQ(head.localScale(), Vec3(1, 2, 1));
  EXPECT_FALSE(animator.GetTrigger("Nod"));
  Frames(1);
  EXPECT_EQ(head.localScale(), Vec3(1, 1, 1));
  Frames(5);
  // Seven frames have run with the target missing, yet only one warning is allowed.
  EXPECT_EQ(logs->Count(LogLevel::Warning, "Tail"), 1);
}

}  // namespace
}  // namespace engine
