#pragma once
// A developer aid: when `KeyCode` goes down, captures the materials of `renderers` (giving
// that renderer its own copies) into `material`, `instanceID` and `materials`, and logs
// what it found, so they can be inspected while the game runs.
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Input.h"
#include "engine/core/Ref.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"

namespace QuendoLibrary {

class DeveloperHelper : public engine::Component {
  RR_TYPE(DeveloperHelper, "QuendoLibrary")

 public:
  int32_t instanceID = 0;
  engine::Ref<engine::Material> material;
  std::vector<engine::Ref<engine::Material>> materials;
  engine::Ref<engine::Renderer> renderers;
  engine::Key KeyCode = engine::Key::F12;

  void VisitFields(engine::FieldVisitor& v) override;
  void OnFrame() override;

 private:
  void Capture();
};

}  // namespace QuendoLibrary
