#pragma once
// The second analytics service as the game sees it: configured and started with an API
// key, asked to report the device's location, then told of its predefined level events,
// which carry no parameters. Events recorded before a successful start go nowhere.
#include <string>
#include <string_view>

namespace QuendoLibrary {

enum class EventLogLevel { Verbose, Debug, Info, Warning, Error };
enum class PredefinedEvent { LevelStarted, LevelFailed, LevelCompleted };

// "verbose", ...; "level started", "level failed", "level completed".
std::string_view EventLogLevelName(EventLogLevel level);
std::string_view PredefinedEventName(PredefinedEvent event);

// The start options, in the order the game sets them.
struct EventAnalyticsOptions {
  bool crashReporting = false;
  bool logging = false;
  EventLogLevel logLevel = EventLogLevel::Info;
  bool messaging = false;
};

class IEventAnalytics {
 public:
  virtual ~IEventAnalytics() = default;
  virtual void ConfigureAndStart(const EventAnalyticsOptions& options, const std::string& apiKey) = 0;
  virtual void ReportLocation(bool on) = 0;
  virtual void RecordPredefinedEvent(PredefinedEvent event) = 0;
};

}  // namespace QuendoLibrary
