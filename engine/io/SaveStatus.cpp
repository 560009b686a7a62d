/*
 * Lists the failed files and latches the guard's first refusal, so the guard is not asked again.
 */
#include "engine/io/SaveStatus.h"

namespace engine {

std::vector<std::string> SaveStatus::Failures() const {
  std::vector<std::string> lines;
  for (const auto& [file, why] : failed_) lines.push_back(file.string() + ": " + why);
  return lines;
}

bool SaveStatus::MayWrite() {
  if (!stopped_.empty()) return false;
  if (!guard_) return true;
  std::string why;
  if (guard_(why)) return true;
  // An empty stopped_ means saving goes on, so a refusal needs some text.
  stopped_ = why.empty() ? "saving was stopped" : why;
  return false;
}

}  // namespace engine
