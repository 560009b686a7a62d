#pragma once
// The parts of an engine that most code uses — its log, clock, input state, preferences,
// random numbers and the run's shared state — reachable without the engine's own header,
// which brings the scene manager, the component registry, the hook lists and the loop
// modules along. A component asks for them through the engine it works for:
//   engine::LogOf(engine()).Warning("…");
//   engine::StateOf<LevelFlow>(engine())
// Include engine/core/Engine.h only to make objects, run frames or reach the loop modules.
#include "engine/core/Log.h"
#include "engine/core/StateStore.h"
#include "engine/core/Time.h"

namespace engine {

class Engine;
class Input;
class Prefs;
class Random;

Log& LogOf(Engine& engine);
Time& TimeOf(Engine& engine);
Input& InputOf(Engine& engine);
Prefs& PrefsOf(Engine& engine);
Random& RandomOf(Engine& engine);
StateStore& StatesOf(Engine& engine);
// Engine::Current(), for the game's static accessors in headers that do not include the engine.
Engine& CurrentEngine();

// The run's shared state of type T (Engine::state<T>()).
template <class T>
T& StateOf(Engine& engine) {
  return StatesOf(engine).template Get<T>();
}

}  // namespace engine
