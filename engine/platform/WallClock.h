#pragma once
// The clock of a real-time run: on the desktop the engine's RealClock, which sleeps to keep
// the target frame rate; in the browser a clock that never sleeps, since the browser's
// animation frames pace the loop.
#include <memory>

#include "engine/core/Clock.h"

namespace engine {

std::unique_ptr<Clock> MakeWallClock();

}  // namespace engine
