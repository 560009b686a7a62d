#include "engine/platform/DisplayBudget.h"

namespace engine {

// 1.5 MP is a phone's screen at a device pixel ratio of about 2: beyond it a phone's GPU
// (or a browser drawing in software) spends its frame on pixels the eye hardly tells apart.
DisplayBudget PlatformDisplayBudget() { return {1'500'000, true}; }

}  // namespace engine
