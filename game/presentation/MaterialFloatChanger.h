#pragma once
// Sets a float property of its renderer's material from a float event.
#include "game/presentation/MaterialPropertyChanger.h"

namespace QuendoLibrary {

class MaterialFloatChanger : public MaterialPropertyChanger<float> {
  RR_TYPE(MaterialFloatChanger, "QuendoLibrary")

 public:
  void Execute(float value) override {
    if (engine::Material* m = Material()) m->SetFloat(propertyName, value);
  }
};

}  // namespace QuendoLibrary
