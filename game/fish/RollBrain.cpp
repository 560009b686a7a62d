/*
 * Looks the force up by level and falls back to the nearest entry when the level lies outside the
 * table.
 */
#include "game/fish/RollBrain.h"

#include <string>

#include "engine/core/Engine.h"

float RollBrain::Force() const {
  const auto size = static_cast<int32_t>(forces.size());
  if (level >= 0 && level < size) return forces[static_cast<size_t>(level)];
  if (warnedLevel_ != level) {
    warnedLevel_ = level;
    if (engine::Engine* e = engine::Engine::TryCurrent())
      e->log().Warning("RollBrain level " + std::to_string(level) + " has no force among " + std::to_string(size) +
                           " entries; using the nearest one.",
                       this);
  }
  if (size == 0) return 0;
  // With three entries, level 5 reads forces[2] and level -4 reads forces[0].
  return forces[level < 0 ? 0 : static_cast<size_t>(size - 1)];
}
