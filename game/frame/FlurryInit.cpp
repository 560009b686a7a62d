/*
 * Takes the API key from the engine's shared AnalyticsServices on creation, then decides on the
 * first frame whether the second service is configured and started. OnCreated has to run before
 * OnFirstFrame, since a key not yet copied would be reported as missing. The service pointer is
 * looked up afresh at each use, and when it is null both the start and the level events do
 * nothing.
 */
#include "game/frame/FlurryInit.h"

#include "engine/core/EngineParts.h"
#include "engine/core/Component.h"
#include "engine/io/Prefs.h"
#include "game/frame/analytics/AnalyticsServices.h"
#include "game/frame/analytics/ApiKey.h"

namespace QuendoLibrary {

namespace {
const char* OnOff(bool on) { return on ? "on" : "off"; }
}  // namespace

IEventAnalytics* FlurryInit::Service() const { return engine::StateOf<AnalyticsServices>(engine()).second.get(); }

void FlurryInit::OnCreated() { FLURRY_API_KEY = engine::StateOf<AnalyticsServices>(engine()).apiKey; }

void FlurryInit::OnFirstFrame() {
  IEventAnalytics* service = Service();
  // Leaving before the key checks means a run without this service logs nothing and does not use
  // up the once-only notice.
  if (!service) return;
  const std::string& source = engine::StateOf<AnalyticsServices>(engine()).apiKeySource;
  if (FLURRY_API_KEY.empty()) {
    // Playing without the key is the usual case, not a fault: said once per data directory
    // (remembered in its preferences), as information.
    engine::Prefs& prefs = engine::PrefsOf(engine());
    // Only the presence of the preference counts, not its value, so removing it brings the notice
    // back.
    if (prefs.HasKey(kNoKeyToldPref)) return;
    engine::LogOf(engine()).Info(
        "Second analytics service not started: no API key (set FLURRY_API_KEY, or \"FLURRY_API_KEY\" in "
        "settings.json in the data directory); this is said once for each data directory");
    prefs.SetInt(kNoKeyToldPref, 1);
    return;
  }
  // The empty key has already returned above, so this warning is kept for a key that was supplied
  // but malformed.
  if (!ApiKey::IsValid(FLURRY_API_KEY)) {
    engine::LogOf(engine()).Warning("Second analytics service not started: the API key from " + source +
                           " is not 20 upper-case letters or digits");
    return;
  }
  EventAnalyticsOptions options;
  options.crashReporting = true;
  options.logging = true;
  options.logLevel = EventLogLevel::Verbose;
  options.messaging = true;
  service->ConfigureAndStart(options, FLURRY_API_KEY);
  service->ReportLocation(true);
  // The option states are read from the struct just passed to the service, so they follow any
  // change made there; the location text is fixed and has to be kept in step with the
  // ReportLocation call by hand.
  engine::LogOf(engine()).Info(std::string("Second analytics service started: crash reporting ") +
                               OnOff(options.crashReporting) + ", logging " + OnOff(options.logging) + ", log level " +
                               std::string(EventLogLevelName(options.logLevel)) + ", in-app messaging " +
                               OnOff(options.messaging) + ", API key " + ApiKey::Mask(FLURRY_API_KEY) + " (from " +
                               source + "); location reporting on");
}

void FlurryInit::SendLevelStartEvent() {
  if (IEventAnalytics* service = Service()) service->RecordPredefinedEvent(PredefinedEvent::LevelStarted);
}

void FlurryInit::SendLevelFailEvent() {
  if (IEventAnalytics* service = Service()) service->RecordPredefinedEvent(PredefinedEvent::LevelFailed);
}

void FlurryInit::SendLevelCompleteEvent() {
  if (IEventAnalytics* service = Service()) service->RecordPredefinedEvent(PredefinedEvent::LevelCompleted);
}

}  // namespace QuendoLibrary
