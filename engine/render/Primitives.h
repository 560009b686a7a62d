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
  // "Cube", "Plane" (10 × 10), "Sphere" (radius 0.5), "Cylinder" (radius 0.5, height 2),
  // "Drum" (a cylinder of radius 0.5, height 0.86), "Octahedron" (radius 0.6: as large to the
  // eye as the sphere);
  // none for another name.
  // A gem: eight flat triangles between six points at `radius` on the axes.
  static std::shared_ptr<Mesh> Octahedron(float radius, Rgba color = Rgba::White());
  static std::shared_ptr<Mesh> ByName(const std::string& name);
};

}  // namespace engine
