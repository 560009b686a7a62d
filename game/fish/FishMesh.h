#pragma once
// The fish mesh as a data asset: its proportions and colours are authored, and the
// geometry is built from them by FishMeshBuilder when the asset loads. It also keeps the
// unchanging part of a dented fish (DeformShape), made once and shared by every fish of it.
#include <cstdint>
#include <memory>

#include "engine/core/FieldVisitor.h"
#include "engine/render/Mesh.h"
#include "game/fish/DeformShape.h"
#include "game/fish/FishMeshBuilder.h"

class FishMesh : public engine::Mesh {
  RR_TYPE(FishMesh, "")

 public:
  FishMeshStyle style;

  void OnLoaded() override { Rebuild(); }
  void Rebuild();
  // The shape of the mesh as it is now; remade after the mesh changes.
  std::shared_ptr<const DeformShape> deformShape();

  void VisitFields(engine::FieldVisitor& v) override {
    engine::Mesh::VisitFields(v);
    v.Field("length", style.length);
    v.Field("width", style.width);
    v.Field("thickness", style.thickness);
    v.Field("back", style.back);
    v.Field("belly", style.belly);
    v.Field("fin", style.fin);
  }

 private:
  std::shared_ptr<const DeformShape> shape_;
  uint64_t shapeVersion_ = 0;
};
