#pragma once
// A coarse grid over the ground plane that lists, for each of its cells, the boxes reaching
// into it, so that a query at a point or over a small box looks only at the boxes near it
// instead of at all of them. Every box that contains a point is listed in the point's cell.
#include <cmath>
#include <cstdint>
#include <span>
#include <vector>

namespace engine {

class GroundGrid {
 public:
  struct Extent {
    float minX, minZ, maxX, maxZ;
  };

  void Build(const std::vector<Extent>& boxes);
  // The boxes that may contain (x, z): all of them for a point that is not finite.
  std::span<const uint32_t> At(float x, float z) const {
    if (!std::isfinite(x) || !std::isfinite(z)) return all_;
    return Cell(Row(z) * columns_ + Column(x));
  }
  // Calls `f` with each box that may overlap the extent (some more than once) until it
  // returns true; returns whether one did.
  template <class F>
  bool Any(const Extent& e, F f) const {
    if (!Finite(e)) {
      for (uint32_t i : all_)
        if (f(i)) return true;
      return false;
    }
    const int x0 = Column(e.minX), x1 = Column(e.maxX), z0 = Row(e.minZ), z1 = Row(e.maxZ);
    for (int z = z0; z <= z1; ++z)
      for (int x = x0; x <= x1; ++x)
        for (uint32_t i : Cell(z * columns_ + x))
          if (f(i)) return true;
    return false;
  }

 private:
  static bool Finite(const Extent& e) {
    return std::isfinite(e.minX) && std::isfinite(e.minZ) && std::isfinite(e.maxX) && std::isfinite(e.maxZ);
  }
  int Column(float x) const { return Index((x - minX_) * inverse_, columns_); }
  int Row(float z) const { return Index((z - minZ_) * inverse_, rows_); }
  // Monotonic in t, so a box's range of cells holds the cell of every point inside it.
  static int Index(float t, int count) {
    if (!(t >= 0)) return 0;
    if (t >= static_cast<float>(count - 1)) return count - 1;
    return static_cast<int>(t);
  }
  std::span<const uint32_t> Cell(int cell) const {
    return {items_.data() + starts_[cell], items_.data() + starts_[cell + 1]};
  }

  float minX_ = 0, minZ_ = 0, inverse_ = 1;
  int columns_ = 1, rows_ = 1;
  std::vector<uint32_t> starts_{0, 0};  // cell c lists items_[starts_[c]] to items_[starts_[c + 1]]
  std::vector<uint32_t> items_;
  std::vector<uint32_t> all_;
};

}  // namespace engine
