/*
 * Drives a fisherman one physics step at a time and checks how far he moves, how he turns, his
 * body's velocity and the animator's "Speed". The first test calls Move directly; the others go
 * through Step, which sets the joystick and runs OnPhysicsStep. Expected distances come from the
 * fixture's brain: speed 4 times 0.02 s gives 0.08 for a full step.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "EngineFixture.h"
#include "engine/anim/Animator.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Joystick.h"
#include "game/player/Fisherman.h"

using engine::Vec3;

namespace {

// A fisherman outside any physics world: moves land on the transform at once. The time is
// inside a physics step of 0.02 s.
class MovementTest : public testing_support::EngineTest {
 protected:
  MovementTest() {
    engine->time().SetInFixedStep(true);
    brain->maxDistanceDelta = 4;
    brain->dirInterpolation = 10;  // × 0.02 = 0.2 of the remaining turn per step
    brain->runningDampTime = 1e-4f;
    brain->runningDeltaTime = 1;  // damped set arrives at once
    brain->runningMultiplier = 2;
    auto& o = engine->CreateObject("Fisherman");
    fisherman = o.AddComponent<Fisherman>();
    fisherman->m_rigidbody = o.AddComponent<engine::Rigidbody>();
    fisherman->m_animator = o.AddComponent<engine::Animator>();
    fisherman->brain = brain.get();
    joystick = engine->CreateObject("Joystick").AddComponent<engine::Joystick>();
    fisherman->joystick = joystick;
  }
  // Returns the straight distance covered, without its direction. It is measured from wherever he
  // stands, so calls can follow one another.
  float Step(engine::Vec2 stick) {
    joystick->SetStickOffset(stick);
    Vec3 before = fisherman->transform().position();
    fisherman->OnPhysicsStep();
    return (fisherman->transform().position() - before).Magnitude();
  }
  float Speed() const { return fisherman->m_animator->GetFloat("Speed"); }

  // The fisherman is handed only the plain pointer, so this member has to keep the brain alive.
  std::shared_ptr<QuendoLibrary::PlayerBrain> brain = std::make_shared<QuendoLibrary::PlayerBrain>();
  Fisherman* fisherman = nullptr;
  engine::Joystick* joystick = nullptr;
};

TEST_F(MovementTest, MoveGoesInputTimesSpeedTimesStepAndTurnsGradually) {
  fisherman->Move({1, 0, 0});
  EXPECT_NEAR(fisherman->transform().position().x, 0.08f, 1e-6f);
  // Facing +z, the input is 90 degrees away: one step closes 20 % of it.
  EXPECT_NEAR(engine::Quat::Angle(fisherman->transform().rotation(), engine::Quat::LookRotation({1, 0, 0})), 72, 0.01f);
  brain->dirInterpolation = 50;  // × 0.02 = 1: turns at once
  fisherman->Move({0, 0, -1});
  EXPECT_NEAR(engine::Quat::Angle(fisherman->transform().rotation(), engine::Quat::LookRotation({0, 0, -1})), 0, 0.01f);
  engine::Quat facing = fisherman->transform().rotation();
  Vec3 at = fisherman->transform().position();
  // Zero input gives no direction to turn toward, so place and facing must both stay exactly as
  // they were.
  fisherman->Move(Vec3::Zero());
  EXPECT_EQ(fisherman->transform().position(), at);
  EXPECT_EQ(fisherman->transform().rotation(), facing);
}

TEST_F(MovementTest, AnUpgradedWalkSpeedReplacesTheBrainsAndNonsenseGoesBackToIt) {
  fisherman->SetWalkSpeed(6);
  EXPECT_NEAR(Step({1, 0}), 6 * 0.02f, 1e-6f);
  // A bare check for zero or less would let NaN and infinity through, since neither compares so;
  // these must fall back to the brain's 4 too.
  for (float nonsense : {0.0f, -3.0f, std::nanf(""), INFINITY}) {
    fisherman->SetWalkSpeed(nonsense);
    EXPECT_EQ(fisherman->WalkSpeed(), 4) << nonsense;
  }
  EXPECT_NEAR(Step({1, 0}), 4 * 0.02f, 1e-6f);
}

TEST_F(MovementTest, SpeedGrowsWithTheSquareOfTheDeflection) {
  // Move gets the stick's direction × s (s = squared deflection): half deflection moves at a
  // quarter of full speed; "Speed" gets s × moveHardness × runningMultiplier.
  const float full = 4 * 0.02f;  // maxDistanceDelta per physics step
  struct Case { engine::Vec2 stick; float distance; float speed; };
  const Case cases[] = {
      {{0.6f, 0.8f}, full, 2},                  // s = 1
      {{0.5f, 0}, full * 0.25f, 0.25f * 2},     // s = 0.25: a quarter of full speed
      {{0.1f, 0}, full * (0.1f * 0.1f), 0.02f}, // s just above 0.01 in single precision: 1 %
  };
  // For the half stick, s = 0.5² = 0.25: distance 0.08 × 0.25 = 0.02 and "Speed" 0.25 × 2 = 0.5.
  // The cases can share one fisherman because the damping settles within a step.
  for (const Case& c : cases) {
    EXPECT_NEAR(Step(c.stick), c.distance, 1e-6f) << c.stick.x << "," << c.stick.y;
    if (c.speed > 0) {
      EXPECT_NEAR(Speed(), c.speed, 1e-3f);
    }
  }
}

TEST_F(MovementTest, SmallDeflectionIsIdleAndStopsTheBody) {
  fisherman->m_rigidbody->SetVelocity({1, 0, 0});
  // One walking step starts a turn toward the stick and leaves it unfinished, so the facing check
  // below shows that idling does not continue it.
  Step({0.5f, 0});
  engine::Quat facing = fisherman->transform().rotation();
  EXPECT_EQ(Step({0.05f, 0}), 0.0f);  // s = 0.0025
  EXPECT_EQ(fisherman->m_rigidbody->velocity(), Vec3::Zero());
  EXPECT_EQ(fisherman->transform().rotation(), facing);
  EXPECT_NEAR(Speed(), 0, 1e-3f);
}

// Snapping makes each axis read 1, so s = 1² + 1² = 2 and the step is 2 × 0.08 = 0.16. The stored
// input is still a unit direction; the doubling comes from s alone.
TEST_F(MovementTest, SnappedDiagonalMovesAtTwiceTheSpeed) {
  joystick->snapX = joystick->snapY = true;
  EXPECT_NEAR(Step({0.5f, 0.5f}), 2 * 4 * 0.02f, 1e-5f);
  EXPECT_NEAR(fisherman->input.Magnitude(), 1, 1e-6f);
}

TEST_F(MovementTest, RollerFactorScalesTheSpeedAndZeroStopsWithoutTouchingVelocity) {
  fisherman->OnRolling(0.5f);
  EXPECT_NEAR(Step({0.6f, 0.8f}), 0.04f, 1e-6f);
  fisherman->OnRolling(0);
  fisherman->m_rigidbody->SetVelocity({0, 0, 3});
  engine::Quat facing = fisherman->transform().rotation();
  // A full stick with factor 0 leaves the velocity at 3, unlike an idle stick, which zeroes it.
  EXPECT_EQ(Step({1, 0}), 0.0f);
  EXPECT_EQ(fisherman->transform().rotation(), facing);
  EXPECT_EQ(fisherman->m_rigidbody->velocity(), Vec3(0, 0, 3));
  fisherman->OnRolling(1);
  EXPECT_NEAR(Step({0.6f, 0.8f}), 0.08f, 1e-6f);
}

TEST_F(MovementTest, LosingControlHidesTheStickAndStopsOnTheNextStep) {
  Step({1, 0});
  fisherman->SetControlable(false);
  EXPECT_FALSE(joystick->gameObject().activeSelf());
  // Losing control centres the stick at once, before another physics step runs.
  EXPECT_EQ(joystick->Horizontal(), 0.0f);
  EXPECT_EQ(Step({0, 0}), 0.0f);
  EXPECT_EQ(fisherman->m_rigidbody->velocity(), Vec3::Zero());
}

}  // namespace
