#pragma once
// Base of the components that write one named property of one of their renderer's
// materials from a wired event: `propertyName` on the material at `index`. The material is
// this object's own copy, fetched on first use and again once the copy is gone.
#include <cstdint>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Ref.h"
#include "engine/render/Material.h"
#include "game/presentation/RendererMaterial.h"

namespace QuendoLibrary {

template <class T>
class MaterialPropertyChanger : public engine::Component {
 public:
  std::string propertyName;
  int32_t index = 0;

  virtual void Execute(T value) = 0;

  void VisitFields(engine::FieldVisitor& v) override {
    engine::Component::VisitFields(v);
    v.Field("propertyName", propertyName);
    v.Field("index", index);
  }

 protected:
  // None (after one warning) when the renderer or the index is missing.
  engine::Material* Material() {
    if (!material) material = RendererMaterial::Fetch(*this, index, warned_);
    return material.Get();
  }

 private:
  engine::Ref<engine::Material> material;
  bool warned_ = false;
};

}  // namespace QuendoLibrary
