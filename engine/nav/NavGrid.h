#pragma once
// A grid of square cells over the ground plane (x, z), counted row by row from its corner at
// (left, back). Cells are numbered z * columns + x; positions outside are cell -1.
#include <cmath>
#include <cstddef>

#include "engine/math/Math.h"

namespace engine {

struct NavGrid {
  float left = 0, back = 0;  // the corner of cell 0
  float cell = 1;            // a cell's side, in metres
  int columns = 0, rows = 0;

  size_t size() const { return static_cast<size_t>(columns) * static_cast<size_t>(rows); }
  bool Inside(int column, int row) const { return column >= 0 && row >= 0 && column < columns && row < rows; }
  int CellAt(float x, float z) const {
    const int column = static_cast<int>(std::floor((x - left) / cell));
    const int row = static_cast<int>(std::floor((z - back) / cell));
    return Inside(column, row) ? row * columns + column : -1;
  }
  int CellAt(Vec3 p) const { return CellAt(p.x, p.z); }
  float CentreX(int column) const { return left + (static_cast<float>(column) + 0.5f) * cell; }
  float CentreZ(int row) const { return back + (static_cast<float>(row) + 0.5f) * cell; }
  Vec3 Centre(int c) const { return {CentreX(c % columns), 0, CentreZ(c / columns)}; }
};

}  // namespace engine
