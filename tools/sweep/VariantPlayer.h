#pragma once
// Plays variants of a sweep through an executor: writes each variant's content folder, lists
// the runs that have no record yet, hands them to the executor, plays the failed ones again
// up to the retries allowed, and reads every variant's records back.
#include <csignal>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "tools/sweep/ContentOverrides.h"
#include "tools/sweep/Executor.h"
#include "tools/sweep/SweepResults.h"

namespace tools::sweep {

struct SweepPlan {
  Definition definition;
  std::vector<int> levels;
  std::vector<std::string> bots;
  std::filesystem::path content;  // the content the variants start from
  std::vector<Target> targets;    // the asset files each parameter changes
  std::filesystem::path work;     // absolute
  std::filesystem::path program;  // this program
  int retries = 2;
};

class VariantPlayer {
 public:
  VariantPlayer(const SweepPlan& plan, Executor& executor, const volatile std::sig_atomic_t* stop)
      : plan_(plan), executor_(executor), stop_(stop) {}

  // Each variant's records by its id, or none with every reason in `errors`.
  std::optional<std::map<std::string, VariantRecords>> Play(const std::vector<Variant>& variants,
                                                            std::vector<std::string>& errors);

 private:
  std::vector<RunTask> Tasks(const Variant& variant) const;
  std::string Failure(const RunTask& task) const;

  const SweepPlan& plan_;
  Executor& executor_;
  const volatile std::sig_atomic_t* stop_;
  int batches_ = 0;
};

// The work folder is made for one sweep of one content: `state` is what its runs depend on.
// False, with a reason, when it holds the runs of another.
bool ClaimWorkFolder(const std::filesystem::path& work, const Json& state, std::string& error);

}  // namespace tools::sweep
