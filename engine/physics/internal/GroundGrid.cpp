/*
 * Builds the grid as one flat item list plus the start of each cell's run in it, so a lookup is
 * two reads of the starts and no cell owns memory. With no boxes it is a single empty cell.
 */
#include "engine/physics/internal/GroundGrid.h"

#include <algorithm>

namespace engine {
namespace {
constexpr float kCell = 1.5f;  // metres; about a prop's size
constexpr int kMaxCells = 64;  // per axis
}  // namespace

void GroundGrid::Build(const std::vector<Extent>& boxes) {
  all_.resize(boxes.size());
  for (uint32_t i = 0; i < all_.size(); ++i) all_[i] = i;
  minX_ = minZ_ = 0;
  float maxX = 0, maxZ = 0;
  bool first = true;
  for (const Extent& b : boxes) {
    // One infinite or NaN bound would spoil the origin and cell size for all the other boxes.
    if (!Finite(b)) continue;
    minX_ = first ? b.minX : std::min(minX_, b.minX);
    minZ_ = first ? b.minZ : std::min(minZ_, b.minZ);
    maxX = first ? b.maxX : std::max(maxX, b.maxX);
    maxZ = first ? b.maxZ : std::max(maxZ, b.maxZ);
    first = false;
  }
  // Cells grow once a side is longer than 64 of them: a 128 by 10 metre area gets 2 metre cells,
  // 65 columns and 6 rows, the extra one holding the far edge.
  const float size = std::max({kCell, (maxX - minX_) / kMaxCells, (maxZ - minZ_) / kMaxCells});
  inverse_ = 1 / size;
  columns_ = std::clamp(static_cast<int>((maxX - minX_) * inverse_) + 1, 1, kMaxCells + 1);
  rows_ = std::clamp(static_cast<int>((maxZ - minZ_) * inverse_) + 1, 1, kMaxCells + 1);
  // Two passes: count the boxes per cell, then place them.
  std::vector<uint32_t> counts(static_cast<size_t>(columns_) * rows_ + 1, 0);
  auto each = [&](const Extent& b, auto f) {
    if (!Finite(b)) {  // listed everywhere
      for (int c = 0; c < columns_ * rows_; ++c) f(c);
      return;
    }
    for (int z = Row(b.minZ); z <= Row(b.maxZ); ++z)
      for (int x = Column(b.minX); x <= Column(b.maxX); ++x) f(z * columns_ + x);
  };
  for (const Extent& b : boxes) each(b, [&](int c) { ++counts[static_cast<size_t>(c) + 1]; });
  // Counts sit one place up, so the running sum gives each cell's start: cells of 2, 0 and 1 boxes
  // turn 0, 2, 0, 1 into 0, 2, 2, 3. The copy keeps the starts while counts moves on as the write
  // cursors.
  for (size_t c = 1; c < counts.size(); ++c) counts[c] += counts[c - 1];
  starts_ = counts;
  items_.assign(counts.back(), 0);
  for (uint32_t i = 0; i < boxes.size(); ++i) each(boxes[i], [&](int c) { items_[counts[static_cast<size_t>(c)]++] = i; });
}

}  // namespace engine
