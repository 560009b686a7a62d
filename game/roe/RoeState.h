#pragma once
// The roe's shared state for the whole run: the container self-collecting roe and the roe
// shop use, and the flight of the most recently started collection.
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"

class RoeContainer;

struct RoeState {
  engine::Ref<RoeContainer> container;
  engine::Tween lastMovementTween;
};
