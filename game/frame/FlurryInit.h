#pragma once
// Starts the second analytics service on its first frame with the API key from the settings
// (crash reporting, the service's own verbose logging and in-app messaging on, then
// location reporting), and records the service's predefined level events through three
// operations that scene data wires to level events. A missing key leaves the service
// unstarted, with one information line the first time in a data directory; a malformed key
// leaves it unstarted with a warning at every start. The key is only ever shown masked.
#include <string>

#include "engine/core/Component.h"

namespace QuendoLibrary {

class IEventAnalytics;

class FlurryInit : public engine::Component {
  RR_TYPE(FlurryInit, "QuendoLibrary")

 public:
  void SendLevelStartEvent();
  void SendLevelFailEvent();
  void SendLevelCompleteEvent();

  void OnCreated() override;
  void OnFirstFrame() override;

  // The preference that records that the missing key was reported in this data directory.
  static constexpr const char* kNoKeyToldPref = "Analytics_NoKeyTold";

 private:
  IEventAnalytics* Service() const;

  // Supplied by the settings when the scene is loaded; never part of the scene file.
  std::string FLURRY_API_KEY;
};

}  // namespace QuendoLibrary
