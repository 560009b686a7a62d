/*
 * Gives each caller a new RealClock, owned through the returned pointer.
 */
#include "engine/platform/WallClock.h"

namespace engine {

std::unique_ptr<Clock> MakeWallClock() { return std::make_unique<RealClock>(); }

}  // namespace engine
