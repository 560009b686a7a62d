/*
 * Builds coarser triangle lists by vertex clustering and picks the level that suits a mesh's size
 * on screen. Simplify works in stages: it measures the box, sums the vertices of each occupied
 * cell, picks one representative per cell, then rewrites the triangles through cellIndex and grid.
 * Nothing is kept between calls.
 */
#include "engine/render/MeshLod.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <unordered_map>
#include <unordered_set>

namespace engine {

namespace {

struct Cell {
  Vec3 sum{};
  int count = 0;
  uint32_t best = 0;
  float bestDistance = std::numeric_limits<float>::max();
};

// Indices below 2^21 pack into one key.
constexpr size_t kKeyedVertices = size_t(1) << 21;

// Each index must fit in 21 bits, which Simplify's vertex limit ensures, and the three must
// differ. (5, 2, 9) becomes (2, 9, 5); the opposite winding (2, 5, 9) gets another key, so both
// faces of a thin sheet survive.
uint64_t TriangleKey(uint32_t a, uint32_t b, uint32_t c) {
  // Rotated so the smallest index leads: the same triangle with the same winding gives one key.
  if (b < a && b < c) std::swap(a, b), std::swap(b, c);
  else if (c < a && c < b) std::swap(a, c), std::swap(b, c);
  return (uint64_t(a) << 42) | (uint64_t(b) << 21) | uint64_t(c);
}

}  // namespace

std::vector<uint32_t> MeshLod::Simplify(const std::vector<Vec3>& vertices, const std::vector<uint32_t>& indices,
                                        int cells) {
  std::vector<uint32_t> out;
  if (vertices.empty() || vertices.size() > kKeyedVertices || cells < 1) return out;
  Vec3 lo = vertices[0], hi = vertices[0];
  for (const Vec3& v : vertices) {
    lo = {std::min(lo.x, v.x), std::min(lo.y, v.y), std::min(lo.z, v.z)};
    hi = {std::max(hi.x, v.x), std::max(hi.y, v.y), std::max(hi.z, v.z)};
  }
  const float side = std::max({hi.x - lo.x, hi.y - lo.y, hi.z - lo.z});
  const float inv = side > 0 ? float(cells) / side : 0.0f;
  auto cellOf = [&](const Vec3& v) {
    // The far face of the box lands on index `cells`, hence the clamp: with side 2 and 4 cells,
    // offset 2 gives 4, which becomes 3.
    auto axis = [&](float p, float l) { return uint64_t(std::clamp(int((p - l) * inv), 0, cells - 1)); };
    return axis(v.x, lo.x) | (axis(v.y, lo.y) << 20) | (axis(v.z, lo.z) << 40);
  };

  std::vector<uint32_t> cellIndex(vertices.size());
  std::unordered_map<uint64_t, uint32_t> ids;
  std::vector<Cell> grid;
  for (size_t i = 0; i < vertices.size(); ++i) {
    auto [it, added] = ids.try_emplace(cellOf(vertices[i]), uint32_t(grid.size()));
    if (added) grid.emplace_back();
    cellIndex[i] = it->second;
    grid[it->second].sum += vertices[i];
    ++grid[it->second].count;
  }
  // This needs its own pass because a cell's mean is final only after all vertices are summed. On
  // a tie the lowest index wins.
  for (size_t i = 0; i < vertices.size(); ++i) {
    Cell& c = grid[cellIndex[i]];
    const float d = (vertices[i] - c.sum / float(c.count)).SqrMagnitude();
    if (d < c.bestDistance) c.bestDistance = d, c.best = uint32_t(i);
  }

  std::unordered_set<uint64_t> seen;
  const size_t n = vertices.size();
  for (size_t t = 0; t + 2 < indices.size(); t += 3) {
    if (indices[t] >= n || indices[t + 1] >= n || indices[t + 2] >= n) continue;
    const uint32_t a = grid[cellIndex[indices[t]]].best;
    const uint32_t b = grid[cellIndex[indices[t + 1]]].best;
    const uint32_t c = grid[cellIndex[indices[t + 2]]].best;
    if (a == b || b == c || a == c) continue;
    // Moving corners can fold a triangle over; a folded one would show its back.
    const Vec3& p0 = vertices[indices[t]];
    const Vec3 before = Vec3::Cross(vertices[indices[t + 1]] - p0, vertices[indices[t + 2]] - p0);
    const Vec3 after = Vec3::Cross(vertices[b] - vertices[a], vertices[c] - vertices[a]);
    // Zero is rejected too, which drops triangles without area before or after the move.
    if (Vec3::Dot(before, after) <= 0) continue;
    if (!seen.insert(TriangleKey(a, b, c)).second) continue;
    out.insert(out.end(), {a, b, c});
  }
  return out;
}

// Relies on kCells running finest first. At 60 pixels, 60 / 32 = 1.9 passes and 60 / 12 = 5 stops
// the loop, giving level 1.
int MeshLod::Choose(float screenPixels) {
  int level = 0;
  for (int cells : kCells) {
    if (screenPixels / float(cells) > kPixelsPerCell) break;
    ++level;
  }
  return level;
}

}  // namespace engine
