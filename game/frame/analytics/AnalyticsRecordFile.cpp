/*
 * Turns each analytics call into one JSON object and appends it to a rotating file. The stamped
 * values come from the AnalyticsRun given at construction, whose engine may be null.
 */
#include "game/frame/analytics/AnalyticsRecordFile.h"

#include <cmath>

#include "engine/core/Engine.h"

namespace QuendoLibrary {

AnalyticsRecordFile::AnalyticsRecordFile(std::filesystem::path path, std::string service, AnalyticsRun run)
    : file_(std::move(path), run.engine ? run.engine->dataDirectory() : std::filesystem::path(), kRotation),
      service_(std::move(service)),
      run_(std::move(run)) {}

void AnalyticsRecordFile::Write(const std::string& call, const engine::Json& fields) {
  static constexpr const char* kCommon[] = {"status", "progression", "event"};
  engine::Json line = engine::Json::object();
  line["service"] = service_;
  line["call"] = call;
  for (const char* key : kCommon) line[key] = fields.contains(key) ? fields[key] : engine::Json();
  line["level"] = run_.level ? engine::Json(run_.level()) : engine::Json();
  // 12.5 seconds is written as 12500; without an engine the time is 0, not null.
  line["timeMs"] = run_.engine ? std::llround(static_cast<double>(run_.engine->time().unscaledTime()) * 1000.0) : 0;
  line["run"] = run_.runId;
  // Keys already set win, so a caller's "level" or "run" cannot replace the stamped one.
  for (auto it = fields.begin(); it != fields.end(); ++it)
    if (!line.contains(it.key())) line[it.key()] = it.value();

  std::string error;
  // The append comes first in this test, so later calls still try the file after a failure was
  // logged.
  if (file_.AppendLine(engine::json::Dump(line), &error) || warned_) return;
  warned_ = true;
  if (run_.engine) run_.engine->log().Warning("Analytics records are not kept: " + error);
}

}  // namespace QuendoLibrary
