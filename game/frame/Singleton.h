#pragma once
// One shared component of type T, found in the loaded scenes or created on first access;
// none (with a warning) once the app is quitting or any T has been destroyed.
#include <mutex>

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"

namespace QuendoLibrary {

template <class T>
class Singleton : public engine::Component {
 public:
  static T* Instance() {
    engine::Engine& e = engine::Engine::Current();
    if (m_ShuttingDown) {
      e.log().Warning("[Singleton] Instance '" + T::StaticFullTypeName() + "' already destroyed. Returning null.");
      return nullptr;
    }
    // Re-entrant: adding T runs its created hook, which may ask for Instance again.
    std::lock_guard<std::recursive_mutex> lock(m_Lock);
    if (!m_Instance) m_Instance = e.FindObjectOfType<T>();
    if (!m_Instance) {
      engine::SceneObject& object = e.CreateObject(T::StaticFullTypeName() + " (Singleton)");
      T* created = object.AddComponent<T>();
      if (!m_Instance) m_Instance = created;
      e.DontDestroyOnLoad(object);
    }
    return m_Instance.Get();
  }

  void OnAppQuitting() override { m_ShuttingDown = true; }
  void OnDestroyed() override { m_ShuttingDown = true; }

  static void ResetStatics() {
    m_ShuttingDown = false;
    m_Instance.Reset();
  }

 private:
  static inline bool m_ShuttingDown = false;
  static inline std::recursive_mutex m_Lock;
  static inline engine::Ref<T> m_Instance;
};

}  // namespace QuendoLibrary
