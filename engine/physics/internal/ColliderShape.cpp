#include "engine/physics/internal/ColliderShape.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/physics/internal/BulletMath.h"
#include "engine/render/Mesh.h"

namespace engine {
namespace {

constexpr float kMinimumExtent = 1e-4f;

Vec3 Abs(Vec3 v) { return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)}; }
float AtLeast(float v) { return std::isfinite(v) ? std::max(std::fabs(v), kMinimumExtent) : kMinimumExtent; }

std::unique_ptr<btCollisionShape> MakeCapsule(const ColliderGeometry& g, Vec3 s) {
  int axis = g.direction >= 0 && g.direction <= 2 ? g.direction : 1;
  float across = axis == 0 ? std::max(s.y, s.z) : (axis == 1 ? std::max(s.x, s.z) : std::max(s.x, s.y));
  float radius = AtLeast(g.radius * across);
  float length = std::max(0.0f, AtLeast(g.height * s[axis]) - 2 * radius);
  if (axis == 0) return std::make_unique<btCapsuleShapeX>(radius, length);
  if (axis == 2) return std::make_unique<btCapsuleShapeZ>(radius, length);
  return std::make_unique<btCapsuleShape>(radius, length);
}

}  // namespace

ColliderShape::ColliderShape() : empty_(std::make_unique<btEmptyShape>()) {}
ColliderShape::~ColliderShape() = default;

void ColliderShape::Build(const ColliderGeometry& g, Vec3 scale, std::string& problem) {
  shape_.reset();
  triangles_.reset();
  kind_ = g.kind;
  center_ = g.center;
  scale_ = scale;
  Vec3 s = Abs(scale);
  switch (g.kind) {
    case ColliderGeometry::Kind::Box: {
      Vec3 half = Vec3::Scale(Abs(g.size), s) * 0.5f;
      shape_ = std::make_unique<btBoxShape>(btVector3(AtLeast(half.x), AtLeast(half.y), AtLeast(half.z)));
      break;
    }
    case ColliderGeometry::Kind::Sphere:
      shape_ = std::make_unique<btSphereShape>(AtLeast(g.radius * std::max({s.x, s.y, s.z})));
      break;
    case ColliderGeometry::Kind::Capsule:
      shape_ = MakeCapsule(g, s);
      break;
    case ColliderGeometry::Kind::Mesh:
      center_ = {};
      if (g.mesh) BuildMesh(*g.mesh, scale, problem);
      break;
  }
}

bool ColliderShape::BuildMesh(const Mesh& mesh, Vec3 scale, std::string& problem) {
  const size_t n = mesh.vertices.size();
  if (mesh.indices.size() < 3 || mesh.indices.size() % 3 != 0) {
    if (!mesh.indices.empty()) problem = "mesh index count is not a multiple of 3";
    return false;
  }
  for (uint32_t i : mesh.indices)
    if (i >= n) {
      problem = "mesh index " + std::to_string(i) + " is out of range (" + std::to_string(n) + " vertices)";
      return false;
    }
  for (const Vec3& v : mesh.vertices)
    if (!std::isfinite(v.x) || !std::isfinite(v.y) || !std::isfinite(v.z)) {
      problem = "mesh has a non-finite vertex";
      return false;
    }
  indices_.assign(mesh.indices.begin(), mesh.indices.end());
  CopyVertices(mesh, scale);
  triangles_ = std::make_unique<btTriangleIndexVertexArray>(
      static_cast<int>(indices_.size() / 3), indices_.data(), static_cast<int>(3 * sizeof(int)),
      static_cast<int>(n), vertices_.data(), static_cast<int>(3 * sizeof(btScalar)));
  auto bvh = std::make_unique<btBvhTriangleMeshShape>(triangles_.get(), true, true);
  // The cache-friendly traversal sees refitted nodes correctly.
  bvh->getOptimizedBvh()->setTraversalMode(btQuantizedBvh::TRAVERSAL_STACKLESS_CACHE_FRIENDLY);
  shape_ = std::move(bvh);
  return true;
}

void ColliderShape::CopyVertices(const Mesh& mesh, Vec3 scale) {
  vertices_.resize(mesh.vertices.size() * 3);
  btScalar* out = vertices_.data();
  for (const Vec3& v : mesh.vertices) {
    *out++ = v.x * scale.x;
    *out++ = v.y * scale.y;
    *out++ = v.z * scale.z;
  }
}

bool ColliderShape::SameTopology(const Mesh& mesh) const {
  return mesh.vertices.size() * 3 == vertices_.size() && mesh.indices.size() == indices_.size() &&
         std::equal(indices_.begin(), indices_.end(), mesh.indices.begin(),
                    [](int a, uint32_t b) { return static_cast<uint32_t>(a) == b; });
}

bool ColliderShape::FaceNormal(int triangle, Vec3& normal) const {
  if (kind_ != ColliderGeometry::Kind::Mesh || !shape_ || triangle < 0) return false;
  const auto t = static_cast<size_t>(triangle) * 3;
  if (t + 2 >= indices_.size()) return false;
  auto vertex = [&](size_t k) {
    const auto v = static_cast<size_t>(indices_[t + k]) * 3;
    return Vec3{vertices_[v], vertices_[v + 1], vertices_[v + 2]};
  };
  const Vec3 a = vertex(0);
  normal = Vec3::Cross(vertex(1) - a, vertex(2) - a).Normalized();
  return !(normal == Vec3::Zero());
}

bool ColliderShape::Refit(const ColliderGeometry& g, Vec3 scale) {
  if (g.kind != ColliderGeometry::Kind::Mesh || kind_ != g.kind || !g.mesh || !shape_ || !(scale == scale_))
    return false;
  if (!SameTopology(*g.mesh)) return false;
  for (const Vec3& v : g.mesh->vertices)
    if (!std::isfinite(v.x) || !std::isfinite(v.y) || !std::isfinite(v.z)) return false;
  CopyVertices(*g.mesh, scale);
  btVector3 lo(std::numeric_limits<btScalar>::max(), std::numeric_limits<btScalar>::max(),
               std::numeric_limits<btScalar>::max());
  btVector3 hi = -lo;
  for (size_t i = 0; i < vertices_.size(); i += 3) {
    btVector3 p(vertices_[i], vertices_[i + 1], vertices_[i + 2]);
    lo.setMin(p);
    hi.setMax(p);
  }
  static_cast<btBvhTriangleMeshShape*>(shape_.get())->refitTree(lo, hi);
  return true;
}

}  // namespace engine
