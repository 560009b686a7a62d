#pragma once
// The second analytics service, offline: every call becomes a line of
// "<data directory>/analytics/second.ndjson" (see AnalyticsRecordFile). Nothing is sent.
// The start line shows the options in the order they were set and the key only masked;
// like the real service it records no event before it has been started.
#include <filesystem>

#include "game/frame/analytics/AnalyticsRecordFile.h"
#include "game/frame/analytics/IEventAnalytics.h"

namespace QuendoLibrary {

class LocalEventAnalytics final : public IEventAnalytics {
 public:
  LocalEventAnalytics(std::filesystem::path file, AnalyticsRun run) : file_(std::move(file), "second", std::move(run)) {}

  void ConfigureAndStart(const EventAnalyticsOptions& options, const std::string& apiKey) override;
  void ReportLocation(bool on) override;
  void RecordPredefinedEvent(PredefinedEvent event) override;

 private:
  AnalyticsRecordFile file_;
  bool started_ = false;
};

}  // namespace QuendoLibrary
