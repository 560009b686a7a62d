/*
 * Computes boxes and normals from a mesh's vertices, and copies meshes. RecalculateBounds records
 * the version its box belongs to, while RecalculateNormals moves the version on without making a
 * current box stale. Normals that have a source are filled in when read.
 */
#include "engine/render/Mesh.h"

#include <algorithm>
#include <cmath>

namespace engine {

bool Bounds::Contains(Vec3 p) const {
  Vec3 lo = min(), hi = max();
  return p.x >= lo.x && p.y >= lo.y && p.z >= lo.z && p.x <= hi.x && p.y <= hi.y && p.z <= hi.z;
}

void Bounds::Encapsulate(Vec3 p) {
  Vec3 lo = min(), hi = max();
  lo = {std::min(lo.x, p.x), std::min(lo.y, p.y), std::min(lo.z, p.z)};
  hi = {std::max(hi.x, p.x), std::max(hi.y, p.y), std::max(hi.z, p.z)};
  // Back from corners to centre and extents: x from -1 to 1 with p.x = 3 becomes -1 to 3, so
  // centre 1 and extent 2.
  center = (lo + hi) * 0.5f;
  extents = (hi - lo) * 0.5f;
}

void Mesh::MakeNormals() const {
  if (normalsSource_) normalsSource_();
  normalsStale_ = false;
}

void Mesh::RecalculateNormals() {
  normalsStale_ = false;
  std::vector<Vec3>& normals = normals_;
  normals.assign(vertices.size(), Vec3{});
  for (size_t t = 0; t + 2 < indices.size(); t += 3) {
    uint32_t a = indices[t], b = indices[t + 1], c = indices[t + 2];
    if (a >= vertices.size() || b >= vertices.size() || c >= vertices.size()) continue;
    // The cross product is twice the triangle's area long, so leaving it unnormalised gives larger
    // triangles more weight.
    Vec3 n = Vec3::Cross(vertices[b] - vertices[a], vertices[c] - vertices[a]);
    normals[a] += n;
    normals[b] += n;
    normals[c] += n;
  }
  for (auto& n : normals) n = n.Normalized();
  MarkShadingChanged();
}

void Mesh::RecalculateBounds() {
  if (vertices.empty()) {
    SetBounds({});
    return;
  }
  Vec3 lo = vertices[0], hi = vertices[0];
  for (const Vec3& v : vertices) {
    lo = {std::min(lo.x, v.x), std::min(lo.y, v.y), std::min(lo.z, v.z)};
    hi = {std::max(hi.x, v.x), std::max(hi.y, v.y), std::max(hi.z, v.z)};
  }
  SetBounds(Bounds::FromMinMax(lo, hi));
}

std::shared_ptr<Mesh> Mesh::Clone() const {
  auto copy = std::make_shared<Mesh>();
  copy->SetName(GetName());
  copy->vertices = vertices;
  copy->normals_ = normals();
  copy->colors = colors;
  copy->indices = indices;
  copy->bounds_ = bounds_;
  // The copy counts versions from its own start, so a current box is tied to the copy's number; a
  // stale one keeps 0 and stays stale.
  if (boundsCurrent()) copy->boundsVersion_ = copy->version_;
  return copy;
}

}  // namespace engine
