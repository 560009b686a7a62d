#pragma once
// The shared state of Singleton<T> for the whole run, one per T.
#include <mutex>

#include "engine/core/Ref.h"

namespace QuendoLibrary {

template <class T>
struct SingletonState {
  bool m_ShuttingDown = false;  // never cleared during the run
  std::recursive_mutex m_Lock;
  engine::Ref<T> m_Instance;
};

}  // namespace QuendoLibrary
