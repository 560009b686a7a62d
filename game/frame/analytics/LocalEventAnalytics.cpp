/*
 * Turns the calls of the second service into record lines, with a started flag that
 * ConfigureAndStart sets and the other two methods check.
 */
#include "game/frame/analytics/LocalEventAnalytics.h"

#include "game/frame/analytics/ApiKey.h"

namespace QuendoLibrary {

void LocalEventAnalytics::ConfigureAndStart(const EventAnalyticsOptions& options, const std::string& apiKey) {
  started_ = true;
  engine::Json settings = engine::Json::object();
  settings["crashReporting"] = options.crashReporting;
  settings["logging"] = options.logging;
  settings["logLevel"] = std::string(EventLogLevelName(options.logLevel));
  settings["messaging"] = options.messaging;
  // Only the masked form goes into the file: a key beginning "ABCDEF" is written as "ABCD…".
  settings["apiKey"] = ApiKey::Mask(apiKey);
  // "options" is not one of the common keys, so it comes after them in the line.
  file_.Write("configure and start", {{"options", settings}});
}

void LocalEventAnalytics::ReportLocation(bool on) {
  // A location request made before the start is dropped, not kept for later.
  if (started_) file_.Write("report location", {{"on", on}});
}

void LocalEventAnalytics::RecordPredefinedEvent(PredefinedEvent event) {
  if (started_) file_.Write("record predefined event", {{"event", std::string(PredefinedEventName(event))}});
}

}  // namespace QuendoLibrary
