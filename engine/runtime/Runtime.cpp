/*
 * Sets up an engine by handing it to each module in turn, moving the backend and input in so that
 * their ownership passes on. The headless variant takes the same path with its own backend.
 */
#include "engine/runtime/Runtime.h"

#include "engine/core/Engine.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/HeadlessBackend.h"
#include "engine/render/RenderSystem.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/PointerRouter.h"

namespace engine {

void InstallRuntime(Engine& engine, std::unique_ptr<RenderBackend> backend, std::unique_ptr<InputSystem> input,
                    RuntimeOptions options) {
  PhysicsWorld::Install(engine);
  TweenManager::Of(engine);
  AudioSystem::Install(engine, options.audio);
  RenderSystem::Install(engine, std::move(backend));
  // The engine gets its input through the router, which also receives a null input as it is.
  engine.SetInputSource(std::make_unique<PointerRouter>(engine, std::move(input)));
}

void InstallHeadlessRuntime(Engine& engine, std::unique_ptr<InputSystem> input) {
  InstallRuntime(engine, std::make_unique<HeadlessBackend>(), std::move(input), {AudioBackend::Silent});
}

}  // namespace engine
