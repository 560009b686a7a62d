#pragma once
// Code-built meshes for scenes without authored models: each has normals, one vertex
// colour and bounds, centred on the origin unless said otherwise.
#include <memory>
#include <string>

#include "engine/math/Math.h"
#include "engine/render/Mesh.h"

namespace engine {

class Primitives {
 public:
  static std::shared_ptr<Mesh> Cube(Vec3 size = Vec3::One(), Rgba color = Rgba::White());
  // Flat in the xz plane, facing up.
  static std::shared_ptr<Mesh> Plane(float width, float depth, Rgba color = Rgba::White(), int cells = 1);
  static std::shared_ptr<Mesh> Sphere(float radius, int rings = 16, int segments = 24, Rgba color = Rgba::White());
  // Along y, from -height/2 to +height/2, capped.
  static std::shared_ptr<Mesh> Cylinder(float radius, float height, int segments = 24, Rgba color = Rgba::White());
  // "Cube", "Plane" (10 × 10), "Sphere" (radius 0.5), "Cylinder" (radius 0.5, height 2);
  // none for another name.
  static std::shared_ptr<Mesh> ByName(const std::string& name);
};

}  // namespace engine
