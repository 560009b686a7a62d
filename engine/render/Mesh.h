#pragma once
// Triangle mesh data: positions, normals, vertex colours and indices (three per
// triangle). Shared by renderers and mesh colliders; a scene object can ask its renderer
// for its own copy before editing it, so other users keep the original. A copy shares the
// colours and indices with its original until one of them changes them (most copies only
// move their vertices).
//
// Normals may be made on demand: a mesh that dents every physics step (a fish) names who
// makes them, marks them stale with each change of its vertices, and they are made when
// read (the GPU copy, a query), once however many changes came before.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/ChangeNotes.h"
#include "engine/core/DataAsset.h"
#include "engine/math/Math.h"
#include "engine/core/SharedArray.h"

namespace engine {

struct Bounds {
  Vec3 center{};
  Vec3 extents{};
  Vec3 min() const { return center - extents; }
  Vec3 max() const { return center + extents; }
  Vec3 size() const { return extents * 2.0f; }
  bool Contains(Vec3 p) const;
  void Encapsulate(Vec3 p);
  static Bounds FromMinMax(Vec3 lo, Vec3 hi) { return {(lo + hi) * 0.5f, (hi - lo) * 0.5f}; }
};

class Mesh : public DataAsset {
  RR_TYPE(Mesh, "")

 public:
  std::vector<Vec3> vertices;
  SharedArray<Rgba> colors;
  SharedArray<uint32_t> indices;  // triangles, counter-clockwise seen from outside

  // The normals of the vertices as they are now: made first when they are stale.
  const std::vector<Vec3>& normals() const {
    if (normalsStale_) MakeNormals();
    return normals_;
  }
  // The normals to fill or edit in place; they count as current.
  std::vector<Vec3>& EditNormals() {
    normalsStale_ = false;
    return normals_;
  }
  // Who makes the normals on demand (none: they are only ever written). It writes them
  // through EditNormals (never reading normals(), which would call it again) and marks no
  // change: they belong to the version they were made for.
  void SetNormalsSource(std::function<void()> source) { normalsSource_ = std::move(source); }
  // The vertices changed and the normals source will make their normals when read.
  void MarkNormalsStale() { normalsStale_ = static_cast<bool>(normalsSource_); }
  bool normalsStale() const { return normalsStale_; }
  // Smooth normals from the triangles (area weighted).
  void RecalculateNormals();
  // The box of the vertices, in one pass.
  void RecalculateBounds();
  // The box as last computed or set; current when no change has been marked since.
  const Bounds& bounds() const { return bounds_; }
  bool boundsCurrent() const { return boundsVersion_ == version_; }
  // The box of the vertices as they are now, computed by whoever just wrote them.
  void SetBounds(const Bounds& b) {
    // A box that was current may have been read; one that was stale was noted going stale.
    if (boundsCurrent()) boundsWatch_.Note();
    bounds_ = b;
    boundsVersion_ = version_;
  }
  // Bumped on every change the GPU copy or a collider must follow.
  uint64_t version() const { return version_; }
  // Anything may have changed, vertices included: the box is stale.
  void MarkChanged() {
    ++version_;
    boundsWatch_.Note();
  }
  // Where a cache of values derived from the box (the renderers' world boxes) is told that
  // the box may have changed (or the mesh went away).
  WatchLink& boundsWatch() { return boundsWatch_; }
  // Normals or colours changed, positions did not: a current box stays current.
  void MarkShadingChanged() {
    const bool keep = boundsCurrent();
    ++version_;
    if (keep) boundsVersion_ = version_;
  }
  // A copy with current normals and no normals source.
  std::shared_ptr<Mesh> Clone() const;

 private:
  void MakeNormals() const;
  std::vector<Vec3> normals_;
  std::function<void()> normalsSource_;
  mutable bool normalsStale_ = false;
  Bounds bounds_;
  uint64_t version_ = 1;
  uint64_t boundsVersion_ = 0;  // the version bounds_ belongs to
  WatchLink boundsWatch_;
};

}  // namespace engine
