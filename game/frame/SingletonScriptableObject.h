#pragma once
// One shared data asset of type T, loaded from the named resources under T's short name
// on first access and cached for the run (SingletonAssetState<T>, in the engine's state).
// A failed load is tried again at the next access.
#include "engine/core/DataAsset.h"
#include "engine/core/Engine.h"
#include "engine/core/Resources.h"
#include "game/frame/SingletonAssetState.h"

namespace QuendoLibrary {

template <class T>
class SingletonScriptableObject : public engine::DataAsset {
 public:
  static T* Instance() {
    engine::Engine& e = engine::Engine::Current();
    engine::Ref<T>& instance = e.state<SingletonAssetState<T>>().instance;
    if (T* cached = instance.Get()) return cached;
    T* loaded = e.resources().Load<T>(std::string(T::StaticTypeName()));
    instance = loaded;
    return loaded;
  }
};

}  // namespace QuendoLibrary
