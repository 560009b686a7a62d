#pragma once
// Chooses the run's analytics services (--analytics off|local). "local" writes what the
// services would receive to "analytics/first.ndjson" and "analytics/second.ndjson" in the
// data directory; "off" installs none. No network call is ever made.
//
// The second service's API key is a setting: the environment variable FLURRY_API_KEY, or
// else the key "FLURRY_API_KEY" of "settings.json" in the data directory. It is never
// logged or written anywhere but where the user put it.
#include <optional>
#include <string>
#include <string_view>

namespace engine {
class Engine;
}

namespace QuendoLibrary {

enum class AnalyticsMode { Off, Local };

class AnalyticsSetup {
 public:
  static constexpr const char* kKeySetting = "FLURRY_API_KEY";
  static constexpr const char* kSettingsFile = "settings.json";

  static std::optional<AnalyticsMode> ParseMode(std::string_view text);
  // `environmentKey` is the value of FLURRY_API_KEY (null when unset).
  static void Install(engine::Engine& engine, AnalyticsMode mode, const char* environmentKey);
  // The key in the text of a settings file, or none; `warning` (appended to the file's name)
  // says why a file that is there gives none.
  static std::optional<std::string> KeyFromSettings(const std::string& text, std::string& warning);

 private:
  static void ReadKey(engine::Engine& engine, const char* environmentKey);
  static std::string NewRunId();
};

}  // namespace QuendoLibrary
