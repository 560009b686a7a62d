#pragma once
// The sweep's page (index.html), made from sweep.json: per level, a chart of each bot's
// median and P90 completion across the variants against the target bands, a table of the
// same marking the variants that meet every target, and each milestone's median per bot;
// for a target search, the values tried and the one found.
#include <string>

#include "tools/sweep/SweepDefinition.h"

namespace tools::sweep {

std::string RenderSweepPage(const Json& sweep);

}  // namespace tools::sweep
