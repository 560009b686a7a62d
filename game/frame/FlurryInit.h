#pragma once
// Starts the second analytics service on its first frame with the API key from the settings
// (crash reporting, the service's own verbose logging and in-app messaging on, then
// location reporting), and records the service's predefined level events through three
// operations that scene data wires to level events. A missing or malformed key leaves the
// service unstarted, with one warning; the key is only ever shown masked.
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

 private:
  IEventAnalytics* Service() const;

  // Supplied by the settings when the scene is loaded; never part of the scene file.
  std::string FLURRY_API_KEY;
};

}  // namespace QuendoLibrary
