#include "game/frame/LandVisits.h"

#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "game/economy/Land.h"

namespace QuendoLibrary {

namespace {
// The plots of the level just loaded: those of its scene, which is the active one by now.
// A level scene that is still on its way out keeps its plots as they are.
std::vector<Land*> PlotsOfLevel(engine::Engine& engine) {
  std::vector<Land*> plots;
  engine::Scene* level = engine.scenes().GetActiveScene();
  for (Land* land : engine.ComponentsOfType<Land>())
    if (land->brain.Get() && land->gameObject().scene() == level) plots.push_back(land);
  return plots;
}
}  // namespace

void LandVisits::Begin(engine::Engine& engine, int level) {
  const std::vector<Land*> plots = PlotsOfLevel(engine);
  std::vector<Land*> reset;
  for (Land* land : plots) {
    LandBrain* brain = land->brain.Get();
    const int owner = engine.prefs().GetInt(PrefsKey(brain->GetName()), 0);
    if (owner == level) continue;
    if (owner != 0) {
      brain->ResetToAuthored();
      land->ShowBrainState();
      reset.push_back(land);
    }
  }
  if (!reset.empty())
    engine.log().Info("Level " + std::to_string(level) + " plays its scene again: " + std::to_string(reset.size()) +
                      " plots back on sale");
  // The plots' files first: a stop between the two writes then only resets them once more.
  for (Land* land : reset) land->brain->Save();
  // Each changed key writes the preferences file.
  for (Land* land : plots) {
    const std::string key = PrefsKey(land->brain->GetName());
    if (engine.prefs().GetInt(key, 0) != level) engine.prefs().SetInt(key, level);
  }
}

}  // namespace QuendoLibrary
