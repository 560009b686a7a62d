/*
 * Picks one offset from the asset's list, using the random source of whichever engine is current.
 */
#include "game/fish/Vector3Collection.h"

#include "engine/core/EngineParts.h"
#include "engine/math/Random.h"

engine::Vec3 Vector3Collection::GetRandom() const {
  if (collection.empty()) return {};
  int i = engine::RandomOf(engine::CurrentEngine()).Range(0, static_cast<int>(collection.size()));
  return collection[static_cast<size_t>(i)];
}
