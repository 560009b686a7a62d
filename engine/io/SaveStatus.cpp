#include "engine/io/SaveStatus.h"

namespace engine {

std::vector<std::string> SaveStatus::Failures() const {
  std::vector<std::string> lines;
  for (const auto& [file, why] : failed_) lines.push_back(file.string() + ": " + why);
  return lines;
}

}  // namespace engine
