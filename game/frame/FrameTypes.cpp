/*
 * Makes the frame's components known to the type registry, and with some of them the methods that
 * content may call by name. The strings are what content refers to: changing one breaks the
 * content that uses it, although the code still compiles.
 */
#include "game/frame/FrameTypes.h"

#include "engine/data/TypeRegistry.h"
#include "game/frame/FlurryInit.h"
#include "game/frame/GAEvent.h"
#include "game/frame/GameManager.h"
#include "game/frame/HUD.h"
#include "game/frame/LevelEventListener.h"
#include "game/frame/LevelGoal.h"
#include "game/frame/LevelManager.h"
#include "game/frame/RisingCount.h"

namespace QuendoLibrary {

void RegisterFrameTypes(engine::TypeRegistry& registry) {
  registry.Component<GameManager>();
  registry.Component<LevelManager>()
      .Operation("NextLevel", &LevelManager::NextLevel)
      .Operation("RestartLevel", &LevelManager::RestartLevel);
  // No operations here: this component is driven by the level manager's events, not called by
  // name.
  registry.Component<LevelEventListener>();
  registry.Component<LevelGoal>();
  registry.Component<GAEvent>();
  registry.Component<FlurryInit>()
      .Operation("SendLevelStartEvent", &FlurryInit::SendLevelStartEvent)
      .Operation("SendLevelFailEvent", &FlurryInit::SendLevelFailEvent)
      .Operation("SendLevelCompleteEvent", &FlurryInit::SendLevelCompleteEvent);
  registry.Component<QuendoScripting::RisingCount>().Operation("Report", &QuendoScripting::RisingCount::Report);
  // Initializing has an empty body, so calling this operation changes nothing.
  registry.Component<QuendoScripting::HUD>().Operation("Initializing", &QuendoScripting::HUD::Initializing);
}

}  // namespace QuendoLibrary
