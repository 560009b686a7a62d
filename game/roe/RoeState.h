#pragma once
// The roe's shared state for the whole run: the container self-collecting roe and the roe
// shop use, and the flight of the most recently started collection.
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/ObjectPool.h"
#include "engine/core/ObjectTemplate.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"

class RoeContainer;

struct RoeState {
  engine::Ref<RoeContainer> container;
  engine::Tween lastMovementTween;

  // Collected roe, parked for the next launch: one pool per roe template (each kind of fish
  // has its own). A pool stays where it is for the run, so a roe may keep a pointer to its own.
  engine::ObjectPool& PoolFor(const engine::ObjectTemplate& tmpl) {
    for (auto& [t, pool] : pools)
      if (t == &tmpl) return *pool;
    return *pools.emplace_back(&tmpl, std::make_unique<engine::ObjectPool>()).second;
  }
  std::vector<std::pair<const engine::ObjectTemplate*, std::unique_ptr<engine::ObjectPool>>> pools;
};
