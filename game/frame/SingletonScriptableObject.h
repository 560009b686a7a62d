#pragma once
// One shared data asset of type T, loaded from the named resources under T's short name
// on first access and cached. A failed load is tried again at the next access.
#include "engine/core/DataAsset.h"
#include "engine/core/Engine.h"

namespace QuendoLibrary {

template <class T>
class SingletonScriptableObject : public engine::DataAsset {
 public:
  static T* Instance() {
    if (T* cached = instance.Get()) return cached;
    T* loaded = engine::Engine::Current().resources().Load<T>(std::string(T::StaticTypeName()));
    instance = loaded;
    return loaded;
  }
  static void ResetStatics() { instance.Reset(); }

 private:
  static inline engine::Ref<T> instance;
};

}  // namespace QuendoLibrary
