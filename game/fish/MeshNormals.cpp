#include "game/fish/MeshNormals.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <map>

using engine::Vec3;

namespace {

constexpr size_t kLanes = RingBlock::kLanes;
constexpr size_t kCorners = 6;
constexpr size_t kEight = VertexKernels::kBlock;
constexpr size_t kMaximumPatches = 3;  // per corner of a block; a corner that needs more is gathered
using Corners = std::array<uint32_t, kCorners>;

size_t RoundUp(size_t n, size_t to) { return (n + to - 1) / to * to; }

struct Edge {
  uint32_t from, to;
};

// Per vertex v, the edges p -> q of the triangles (v, p, q) around it, the winding kept, in
// one array: v's at [start[v], start[v + 1]). Triangles with an index outside the mesh or
// two equal corners (no area) are left out.
struct EdgeLists {
  std::vector<uint32_t> start;
  std::vector<Edge> edges;

  EdgeLists(std::span<const uint32_t> indices, size_t vertexCount) : start(vertexCount + 1, 0) {
    auto valid = [&](size_t t) {
      const uint32_t a = indices[t], b = indices[t + 1], c = indices[t + 2];
      return a < vertexCount && b < vertexCount && c < vertexCount && a != b && b != c && a != c;
    };
    for (size_t t = 0; t + 2 < indices.size(); t += 3)
      if (valid(t))
        for (size_t k = 0; k < 3; ++k) ++start[indices[t + k] + 1];
    for (size_t v = 0; v < vertexCount; ++v) start[v + 1] += start[v];
    edges.resize(start[vertexCount]);
    std::vector<uint32_t> fill(start.begin(), start.end() - 1);
    for (size_t t = 0; t + 2 < indices.size(); t += 3) {
      if (!valid(t)) continue;
      const uint32_t a = indices[t], b = indices[t + 1], c = indices[t + 2];
      edges[fill[a]++] = {b, c};
      edges[fill[b]++] = {c, a};
      edges[fill[c]++] = {a, b};
    }
  }
  std::span<const Edge> Of(uint32_t v) const { return {edges.data() + start[v], edges.data() + start[v + 1]}; }
};

// The rings v's edges make, as runs of `corners` ended at `ends`: walks along the edges, each
// closed where it comes back to its start and otherwise through v. A walk starts where an
// open fan starts (a corner with more edges leaving than arriving), so each fan becomes one
// ring. A ring of two corners (two faces back to back) sums to nothing and is left out.
struct RingWalker {
  std::vector<uint32_t> corners;
  std::vector<size_t> ends;
  std::vector<uint8_t> used, opens;

  void Walk(uint32_t v, std::span<const Edge> edges) {
    corners.clear(), ends.clear();
    const size_t n = edges.size();
    used.assign(n, 0);
    opens.assign(n, 0);  // 1 where more edges leave the edge's first corner than arrive at it
    for (size_t i = 0; i < n; ++i) {
      int surplus = 0;
      for (const Edge& e : edges) surplus += (e.from == edges[i].from) - (e.to == edges[i].from);
      opens[i] = surplus > 0;
    }
    for (size_t left = n; left > 0;) {
      size_t first = n;
      for (size_t i = 0; i < n && first == n; ++i)
        if (!used[i] && opens[i]) first = i;
      for (size_t i = 0; i < n && first == n; ++i)
        if (!used[i]) first = i;
      const size_t begin = corners.size();
      corners.push_back(v);  // dropped again if the walk closes
      corners.push_back(edges[first].from);
      corners.push_back(edges[first].to);
      used[first] = 1, --left;
      for (bool more = true; more;) {
        more = false;
        for (size_t i = 0; i < n && !more; ++i)
          if (!used[i] && edges[i].from == corners.back()) {
            corners.push_back(edges[i].to);
            used[i] = 1, --left, more = true;
          }
      }
      if (corners.back() == corners[begin + 1]) {
        corners.pop_back();
        corners.erase(corners.begin() + static_cast<std::ptrdiff_t>(begin));
      }
      if (corners.size() - begin > 2) ends.push_back(corners.size());
      else corners.resize(begin);
    }
  }
};

Corners Padded(const uint32_t* ring, size_t n) {
  Corners c;
  for (size_t k = 0; k < kCorners; ++k) c[k] = ring[std::min(k, n - 1)];
  return c;
}

// Every way to lay a ring of three to six corners on six places in order, some repeated, from
// every start (all give the same sum), appended to `out`.
void Arrangements(const uint32_t* ring, size_t n, std::vector<Corners>& out) {
  for (unsigned cuts = 0; cuts < 1u << (kCorners - 1); ++cuts) {
    size_t bits = 0;
    for (unsigned m = cuts; m != 0; m &= m - 1) ++bits;
    if (bits != n - 1) continue;
    Corners base;
    for (size_t p = 0, part = 0; p < kCorners; ++p) {
      base[p] = ring[part];
      if (p + 1 < kCorners && (cuts >> p & 1)) ++part;
    }
    for (size_t s = 0; s < kCorners; ++s) {
      Corners c;
      for (size_t p = 0; p < kCorners; ++p) c[p] = base[(p + s) % kCorners];
      out.push_back(c);
    }
  }
}

// Where a corner of some lanes is loaded from: an offset from the lane's vertex, or one vertex.
struct Source {
  bool fixed = false;
  int64_t value = 0;
  bool operator==(const Source&) const = default;
  bool Gives(uint32_t vertex, uint32_t corner) const {
    return fixed ? corner == value : static_cast<int64_t>(corner) - vertex == value;
  }
};

struct Lane {
  uint32_t vertex = 0;
  size_t firstOption = 0, endOption = 0;  // in the block's options
  Corners chosen{};
};

// The lanes of one block and the ways each may lay its ring.
struct Block {
  std::array<Lane, kLanes> lanes;
  std::vector<Corners> options;
  unsigned real = 0;  // a bit per lane that is a vertex of the mesh

  // The source that gives corner k of the most lanes in `mask`, the preferred one on a tie.
  Source Commonest(unsigned mask, size_t k, Source preferred) const {
    std::array<std::pair<Source, int>, 2 * kLanes> tally;
    size_t kinds = 0;
    for (size_t l = 0; l < kLanes; ++l) {
      if (!(mask >> l & 1)) continue;
      const uint32_t c = lanes[l].chosen[k];
      for (Source s : {Source{false, static_cast<int64_t>(c) - lanes[l].vertex}, Source{true, c}}) {
        size_t i = 0;
        while (i < kinds && !(tally[i].first == s)) ++i;
        if (i == kinds) tally[kinds++] = {s, 0};
        ++tally[i].second;
      }
    }
    Source best = preferred;
    int most = 0;
    for (size_t i = 0; i < kinds; ++i)
      if (tally[i].first == preferred) most = tally[i].second;
    for (size_t i = 0; i < kinds; ++i)
      if (tally[i].second > most) best = tally[i].first, most = tally[i].second;
    return best;
  }

  int Matches(const Lane& lane, const Corners& c, const std::array<Source, kCorners>& reference) const {
    int m = 0;
    for (size_t k = 0; k < kCorners; ++k) m += reference[k].Gives(lane.vertex, c[k]);
    return m;
  }

  // The lanes' corners laid out so that as many as possible share one source per corner: a
  // start from the lanes' most frequent ring, then each lane's best arrangement against it
  // and the commonest source per corner, in turn, until neither changes.
  std::array<Source, kCorners> Arrange() {
    std::array<std::pair<std::array<int64_t, kCorners>, int>, kLanes> seen;
    size_t kinds = 0;
    for (size_t l = 0; l < kLanes; ++l) {
      if (!(real >> l & 1)) continue;
      std::array<int64_t, kCorners> least{};
      for (size_t o = lanes[l].firstOption; o < lanes[l].endOption; ++o) {
        std::array<int64_t, kCorners> offsets;
        for (size_t k = 0; k < kCorners; ++k) offsets[k] = static_cast<int64_t>(options[o][k]) - lanes[l].vertex;
        if (o == lanes[l].firstOption || offsets < least) least = offsets;
      }
      size_t i = 0;
      while (i < kinds && seen[i].first != least) ++i;
      if (i == kinds) seen[kinds++] = {least, 0};
      ++seen[i].second;
    }
    size_t start = 0;
    for (size_t i = 1; i < kinds; ++i)
      if (seen[i].second > seen[start].second) start = i;
    std::array<Source, kCorners> reference;
    for (size_t k = 0; k < kCorners; ++k) reference[k] = {false, seen[start].first[k]};
    for (int round = 0; round < 4; ++round) {
      for (size_t l = 0; l < kLanes; ++l) {
        if (!(real >> l & 1)) continue;
        Lane& lane = lanes[l];
        int best = -1;
        for (size_t o = lane.firstOption; o < lane.endOption && best < static_cast<int>(kCorners); ++o) {
          const int m = Matches(lane, options[o], reference);
          if (m > best) best = m, lane.chosen = options[o];
        }
      }
      bool changed = false;
      for (size_t k = 0; k < kCorners; ++k) {
        const Source s = Commonest(real, k, reference[k]);
        changed = changed || !(s == reference[k]);
        reference[k] = s;
      }
      if (!changed) break;
    }
    return reference;
  }
};

struct Planner {
  MeshNormals::Topology& t;
  std::vector<Corners> main;      // per vertex, its first ring of at most six
  std::vector<uint8_t> mainSize;  // its corners (0: no faces)
  std::vector<Corners> extras;    // the rest, padded, in vertex order
  std::vector<uint32_t> extraOwner;
  std::vector<bool> hasExtra;
  Block block;

  void Study(std::span<const uint32_t> indices) {
    const EdgeLists edges(indices, t.vertexCount);
    main.resize(t.vertexCount);
    mainSize.assign(t.vertexCount, 0);
    hasExtra.assign(t.vertexCount, false);
    RingWalker walker;
    std::vector<std::pair<size_t, size_t>> rings;  // begin, size in the walker's corners
    for (uint32_t v = 0; v < t.vertexCount; ++v) {
      walker.Walk(v, edges.Of(v));
      // Longest first, each of more than six corners as rings of at most six that share its
      // first corner (the diagonals between them cancel).
      rings.clear();
      for (size_t r = 0, begin = 0; r < walker.ends.size(); begin = walker.ends[r++])
        rings.push_back({begin, walker.ends[r] - begin});
      if (rings.size() > 1)
        std::stable_sort(rings.begin(), rings.end(), [](const auto& a, const auto& b) { return a.second > b.second; });
      for (const auto& [begin, size] : rings) {
        const uint32_t* ring = walker.corners.data() + begin;
        for (size_t s = 1; s + 1 < size;) {
          const size_t e = size <= kCorners ? size - 1 : std::min(s + kCorners - 2, size - 1);
          uint32_t part[kCorners] = {ring[0]};
          std::copy(ring + s, ring + e + 1, part + 1);
          Take(v, part, e - s + 2);
          s = e;
        }
      }
    }
    for (size_t b = 0; b < t.padded / kLanes; ++b) PlanBlock(b);
    LayExtras();
  }

  void Take(uint32_t v, const uint32_t* ring, size_t n) {
    if (mainSize[v] == 0) {
      // From its least corner, so that vertices whose rings lie alike plan alike.
      const size_t r = static_cast<size_t>(std::min_element(ring, ring + n) - ring);
      for (size_t k = 0; k < n; ++k) main[v][k] = ring[(r + k) % n];
      mainSize[v] = static_cast<uint8_t>(n);
      return;
    }
    extras.push_back(Padded(ring, n));
    extraOwner.push_back(v);
    hasExtra[v] = true;
  }

  // Blocks whose vertices' rings lie alike (the same offsets; the rings' corners at the same
  // offsets, or one vertex shared alike) get the same plan, moved: most of a grid's blocks.
  struct Kept {
    RingBlock block;
    std::vector<RingPatch> patches;
    std::array<std::array<int64_t, kCorners>, kLanes> chosen;  // corners less the lane's vertex
  };
  std::map<std::vector<int64_t>, Kept> kept;

  // The key of a block, or none where whether its loads stay inside the arrays depends on
  // where it lies (its rings reach past either end).
  std::vector<int64_t> Key(size_t first) const {
    std::vector<int64_t> key;
    int64_t reach = 0;
    for (size_t l = 0; l < kLanes; ++l) {
      const size_t v = first + l;
      if (v >= t.vertexCount) {
        key.push_back(-1);
        continue;
      }
      key.push_back(mainSize[v] + 8 * hasExtra[v]);
      for (size_t k = 0; k < mainSize[v]; ++k) {
        key.push_back(static_cast<int64_t>(main[v][k]) - static_cast<int64_t>(v));
        reach = std::max(reach, std::abs(key.back()));
      }
    }
    const auto lo = static_cast<int64_t>(first), end = static_cast<int64_t>(t.padded);
    if (lo - reach < 0 || lo + static_cast<int64_t>(kLanes) + reach > end) key.clear();
    return key;
  }

  void PlanBlock(size_t b) {
    const size_t first = b * kLanes;
    std::vector<int64_t> key = Key(first);
    if (auto it = kept.find(key); !key.empty() && it != kept.end()) return Reuse(it->second, b);
    NewPlan(b);
    if (key.empty()) return;
    Kept k{t.blocks[b], {t.patches.begin() + t.blocks[b].firstPatch, t.patches.end()}, {}};
    const int64_t shift = static_cast<int64_t>(first);
    for (int c = 0; c < static_cast<int>(kCorners); ++c)
      if (k.block.fixed >> c & 1) k.block.source[c] = static_cast<int32_t>(k.block.source[c] - shift);
    for (RingPatch& p : k.patches)
      if (p.fixed) p.source = static_cast<int32_t>(p.source - shift);
    for (size_t l = 0; l < kLanes; ++l)
      for (size_t c = 0; c < kCorners; ++c)
        k.chosen[l][c] = static_cast<int64_t>(block.lanes[l].chosen[c]) - static_cast<int64_t>(first + l);
    kept.emplace(std::move(key), std::move(k));
  }

  void Reuse(const Kept& k, size_t b) {
    const size_t first = b * kLanes;
    const auto shift = static_cast<int32_t>(first);
    RingBlock& rb = t.blocks[b];
    rb = k.block;
    rb.firstPatch = static_cast<uint32_t>(t.patches.size());
    for (int c = 0; c < static_cast<int>(kCorners); ++c)
      if (rb.fixed >> c & 1) rb.source[c] += shift;
    for (RingPatch p : k.patches) {
      if (p.fixed) p.source += shift;
      t.patches.push_back(p);
    }
    for (size_t l = 0; l < kLanes; ++l)
      for (size_t c = 0; c < kCorners; ++c)
        t.ring[c * t.padded + first + l] = static_cast<int32_t>(k.chosen[l][c] + static_cast<int64_t>(first + l));
  }

  void NewPlan(size_t b) {
    const size_t first = b * kLanes;
    block.options.clear();
    block.real = 0;
    bool extra = false;
    for (size_t l = 0; l < kLanes; ++l) {
      Lane& lane = block.lanes[l];
      const uint32_t v = static_cast<uint32_t>(first + l);
      lane.vertex = v;
      lane.firstOption = block.options.size();
      if (v >= t.vertexCount) {
        lane.chosen.fill(v);
      } else {
        block.real |= 1u << l;
        extra = extra || hasExtra[v];
        // A vertex without faces: six times itself, which sums to zero.
        if (mainSize[v] == 0) block.options.push_back(Padded(&v, 1));
        else Arrangements(main[v].data(), mainSize[v], block.options);
      }
      lane.endOption = block.options.size();
    }
    const auto reference = block.Arrange();
    RingBlock& rb = t.blocks[b];
    rb.extra = extra;
    rb.firstPatch = static_cast<uint32_t>(t.patches.size());
    for (size_t k = 0; k < kCorners; ++k) {
      const Source& s = reference[k];
      rb.source[k] = static_cast<int32_t>(s.value);
      if (s.fixed) rb.fixed |= static_cast<uint8_t>(1u << k);
      const auto lo = static_cast<int64_t>(first) + s.value;
      if (!s.fixed && lo >= 0 && lo + static_cast<int64_t>(kLanes) <= static_cast<int64_t>(t.padded))
        rb.whole |= static_cast<uint8_t>(1u << k);
      unsigned open = 0;
      for (size_t l = 0; l < kLanes; ++l) {
        if (!(block.real >> l & 1)) continue;
        if (s.Gives(block.lanes[l].vertex, block.lanes[l].chosen[k])) rb.lanes[k] |= static_cast<uint16_t>(1u << l);
        else open |= 1u << l;
      }
      Patch(rb, k, open);
      for (size_t l = 0; l < kLanes; ++l) t.ring[k * t.padded + first + l] = static_cast<int32_t>(block.lanes[l].chosen[k]);
    }
    rb.plain = rb.whole == 0x3f && t.patches.size() == rb.firstPatch && rb.gathered == 0 && !extra &&
               std::all_of(std::begin(rb.lanes), std::end(rb.lanes), [&](uint16_t m) { return m == block.real; });
    rb.seamed = !rb.plain && rb.whole == 0x3f && rb.gathered == 0 && !extra &&
                std::all_of(std::begin(rb.patches), std::end(rb.patches), [](uint8_t n) { return n <= 1; }) &&
                std::none_of(t.patches.begin() + rb.firstPatch, t.patches.end(), [](const RingPatch& p) { return p.fixed; });
    for (size_t p = rb.firstPatch; rb.seamed && p < t.patches.size(); ++p) {
      rb.seam[t.patches[p].corner] = t.patches[p].source;
      rb.seamLanes[t.patches[p].corner] = t.patches[p].lanes;
    }
  }

  // Patches for the lanes in `open` of corner k, the commonest source first; gathered when
  // more than a few are needed.
  void Patch(RingBlock& rb, size_t k, unsigned open) {
    const size_t before = t.patches.size();
    while (open != 0) {
      if (t.patches.size() - before == kMaximumPatches) {
        t.patches.resize(before);
        rb.gathered |= static_cast<uint8_t>(1u << k);
        rb.lanes[k] = 0;
        rb.whole &= static_cast<uint8_t>(~(1u << k));
        break;
      }
      const Source s = block.Commonest(open, k, {});
      RingPatch p;
      p.source = static_cast<int32_t>(s.value);
      p.corner = static_cast<uint8_t>(k);
      p.fixed = s.fixed;
      for (size_t l = 0; l < kLanes; ++l)
        if ((open >> l & 1) && s.Gives(block.lanes[l].vertex, block.lanes[l].chosen[k]))
          p.lanes |= static_cast<uint16_t>(1u << l);
      open &= ~static_cast<unsigned>(p.lanes);
      t.patches.push_back(p);
    }
    rb.patches[k] = static_cast<uint8_t>(t.patches.size() - before);
  }

  void LayExtras() {
    for (size_t j = 0; j < extras.size(); ++j) {
      if (j == 0 || extraOwner[j] != extraOwner[j - 1]) {
        t.extraVertices.push_back(extraOwner[j]);
        t.extraStart.push_back(static_cast<uint32_t>(j));
      }
    }
    t.extraStart.push_back(static_cast<uint32_t>(extras.size()));
    t.extraCount = extras.size();
    t.extraPadded = RoundUp(extras.size(), kEight);
    if (!extras.empty()) extras.resize(t.extraPadded, extras.back());
    t.extraRing.assign(kCorners * t.extraPadded, 0);
    for (size_t j = 0; j < extras.size(); ++j)
      for (size_t k = 0; k < kCorners; ++k) t.extraRing[k * t.extraPadded + j] = static_cast<int32_t>(extras[j][k]);
    for (size_t j = 0; j < t.extraPadded; j += kEight) {
      uint16_t loads = 0;
      for (size_t k = 0; k < kCorners; ++k)
        loads |= static_cast<uint16_t>(CornerLoads::Of(&t.extraRing[k * t.extraPadded + j]) << (2 * k));
      t.extraLoads.push_back(loads);
    }
  }
};

}  // namespace

size_t MeshNormals::PaddedCount(size_t vertexCount) { return RoundUp(vertexCount, kLanes); }

std::shared_ptr<const MeshNormals::Topology> MeshNormals::Study(std::span<const uint32_t> indices,
                                                                size_t vertexCount) {
  auto topology = std::make_shared<Topology>();
  Topology& t = *topology;
  t.vertexCount = vertexCount;
  t.padded = PaddedCount(vertexCount);
  t.blocks.resize(t.padded / kLanes);
  t.ring.assign(kCorners * t.padded, 0);
  Planner{t, {}, {}, {}, {}, {}, {}, {}}.Study(indices);
  return topology;
}

size_t MeshNormals::Topology::plainBlocks() const {
  return static_cast<size_t>(std::count_if(blocks.begin(), blocks.end(), [](const RingBlock& b) { return b.plain; }));
}

void MeshNormals::Use(std::shared_ptr<const Topology> topology) {
  topology_ = std::move(topology);
  const Topology& t = *topology_;
  extraSums_.assign(4 * t.extraPadded, 0.0f);
  for (auto* a : {&extraX_, &extraY_, &extraZ_}) a->assign(t.padded, 0.0f);
}

void MeshNormals::Compute(const float* x, const float* y, const float* z, std::span<Vec3> out,
                          const WaitingPress& press) {
  const size_t vertices = topology_ ? topology_->vertexCount : 0;
  const size_t n = std::min(out.size(), vertices);
  // The normals' loop presses the vertices it reaches; the rest need a loop of their own.
  const bool pressOnTheWay = n > 0 && n == vertices;
  if (press.press && !pressOnTheWay)
    kernels_->press(std::max<size_t>(1, RoundUp(vertices, kEight) / kEight), press.x, press.y, press.z, press.vx,
                    press.vy, press.vz, *press.press);
  if (n == 0) return;
  const Topology& t = *topology_;
  if (t.extraCount > 0) {
    kernels_->extraRings(t.extraPadded / kEight, t.extraRing.data(), t.extraPadded, t.extraLoads.data(), x, y, z,
                         extraSums_.data());
    kernels_->ringSums(t.extraVertices.size(), t.extraVertices.data(), t.extraStart.data(), extraSums_.data(),
                       extraX_.data(), extraY_.data(), extraZ_.data());
  }
  kernels_->ringNormals(t.Plan(), x, y, z, extraX_.data(), extraY_.data(), extraZ_.data(), out.data(), n,
                        pressOnTheWay ? press : WaitingPress{});
}
