/*
 * Builds the built-in shapes as new meshes, centred on the origin. Each builder appends vertices
 * through AddVertex, joins them by index into triangles, and hands the mesh to Finish for its name
 * and box. Corners are ordered so that the cross product of a triangle's edges points outwards,
 * along its normals. Vertices are shared where shading should be smooth and repeated where an edge
 * should look sharp.
 */
#include "engine/render/Primitives.h"

#include <cmath>

namespace engine {
namespace {

// Grows the three vertex arrays together so that one index fits them all, and returns that index
// for the triangle lists.
uint32_t AddVertex(Mesh& m, Vec3 p, Vec3 n, Rgba c) {
  m.vertices.push_back(p);
  m.EditNormals().push_back(n);
  m.colors.push_back(c);
  return static_cast<uint32_t>(m.vertices.size() - 1);
}

// Takes the corners in order around the quad and splits it along the diagonal from a to c; both
// triangles keep the quad's winding.
void AddQuad(Mesh& m, uint32_t a, uint32_t b, uint32_t c, uint32_t d) {
  m.indices.insert(m.indices.end(), {a, b, c, a, c, d});
}

std::shared_ptr<Mesh> Finish(std::shared_ptr<Mesh> m, const char* name) {
  m->SetName(name);
  m->RecalculateBounds();
  m->MarkChanged();
  return m;
}

}  // namespace

std::shared_ptr<Mesh> Primitives::Cube(Vec3 size, Rgba color) {
  auto m = std::make_shared<Mesh>();
  const Vec3 h = size * 0.5f;
  // One face per axis direction, four vertices each so that edges stay sharp.
  const Vec3 axes[6] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
  for (Vec3 n : axes) {
    // u must not be parallel to n, or the cross product below would be zero; the faces along y
    // therefore use the x axis.
    Vec3 u = std::fabs(n.y) > 0.5f ? Vec3{1, 0, 0} : Vec3{0, 1, 0};
    Vec3 v = Vec3::Cross(n, u);
    // Picks a corner of the cube from -1 to 1, then scales it by the half size. For size (2, 4, 6)
    // and n = +x, corner(-1, -1) is (1, -1, -1), scaled to (1, -2, -3).
    auto corner = [&](float a, float b) { return Vec3::Scale(n + u * a + v * b, h); };
    uint32_t i0 = AddVertex(*m, corner(-1, -1), n, color);
    uint32_t i1 = AddVertex(*m, corner(1, -1), n, color);
    uint32_t i2 = AddVertex(*m, corner(1, 1), n, color);
    uint32_t i3 = AddVertex(*m, corner(-1, 1), n, color);
    AddQuad(*m, i0, i1, i2, i3);
  }
  return Finish(m, "Cube");
}

std::shared_ptr<Mesh> Primitives::Plane(float width, float depth, Rgba color, int cells) {
  auto m = std::make_shared<Mesh>();
  cells = cells < 1 ? 1 : cells;
  for (int z = 0; z <= cells; ++z)
    for (int x = 0; x <= cells; ++x)
      AddVertex(*m, {width * (float(x) / cells - 0.5f), 0, depth * (float(z) / cells - 0.5f)}, Vec3::Up(), color);
  const uint32_t row = static_cast<uint32_t>(cells + 1);
  for (uint32_t z = 0; z < uint32_t(cells); ++z)
    for (uint32_t x = 0; x < uint32_t(cells); ++x) {
      // Vertices lie row by row along x. With 2 cells a row has 3 vertices, so the cell at x = 1,
      // z = 1 uses 4, 7, 8 and 5.
      uint32_t a = z * row + x;
      AddQuad(*m, a, a + row, a + row + 1, a + 1);
    }
  return Finish(m, "Plane");
}

// Rows run from the top pole to the bottom one, and the unit normal times the radius gives each
// position. Too small counts are raised to 2 rings and 3 segments.
std::shared_ptr<Mesh> Primitives::Sphere(float radius, int rings, int segments, Rgba color) {
  auto m = std::make_shared<Mesh>();
  rings = rings < 2 ? 2 : rings;
  segments = segments < 3 ? 3 : segments;
  for (int r = 0; r <= rings; ++r) {
    const float phi = kPi * float(r) / rings;
    // The last column repeats the position of the first, so the quads below can use s + 1 without
    // wrapping round.
    for (int s = 0; s <= segments; ++s) {
      const float theta = 2 * kPi * float(s) / segments;
      Vec3 n{std::sin(phi) * std::cos(theta), std::cos(phi), std::sin(phi) * std::sin(theta)};
      AddVertex(*m, n * radius, n, color);
    }
  }
  const uint32_t row = static_cast<uint32_t>(segments + 1);
  for (uint32_t r = 0; r < uint32_t(rings); ++r)
    for (uint32_t s = 0; s < uint32_t(segments); ++s) {
      uint32_t a = r * row + s;
      // At each pole a whole row shares one point, so one triangle of each quad there has
      // practically no area.
      AddQuad(*m, a, a + 1, a + row + 1, a + row);
    }
  return Finish(m, "Sphere");
}

std::shared_ptr<Mesh> Primitives::Cylinder(float radius, float height, int segments, Rgba color) {
  auto m = std::make_shared<Mesh>();
  segments = segments < 3 ? 3 : segments;
  const float h = height * 0.5f;
  for (int s = 0; s <= segments; ++s) {
    const float theta = 2 * kPi * float(s) / segments;
    Vec3 n{std::cos(theta), 0, std::sin(theta)};
    AddVertex(*m, {n.x * radius, -h, n.z * radius}, n, color);
    AddVertex(*m, {n.x * radius, h, n.z * radius}, n, color);
  }
  // Side vertices alternate bottom and top, so column s starts at 2 * s and the next column at a +
  // 2.
  for (uint32_t s = 0; s < uint32_t(segments); ++s) {
    uint32_t a = 2 * s;
    AddQuad(*m, a, a + 1, a + 3, a + 2);
  }
  // The caps get rim vertices of their own because their normals point along y, while those of the
  // side point outwards.
  for (float side : {-1.0f, 1.0f}) {
    const Vec3 n{0, side, 0};
    uint32_t centre = AddVertex(*m, {0, side * h, 0}, n, color);
    uint32_t first = static_cast<uint32_t>(m->vertices.size());
    for (int s = 0; s <= segments; ++s) {
      const float theta = 2 * kPi * float(s) / segments;
      AddVertex(*m, {std::cos(theta) * radius, side * h, std::sin(theta) * radius}, n, color);
    }
    for (uint32_t s = 0; s < uint32_t(segments); ++s) {
      // The rim runs the same way round on both caps, so the top one swaps its last two corners to
      // face up.
      if (side > 0)
        m->indices.insert(m->indices.end(), {centre, first + s + 1, first + s});
      else
        m->indices.insert(m->indices.end(), {centre, first + s, first + s + 1});
    }
  }
  return Finish(m, "Cylinder");
}

std::shared_ptr<Mesh> Primitives::Octahedron(float radius, Rgba color) {
  auto m = std::make_shared<Mesh>();
  const Vec3 top{0, radius, 0}, bottom{0, -radius, 0};
  const Vec3 ring[4] = {{radius, 0, 0}, {0, 0, radius}, {-radius, 0, 0}, {0, 0, -radius}};
  // Three vertices per face, so that each face is flat.
  auto face = [&](Vec3 a, Vec3 b, Vec3 c) {
    const Vec3 n = Vec3::Cross(b - a, c - a).Normalized();
    const uint32_t i = AddVertex(*m, a, n, color);
    AddVertex(*m, b, n, color);
    AddVertex(*m, c, n, color);
    m->indices.insert(m->indices.end(), {i, i + 1, i + 2});
  };
  // Each ring edge makes one upper and one lower face; % 4 closes the ring. The lower face takes
  // the edge in the opposite direction so that it, too, faces outwards.
  for (int k = 0; k < 4; ++k) {
    const Vec3 a = ring[k], b = ring[(k + 1) % 4];
    face(top, b, a);
    face(bottom, a, b);
  }
  return Finish(m, "Octahedron");
}

// Names are case-sensitive, and each call builds a new mesh. "Drum" is a cylinder of height 0.86,
// with the same radius as "Cylinder".
std::shared_ptr<Mesh> Primitives::ByName(const std::string& name) {
  if (name == "Cube") return Cube();
  if (name == "Plane") return Plane(10, 10);
  if (name == "Sphere") return Sphere(0.5f);
  if (name == "Cylinder") return Cylinder(0.5f, 2.0f);
  if (name == "Drum") return Cylinder(0.5f, 0.86f);
  if (name == "Octahedron") return Octahedron(0.6f);
  return nullptr;
}

}  // namespace engine
