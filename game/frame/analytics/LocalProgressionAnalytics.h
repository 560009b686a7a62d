#pragma once
// The first analytics service, offline: every call becomes a line of
// "<data directory>/analytics/first.ndjson" (see AnalyticsRecordFile). Nothing is sent.
#include <filesystem>

#include "game/frame/analytics/AnalyticsRecordFile.h"
#include "game/frame/analytics/IProgressionAnalytics.h"

namespace QuendoLibrary {

class LocalProgressionAnalytics final : public IProgressionAnalytics {
 public:
  LocalProgressionAnalytics(std::filesystem::path file, AnalyticsRun run) : file_(std::move(file), "first", std::move(run)) {}

  void Initialize() override { file_.Write("initialize"); }
  void ProgressionEvent(ProgressionStatus status, const std::string& progression) override {
    file_.Write("progression event",
                {{"status", std::string(ProgressionStatusName(status))}, {"progression", progression}});
  }

 private:
  AnalyticsRecordFile file_;
};

}  // namespace QuendoLibrary
