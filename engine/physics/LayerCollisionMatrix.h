#pragma once
// Which pairs of layers (0..31) collide. Symmetric; every pair collides by default.
#include <array>
#include <cstdint>

namespace engine {

class LayerCollisionMatrix {
 public:
  LayerCollisionMatrix() { rows_.fill(~0u); }

  // Out-of-range layers are ignored (Set) or never collide (Collides).
  void Set(int a, int b, bool collide) {
    if (!Valid(a) || !Valid(b)) return;
    SetBit(a, b, collide);
    SetBit(b, a, collide);
  }
  bool Collides(int a, int b) const { return Valid(a) && Valid(b) && (rows_[a] >> b) & 1u; }
  // Bit b of row a: whether a meets b. Rows given here must be symmetric.
  const std::array<uint32_t, 32>& rows() const { return rows_; }
  void SetRows(const std::array<uint32_t, 32>& rows) { rows_ = rows; }

 private:
  static constexpr bool Valid(int l) { return l >= 0 && l < 32; }
  void SetBit(int row, int col, bool on) {
    if (on) rows_[row] |= 1u << col;
    else rows_[row] &= ~(1u << col);
  }
  std::array<uint32_t, 32> rows_;
};

}  // namespace engine
