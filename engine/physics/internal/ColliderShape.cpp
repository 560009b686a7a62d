/*
 * Turns a collider's geometry and scale into one Bullet shape and keeps that shape current as the
 * geometry changes. Build validates the input and makes a new shape; Refit updates a sphere or
 * mesh in place and returns false when only Build will do. For meshes, Bullet reads vertices_ and
 * indices_ directly through triangles_, so those buffers must stay where they are while the shape
 * lives. quantLo_ and quantHi_ record the box in which the mesh tree can still be partly refitted,
 * and decide between a partial and a full refit.
 */
#include "engine/physics/internal/ColliderShape.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/physics/internal/BulletMath.h"
#include "engine/physics/TriangleMesh.h"

namespace engine {
namespace {

constexpr float kMinimumExtent = 1e-4f;
// Bullet quantizes node bounds in the mesh's bounds grown by 1 on every side; a little
// less is used here to stay clear of the edge.
constexpr float kQuantizationMargin = 0.99f;

// Primitives use only the size of the scale, so mirroring has no effect on them; mesh vertices
// take the signed scale instead.
Vec3 Abs(Vec3 v) { return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)}; }
// Gives a finite, positive extent for every input: -2 becomes 2, while 0 and NaN become 1e-4.
float AtLeast(float v) { return std::isfinite(v) ? std::max(std::fabs(v), kMinimumExtent) : kMinimumExtent; }

std::unique_ptr<btCollisionShape> MakeCapsule(const ColliderGeometry& g, Vec3 s) {
  // A direction outside 0..2 falls back to the y axis.
  int axis = g.direction >= 0 && g.direction <= 2 ? g.direction : 1;
  float across = axis == 0 ? std::max(s.y, s.z) : (axis == 1 ? std::max(s.x, s.z) : std::max(s.x, s.y));
  float radius = AtLeast(g.radius * across);
  // Bullet's capsule length excludes the two end caps. With radius 0.5, height 2, axis y and scale
  // (1, 2, 3), the radius is 1.5 and the length 4 - 3 = 1. A capsule shorter than its caps gets
  // length 0.
  float length = std::max(0.0f, AtLeast(g.height * s[axis]) - 2 * radius);
  if (axis == 0) return std::make_unique<btCapsuleShapeX>(radius, length);
  if (axis == 2) return std::make_unique<btCapsuleShapeZ>(radius, length);
  return std::make_unique<btCapsuleShape>(radius, length);
}

// A partial refit updates the subtrees it touches but not the nodes above them, which ray
// casts still walk. Internal nodes are re-merged from their children, children first
// (nodes are stored depth first, so every child comes after its parent).
void MergeInternalNodes(btQuantizedBvh& bvh) {
  QuantizedNodeArray& nodes = bvh.getQuantizedNodeArray();
  // A root that is itself a leaf has no children to merge.
  if (nodes.size() == 0 || nodes[0].isLeafNode()) return;
  // The root's escape index spans its whole subtree, which is the number of nodes in use.
  const int used = nodes[0].getEscapeIndex();
  for (int i = used - 1; i >= 0; --i) {
    btQuantizedBvhNode& n = nodes[i];
    if (n.isLeafNode()) continue;
    const btQuantizedBvhNode& left = nodes[i + 1];
    // The left child directly follows its parent and the right child follows the whole left
    // subtree. For a parent at 0, the right child is at 2 if node 1 is a leaf, or at 4 if node 1
    // has escape index 3.
    const btQuantizedBvhNode& right = nodes[i + 1 + (left.isLeafNode() ? 1 : left.getEscapeIndex())];
    for (int k = 0; k < 3; ++k) {
      n.m_quantizedAabbMin[k] = std::min(left.m_quantizedAabbMin[k], right.m_quantizedAabbMin[k]);
      n.m_quantizedAabbMax[k] = std::max(left.m_quantizedAabbMax[k], right.m_quantizedAabbMax[k]);
    }
  }
}

}  // namespace

ColliderShape::ColliderShape() : empty_(std::make_unique<btEmptyShape>()) {}
ColliderShape::~ColliderShape() = default;

void ColliderShape::Build(const ColliderGeometry& g, Vec3 scale, std::string& problem) {
  // The shape points into triangles_, so it is released first.
  shape_.reset();
  triangles_.reset();
  // Set even if the mesh is then rejected; shape_ stays null in that case, which makes Refit
  // refuse until a Build succeeds.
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
    case ColliderGeometry::Kind::Cylinder: {
      const float radius = AtLeast(g.radius * std::max(s.x, s.z));
      shape_ = std::make_unique<btCylinderShape>(btVector3(radius, AtLeast(g.height * s.y * 0.5f), radius));
      break;
    }
    case ColliderGeometry::Kind::Mesh:
      // Meshes ignore the geometry's center.
      center_ = {};
      if (g.mesh) BuildMesh(*g.mesh, scale, problem);
      break;
  }
}

bool ColliderShape::BuildMesh(const TriangleMesh& mesh, Vec3 scale, std::string& problem) {
  const size_t n = mesh.vertices.size();
  // A mesh with no indices at all is simply empty and reports no problem.
  if (mesh.indices.size() < 3 || mesh.indices.size() % 3 != 0) {
    if (!mesh.indices.empty()) problem = "mesh index count is not a multiple of 3";
    return false;
  }
  // Bullet follows these indices through raw pointers, so they are checked before anything is
  // copied.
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
  // The first flag asks for quantized nodes, which MergeInternalNodes reads; the second builds the
  // tree at once.
  auto bvh = std::make_unique<btBvhTriangleMeshShape>(triangles_.get(), true, true);
  const btVector3 margin(kQuantizationMargin, kQuantizationMargin, kQuantizationMargin);
  quantLo_ = bvh->getLocalAabbMin() - margin;
  quantHi_ = bvh->getLocalAabbMax() + margin;
  shape_ = std::move(bvh);
  return true;
}

// Writes over vertices_ without a bounds check, so SameTopology must have passed. The caller
// starts lo and hi inverted, so that the first moved vertex sets both.
bool ColliderShape::CopyChangedVertices(const TriangleMesh& mesh, Vec3 scale, btVector3& lo, btVector3& hi) {
  bool changed = false;
  btScalar* out = vertices_.data();
  for (const Vec3& v : mesh.vertices) {
    const btVector3 now(v.x * scale.x, v.y * scale.y, v.z * scale.z);
    const btVector3 was(out[0], out[1], out[2]);
    if (now != was) {
      changed = true;
      // The old place counts too, because the tree's nodes still bound it. A vertex going from x =
      // 1 to x = 5 gives the range 1 to 5.
      lo.setMin(was);
      lo.setMin(now);
      hi.setMax(was);
      hi.setMax(now);
      out[0] = now.x();
      out[1] = now.y();
      out[2] = now.z();
    }
    out += 3;
  }
  return changed;
}

bool ColliderShape::InsideQuantization(const btVector3& lo, const btVector3& hi) const {
  return lo.x() >= quantLo_.x() && lo.y() >= quantLo_.y() && lo.z() >= quantLo_.z() && hi.x() <= quantHi_.x() &&
         hi.y() <= quantHi_.y() && hi.z() <= quantHi_.z();
}

void ColliderShape::CopyVertices(const TriangleMesh& mesh, Vec3 scale) {
  vertices_.resize(mesh.vertices.size() * 3);
  btScalar* out = vertices_.data();
  for (const Vec3& v : mesh.vertices) {
    *out++ = v.x * scale.x;
    *out++ = v.y * scale.y;
    *out++ = v.z * scale.z;
  }
}

bool ColliderShape::SameTopology(const TriangleMesh& mesh) const {
  // The sizes are compared first because std::equal reads as many mesh indices as indices_ holds.
  return mesh.vertices.size() * 3 == vertices_.size() && mesh.indices.size() == indices_.size() &&
         std::equal(indices_.begin(), indices_.end(), mesh.indices.begin(),
                    [](int a, uint32_t b) { return static_cast<uint32_t>(a) == b; });
}

bool ColliderShape::FaceNormal(int triangle, Vec3& normal) const {
  // The kind matters because indices_ and vertices_ keep their old contents after a Build of
  // another kind.
  if (kind_ != ColliderGeometry::Kind::Mesh || !shape_ || triangle < 0) return false;
  const auto t = static_cast<size_t>(triangle) * 3;
  if (t + 2 >= indices_.size()) return false;
  auto vertex = [&](size_t k) {
    const auto v = static_cast<size_t>(indices_[t + k]) * 3;
    return Vec3{vertices_[v], vertices_[v + 1], vertices_[v + 2]};
  };
  const Vec3 a = vertex(0);
  normal = Vec3::Cross(vertex(1) - a, vertex(2) - a).Normalized();
  // A zero normal is reported as none.
  return !(normal == Vec3::Zero());
}

bool ColliderShape::Refit(const ColliderGeometry& g, Vec3 scale) {
  if (g.kind == ColliderGeometry::Kind::Sphere && kind_ == g.kind && shape_) return RefitSphere(g, scale);
  // The scale must match exactly, since vertices_ holds already scaled positions.
  if (g.kind != ColliderGeometry::Kind::Mesh || kind_ != g.kind || !g.mesh || !shape_ || !(scale == scale_))
    return false;
  if (!SameTopology(*g.mesh)) return false;
  // Checked before any write, so a refusal leaves the current shape untouched.
  for (const Vec3& v : g.mesh->vertices)
    if (!std::isfinite(v.x) || !std::isfinite(v.y) || !std::isfinite(v.z)) return false;
  const btScalar big = std::numeric_limits<btScalar>::max();
  btVector3 lo(big, big, big), hi(-big, -big, -big);
  if (!CopyChangedVertices(*g.mesh, scale, lo, hi)) return true;
  auto* bvh = static_cast<btBvhTriangleMeshShape*>(shape_.get());
  if (InsideQuantization(lo, hi)) {
    // Only the subtrees around the moved vertices, then the nodes above them.
    bvh->partialRefitTree(lo, hi);
    MergeInternalNodes(*bvh->getOptimizedBvh());
    return true;
  }
  // Moved out of the quantization box: refit every node against new bounds.
  lo = btVector3(big, big, big);
  hi = -lo;
  // lo and hi covered only the moved vertices; a full refit needs the bounds of all of them.
  for (size_t i = 0; i < vertices_.size(); i += 3) {
    const btVector3 p(vertices_[i], vertices_[i + 1], vertices_[i + 2]);
    lo.setMin(p);
    hi.setMax(p);
  }
  bvh->refitTree(lo, hi);
  const btVector3 margin(kQuantizationMargin, kQuantizationMargin, kQuantizationMargin);
  // Later partial refits are tested against the box the tree was just requantized in.
  quantLo_ = lo - margin;
  quantHi_ = hi + margin;
  return true;
}

// A sphere that changed its radius or scale (a roe shrinking as it flies into the container)
// keeps its Bullet shape: the same radius Build would give, set in place.
bool ColliderShape::RefitSphere(const ColliderGeometry& g, Vec3 scale) {
  const Vec3 s = Abs(scale);
  // The cast relies on Refit having checked that the current shape is a sphere.
  static_cast<btSphereShape*>(shape_.get())->setUnscaledRadius(AtLeast(g.radius * std::max({s.x, s.y, s.z})));
  center_ = g.center;
  scale_ = scale;
  return true;
}

}  // namespace engine
