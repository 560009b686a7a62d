#pragma once
// "RenderSandbox": a small feature scene of the render and UI modules (lit shapes with
// blob shadows, a world label, counters, a slider, a button and the joystick, which
// steers the ball). Run it with `roe-roller --scene RenderSandbox`.
namespace engine {

class Engine;

constexpr const char* kRenderSandboxScene = "RenderSandbox";

void RegisterRenderSandbox(Engine& engine);

}  // namespace engine
