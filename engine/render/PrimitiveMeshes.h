#pragma once
// The run's one copy of each built-in shape that objects share. A level places the same
// few shapes on hundreds of objects and is loaded again and again, so each shape is built
// once per run; an object that edits its mesh works on its own copy (MeshFilter::mesh()).
#include <map>
#include <memory>
#include <string>

#include "engine/render/Mesh.h"

namespace engine {

class Engine;

class PrimitiveMeshes {
 public:
  static PrimitiveMeshes& Of(Engine& engine);

  // Primitives::ByName's shapes; none for another name.
  std::shared_ptr<Mesh> ByName(const std::string& name);
  std::shared_ptr<Mesh> Sphere(float radius);
  std::shared_ptr<Mesh> Cylinder(float radius, float height);

 private:
  template <class Build>
  std::shared_ptr<Mesh> Get(const std::string& key, Build build);
  std::map<std::string, std::shared_ptr<Mesh>> meshes_;
};

}  // namespace engine
