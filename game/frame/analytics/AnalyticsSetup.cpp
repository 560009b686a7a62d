/*
 * Resets the run's shared AnalyticsServices, then in local mode fills it with two recorders that
 * share one run id, and with the API key. The key is sought in the environment value first and in
 * the settings file second. A failure to find one leaves the recorders installed without a key.
 */
#include "game/frame/analytics/AnalyticsSetup.h"

#include <cstdio>
#include <memory>
#include <random>

#include "engine/core/Engine.h"
#include "engine/io/FileIO.h"
#include "engine/data/Json.h"
#include "game/frame/LevelManager.h"
#include "game/frame/analytics/AnalyticsServices.h"
#include "game/frame/analytics/LocalEventAnalytics.h"
#include "game/frame/analytics/LocalProgressionAnalytics.h"

namespace QuendoLibrary {

// Matching is exact and case-sensitive: "Local" or an empty text gives nullopt, which the caller
// has to handle.
std::optional<AnalyticsMode> AnalyticsSetup::ParseMode(std::string_view text) {
  if (text == "off") return AnalyticsMode::Off;
  if (text == "local") return AnalyticsMode::Local;
  return std::nullopt;
}

void AnalyticsSetup::Install(engine::Engine& engine, AnalyticsMode mode, const char* environmentKey) {
  AnalyticsServices& services = engine.state<AnalyticsServices>();
  // Clearing comes before the mode check, so a repeated call that turns analytics off drops the
  // earlier recorders and key.
  services = {};
  if (mode == AnalyticsMode::Off || engine.dataDirectory().empty()) {
    engine.log().Info("Analytics: off");
    return;
  }
  const std::filesystem::path folder = engine.dataDirectory() / "analytics";
  // The level is passed as a function, not a number, so each call to it gives the level at that
  // moment.
  AnalyticsRun run{&engine, NewRunId(), [] { return LevelManager::Level(); }};
  services.first = std::make_shared<LocalProgressionAnalytics>(folder / "first.ndjson", run);
  services.second = std::make_shared<LocalEventAnalytics>(folder / "second.ndjson", run);
  ReadKey(engine, environmentKey);
  engine.log().Info("Analytics: local, recorded in " + folder.string() + " (run " + run.runId + ")");
}

void AnalyticsSetup::ReadKey(engine::Engine& engine, const char* environmentKey) {
  AnalyticsServices& services = engine.state<AnalyticsServices>();
  // A variable that is set but empty counts as unset and falls through to the settings file.
  if (environmentKey && *environmentKey) {
    services.apiKey = environmentKey;
    services.apiKeySource = kKeySetting;
    return;
  }
  const std::filesystem::path file = engine.dataDirectory() / kSettingsFile;
  // Read like every file of the data directory: a link is not followed, so a planted link
  // cannot make the program read (and send on) another file's text.
  engine::fileio::ReadResult read = engine::fileio::ReadFile(file, engine::fileio::kSavedFileLimit,
                                                             engine::fileio::Links::Refuse);
  // Having no settings file is normal and stays silent; other read failures are logged.
  if (read.status == engine::fileio::ReadStatus::Missing) return;
  if (!read.ok()) {
    engine.log().Warning(read.error + "; its settings are ignored");
    return;
  }
  std::string warning;
  std::optional<std::string> key = KeyFromSettings(read.text, warning);
  if (!warning.empty()) engine.log().Warning(file.string() + warning);
  if (!key) return;
  services.apiKey = std::move(*key);
  services.apiKeySource = kSettingsFile;
}

std::optional<std::string> AnalyticsSetup::KeyFromSettings(const std::string& text, std::string& warning) {
  engine::Json settings;
  std::string error;
  if (!engine::json::Parse(text, settings, error, true) || !settings.is_object()) {
    // The message never quotes the file: it holds the key.
    warning = " is not a JSON object; its settings are ignored";
    return std::nullopt;
  }
  auto found = settings.find(kKeySetting);
  // An object without the key is valid settings, so no warning is set.
  if (found == settings.end()) return std::nullopt;
  if (!found->is_string()) {
    warning = std::string(": \"") + kKeySetting + "\" is not a string; it is ignored";
    return std::nullopt;
  }
  return found->get<std::string>();
}

std::string AnalyticsSetup::NewRunId() {
  std::random_device device;
  // Two 32-bit draws fill the upper and lower halves of the id.
  const unsigned long long id = (static_cast<unsigned long long>(device()) << 32) | device();
  // Room for 16 hex digits and the terminating null; zero padding keeps ids equally long, so 171
  // becomes 00000000000000ab.
  char text[17];
  std::snprintf(text, sizeof text, "%016llx", id);
  return text;
}

}  // namespace QuendoLibrary
