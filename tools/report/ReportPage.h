#pragma once
// The report as one self-contained page: inline SVG charts and tables, no script, nothing
// fetched. Per level: gold over time for each bot (median line in a P10–P90 band), the
// milestones' P50 and P90, where the time went, and the warnings.
#include <string>

#include "tools/report/Aggregate.h"

namespace tools {

std::string RenderReportPage(const Json& report);

}  // namespace tools
