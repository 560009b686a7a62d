/*
 * Looks up a material slot in three guarded steps and turns the first failure into one warning and
 * a null result.
 */
#include "game/presentation/RendererMaterial.h"

#include <string>

#include "engine/core/EngineParts.h"
#include "engine/core/Component.h"
#include "engine/render/Renderer.h"

namespace QuendoLibrary {

engine::Material* RendererMaterial::Fetch(const engine::Component& owner, int32_t index, bool& warned) {
  auto* renderer = owner.GetComponent<engine::Renderer>();
  std::string problem;
  // The order matters: counting materials needs a renderer, and reading a slot needs an index in
  // range. With 2 materials, index 2 stops at the second test.
  if (!renderer) {
    problem = "there is no renderer on the object";
  } else if (index < 0 || static_cast<size_t>(index) >= renderer->materialCount()) {
    problem = "material index " + std::to_string(index) + " is outside the renderer's " +
              std::to_string(renderer->materialCount()) + " materials";
  } else if (engine::Material* material = renderer->materials()[static_cast<size_t>(index)]) {
    // A success rearms the warning, so a later failure is reported again.
    warned = false;
    return material;
  } else {
    problem = "the renderer has no material at index " + std::to_string(index);
  }
  if (!warned) {
    warned = true;
    engine::LogOf(owner.engine())
        .Warning(std::string(owner.TypeName()) + " changes nothing: " + problem, &owner.gameObject());
  }
  return nullptr;
}

}  // namespace QuendoLibrary
