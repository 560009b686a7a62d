/*
 * Ranks a sorted copy of the values and interpolates between neighbours, treating infinity as a
 * value that sorts last.
 */
#include "tools/report/Percentile.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace tools {

double Percentile(std::vector<double> values, double p) {
  if (values.empty()) return std::numeric_limits<double>::quiet_NaN();
  std::sort(values.begin(), values.end());
  // Ranks count from 0: for 10, 20, 30, 40, 50 the P90 has rank 3.6, which gives 40 + 10 * 0.6 =
  // 46.
  const double rank = p / 100 * static_cast<double>(values.size() - 1);
  const size_t below = static_cast<size_t>(std::floor(rank));
  const size_t above = std::min(below + 1, values.size() - 1);
  const double share = rank - static_cast<double>(below);
  if (share == 0 || std::isinf(values[below])) return values[below];  // also keeps inf * 0 out
  if (std::isinf(values[above])) return std::numeric_limits<double>::infinity();
  return values[below] + (values[above] - values[below]) * share;
}

}  // namespace tools
