#include "game/frame/LandVisits.h"

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/io/Prefs.h"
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
  // Keys still to move on to `level`, and the plots among them to reset first.
  std::vector<std::string> moved;
  std::vector<Land*> reset;
  for (Land* land : PlotsOfLevel(engine)) {
    std::string key = PrefsKey(land->brain->GetName());
    const int owner = engine.prefs().GetInt(key, 0);
    if (owner == level) continue;
    if (owner != 0) {
      land->brain->ResetToAuthored();
      land->ShowBrainState();
      reset.push_back(land);
    }
    moved.push_back(std::move(key));
  }
  if (!reset.empty())
    engine.log().Info("Level " + std::to_string(level) + " plays its scene again: " + std::to_string(reset.size()) +
                      " plots back on sale");
  // The keys' write carries the reset plots' files in the same save (the serializer's route
  // for the preferences), so a stop never finds a plot reset without its key moved on.
  for (const std::string& key : moved) engine.prefs().SetInt(key, level);
}

}  // namespace QuendoLibrary
