#pragma once
// A first analytics service that keeps every call in memory, in order, for tests and tools.
#include <string>
#include <vector>

#include "game/frame/analytics/IProgressionAnalytics.h"

namespace QuendoLibrary {

class ProgressionRecorder final : public IProgressionAnalytics {
 public:
  struct Event {
    ProgressionStatus status;
    std::string progression;
    bool operator==(const Event&) const = default;
  };

  void Initialize() override { ++initializeCalls; }
  void ProgressionEvent(ProgressionStatus status, const std::string& progression) override {
    events.push_back({status, progression});
  }

  int initializeCalls = 0;
  std::vector<Event> events;
};

}  // namespace QuendoLibrary
