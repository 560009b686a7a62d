#include "game/fish/MeshNormals.h"

#include <algorithm>
#include <array>
#include <cstring>

using engine::Vec3;

namespace {

constexpr size_t kBlock = VertexKernels::kBlock;
constexpr size_t kTile = VertexKernels::kTile;
constexpr uint32_t kMinimumRun = 8;     // shorter runs are cheaper as loose triangles
constexpr int32_t kMaximumOffset = 512; // how far back a tile's window reaches

size_t RoundUp(size_t n) { return (n + kBlock - 1) / kBlock * kBlock; }

struct Triangle {
  uint32_t a, b, c;
};

// The same triangle with its lowest corner first, the winding kept.
Triangle LowestFirst(Triangle t) {
  if (t.b < t.a && t.b <= t.c) return {t.b, t.c, t.a};
  if (t.c < t.a && t.c < t.b) return {t.c, t.a, t.b};
  return t;
}

struct Candidate {
  Triangle first;
  uint32_t count;
};

// Runs of consecutive triangles whose corners each grow by one.
std::vector<Candidate> Runs(std::span<const uint32_t> indices, size_t vertexCount) {
  std::vector<Candidate> runs;
  for (size_t t = 0; t + 2 < indices.size(); t += 3) {
    Triangle tri{indices[t], indices[t + 1], indices[t + 2]};
    if (tri.a >= vertexCount || tri.b >= vertexCount || tri.c >= vertexCount) continue;
    tri = LowestFirst(tri);
    if (!runs.empty()) {
      Candidate& r = runs.back();
      if (tri.a == r.first.a + r.count && tri.b == r.first.b + r.count && tri.c == r.first.c + r.count) {
        ++r.count;
        continue;
      }
    }
    runs.push_back({tri, 1});
  }
  return runs;
}

struct Classifier {
  MeshNormals::Topology& topology;
  std::vector<std::vector<bool>> taken;  // slots in use, per family
  std::vector<Triangle> loose;

  void Add(const Candidate& r) {
    const int32_t toB = static_cast<int32_t>(r.first.b) - static_cast<int32_t>(r.first.a);
    const int32_t toC = static_cast<int32_t>(r.first.c) - static_cast<int32_t>(r.first.a);
    auto& families = topology.families;
    auto f = std::find_if(families.begin(), families.end(),
                          [&](const auto& g) { return g.toB == toB && g.toC == toC; });
    bool fits = r.count >= kMinimumRun && toB > 0 && toC > 0 && toB != toC && toB <= kMaximumOffset &&
                toC <= kMaximumOffset && (f != families.end() || families.size() < kMaximumFamilies);
    // A second triangle with the same first corner and offsets (a duplicate) has no slot.
    const size_t k = static_cast<size_t>(f - families.begin());
    for (uint32_t i = 0; fits && f != families.end() && i < r.count; ++i) fits = !taken[k][r.first.a + i];
    if (!fits) {
      for (uint32_t i = 0; i < r.count; ++i) loose.push_back({r.first.a + i, r.first.b + i, r.first.c + i});
      return;
    }
    if (f == families.end()) {
      families.push_back({toB, toC, 0, 0, std::vector<uint8_t>(topology.blocks, 0)});
      taken.emplace_back(topology.vertexCount, false);
      f = families.end() - 1;
    }
    std::vector<bool>& slots = taken[static_cast<size_t>(f - families.begin())];
    for (uint32_t i = 0; i < r.count; ++i) {
      const uint32_t slot = r.first.a + i;
      slots[slot] = true;
      f->blockMask[slot / kBlock] |= static_cast<uint8_t>(1u << (slot % kBlock));
    }
  }

  std::vector<bool> real;  // per loose slot: a triangle of the mesh, not padding

  // Families whose corners chain (c of one is b of the other) are made in one pass.
  void Pair() {
    auto& families = topology.families;
    std::vector<bool> done(families.size(), false);
    for (size_t k = 0; k < families.size(); ++k) {
      if (done[k]) continue;
      done[k] = true;
      int partner = -1;
      for (size_t j = 0; j < families.size() && partner < 0; ++j)
        if (!done[j] && families[j].toB == families[k].toC) partner = static_cast<int>(j);
      if (partner >= 0) done[static_cast<size_t>(partner)] = true;
      topology.passes.push_back({static_cast<int>(k), partner});
    }
  }

  // The loose triangles grouped around the corner they share most (a fan's hub), each
  // group by its other corners, so fans and strips come out as runs.
  std::vector<Triangle> Order() const {
    std::vector<uint32_t> uses(topology.vertexCount, 0);
    for (const Triangle& t : loose)
      for (uint32_t v : {t.a, t.b, t.c}) ++uses[v];
    struct Keyed {
      std::array<uint32_t, 5> key;
      Triangle t;
    };
    std::vector<Keyed> keyed;
    for (const Triangle& t : loose) {
      const uint32_t c[3] = {t.a, t.b, t.c};
      uint32_t hub = 0;
      for (uint32_t k = 1; k < 3; ++k)
        if (uses[c[k]] > uses[c[hub]]) hub = k;
      keyed.push_back({{hub, c[hub], t.a, t.b, t.c}, t});
    }
    std::stable_sort(keyed.begin(), keyed.end(), [](const Keyed& l, const Keyed& r) { return l.key < r.key; });
    std::vector<Triangle> ordered;
    for (const Keyed& k : keyed) ordered.push_back(k.t);
    return ordered;
  }

  // Lays the triangles out in blocks: runs in which every corner stays or steps by one
  // take whole blocks, padded by continuing the run; the rest go last.
  void Lay(const std::vector<Triangle>& ordered) {
    auto& A = topology.looseA;
    auto& B = topology.looseB;
    auto& C = topology.looseC;
    auto put = [&](Triangle t, bool isReal) {
      A.push_back(t.a), B.push_back(t.b), C.push_back(t.c);
      real.push_back(isReal);
    };
    auto step = [](uint32_t from, uint32_t to) -> int { return to == from ? 0 : (to == from + 1 ? 1 : -1); };
    std::vector<Triangle> rest;
    for (size_t i = 0; i < ordered.size();) {
      size_t end = i + 1;
      int sa = -1, sb = -1, sc = -1;
      if (end < ordered.size()) {
        sa = step(ordered[i].a, ordered[end].a), sb = step(ordered[i].b, ordered[end].b);
        sc = step(ordered[i].c, ordered[end].c);
      }
      if (sa >= 0 && sb >= 0 && sc >= 0 && sa + sb + sc > 0) {
        while (end < ordered.size() && step(ordered[end - 1].a, ordered[end].a) == sa &&
               step(ordered[end - 1].b, ordered[end].b) == sb && step(ordered[end - 1].c, ordered[end].c) == sc)
          ++end;
      }
      const size_t length = end - i;
      const Triangle last = ordered[end - 1];
      // At most seven steps past a vertex of the mesh: still inside the padded positions.
      const uint32_t pad = static_cast<uint32_t>(RoundUp(length) - length);
      if (length >= kBlock / 2) {
        for (size_t k = i; k < end; ++k) put(ordered[k], true);
        for (uint32_t k = 1; k <= pad; ++k)
          put({last.a + k * uint32_t(sa), last.b + k * uint32_t(sb), last.c + k * uint32_t(sc)}, false);
      } else {
        rest.insert(rest.end(), ordered.begin() + static_cast<std::ptrdiff_t>(i),
                    ordered.begin() + static_cast<std::ptrdiff_t>(end));
      }
      i = end;
    }
    for (const Triangle& t : rest) put(t, true);
    while (A.size() % kBlock != 0) put({0, 0, 0}, false);
    topology.looseCount = loose.size();
    for (size_t b = 0; b < A.size(); b += kBlock)
      topology.looseLoads.push_back(static_cast<uint8_t>(LooseLoads::Of(&A[b]) | LooseLoads::Of(&B[b]) << 2 |
                                                         LooseLoads::Of(&C[b]) << 4));
  }

  void Finish() {
    for (auto& f : topology.families) {
      const auto& mask = f.blockMask;
      auto first = std::find_if(mask.begin(), mask.end(), [](uint8_t m) { return m != 0; });
      auto last = std::find_if(mask.rbegin(), mask.rend(), [](uint8_t m) { return m != 0; });
      f.firstBlock = static_cast<size_t>(first - mask.begin());
      f.endBlock = static_cast<size_t>(mask.rend() - last);
      topology.history = std::max(topology.history, RoundUp(static_cast<size_t>(std::max(f.toB, f.toC))));
    }
    Pair();
    Lay(Order());
    std::vector<std::pair<uint32_t, uint32_t>> corners;  // (vertex, slot)
    for (size_t t = 0; t < topology.looseA.size(); ++t) {
      if (!real[t]) continue;
      for (uint32_t v : {topology.looseA[t], topology.looseB[t], topology.looseC[t]})
        corners.push_back({v, static_cast<uint32_t>(t)});
    }
    std::sort(corners.begin(), corners.end());
    for (const auto& [v, t] : corners) {
      if (topology.looseVertices.empty() || topology.looseVertices.back() != v) {
        topology.looseVertices.push_back(v);
        topology.looseStart.push_back(static_cast<uint32_t>(topology.looseTriangles.size()));
      }
      topology.looseTriangles.push_back(t);
    }
    topology.looseStart.push_back(static_cast<uint32_t>(topology.looseTriangles.size()));
    topology.looseBlocks.assign(topology.blocks, 0);
    for (uint32_t v : topology.looseVertices) topology.looseBlocks[v / kBlock] = 1;
  }
};

}  // namespace

std::shared_ptr<const MeshNormals::Topology> MeshNormals::Study(std::span<const uint32_t> indices,
                                                                size_t vertexCount) {
  auto topology = std::make_shared<Topology>();
  topology->vertexCount = vertexCount;
  topology->blocks = RoundUp(vertexCount) / kBlock;
  topology->history = kBlock;
  Classifier c{*topology, {}, {}, {}};
  for (const Candidate& r : Runs(indices, vertexCount)) c.Add(r);
  c.Finish();
  return topology;
}

void MeshNormals::Use(std::shared_ptr<const Topology> topology) {
  topology_ = std::move(topology);
  const Topology& t = *topology_;
  windows_.assign(t.families.size() * 3 * (t.history + kTile), 0.0f);
  loose_.assign(4 * t.looseA.size(), 0.0f);
  for (auto* a : {&extraX_, &extraY_, &extraZ_}) a->assign(t.blocks * kBlock, 0.0f);
}

size_t MeshNormals::familyCount() const { return topology_ ? topology_->families.size() : 0; }
size_t MeshNormals::looseTriangleCount() const { return topology_ ? topology_->looseCount : 0; }

void MeshNormals::Compute(const float* x, const float* y, const float* z, std::span<Vec3> out,
                          const TilePress& press) {
  const size_t vertices = topology_ ? topology_->vertexCount : 0;
  if (press.press && (vertices == 0 || out.size() < vertices)) {
    // The walk would not reach every vertex the press must move: it goes on its own.
    kernels_->press(std::max<size_t>(1, topology_ ? topology_->blocks : 1), press.x, press.y, press.z, press.vx,
                    press.vy, press.vz, *press.press);
    if (vertices > 0) Compute(x, y, z, out);
    return;
  }
  if (vertices == 0) return;
  AddLoose(x, y, z);
  Walk(x, y, z, out, press);
}

void MeshNormals::AddLoose(const float* x, const float* y, const float* z) {
  const Topology& t = *topology_;
  kernels_->looseFaces(t.looseA.size() / kBlock, t.looseA.data(), t.looseB.data(), t.looseC.data(),
                       t.looseLoads.data(), x, y, z, loose_.data());
  kernels_->looseSums(t.looseVertices.size(), t.looseVertices.data(), t.looseStart.data(), t.looseTriangles.data(),
                      loose_.data(), extraX_.data(), extraY_.data(), extraZ_.data());
}

void MeshNormals::Walk(const float* x, const float* y, const float* z, std::span<Vec3> out, const TilePress& press) {
  const Topology& t = *topology_;
  const size_t families = t.families.size(), span = t.history + kTile;
  const size_t n = std::min(out.size(), t.vertexCount);
  FamilyFaces faces[kMaximumFamilies];
  FamilyWindow windows[kMaximumFamilies];
  for (size_t k = 0; k < families; ++k) {
    const auto& f = t.families[k];
    float* w = windows_.data() + 3 * k * span;
    for (float* axis : {w, w + span, w + 2 * span}) std::fill(axis, axis + t.history, 0.0f);  // before vertex 0
    faces[k] = {f.toB, f.toC, f.firstBlock, f.endBlock, f.blockMask.data(), w + t.history, w + span + t.history,
                w + 2 * span + t.history};
    windows[k] = {faces[k].x, faces[k].y, faces[k].z, f.toB, f.toC};
  }
  for (size_t v0 = 0; v0 < n; v0 += kTile) {
    const size_t blocks = std::min(kTile, t.blocks * kBlock - v0) / kBlock;
    for (size_t k = 0; k < families && v0 > 0; ++k)
      for (float* axis : {faces[k].x, faces[k].y, faces[k].z})
        std::memmove(axis - t.history, axis + kTile - t.history, t.history * sizeof(float));
    for (const auto& [f, g] : t.passes) {
      if (g < 0) kernels_->familyFaces(v0 / kBlock, blocks, x, y, z, faces[f]);
      else kernels_->familyPairFaces(v0 / kBlock, blocks, x, y, z, faces[f], faces[g]);
    }
    TilePress tile = press;
    if (press.press)
      tile = {press.press, press.x + v0, press.y + v0, press.z + v0, press.vx + v0, press.vy + v0, press.vz + v0};
    kernels_->tileNormals(blocks, windows, families, t.looseBlocks.data() + v0 / kBlock, extraX_.data() + v0,
                          extraY_.data() + v0, extraZ_.data() + v0, out.data() + v0, n - v0, tile);
  }
}
