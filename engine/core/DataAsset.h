#pragma once
// A data object outside scenes, shared by reference: every holder sees the same instance.
#include "engine/core/FieldRules.h"
#include "engine/core/Object.h"

namespace engine {

class DataAsset : public Object {
  RR_TYPE(DataAsset, "")

 public:
  // Called once when the asset has been loaded with its authored values.
  virtual void OnLoaded() {}
  // Called when an edit of the asset's file changed some of its values while the game runs
  // (live content); by default what a load does after reading its values.
  virtual void OnEdited() { OnLoaded(); }
  // The meaning of the fields (see FieldRules.h), checked after every load from content
  // or from a saved file.
  virtual void CheckFields(FieldRules& /*rules*/) {}
};

}  // namespace engine
