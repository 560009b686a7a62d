#pragma once
// A second analytics service that keeps every call in memory, in order, for tests and
// tools. Like the real service it ignores events until it has been started.
#include <string>
#include <vector>

#include "game/frame/analytics/IEventAnalytics.h"

namespace QuendoLibrary {

class EventRecorder final : public IEventAnalytics {
 public:
  void ConfigureAndStart(const EventAnalyticsOptions& options, const std::string& apiKey) override {
    started = true;
    startOptions = options;
    startKey = apiKey;
    calls.push_back("configure and start");
  }
  void ReportLocation(bool on) override { calls.push_back(on ? "location on" : "location off"); }
  void RecordPredefinedEvent(PredefinedEvent event) override {
    if (started) calls.push_back(std::string(PredefinedEventName(event)));
  }

  bool started = false;
  EventAnalyticsOptions startOptions;
  std::string startKey;
  std::vector<std::string> calls;  // "configure and start", "location on", "level started", ...
};

}  // namespace QuendoLibrary
