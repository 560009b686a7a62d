#pragma once
// Finds one of the materials of the renderer on a component's object, as this object's own
// copy (so that changing it leaves other objects sharing the material alone). A missing
// renderer or an index outside its materials is reported once per component with a warning
// and gives none, so the caller changes nothing.
#include <cstdint>

namespace engine {
class Component;
class Material;
}  // namespace engine

namespace QuendoLibrary {

class RendererMaterial {
 public:
  // `warned` is the caller's flag, so that repeated calls warn only once.
  static engine::Material* Fetch(const engine::Component& owner, int32_t index, bool& warned);
};

}  // namespace QuendoLibrary
