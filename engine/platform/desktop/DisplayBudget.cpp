#include "engine/platform/DisplayBudget.h"

namespace engine {

// Screenshots and the tests compare the desktop's pixels exactly: full resolution always.
DisplayBudget PlatformDisplayBudget() { return {}; }

// Nothing on the desktop asks for it: its budget has no cap.
float PlatformPixelRatio() { return 1; }

}  // namespace engine
