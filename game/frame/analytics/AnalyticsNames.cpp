// The text forms of the analytics enumerations, as logs and local records spell them.
#include "game/frame/analytics/IEventAnalytics.h"
#include "game/frame/analytics/IProgressionAnalytics.h"

namespace QuendoLibrary {

// The switch has no default: a value outside the enumerators, possible through a cast, falls
// through to "unknown".
std::string_view ProgressionStatusName(ProgressionStatus status) {
  switch (status) {
    case ProgressionStatus::Start: return "start";
    case ProgressionStatus::Fail: return "fail";
    case ProgressionStatus::Complete: return "complete";
  }
  return "unknown";
}

// LocalEventAnalytics writes this name as "logLevel" among the options of its start line.
std::string_view EventLogLevelName(EventLogLevel level) {
  switch (level) {
    case EventLogLevel::Verbose: return "verbose";
    case EventLogLevel::Debug: return "debug";
    case EventLogLevel::Info: return "info";
    case EventLogLevel::Warning: return "warning";
    case EventLogLevel::Error: return "error";
  }
  return "unknown";
}

// The name ends up both in the "event" key of LocalEventAnalytics and in the calls EventRecorder
// keeps, so a new spelling changes both.
std::string_view PredefinedEventName(PredefinedEvent event) {
  switch (event) {
    case PredefinedEvent::LevelStarted: return "level started";
    case PredefinedEvent::LevelFailed: return "level failed";
    case PredefinedEvent::LevelCompleted: return "level completed";
  }
  return "unknown";
}

}  // namespace QuendoLibrary
