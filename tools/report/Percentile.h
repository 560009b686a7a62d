#pragma once
// Percentiles over the seeds of a level and bot. A run that never reached a milestone
// counts as reaching it at infinity, so a P90 over runs of which one in five never got
// there is "not reached" rather than the time of the slowest run that did.
#include <vector>

namespace tools {

// The `p`-th percentile (0 to 100) of `values`, interpolated linearly between the two
// nearest ranks; infinity when it falls on or next to an infinite value; NaN when empty.
double Percentile(std::vector<double> values, double p);

}  // namespace tools
