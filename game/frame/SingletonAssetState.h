#pragma once
// The cached asset of SingletonScriptableObject<T> for the whole run, one per T.
#include "engine/core/Ref.h"

namespace QuendoLibrary {

template <class T>
struct SingletonAssetState {
  engine::Ref<T> instance;
};

}  // namespace QuendoLibrary
