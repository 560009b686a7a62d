#pragma once
// The fish mesh as a data asset: its proportions and colours are authored, and the
// geometry is built from them by FishMeshBuilder when the asset loads.
#include "engine/core/FieldVisitor.h"
#include "engine/render/Mesh.h"
#include "game/fish/FishMeshBuilder.h"

class FishMesh : public engine::Mesh {
  RR_TYPE(FishMesh, "")

 public:
  FishMeshStyle style;

  void OnLoaded() override { Rebuild(); }
  void Rebuild();

  void VisitFields(engine::FieldVisitor& v) override {
    engine::Mesh::VisitFields(v);
    v.Field("length", style.length);
    v.Field("width", style.width);
    v.Field("thickness", style.thickness);
    v.Field("back", style.back);
    v.Field("belly", style.belly);
    v.Field("fin", style.fin);
  }
};
