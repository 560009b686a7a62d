#pragma once
// The engine modules that take part in the main loop. Core knows them only through these
// interfaces; the app plugs in the real or headless implementations.
#include <array>
#include <cstdint>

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
  // Which physics layers meet, as a loaded scene says: bit b of rows[a] set when layer a
  // meets layer b (the rows are symmetric).
  virtual void SetLayersThatMeet(const std::array<uint32_t, 32>& /*rows*/) {}
};

class TweenSystem {
 public:
  virtual ~TweenSystem() = default;
  virtual void Update(float deltaTime, float unscaledDeltaTime) = 0;
};

class AudioModule {
 public:
  virtual ~AudioModule() = default;
  // Advances the sounds by the frame's unscaled time.
  virtual void Update(float unscaledDeltaTime) = 0;
};

class RenderModule {
 public:
  virtual ~RenderModule() = default;
  // Tests what the cameras see and raises "became invisible" on what left every view.
  virtual void UpdateVisibility() = 0;
  // Draws the frame (and a requested screenshot) and shows it.
  virtual void Render() = 0;
};

}  // namespace engine
