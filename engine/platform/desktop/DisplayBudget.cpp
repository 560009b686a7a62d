#include "engine/platform/DisplayBudget.h"

namespace engine {

// Screenshots and the tests compare the desktop's pixels exactly: full resolution always.
DisplayBudget PlatformDisplayBudget() { return {}; }

}  // namespace engine
