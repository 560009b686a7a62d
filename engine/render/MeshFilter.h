#pragma once
// Holds the mesh a scene object shows (and a mesh collider may use). The mesh is shared
// with every other user until mesh() is asked for: then the object gets its own copy,
// made once, so editing it leaves the others unchanged. Every change of which mesh it
// holds is noted on its object's change watch, for the renderers' world boxes.
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Ref.h"
#include "engine/render/Mesh.h"

namespace engine {

class MeshFilter : public Component {
  RR_TYPE(MeshFilter, "")

 public:
  MeshFilter() = default;
  ~MeshFilter() override;

  // The mesh as assigned (none when unset). Scene data names an asset ("mesh") or a
  // built-in shape ("primitive": Cube, Plane, Sphere, Cylinder, Drum, Octahedron).
  Mesh* sharedMesh() const;
  // Keeps the mesh alive for as long as this filter holds it.
  void SetSharedMesh(std::shared_ptr<Mesh> mesh);
  // Uses a mesh owned elsewhere (a data asset); reads as none once it is gone.
  void SetSharedMesh(Mesh* asset);
  // This object's own copy, made from the shared mesh on the first call.
  Mesh* mesh();
  bool hasOwnCopy() const { return ownCopy_; }

  void VisitFields(FieldVisitor& v) override;
  void OnCreated() override;

 private:
  void NoteMeshChanged() const;
  std::shared_ptr<Mesh> held_;
  Ref<Mesh> asset_;
  std::string primitive_;
  bool ownCopy_ = false;
  mutable bool primitiveBuilt_ = false;
  mutable std::shared_ptr<Mesh> primitiveMesh_;
};

}  // namespace engine
