/*
 * Runs the whole sandbox scene without a display and checks that a thumb on the joystick moves the
 * ball. Input flows from the script through the PointerRouter to the joystick, and from there to
 * the ball.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/input/ScriptedInputSource.h"
#include "engine/render/HeadlessBackend.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/PointerRouter.h"
#include "engine/ui/RenderSandbox.h"

namespace engine {
namespace {

// The sandbox headless, driven by a scripted thumb on the joystick: the ball rolls right.
TEST(RenderSandbox, ScriptedThumbOnTheJoystickRollsTheBall) {
  Engine e(engine::EngineConfig::Quiet());
  RenderSystem::Install(e, std::make_unique<HeadlessBackend>());
  auto script = std::make_unique<ScriptedInputSource>(e);
  // Taken before the move below. Moving the unique_ptr hands over ownership but leaves the object
  // where it is, so the reference stays valid while the engine lives.
  ScriptedInputSource& thumb = *script;
  e.SetInputSource(std::make_unique<PointerRouter>(e, std::move(script)));
  RegisterRenderSandbox(e);
  ASSERT_TRUE(e.scenes().LoadScene(kRenderSandboxScene));
  e.RunFrame(1 / 30.f);

  Joystick* stick = e.FindObjectOfType<Joystick>();
  ASSERT_NE(stick, nullptr);
  const Vec2 centre = stick->screenPosition();
  // The press and drag begin at frame 3 and the release comes at frame 40. The first check falls
  // after 21 frames, with the thumb held, and the second after 46.
  thumb.Press(InputTime::Frame(3), centre)
      .Drag(InputTime::Frame(3), InputTime::Frame(6), centre + Vec2{200, 0})
      .Release(InputTime::Frame(40));
  SceneObject* ball = e.scenes().GetActiveScene()->Find("Ball");
  ASSERT_NE(ball, nullptr);
  for (int i = 0; i < 20; ++i) e.RunFrame(1 / 30.f);
  EXPECT_TRUE(e.input().pointerOverUI());
  EXPECT_FLOAT_EQ(stick->Horizontal(), 1.0f);
  EXPECT_GT(ball->transform().position().x, 1.0f);
  for (int i = 0; i < 25; ++i) e.RunFrame(1 / 30.f);
  EXPECT_EQ(stick->Direction(), Vec2(0, 0));
  EXPECT_FALSE(e.input().pointerOverUI());
}

}  // namespace
}  // namespace engine
