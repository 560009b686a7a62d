#pragma once
// One shared component of type T, found in the loaded scenes or created on first access;
// none (with a warning) once the app is quitting or any T has been destroyed. The instance
// and the shut-down flag are the run's (SingletonState<T>, in the engine's state).
#include <mutex>

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "game/frame/SingletonState.h"

namespace QuendoLibrary {

template <class T>
class Singleton : public engine::Component {
 public:
  static T* Instance() {
    engine::Engine& e = engine::Engine::Current();
    SingletonState<T>& s = e.state<SingletonState<T>>();
    if (s.m_ShuttingDown) {
      e.log().Warning("[Singleton] Instance '" + T::StaticFullTypeName() + "' already destroyed. Returning null.");
      return nullptr;
    }
    // Re-entrant: adding T runs its created hook, which may ask for Instance again.
    std::lock_guard<std::recursive_mutex> lock(s.m_Lock);
    if (!s.m_Instance) s.m_Instance = e.FindObjectOfType<T>();
    if (!s.m_Instance) {
      engine::SceneObject& object = e.CreateObject(T::StaticFullTypeName() + " (Singleton)");
      T* created = object.AddComponent<T>();
      if (!s.m_Instance) s.m_Instance = created;
      e.DontDestroyOnLoad(object);
    }
    return s.m_Instance.Get();
  }

  void OnAppQuitting() override { ShutDown(); }
  void OnDestroyed() override { ShutDown(); }

 private:
  void ShutDown() { engine().template state<SingletonState<T>>().m_ShuttingDown = true; }
};

}  // namespace QuendoLibrary
