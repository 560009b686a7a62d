#pragma once
// A data object outside scenes, shared by reference: every holder sees the same instance.
#include "engine/core/Object.h"

namespace engine {

class DataAsset : public Object {
  RR_TYPE(DataAsset, "")

 public:
  // Called once when the asset has been loaded with its authored values.
  virtual void OnLoaded() {}
};

}  // namespace engine
