#include "engine/render/MeshLod.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <tuple>

namespace engine {
namespace {

struct Shape {
  std::vector<Vec3> vertices;
  std::vector<uint32_t> indices;
};

// A unit sphere of rings x segments quads, each split in two, all wound the same way.
Shape Sphere(int rings, int segments) {
  Shape s;
  for (int r = 0; r <= rings; ++r) {
    const float theta = kPi * float(r) / float(rings);
    for (int g = 0; g <= segments; ++g) {
      const float phi = 2 * kPi * float(g) / float(segments);
      s.vertices.push_back({std::sin(theta) * std::cos(phi), std::cos(theta), std::sin(theta) * std::sin(phi)});
    }
  }
  const uint32_t row = uint32_t(segments + 1);
  for (uint32_t r = 0; r < uint32_t(rings); ++r)
    for (uint32_t g = 0; g < uint32_t(segments); ++g) {
      const uint32_t a = r * row + g, b = a + 1, c = a + row, d = c + 1;
      s.indices.insert(s.indices.end(), {a, b, c, b, d, c});
    }
  return s;
}

// The volume a closed triangle list encloses, positive when its faces wind one way and
// negative the other: it shows both the shape and the winding of a simplified mesh.
float SignedVolume(const std::vector<Vec3>& v, const std::vector<uint32_t>& indices) {
  float sum = 0;
  for (size_t t = 0; t + 2 < indices.size(); t += 3)
    sum += Vec3::Dot(v[indices[t]], Vec3::Cross(v[indices[t + 1]], v[indices[t + 2]]));
  return sum / 6.0f;
}

TEST(MeshLod, CoarserLevelsKeepTheWindingAndUseOnlyTheMeshsOwnVertices) {
  const Shape s = Sphere(96, 128);
  const float volume = SignedVolume(s.vertices, s.indices);
  ASSERT_GT(std::abs(volume), 4.0f);  // about 4/3 pi

  size_t previous = s.indices.size();
  for (int cells : MeshLod::kCells) {
    const std::vector<uint32_t> lod = MeshLod::Simplify(s.vertices, s.indices, cells);
    ASSERT_EQ(lod.size() % 3, 0u);
    EXPECT_LT(lod.size() * 2, previous) << cells << " cells: far fewer triangles than the level before";
    // Same winding, and the same body but for what the cells cut off: no holes, no folds.
    EXPECT_NEAR(SignedVolume(s.vertices, lod) / volume, 1.0f, 0.6f / float(cells)) << cells << " cells";
    std::set<std::tuple<uint32_t, uint32_t, uint32_t>> seen;
    for (size_t t = 0; t < lod.size(); t += 3) {
      ASSERT_LT(std::max({lod[t], lod[t + 1], lod[t + 2]}), s.vertices.size());
      const uint32_t m = std::min({lod[t], lod[t + 1], lod[t + 2]});
      const auto key = m == lod[t]       ? std::tuple(lod[t], lod[t + 1], lod[t + 2])
                       : m == lod[t + 1] ? std::tuple(lod[t + 1], lod[t + 2], lod[t])
                                         : std::tuple(lod[t + 2], lod[t], lod[t + 1]);
      EXPECT_TRUE(seen.insert(key).second) << "triangle " << t / 3 << " repeats";
    }
    previous = lod.size();
  }
}

TEST(MeshLod, BadIndicesAndEmptyMeshesGiveNoTrianglesOfTheirOwn) {
  Shape s = Sphere(16, 16);
  const size_t good = MeshLod::Simplify(s.vertices, s.indices, 4).size();
  const uint32_t past = uint32_t(s.vertices.size());
  s.indices.insert(s.indices.end(), {0, past, 1, past + 5, 2, 3});
  EXPECT_EQ(MeshLod::Simplify(s.vertices, s.indices, 4).size(), good);
  EXPECT_TRUE(MeshLod::Simplify({}, {0, 1, 2}, 8).empty());
  EXPECT_TRUE(MeshLod::Simplify(s.vertices, s.indices, 0).empty());
}

TEST(MeshLod, TheLevelFollowsTheSizeOnScreen) {
  struct Case {
    float pixels;
    int level;
  };
  // Cells of the finest level (32) cover 2.5 px at 80 px, of the next (12) at 30 px, of the
  // coarsest (4) at 10 px.
  const Case cases[] = {{1000, 0}, {81, 0}, {80, 1}, {31, 1}, {30, 2}, {11, 2}, {10, 3}, {0, 3}};
  for (const Case& c : cases) EXPECT_EQ(MeshLod::Choose(c.pixels), c.level) << c.pixels << " px";
}

}  // namespace
}  // namespace engine
