#include "game/fish/FishMeshBuilder.h"

#include <algorithm>
#include <cmath>

using engine::Rgba;
using engine::Vec3;

namespace {

constexpr int R = FishMeshBuilder::kRings;
constexpr int S = FishMeshBuilder::kSegments;
static_assert(FishMeshBuilder::kMouthVertex == 2916, "the mouth is vertex 2916");

uint32_t At(int ring, int segment) { return static_cast<uint32_t>(ring * S + segment); }

// Body outline from tail (t = 0) to snout (t = 1): thin at the tail root, widest a little
// ahead of the middle, rounded toward the snout.
float Profile(float t) {
  float s = std::pow(t, 0.8f);
  float body = std::pow(std::sin(engine::kPi * s), 0.7f);
  return std::max(body, 0.08f);
}

struct Builder {
  const FishMeshStyle& style;
  engine::Mesh& mesh;

  float Z(float t) const { return (t - 0.5f) * style.length; }
  float CenterY() const { return style.thickness; }

  uint32_t Add(Vec3 p, Rgba c) {
    mesh.vertices.push_back(p);
    mesh.colors.push_back(c);
    return static_cast<uint32_t>(mesh.vertices.size() - 1);
  }
  void Triangle(uint32_t a, uint32_t b, uint32_t c) { mesh.indices.insert(mesh.indices.end(), {a, b, c}); }

  Rgba BodyColor(float t, float angle, Vec3 p) const {
    // Back along +x, belly along -x; a darker band along the side that faces up.
    float backness = engine::mathf::Clamp01(0.5f + 0.7f * std::cos(angle));
    Rgba c = Rgba::Lerp(style.belly, style.back, backness);
    float top = std::sin(angle);
    if (top > 0.55f && std::fabs(std::cos(angle) - 0.2f) < 0.12f && t > 0.2f && t < 0.8f)
      c = Rgba::Lerp(c, style.back, 0.6f);
    // An eye near the snout on the upper side.
    Vec3 eye{style.width * 0.18f, CenterY() + style.thickness * 0.85f, Z(0.86f)};
    if ((p - eye).Magnitude() < style.width * 0.09f) c = Rgba{0.05f, 0.05f, 0.08f};
    return c;
  }

  void Body() {
    for (int r = 0; r < R; ++r) {
      float t = 0.04f + 0.92f * static_cast<float>(r) / (R - 1);
      float w = Profile(t) * style.width * 0.5f;
      float h = Profile(t) * style.thickness;
      for (int s = 0; s < S; ++s) {
        float angle = 2.0f * engine::kPi * static_cast<float>(s) / S;
        Vec3 p{w * std::cos(angle), CenterY() + h * std::sin(angle), Z(t)};
        Add(p, BodyColor(t, angle, p));
      }
    }
    // Each row of quads, then the two that close the ring. The order sets where each vertex's
    // ring of neighbours starts, and so the order of its normal's sums.
    for (int r = 0; r + 1 < R; ++r) {
      for (int s = 0; s + 1 < S; ++s) Triangle(At(r, s), At(r, s + 1), At(r + 1, s));
      for (int s = 0; s + 1 < S; ++s) Triangle(At(r, s + 1), At(r + 1, s + 1), At(r + 1, s));
      Triangle(At(r, S - 1), At(r, 0), At(r + 1, S - 1));
      Triangle(At(r, 0), At(r + 1, 0), At(r + 1, S - 1));
    }
  }

  void Caps() {
    uint32_t mouth = Add({0, CenterY(), Z(1.0f)}, Rgba{0.75f, 0.35f, 0.35f});
    uint32_t tail = Add({0, CenterY(), Z(0.0f)}, style.back);
    for (int s = 0; s < S; ++s) {
      int n = (s + 1) % S;
      Triangle(At(R - 1, s), At(R - 1, n), mouth);
      Triangle(At(0, n), At(0, s), tail);
    }
  }

  // A flat fin in the x-z plane at the body's middle height, seen from above and below.
  void Fin(const Vec3* outline, int count, Vec3 root) {
    for (int side = 0; side < 2; ++side) {
      float lift = side == 0 ? 0.004f : -0.004f;
      uint32_t first = Add(root + Vec3{0, lift, 0}, style.fin);
      for (int i = 0; i < count; ++i) Add(outline[i] + Vec3{0, lift, 0}, style.fin);
      for (int i = 0; i + 1 < count; ++i) {
        uint32_t a = first + 1 + static_cast<uint32_t>(i), b = a + 1;
        if (side == 0) Triangle(first, b, a);
        else Triangle(first, a, b);
      }
    }
  }

  void Fins() {
    const float y = CenterY();
    const float zTail = Z(0.0f);
    Vec3 tail[9];
    for (int i = 0; i < 9; ++i) {
      float u = static_cast<float>(i) / 8.0f * 2.0f - 1.0f;           // -1 .. 1 across the fin
      float notch = 0.55f + 0.45f * std::fabs(u);                     // forked tail
      tail[i] = {u * style.width * 0.5f, y, zTail - style.length * 0.28f * notch};
    }
    Fin(tail, 9, {0, y, zTail + style.length * 0.03f});
    Vec3 back[7];
    for (int i = 0; i < 7; ++i) {
      float u = static_cast<float>(i) / 6.0f;
      float t = 0.3f + 0.4f * u;
      float rise = std::sin(engine::kPi * u) * style.width * 0.22f;
      back[i] = {Profile(t) * style.width * 0.5f * 0.9f + rise, y, Z(t)};
    }
    Fin(back, 7, {Profile(0.5f) * style.width * 0.3f, y, Z(0.5f)});
  }
};

}  // namespace

std::shared_ptr<engine::Mesh> FishMeshBuilder::Build(const FishMeshStyle& style) {
  auto mesh = std::make_shared<engine::Mesh>();
  mesh->SetName("Fish");
  Builder b{style, *mesh};
  b.Body();
  b.Caps();
  b.Fins();
  mesh->RecalculateNormals();
  mesh->RecalculateBounds();
  return mesh;
}
