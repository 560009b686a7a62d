/*
 * Caches built-in shapes per engine under a string key, so that later requests for a key return
 * the same shared mesh.
 */
#include "engine/render/PrimitiveMeshes.h"

#include <fmt/format.h>

#include "engine/core/EngineParts.h"
#include "engine/render/Primitives.h"

namespace engine {

PrimitiveMeshes& PrimitiveMeshes::Of(Engine& engine) { return engine::StateOf<PrimitiveMeshes>(engine); }

template <class Build>
std::shared_ptr<Mesh> PrimitiveMeshes::Get(const std::string& key, Build build) {
  auto it = meshes_.find(key);
  if (it == meshes_.end()) it = meshes_.emplace(key, build()).first;
  return it->second;
}

// An unknown name is not stored, so the map never holds a null mesh from here.
std::shared_ptr<Mesh> PrimitiveMeshes::ByName(const std::string& name) {
  auto it = meshes_.find(name);
  if (it != meshes_.end()) return it->second;
  std::shared_ptr<Mesh> mesh = Primitives::ByName(name);
  if (mesh) meshes_.emplace(name, mesh);
  return mesh;
}

// The radius is part of the key, so this entry is separate from the one ByName keeps under plain
// "Sphere".
std::shared_ptr<Mesh> PrimitiveMeshes::Sphere(float radius) {
  return Get(fmt::format("Sphere r{}", radius), [&] { return Primitives::Sphere(radius); });
}

std::shared_ptr<Mesh> PrimitiveMeshes::Cylinder(float radius, float height) {
  return Get(fmt::format("Cylinder r{} h{}", radius, height), [&] { return Primitives::Cylinder(radius, height); });
}

}  // namespace engine
