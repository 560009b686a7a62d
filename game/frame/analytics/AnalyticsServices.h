#pragma once
// The analytics services of the run, in the engine's shared state: none until the program
// installs them (then the game's level events reach them), and the second service's API
// key as the settings gave it.
#include <memory>
#include <string>

#include "game/frame/analytics/IEventAnalytics.h"
#include "game/frame/analytics/IProgressionAnalytics.h"

namespace QuendoLibrary {

struct AnalyticsServices {
  std::shared_ptr<IProgressionAnalytics> first;
  std::shared_ptr<IEventAnalytics> second;
  std::string apiKey;        // empty: no key was given
  std::string apiKeySource;  // where the key came from, for messages ("FLURRY_API_KEY", "settings.json")
};

}  // namespace QuendoLibrary
