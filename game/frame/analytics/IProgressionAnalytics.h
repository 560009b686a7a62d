#pragma once
// The first analytics service as the game sees it: initialised once, then told of level
// progression events, each a status and one progression name ("level3").
#include <string>
#include <string_view>

namespace QuendoLibrary {

enum class ProgressionStatus { Start, Fail, Complete };

// "start", "fail", "complete".
std::string_view ProgressionStatusName(ProgressionStatus status);

class IProgressionAnalytics {
 public:
  virtual ~IProgressionAnalytics() = default;
  // The service takes its configuration from its own settings.
  virtual void Initialize() = 0;
  virtual void ProgressionEvent(ProgressionStatus status, const std::string& progression) = 0;
};

}  // namespace QuendoLibrary
