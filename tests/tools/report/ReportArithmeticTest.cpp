// The report's arithmetic: percentiles over seeds where some runs never reached a milestone,
// and the baseline check's idea of a drifted figure.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "tools/report/Baseline.h"
#include "tools/report/Percentile.h"

namespace {

using tools::Json;
// Infinity sorts after every finite time, so runs that never arrived gather at the slow end.
constexpr double kNever = std::numeric_limits<double>::infinity();

// The wanted values lie at position p/100 * (n - 1) in the sorted list, mixed linearly between
// neighbours: P90 of ten values is position 8.1, so 90 + 0.1 * 10 = 91. When the position falls
// exactly on a finite value, an infinite neighbour must not enter the sum, as 0 * infinity is NaN.
TEST(ReportPercentile, RunsThatNeverGotThereCountAsNever) {
  const struct {
    std::vector<double> values;
    double p, want;
  } cases[] = {
      {{30, 10, 20}, 50, 20},                // sorted first
      {{10, 20, 30, 40}, 50, 25},            // between the two middle runs
      {{10, 20, 30, 40, 50, 60, 70, 80, 90, 100}, 90, 91},
      {{10, 20, kNever}, 50, 20},            // the median run got there
      {{10, kNever, kNever}, 50, kNever},    // it did not
      {{10, 20, 30, kNever}, 50, 25},
      {{10, 20, kNever, kNever}, 50, kNever},  // halfway to never is never
      {{10, 20, 30, 40, 50, 60, 70, 80, 90, kNever}, 90, kNever},
      {{42}, 90, 42},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.values) + " P" + std::to_string(c.p));
    const double got = tools::Percentile(c.values, c.p);
    // EXPECT_DOUBLE_EQ allows a few units in the last place, which would let the largest finite
    // double pass for infinity.
    if (std::isinf(c.want))
      EXPECT_TRUE(std::isinf(got)) << got;
    else
      EXPECT_DOUBLE_EQ(got, c.want);
  }
  // No runs at all gives NaN, which stays distinct from the infinity of runs that never arrived.
  EXPECT_TRUE(std::isnan(tools::Percentile({}, 50)));
}

TEST(ReportBaseline, AFigureDriftsWhenItMovesPastTheToleranceOrIsReachedOnOneSideOnly) {
  // Null means never reached, which differs from a missing key: null on both sides is no drift,
  // while a key on one side only is reported.
  const Json baseline = {{"held", 100}, {"a bit later", 100}, {"much later", 100}, {"earlier", 100},
                         {"was zero", 0},  {"now never", 60},    {"still never", nullptr}, {"gone", 5}};
  const Json now = {{"held", 100}, {"a bit later", 114.9}, {"much later", 115.1}, {"earlier", 80},
                    {"was zero", 3},  {"now never", nullptr}, {"still never", nullptr}, {"new", 7}};
  // With a tolerance of 0.15, 114.9 passes and 115.1 does not. Baseline figures come first, in
  // their order, then new ones.
  std::vector<std::string> drifted;
  for (const tools::Drift& d : tools::Drifted(baseline, now, 0.15)) drifted.push_back(d.text);
  EXPECT_EQ(drifted, (std::vector<std::string>{
                         "much later: baseline 100, now 115.1 (+15.1 %)",
                         "earlier: baseline 100, now 80 (-20.0 %)",
                         "was zero: baseline 0, now 3 (from 0)",
                         "now never: baseline 60, now not reached",
                         "gone: baseline 5, now missing",
                         "new: not in the baseline, now 7",
                     }));
}

}  // namespace
