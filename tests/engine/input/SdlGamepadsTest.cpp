// Game controllers through SDL's virtual joystick: plugging one in while the game runs opens
// it, its left stick becomes the gamepad stick with y upwards, its A and Start buttons become
// keys, and unplugging it lets everything go.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <memory>

#include "engine/core/Engine.h"
#include "engine/input/SdlInputSource.h"

using engine::Key;

namespace {

TEST(SdlGamepads, AVirtualControllerPluggedInSteersPressesAndIsLetGo) {
  engine::Engine e(engine::EngineConfig::Quiet());
  e.SetInputSource(std::make_unique<engine::SdlInputSource>(e));
  auto frame = [&] { e.RunFrame(1.0f / 30); };
  frame();
  ASSERT_FALSE(e.input().gamepadConnected());

  const int index = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                              SDL_CONTROLLER_BUTTON_MAX, 0);
  ASSERT_GE(index, 0) << SDL_GetError();
  SDL_Joystick* stick = SDL_JoystickOpen(index);
  ASSERT_NE(stick, nullptr) << SDL_GetError();
  frame();
  EXPECT_TRUE(e.input().gamepadConnected()) << "plugged in while running";

  SDL_JoystickSetVirtualAxis(stick, SDL_CONTROLLER_AXIS_LEFTX, 32767);
  SDL_JoystickSetVirtualAxis(stick, SDL_CONTROLLER_AXIS_LEFTY, -16384);  // pushed up halfway
  frame();
  EXPECT_NEAR(e.input().gamepadStick().x, 1.0f, 1e-4f);
  EXPECT_NEAR(e.input().gamepadStick().y, 0.5f, 1e-4f);

  SDL_JoystickSetVirtualButton(stick, SDL_CONTROLLER_BUTTON_A, SDL_PRESSED);
  SDL_JoystickSetVirtualButton(stick, SDL_CONTROLLER_BUTTON_START, SDL_PRESSED);
  frame();
  EXPECT_TRUE(e.input().GetKeyDown(Key::GamepadA));
  EXPECT_TRUE(e.input().GetKeyDown(Key::GamepadStart));
  frame();
  EXPECT_FALSE(e.input().GetKeyDown(Key::GamepadA)) << "down on one frame only";
  EXPECT_TRUE(e.input().GetKey(Key::GamepadA));

  SDL_JoystickClose(stick);
  SDL_JoystickDetachVirtual(index);
  frame();
  frame();
  EXPECT_FALSE(e.input().gamepadConnected());
  EXPECT_EQ(e.input().gamepadStick(), engine::Vec2(0, 0));
  EXPECT_FALSE(e.input().GetKey(Key::GamepadA)) << "a button held when it was unplugged is let go";
}

}  // namespace
