#pragma once
// Sets a colour property of its renderer's material. Wired calls pass the colour as text
// ("#FF8800"), since a wired argument cannot be a colour.
#include <string>

#include "engine/math/Math.h"
#include "game/presentation/MaterialPropertyChanger.h"

namespace QuendoLibrary {

class MaterialColorChanger : public MaterialPropertyChanger<engine::Rgba> {
  RR_TYPE(MaterialColorChanger, "QuendoLibrary")

 public:
  void Execute(engine::Rgba value) override {
    if (engine::Material* m = Material()) m->SetColor(propertyName, value);
  }
  // A malformed colour changes nothing, with a warning.
  void ExecuteText(const std::string& color);
};

}  // namespace QuendoLibrary
