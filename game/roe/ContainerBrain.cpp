/*
 * Reads the capacity for the current level, with a fallback and a warning when the level has no
 * entry.
 */
#include "game/roe/ContainerBrain.h"

#include <string>

#include "engine/core/Engine.h"

int32_t ContainerBrain::Capacity() const {
  const auto size = static_cast<int32_t>(capacities.size());
  if (level >= 0 && level < size) return capacities[static_cast<size_t>(level)];
  // Just the last bad level is remembered: going from 5 to 6 and back to 5 warns three times.
  if (!warned_ || warnedLevel_ != level) {
    warned_ = true;
    warnedLevel_ = level;
    if (engine::Engine* e = engine::Engine::TryCurrent())
      e->log().Warning("ContainerBrain level " + std::to_string(level) + " has no capacity among " +
                           std::to_string(size) + " entries; using the nearest one.",
                       this);
  }
  if (size == 0) return 0;
  return capacities[level < 0 ? 0 : static_cast<size_t>(size - 1)];
}
