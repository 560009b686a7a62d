#pragma once
// The engine modules that take part in the main loop. Core knows them only through these
// interfaces; the app plugs in the real or headless implementations.
namespace engine {

class InputSystem {
 public:
  virtual ~InputSystem() = default;
  // Reads this frame's input into Engine::input(). Returns false when the user asked to
  // quit (window closed).
  virtual bool BeginFrame() = 0;
};

class PhysicsSystem {
 public:
  virtual ~PhysicsSystem() = default;
  // Advances the world by one fixed step and delivers its trigger and contact callbacks.
  virtual void Step(float fixedDelta) = 0;
};

class TweenSystem {
 public:
  virtual ~TweenSystem() = default;
  virtual void Update(float deltaTime, float unscaledDeltaTime) = 0;
};

class FrameSystem {
 public:
  virtual ~FrameSystem() = default;
  // After the late frame hooks: visibility, audio, rendering.
  virtual void AfterLateFrame() = 0;
};

}  // namespace engine
